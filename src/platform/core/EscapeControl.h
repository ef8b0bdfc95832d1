#pragma once

#include <string>
#include <string_view>

// Text from a file or the command line made safe for one line of a message: control characters
// (CR, LF, TAB, NUL, ESC, DEL, …) become visible escapes (\r, \n, \t, \x00, \x1b, \x7f), so a
// message stays one line and no terminal sequence reaches the screen. Text without control
// characters is returned unchanged, so escaping twice changes nothing.
std::string EscapeControl(std::string_view text);
