/*
 * Points descriptor 2 at a temporary file, then restores it and reads the file back.
 */
#include "frontend/StderrCapture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

StderrCapture::StderrCapture() {
    // Text buffered earlier still goes to the real standard error.
    std::fflush(stderr);
    char name[] = "/tmp/isle-stderr-XXXXXX";
    file = mkstemp(name);
    if (file < 0) return;
    // The open descriptor keeps the data after the name is gone.
    unlink(name);
    saved = dup(STDERR_FILENO);
    if (saved < 0 || dup2(file, STDERR_FILENO) < 0) {
        if (saved >= 0) close(saved);
        saved = -1;
        close(file);
        file = -1;
    }
}

StderrCapture::~StderrCapture() {
    Restore();
}

void StderrCapture::Restore() {
    if (file < 0) return;
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    // The duplicated descriptor shares this file offset, which the captured writes moved to the
    // end.
    lseek(file, 0, SEEK_SET);
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(file, buffer, sizeof buffer)) > 0 && caught.size() < 65536)
        caught.append(buffer, static_cast<size_t>(n));
    close(file);
    file = -1;
    saved = -1;
}

std::string StderrCapture::Text() {
    Restore();
    return caught;
}
