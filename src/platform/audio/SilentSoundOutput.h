#pragma once

#include "platform/audio/SoundOutput.h"

// Plays nothing. The engine keeps every sound's state and timing itself, so a run without a
// sound card behaves exactly like one with.
class SilentSoundOutput : public SoundOutput {
public:
    void Start(VoiceId, const AudioClip&, const VoiceParams&, float, bool) override {}
    void Stop(VoiceId) override {}
    void SetPaused(VoiceId, bool) override {}
    void Update(VoiceId, const VoiceParams&) override {}
};
