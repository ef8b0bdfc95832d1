#pragma once

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

// Mesa's GL and EGL keep allocations they never free, and unload before the leak check, so they
// cannot be named in a suppression. A test that opens a window holds one of these while the
// driver is loaded: the drawing still runs under ASan and UBSan, and leaks of the game's own
// code are checked by every headless test.
class DriverLeaksIgnored {
public:
#ifdef __SANITIZE_ADDRESS__
    DriverLeaksIgnored() {
        __lsan_disable();
    }
    ~DriverLeaksIgnored() {
        __lsan_enable();
    }
#else
    DriverLeaksIgnored() = default;
#endif
    DriverLeaksIgnored(const DriverLeaksIgnored&) = delete;
    DriverLeaksIgnored& operator=(const DriverLeaksIgnored&) = delete;
};
