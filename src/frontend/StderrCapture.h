#pragma once

#include <string>

// Catches what libraries write straight to standard error (fd 2) while it lives: the sound
// stack's device probing prints many lines of its own that say one thing, that there is no
// sound device. Text() gives what was caught so far and ends the capture.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    std::string Text();

private:
    void Restore();

    int saved = -1;
    int file = -1;
    std::string caught;
};
