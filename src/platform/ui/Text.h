#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/scene/FieldCodec.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

template <>
struct EnumNames<FontStyle> {
    static constexpr std::array names{"Normal", "Bold", "Italic", "BoldAndItalic"};
};
template <>
struct EnumNames<HorizontalWrapMode> {
    static constexpr std::array names{"Wrap", "Overflow"};
};
template <>
struct EnumNames<VerticalWrapMode> {
    static constexpr std::array names{"Truncate", "Overflow"};
};

// A text label, on a screen canvas or on a world-space one. With richText on, colour, bold,
// italic and size tags in the text are read into runs (see ParseRichText); the label's colour is
// the colour of untagged text. As a layout source it wants its unwrapped width and the height of
// its text wrapped at its current width.
class Text : public Graphic, public LayoutSource {
public:
    std::string text;
    std::string font;  // a font name; empty for the default font
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;

    // Labels start dark grey, readable on the white of a fresh image or button.
    Text() { color = Color{0.196f, 0.196f, 0.196f, 1.0f}; }

    static void Reflect(Reflector<Text>& r);

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    // The runs the text is drawn in, parsed again only when the text or its style changed.
    const std::vector<TextRun>& Runs() const;
    // What the player reads, without markup.
    std::string PlainText() const { return JoinRuns(Runs()); }
    // Lines as drawn in the current rectangle (wrapped at its width when wrapping is on).
    TextLayout Layout() const;

    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;
    void AppendLayoutKey(LayoutKey& key) const override;

private:
    struct Parsed {
        std::string text;
        Color color;
        int fontSize = 0;
        FontStyle style = FontStyle::Normal;
        bool richText = false;
        bool valid = false;
        std::vector<TextRun> runs;
    };
    mutable Parsed parsed;
};
