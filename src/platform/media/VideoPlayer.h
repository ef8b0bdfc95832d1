#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneEvent.h"

class VideoClip;
template <class T>
class Reflector;

// Shows a VideoClip on its object. Like sound, video runs on real time: pausing the game does
// not hold it, so the pause menu pauses players itself. Deactivating or disabling the player
// stops it; with playOnAwake it plays each time it becomes active.
class VideoPlayer : public Component {
public:
    static void Reflect(Reflector<VideoPlayer>& r);

    const VideoClip* clip = nullptr;
    bool playOnAwake = true;
    bool isLooping = false;
    float playbackSpeed = 1.0f;
    // Raised each time playback reaches the clip's end, looping or not.
    SceneEvent loopPointReached;

    // Starts from the beginning, or goes on from where Pause left it; does nothing while playing.
    void Play();
    void Pause();
    // Ends playback and rewinds.
    void Stop();

    bool IsPlaying() const { return playing && !paused; }
    bool IsPaused() const { return paused; }
    double GetTime() const { return time; }
    void SetTime(double seconds);
    // The frame on show: an index into the clip's frames (0 for a card).
    int Frame() const;

    // The VideoSystem's step: real seconds since the last one.
    void Advance(double seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool playing = false;
    bool paused = false;
    double time = 0;
};
