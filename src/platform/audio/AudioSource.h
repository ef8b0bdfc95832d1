#pragma once

#include <optional>
#include <vector>

#include "platform/audio/SoundOutput.h"
#include "platform/scene/Component.h"

class AudioClip;
class AudioSystem;
template <class T>
class Reflector;

// Plays clips where its object is. One main clip (Play, Pause, Stop, loop) and any number of
// one-shots on top of it. Sound runs on real time, so it goes on while the game is paused
// (time scale 0); the AudioSystem advances it once a frame. A source that is deactivated or
// disabled falls silent, and one with playOnAwake plays its clip each time it becomes active.
class AudioSource : public Component {
public:
    static void Reflect(Reflector<AudioSource>& r);

    const AudioClip* clip = nullptr;
    float volume = 1.0f;
    // Playback rate; 2 plays twice as fast (and ends in half the time). 0 or less holds playback.
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    // Destroys the object once everything it played has ended or been stopped (sound templates).
    bool destroyWhenDone = false;
    // Seconds over which the main clip fades in when played and out when stopped (music
    // cross-fades); 0 starts and stops at once. A stopped clip no longer counts as playing
    // while it fades; deactivating the source still silences it at once.
    float fadeSeconds = 0.0f;
    // Music follows the player's music volume, everything else the effects volume.
    bool isMusic = false;

    // Starts `clip` from its beginning, replacing the main clip if one plays; one-shots go on.
    void Play();
    // Plays `clip` once over whatever plays, at volume × volumeScale. Null does nothing.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
    // Stops the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    // True while the main clip or a one-shot is sounding (not while paused).
    bool IsPlaying() const;
    bool IsPaused() const { return paused; }
    // The main clip's position in seconds; 0 when it does not play.
    float GetTime() const;
    // Moves the main clip to `seconds` (held within its length).
    void SetTime(float seconds);

    // The AudioSystem's step: real seconds since the last one.
    void Advance(double seconds, AudioSystem& system);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        VoiceId id = 0;
        const AudioClip* clip = nullptr;
        double elapsed = 0;
        float volumeScale = 1.0f;
        double played = 0;  // real seconds since it started, for the fade-in
    };

    VoiceParams Params(float volumeScale) const;
    void StartVoice(Voice& v, float offset, bool looping, bool oneShot);
    void EndVoice(Voice& v);
    // The main clip's volume now: its fade-in so far.
    float FadeIn() const;
    void StopNow();
    void AdvanceFades(double seconds, AudioSystem& system);
    void SendParamsIfChanged(AudioSystem& system);

    std::optional<Voice> main;
    std::vector<Voice> oneShots;
    struct Fading {
        Voice voice;
        float from = 1.0f;  // the fade-in it had reached
        double left = 0;
    };
    std::vector<Fading> fading;
    bool paused = false;
    bool playedSomething = false;
    VoiceParams sent;
};
