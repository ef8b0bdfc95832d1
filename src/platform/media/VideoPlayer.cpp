/*
 * Keeps a playback position that VideoSystem moves forward through Advance and that Frame maps to
 * an image. Enabling joins the system's list before any automatic start, and disabling leaves it
 * and rewinds. `paused` is set only while `playing` is, so a paused player counts as started.
 */
#include "platform/media/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/media/VideoClip.h"
#include "platform/media/VideoSystem.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"

void VideoPlayer::Reflect(Reflector<VideoPlayer>& r) {
    r.Field("clip", &VideoPlayer::clip)
        .Field("playOnAwake", &VideoPlayer::playOnAwake)
        .Field("isLooping", &VideoPlayer::isLooping)
        .Field("playbackSpeed", &VideoPlayer::playbackSpeed)
        .Field("loopPointReached", &VideoPlayer::loopPointReached);
    r.Method("Play", &VideoPlayer::Play)
        .Method("Pause", &VideoPlayer::Pause)
        .Method("Stop", &VideoPlayer::Stop);
}

void VideoPlayer::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("cannot play a disabled video player on " + GetObject().Name());
        return;
    }
    if (!clip) return;
    // Resuming returns before the reset below, which keeps the position.
    if (paused) {
        paused = false;
        return;
    }
    if (playing) return;
    playing = true;
    time = 0;
}

void VideoPlayer::Pause() {
    if (playing) paused = true;
}

void VideoPlayer::Stop() {
    playing = false;
    paused = false;
    time = 0;
}

void VideoPlayer::SetTime(double seconds) {
    time = clip ? std::clamp(seconds, 0.0, static_cast<double>(clip->Length())) : 0.0;
}

int VideoPlayer::Frame() const {
    return clip ? clip->FrameAt(time) : 0;
}

void VideoPlayer::Advance(double seconds) {
    if (!playing || paused || !clip) return;
    // A negative speed counts as 0, so time does not run backwards.
    time += seconds * std::max(0.0f, playbackSpeed);
    const double length = clip->Length();
    if (time < length) return;
    if (isLooping) {
        // Keeps the overshoot: 2.5 s into a 2 s loop becomes 0.5 s. A step spanning several loops
        // still raises the event once.
        time = std::fmod(time, length);
    } else {
        // The last frame stays on show.
        time = length;
        playing = false;
    }
    // Raised after the state is settled, so a listener may call Play to start a finished clip
    // again.
    loopPointReached.Invoke();
}

void VideoPlayer::OnEnable() {
    if (VideoSystem* video = VideoSystem::Current()) video->Players().Add(*this);
    if (playOnAwake && clip) Play();
}

void VideoPlayer::OnDisable() {
    if (VideoSystem* video = VideoSystem::Current()) video->Players().Remove(*this);
    Stop();
}
