/*
 * Splits marked-up text into runs of one style each. ParseRichText scans the characters,
 * collecting plain ones in `pending`; at a '<' it asks ReadTag whether a tag begins there. A tag
 * that applies first flushes the pending text in the old style and then changes the style state.
 * Markup that isn't understood stays in the text as written.
 */
#include "platform/ui/RichText.h"

#include <charconv>
#include <optional>

#include "platform/graphics/HtmlColor.h"

namespace {

enum class TagKind { Color, Bold, Italic, Size };

struct Tag {
    TagKind kind;
    bool closing = false;
    Color color;
    int size = 0;
    size_t length = 0;  // characters of markup the tag takes, brackets included
};

// Strips one pair of matching quotes; a lone or mismatched quote stays and makes the value fail to
// parse later.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 &&
        ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        return v.substr(1, v.size() - 2);
    return v;
}

// The tag starting at markup[0] == '<', if it is one.
std::optional<Tag> ReadTag(std::string_view markup) {
    // The tag ends at the first '>', even one inside quotes. Names must match exactly, in lower
    // case and without spaces.
    const size_t end = markup.find('>');
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view body = markup.substr(1, end - 1);
    Tag tag{};
    tag.length = end + 1;
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    const size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    const std::string_view value =
        eq == std::string_view::npos ? std::string_view() : Unquote(body.substr(eq + 1));
    // Kept apart from `value`, which is empty both for "<b>" and for "<b=>"; the latter is not a
    // tag.
    const bool hasValue = eq != std::string_view::npos;
    if (name == "b" || name == "i") {
        if (hasValue) return std::nullopt;
        tag.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
        return tag;
    }
    if (name == "color") {
        tag.kind = TagKind::Color;
        if (tag.closing) return hasValue ? std::nullopt : std::optional<Tag>(tag);
        const auto c = ParseHtmlColor(value);
        if (!c) return std::nullopt;
        tag.color = *c;
        return tag;
    }
    if (name == "size") {
        tag.kind = TagKind::Size;
        if (tag.closing) return hasValue ? std::nullopt : std::optional<Tag>(tag);
        int size = 0;
        const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The number has to fill the whole value: "24px" stops early, and it is refused just like
        // an overflow, zero or a negative size.
        if (ec != std::errc() || ptr != value.data() + value.size() || size <= 0)
            return std::nullopt;
        tag.size = size;
        return tag;
    }
    return std::nullopt;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view markup, Color baseColor, int baseFontSize,
                                   bool baseBold, bool baseItalic) {
    // Each kind of tag has its own state, so tags may close out of order: in "<b><i>x</b>y</i>"
    // the x is bold and italic, the y only italic. Colors and sizes are stacks because closing one
    // brings back the one before; bold and italic only need a depth.
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0;
    int italic = 0;
    std::vector<TextRun> runs;
    std::string pending;

    auto current = [&] {
        TextRun run;
        run.color = baseColor;
        if (!colors.empty()) {
            run.color = colors.back();
            // A tag's color replaces the base color, but the base alpha still applies, so fading
            // the label fades its colored parts too: 0.5 on 0.5 gives 0.25.
            run.color.a *= baseColor.a;
        }
        run.fontSize = sizes.empty() ? baseFontSize : sizes.back();
        run.bold = baseBold || bold > 0;
        run.italic = baseItalic || italic > 0;
        return run;
    };
    // Has to run before the style state changes, since it styles the pending text with the state
    // of the moment. Text whose style equals the last run's is joined to it, so "a<b></b>c" gives
    // the single run "ac".
    auto flush = [&] {
        if (pending.empty()) return;
        TextRun run = current();
        run.text = std::move(pending);
        pending.clear();
        if (!runs.empty()) {
            TextRun& last = runs.back();
            if (last.color == run.color && last.fontSize == run.fontSize && last.bold == run.bold &&
                last.italic == run.italic) {
                last.text += run.text;
                return;
            }
        }
        runs.push_back(std::move(run));
    };

    size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] != '<') {
            pending += markup[i++];
            continue;
        }
        const auto tag = ReadTag(markup.substr(i));
        bool applied = false;
        if (tag) {
            if (!tag->closing) {
                flush();
                switch (tag->kind) {
                    case TagKind::Color:
                        colors.push_back(tag->color);
                        break;
                    case TagKind::Size:
                        sizes.push_back(tag->size);
                        break;
                    case TagKind::Bold:
                        ++bold;
                        break;
                    case TagKind::Italic:
                        ++italic;
                        break;
                }
                applied = true;
            } else {
                // A closing tag counts only while one of its kind is open; a stray "</b>" is shown
                // as text.
                const bool open = (tag->kind == TagKind::Color && !colors.empty()) ||
                                  (tag->kind == TagKind::Size && !sizes.empty()) ||
                                  (tag->kind == TagKind::Bold && bold > 0) ||
                                  (tag->kind == TagKind::Italic && italic > 0);
                if (open) {
                    flush();
                    switch (tag->kind) {
                        case TagKind::Color:
                            colors.pop_back();
                            break;
                        case TagKind::Size:
                            sizes.pop_back();
                            break;
                        case TagKind::Bold:
                            --bold;
                            break;
                        case TagKind::Italic:
                            --italic;
                            break;
                    }
                    applied = true;
                }
            }
        }
        if (applied) {
            i += tag->length;
        } else {
            // Only the '<' is taken as text, and scanning goes on right after it. In "a <
            // <b>x</b>" the first '<' reads as far as the '>' of "<b>" and fails, yet the real tag
            // is still found.
            pending += markup[i++];
        }
    }
    // The text after the last tag has nothing else to flush it. Tags left open simply last to the
    // end.
    flush();
    return runs;
}

// Gives the text without the tags that were applied; markup kept as text is still in it.
std::string JoinRuns(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) out += r.text;
    return out;
}
