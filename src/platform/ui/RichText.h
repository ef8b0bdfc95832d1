#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

// A stretch of a label's text drawn in one style.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    int fontSize = 0;

    bool operator==(const TextRun&) const = default;
};

// Splits rich-text markup into runs of one style each. Tags: <color=VALUE>…</color> (VALUE as
// ParseHtmlColor reads it, optionally in quotes), <b>…</b>, <i>…</i>, <size=N>…</size>.
// Tags nest; a closing tag ends the latest open tag of its kind. An opening tag left open runs
// to the end of the text. Anything that is not a well-formed tag - an unknown name, a bad value,
// a closing tag with nothing open - is shown as it is written. A colour tag gives its own colour
// with its alpha times the label's, so that fading a label fades its coloured words too.
// Empty runs are dropped and neighbours of the same style merged.
std::vector<TextRun> ParseRichText(std::string_view markup, Color baseColor, int baseFontSize,
                                   bool baseBold = false, bool baseItalic = false);

// The text a player reads: the runs' text joined.
std::string JoinRuns(const std::vector<TextRun>& runs);
