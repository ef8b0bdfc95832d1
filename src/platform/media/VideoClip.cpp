/*
 * Turns a clip name into a VideoClip that outlives the call. Names starting with "card:" are
 * parsed here and kept in a map private to this file; other names go to Assets::Load, with
 * LoadAsset as the reader of the JSON file. LoadAsset checks each key and opens each frame image,
 * so a bad clip fails at load and not during playback. Scene fields go through the same lookup,
 * with errors reported against the scene.
 */
#include "platform/media/VideoClip.h"

#include <charconv>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/ContentError.h"
#include "platform/media/PngInfo.h"

namespace {

// Built on first use and kept for the run. The clips sit behind unique_ptr and are not erased
// here, so references handed out by Find stay valid as the map grows.
std::map<std::string, std::unique_ptr<VideoClip>>& Cards() {
    static std::map<std::string, std::unique_ptr<VideoClip>> cards;
    return cards;
}

// The whole text must be a number: "2.5" passes, while "2.5s" and "" fail. from_chars also accepts
// "inf" and "nan", which the isfinite test turns away.
bool ParseSeconds(std::string_view text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out > 0;
}

// Relies on `fail` throwing: if it returned, an array of more than four items would run past `c`.
// Alpha stays 1 when three numbers are given.
Color ReadColor(const nlohmann::json& j, const std::function<void(const std::string&)>& fail) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        fail("expected a colour [r, g, b] or [r, g, b, a]");
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        // The negated comparison also rejects NaN, and the bound is tested as a double, before the
        // value is narrowed to float.
        if (!j[i].is_number() || !(std::abs(j[i].get<double>()) <= 1e9))
            fail("expected a colour [r, g, b] or [r, g, b, a]");
        c[i] = j[i].get<float>();
    }
    return {c[0], c[1], c[2], c[3]};
}

}  // namespace

// Reads the clip file: every problem names the file and the JSON pointer.
std::unique_ptr<VideoClip> VideoClip::LoadAsset(const std::filesystem::path& file) {
    const std::string shown = Assets::Display(file);
    const nlohmann::json doc = Assets::ReadJson(file);
    std::string pointer;
    // Captures `pointer` by reference, so an error names the place set last. Set `pointer` before
    // each check that can fail.
    auto fail = [&](const std::string& why) { throw ContentException({shown, pointer, why}); };
    auto clip = std::make_unique<VideoClip>();
    clip->path = file.lexically_relative(Assets::Root()).generic_string();
    if (!doc.is_object()) fail("expected a video clip object");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "length" && it.key() != "frameRate" && it.key() != "frames" &&
            it.key() != "card") {
            pointer = "/" + it.key();
            fail("unknown video clip key");
        }
    // Equal means both keys are present or neither is; both cases are errors.
    if (doc.contains("frames") == doc.contains("card"))
        fail("a video clip has either \"frames\" or \"card\"");

    float length = 0;
    if (doc.contains("length")) {
        pointer = "/length";
        if (!doc["length"].is_number() || !(doc["length"].get<double>() > 0) ||
            doc["length"].get<double>() > 86400)
            fail("expected a positive number of seconds, at most a day");
        length = doc["length"].get<float>();
    }
    if (doc.contains("card")) {
        pointer = "/card";
        const auto& card = doc["card"];
        if (!card.is_object()) fail("expected {text, background, textColor}");
        for (auto it = card.begin(); it != card.end(); ++it) {
            pointer = "/card/" + it.key();
            if (it.key() == "text") {
                if (!it.value().is_string()) fail("expected a string");
                clip->cardText = it.value().get<std::string>();
            } else if (it.key() == "background") {
                clip->cardBackground = ReadColor(it.value(), fail);
            } else if (it.key() == "textColor") {
                clip->cardTextColor = ReadColor(it.value(), fail);
            } else {
                fail("unknown card key");
            }
        }
        // The loop left the pointer at the last card key, so it is set again for the missing
        // length.
        pointer = "/length";
        if (length <= 0) fail("a card needs its length in seconds");
    } else {
        pointer = "/frames";
        const auto& frames = doc["frames"];
        if (!frames.is_array() || frames.empty()) fail("expected a list of image paths");
        for (size_t i = 0; i < frames.size(); ++i) {
            pointer = "/frames/" + std::to_string(i);
            if (!frames[i].is_string()) fail("expected an image path");
            const std::string image = frames[i].get<std::string>();
            try {
                // The result is dropped: the call is made for its exception when the image is
                // missing or not a PNG.
                PngInfo::Read(Assets::Resolve(image, shown));
            } catch (const ContentException& e) {
                fail("frame image '" + image + "' cannot be loaded: " + e.error.ToString());
            }
            clip->frames.push_back(image);
        }
        if (doc.contains("frameRate")) {
            pointer = "/frameRate";
            if (!doc["frameRate"].is_number() || !(doc["frameRate"].get<double>() > 0) ||
                doc["frameRate"].get<double>() > 1000)
                fail("expected a positive number, at most 1000 frames a second");
            // An explicit length wins over the frame rate. Without one, 48 frames at 24 a second
            // give 2 seconds.
            if (length <= 0)
                length = static_cast<float>(frames.size()) / doc["frameRate"].get<float>();
        }
        pointer = "";
        if (length <= 0) fail("a clip of frames needs \"frameRate\" or \"length\"");
    }
    clip->length = length;
    return clip;
}

// The first colon after the prefix ends the seconds and the rest is text, so "card:3:Part 1: Go"
// lasts 3 seconds and shows "Part 1: Go". The full name is the cache key, so "card:3" and
// "card:3.0" are two clips.
const VideoClip& VideoClip::Find(std::string_view name) {
    if (!name.starts_with("card:")) return Assets::Load<VideoClip>(name);
    auto& cards = Cards();
    if (auto it = cards.find(std::string(name)); it != cards.end()) return *it->second;
    const std::string_view rest = name.substr(5);
    const size_t colon = rest.find(':');
    float seconds = 0;
    if (!ParseSeconds(rest.substr(0, colon), seconds))
        throw ContentException(
            {std::string(name), "", "expected card:SECONDS or card:SECONDS:TEXT"});
    auto clip = std::make_unique<VideoClip>();
    clip->path = std::string(name);
    clip->length = seconds;
    if (colon != std::string_view::npos) clip->cardText = std::string(rest.substr(colon + 1));
    // The slot is made after parsing has succeeded, so a bad name leaves no empty entry that a
    // later lookup would dereference.
    auto& slot = cards[std::string(name)];
    slot = std::move(clip);
    return *slot;
}

// Builds a name and lets Find parse and cache it. %g keeps six significant digits, so lengths that
// differ beyond those share one card.
const VideoClip& VideoClip::Card(float seconds, std::string_view text) {
    char head[48];
    std::snprintf(head, sizeof head, "card:%g", static_cast<double>(seconds));
    return Find(text.empty() ? std::string(head) : std::string(head) + ":" + std::string(text));
}

int VideoClip::FrameAt(double seconds) const {
    if (frames.empty() || length <= 0) return 0;
    const auto n = static_cast<int>(frames.size());
    // With 4 frames over 2 seconds, 1.2 s gives floor(2.4) = 2. At exactly 2 s the result is 4,
    // which the clamp holds at frame 3.
    const int index = static_cast<int>(std::floor(seconds / length * n));
    return std::clamp(index, 0, n - 1);
}

void FieldCodec<const VideoClip*>::Read(const nlohmann::json& j, const VideoClip*& out,
                                        LoadContext& ctx) {
    // Cleared first, so null in the scene, or a failed load, does not leave an old clip in the
    // field.
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected a video clip path or null");
    const std::string name = j.get<std::string>();
    try {
        out = &VideoClip::Find(name);
    } catch (const ContentException& e) {
        ctx.Fail("video clip '" + name + "' cannot be loaded: " + e.error.ToString());
    }
}
