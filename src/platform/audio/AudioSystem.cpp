/*
 * Steps the enabled sources once a frame and passes their voices to an output that is never null,
 * because a silent one stands in until another is set. Update advances the sources before it pumps
 * the output, so a streaming output sees this frame's changes. Starting a voice gives it an id,
 * logs it and only then starts it on the output.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentSoundOutput.h"
#include "platform/core/RunEvents.h"
#include "platform/physics/ObjectPath.h"
#include "platform/scene/CachedSubsystem.h"
#include "platform/scene/World.h"

AudioSystem::AudioSystem() : output(std::make_unique<SilentSoundOutput>()) {}

AudioSystem::~AudioSystem() {
    CachedSubsystem<AudioSystem>::Forget(this);
}

AudioSystem* AudioSystem::Current() {
    return CachedSubsystem<AudioSystem>::Find();
}

void AudioSystem::SetOutput(std::unique_ptr<SoundOutput> o) {
    // The previous output is destroyed here, and voices started on it are not started again on the
    // new one.
    output = o ? std::move(o) : std::make_unique<SilentSoundOutput>();
}

void AudioSystem::SetVolumes(float m, float mu, float e) {
    master = std::clamp(m, 0.0f, 1.0f);
    music = std::clamp(mu, 0.0f, 1.0f);
    effects = std::clamp(e, 0.0f, 1.0f);
}

void AudioSystem::Update(double) {
    // Sound follows real time, not the scaled frame time, so it carries on through a pause.
    const double seconds = World::Current().GetClock().unscaledDeltaTime;
    sources.ForEach([&](AudioSource* source) {
        if (source->IsActiveAndEnabled()) source->Advance(seconds, *this);
    });
    output->Pump();
}

VoiceId AudioSystem::StartVoice(AudioSource& source, const AudioClip& clip,
                                const VoiceParams& params, float offset, bool loop, bool oneShot,
                                float loggedVolume) {
    // Ids count up from 1, so 0, the id of a Voice not yet started, is not handed out unless the
    // counter wraps.
    const VoiceId id = nextVoice++;
    started.push_back({World::Current().GetClock().unscaledTime, source.GetObject().Name(),
                       clip.Path(), loggedVolume, oneShot, loop});
    if (RunEvents::Listened())
        RunEvents::Record("sound", clip.Path() + " from " + ObjectPath(source.GetObject()));
    output->Start(id, clip, params, offset, loop);
    return id;
}
