#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/math/Color.h"
#include "platform/scene/FieldCodec.h"

// A video: a sequence of PNG images shown one after another, or a generated card (a plain
// background with a line of text) that lasts a given time. Clips are JSON files under assets/
// (see docs/media.md), or cards named "card:SECONDS" or "card:SECONDS:TEXT" with no file.
class VideoClip : public Asset {
public:
    static std::string AssetPath(std::string_view name) { return std::string(name); }
    static std::unique_ptr<VideoClip> LoadAsset(const std::filesystem::path& file);

    // The clip a scene file names: a card name or an asset path. Throws ContentException naming
    // the file at fault (the clip's, or that of a frame image).
    static const VideoClip& Find(std::string_view name);
    // A card, made once per length and text and kept for the whole run.
    static const VideoClip& Card(float seconds, std::string_view text = {});

    const std::string& Path() const { return path; }
    float Length() const { return length; }
    bool IsCard() const { return frames.empty(); }

    // Frame images (asset paths) in order; empty for a card.
    const std::vector<std::string>& Frames() const { return frames; }
    // The frame shown at `seconds`: frames are spread evenly over the length, the last one held.
    int FrameAt(double seconds) const;

    const std::string& CardText() const { return cardText; }
    Color CardBackground() const { return cardBackground; }
    Color CardTextColor() const { return cardTextColor; }

private:
    std::string path;
    float length = 0;
    std::vector<std::string> frames;
    std::string cardText;
    Color cardBackground{0, 0, 0, 1};
    Color cardTextColor{1, 1, 1, 1};
};

// In scene files a video clip is its name (see VideoClip::Find) or null.
template <>
struct FieldCodec<const VideoClip*> {
    static void Read(const nlohmann::json& j, const VideoClip*& out, LoadContext& ctx);
};
