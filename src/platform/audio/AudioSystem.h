#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundOutput.h"
#include "platform/scene/ServedList.h"
#include "platform/scene/Subsystem.h"

class AudioClip;

// The sound bookkeeping of a world: advances every playing AudioSource by the real frame time,
// hands voices to the output and keeps a log of every sound started, for tests and the trace.
class AudioSystem : public Subsystem {
public:
    struct StartedSound {
        double realTime = 0;  // real seconds since the start of the run
        std::string object;
        std::string clip;
        float volume = 1.0f;
        bool oneShot = false;
        bool loop = false;
    };

    AudioSystem();
    ~AudioSystem() override;

    // The current world's audio system, or null when it has none.
    static AudioSystem* Current();

    void SetOutput(std::unique_ptr<SoundOutput> output);
    SoundOutput& Output() { return *output; }

    void Update(double deltaTime) override;

    // The player's volumes, each 0 … 1: master scales everything, music the sources marked as
    // music, effects every other. Voices follow a change on the next frame.
    void SetVolumes(float master, float music, float effects);
    float VolumeFor(bool isMusic) const { return master * (isMusic ? music : effects); }

    // The sources it advances: every enabled one on an active object.
    ServedList<AudioSource>& Sources() { return sources; }

    const std::vector<StartedSound>& StartedSounds() const { return started; }
    void ClearLog() { started.clear(); }

    // Used by AudioSource.
    // `loggedVolume` is the volume the log shows (a fading voice starts below it).
    VoiceId StartVoice(AudioSource& source, const AudioClip& clip, const VoiceParams& params,
                       float offset, bool loop, bool oneShot, float loggedVolume);
    void StopVoice(VoiceId voice) { output->Stop(voice); }
    void PauseVoice(VoiceId voice, bool paused) { output->SetPaused(voice, paused); }
    void UpdateVoice(VoiceId voice, const VoiceParams& params) { output->Update(voice, params); }

private:
    std::unique_ptr<SoundOutput> output;
    ServedList<AudioSource> sources;
    std::vector<StartedSound> started;
    VoiceId nextVoice = 1;
    float master = 1.0f, music = 1.0f, effects = 1.0f;
};
