#pragma once

#include <stdexcept>
#include <string>

#include "platform/core/EscapeControl.h"

// A problem in authored content (a scene, template, asset or script): which file, where in it
// (a JSON pointer or a line) and why. Printed as "file: place: reason", on one line: control
// characters that came from the content are escaped. A warning is worth an author's look (data
// nothing reads, a node nothing reaches) but breaks nothing: `isle check` prints it and does not
// count it as a problem.
struct ContentError {
    std::string file;
    std::string place;
    std::string reason;
    bool warning = false;

    std::string ToString() const {
        return EscapeControl(file + ": " + (place.empty() ? "/" : place) + ": " +
                             (warning ? "warning: " : "") + reason);
    }
};

// Thrown by loaders and caught at the boundary that reports it; never escapes into a frame.
class ContentException : public std::runtime_error {
public:
    explicit ContentException(ContentError e)
        : std::runtime_error(e.ToString()), error(std::move(e)) {}
    ContentError error;
};
