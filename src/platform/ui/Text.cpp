/*
 * Turns a label's string and style into runs, and the runs into measured lines. Runs() caches the
 * parsed result, and Layout and the preferred sizes all build a fresh TextLayout from it.
 */
#include "platform/ui/Text.h"

#include <optional>

#include "platform/scene/Reflector.h"
#include "platform/ui/RectTransform.h"

void Text::Reflect(Reflector<Text>& r) {
    r.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing)
        .Method("SetText", &Text::SetText);
}

const std::vector<TextRun>& Text::Runs() const {
    Parsed& p = parsed;
    // The fields are public and can change without a setter, so the cache compares copies of them
    // by value. A colour change also parses again, because each run carries its own colour. The
    // returned reference is to the cache, whose contents are replaced by the next call after a
    // change.
    if (p.valid && p.text == text && p.color == color && p.fontSize == fontSize &&
        p.style == fontStyle && p.richText == richText)
        return p.runs;
    const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    const bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    p.runs.clear();
    if (richText) {
        p.runs = ParseRichText(text, color, fontSize, bold, italic);
    } else if (!text.empty()) {
        p.runs.push_back(TextRun{text, color, bold, italic, fontSize});
    }
    p.text = text;
    p.color = color;
    p.fontSize = fontSize;
    p.style = fontStyle;
    p.richText = richText;
    p.valid = true;
    return p.runs;
}

TextLayout Text::Layout() const {
    // Left unset, this means no wrapping, which is also the result when the label has no
    // RectTransform.
    std::optional<float> wrap;
    if (horizontalOverflow == HorizontalWrapMode::Wrap)
        if (const RectTransform* rect = GetRectTransform()) wrap = rect->GetRect().size.x;
    return TextLayout::Build(Runs(), fontSize, lineSpacing, wrap);
}

float Text::PreferredWidth() const {
    return TextLayout::Build(Runs(), fontSize, lineSpacing, std::nullopt).width;
}

float Text::PreferredHeight() const {
    return Layout().height;
}

// Colour and alignment are left out because neither enters the measured size. A new field that
// does must be added here.
void Text::AppendLayoutKey(LayoutKey& key) const {
    key.Add(std::string_view(text));
    key.Add(std::string_view(font));
    key.Add(fontSize);
    key.Add(static_cast<int>(fontStyle));
    key.Add(richText);
    key.Add(static_cast<int>(horizontalOverflow));
    key.Add(static_cast<int>(verticalOverflow));
    key.Add(lineSpacing);
}
