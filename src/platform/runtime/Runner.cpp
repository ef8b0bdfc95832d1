/*
 * Drives one GameSession from start to end: a non-zero code from Start, or a code from Step,
 * returns at once, so Finish runs only after the last frame.
 */
#include "platform/runtime/Runner.h"

#include "platform/runtime/GameSession.h"

namespace {
constexpr int kFramesWithoutScript = 600;
}  // namespace

int Runner::RunHeadless(const RunOptions& options, const Setup& setup) {
    GameSession session(options);
    if (int code = session.Start(setup)) return code;
    const int frames = session.FrameLimit() >= 0 ? session.FrameLimit() : kFramesWithoutScript;
    for (int frame = 0; frame < frames; ++frame)
        if (auto code = session.Step(frame, options.frameTime)) return *code;
    return session.Finish();
}
