#pragma once

#include <cstdint>

#include "platform/math/Vector.h"

class AudioClip;

// One sound being heard: a clip started on an audio source.
using VoiceId = uint32_t;

struct VoiceParams {
    float volume = 1.0f;
    float pitch = 1.0f;
    // 0: heard the same everywhere; 1: fully placed at `position`.
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    Vector3 position = Vector3Zero();
};

// Where sound goes. The engine decides what plays and for how long (AudioSystem); an output
// only makes it heard. Headless runs and tests use SilentSoundOutput; the front end provides
// one that plays through the sound card and falls back to silence when there is none. An
// output must never throw: a voice that cannot be played is simply not heard.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts `clip` at `offset` seconds; the voice keeps looping until stopped when `loop`.
    virtual void Start(VoiceId voice, const AudioClip& clip, const VoiceParams& params,
                       float offset, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // The source's volume, pitch or position changed while the voice plays.
    virtual void Update(VoiceId voice, const VoiceParams& params) = 0;
    // Once a frame, after the voices have been updated: an output that streams (synthesised
    // music) feeds the sound card here.
    virtual void Pump() {}
};
