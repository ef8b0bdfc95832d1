#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"

void AudioSource::Reflect(Reflector<AudioSource>& r) {
    r.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume, kNonNegative)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance, kNonNegative)
        .Field("maxDistance", &AudioSource::maxDistance, kNonNegative)
        .Field("destroyWhenDone", &AudioSource::destroyWhenDone);
    r.Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

VoiceParams AudioSource::Params(float volumeScale) const {
    VoiceParams p;
    p.volume = volume * volumeScale;
    p.pitch = pitch;
    p.spatialBlend = spatialBlend;
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    p.position = GetTransform().Position();
    return p;
}

void AudioSource::StartVoice(Voice& v, float offset, bool looping, bool oneShot) {
    v.elapsed = offset;
    v.id = 0;
    if (AudioSystem* system = AudioSystem::Current())
        v.id = system->StartVoice(*this, *v.clip, Params(v.volumeScale), offset, looping, oneShot);
    playedSomething = true;
    sent = Params(1.0f);
}

void AudioSource::EndVoice(Voice& v) {
    if (v.id == 0) return;
    if (AudioSystem* system = AudioSystem::Current()) system->StopVoice(v.id);
    v.id = 0;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("cannot play a disabled audio source on " + GetObject().Name());
        return;
    }
    if (!clip) return;
    if (main) EndVoice(*main);
    main.reset();
    // Playing a paused source resumes its paused one-shots as well.
    if (paused) UnPause();
    main = Voice{0, clip, 0, 1.0f};
    StartVoice(*main, 0.0f, loop, false);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("cannot play a disabled audio source on " + GetObject().Name());
        return;
    }
    if (paused) UnPause();
    oneShots.push_back(Voice{0, oneShot, 0, volumeScale});
    StartVoice(oneShots.back(), 0.0f, false, true);
}

void AudioSource::Stop() {
    if (main) EndVoice(*main);
    main.reset();
    for (Voice& v : oneShots) EndVoice(v);
    oneShots.clear();
    paused = false;
}

void AudioSource::Pause() {
    if (paused || (!main && oneShots.empty())) return;
    paused = true;
    if (AudioSystem* system = AudioSystem::Current()) {
        if (main && main->id) system->PauseVoice(main->id, true);
        for (Voice& v : oneShots)
            if (v.id) system->PauseVoice(v.id, true);
    }
}

void AudioSource::UnPause() {
    if (!paused) return;
    paused = false;
    if (AudioSystem* system = AudioSystem::Current()) {
        if (main && main->id) system->PauseVoice(main->id, false);
        for (Voice& v : oneShots)
            if (v.id) system->PauseVoice(v.id, false);
    }
}

bool AudioSource::IsPlaying() const {
    return !paused && (main.has_value() || !oneShots.empty());
}

float AudioSource::GetTime() const {
    return main ? static_cast<float>(main->elapsed) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (!main) return;
    const float t = std::clamp(seconds, 0.0f, main->clip->Length());
    EndVoice(*main);
    StartVoice(*main, t, loop, false);
    if (paused)
        if (AudioSystem* system = AudioSystem::Current(); system && main->id)
            system->PauseVoice(main->id, true);
}

void AudioSource::SendParamsIfChanged(AudioSystem& system) {
    const VoiceParams now = Params(1.0f);
    if (now.volume == sent.volume && now.pitch == sent.pitch &&
        now.spatialBlend == sent.spatialBlend && now.minDistance == sent.minDistance &&
        now.maxDistance == sent.maxDistance && now.position == sent.position)
        return;
    sent = now;
    if (main && main->id) system.UpdateVoice(main->id, now);
    for (Voice& v : oneShots)
        if (v.id) system.UpdateVoice(v.id, Params(v.volumeScale));
}

void AudioSource::Advance(double seconds, AudioSystem& system) {
    if (!paused) {
        const double step = seconds * std::max(0.0f, pitch);
        if (main) {
            const double length = main->clip->Length();
            main->elapsed += step;
            if (main->elapsed >= length) {
                // A looping clip wraps in place; its voice loops by itself in the output.
                if (loop && length > 0)
                    main->elapsed = std::fmod(main->elapsed, length);
                else {
                    EndVoice(*main);
                    main.reset();
                }
            }
        }
        for (Voice& v : oneShots) {
            v.elapsed += step;
            if (v.elapsed >= v.clip->Length()) EndVoice(v);
        }
        std::erase_if(oneShots, [](const Voice& v) { return v.elapsed >= v.clip->Length(); });
    }
    if (main || !oneShots.empty()) SendParamsIfChanged(system);
    if (destroyWhenDone && playedSomething && !paused && !main && oneShots.empty() &&
        !GetObject().IsBeingDestroyed()) {
        playedSomething = false;
        World::Current().Destroy(GetObject());
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}
