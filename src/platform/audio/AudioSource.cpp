/*
 * Plays one main clip, overlapping one-shots and stopped clips that are still fading out, each as
 * a voice in the audio system. The source keeps its own clock: Advance moves every clip forward,
 * ends those that are over and sends changed parameters to the output, so playback state also
 * works when there is no audio system and voice ids stay 0. Enabling registers the source with the
 * system, and disabling removes it and ends all its voices.
 */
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
        .Field("destroyWhenDone", &AudioSource::destroyWhenDone)
        .Field("fadeSeconds", &AudioSource::fadeSeconds, kNonNegative)
        .Field("isMusic", &AudioSource::isMusic);
    r.Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

// Multiplies the source's volume, the voice's own scale and the system's level for music or other
// sounds: 0.5, 0.5 and 0.8 give 0.2. Fades are not included; callers apply them on top.
VoiceParams AudioSource::Params(float volumeScale) const {
    VoiceParams p;
    p.volume = volume * volumeScale;
    if (const AudioSystem* system = AudioSystem::Current()) p.volume *= system->VolumeFor(isMusic);
    p.pitch = pitch;
    p.spatialBlend = spatialBlend;
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    p.position = GetTransform().Position();
    return p;
}

void AudioSource::StartVoice(Voice& v, float offset, bool looping, bool oneShot) {
    v.elapsed = offset;
    // An id of 0 means that the output has no voice for this clip. It stays so without an audio
    // system, and the clip then simply runs on its elapsed time.
    v.id = 0;
    if (AudioSystem* system = AudioSystem::Current()) {
        VoiceParams p = Params(v.volumeScale);
        // A fading clip starts silent, and the log says what it rises to.
        const float full = p.volume;
        if (!oneShot && fadeSeconds > 0.0f) p.volume = 0.0f;
        v.id = system->StartVoice(*this, *v.clip, p, offset, looping, oneShot, full);
    }
    // Arms destroyWhenDone, so that a source which has not played yet is not destroyed for being
    // silent.
    playedSomething = true;
    sent = Params(1.0f);
}

// Clearing the id makes a second call harmless.
void AudioSource::EndVoice(Voice& v) {
    if (v.id == 0) return;
    if (AudioSystem* system = AudioSystem::Current()) system->StopVoice(v.id);
    v.id = 0;
}

// Restarts the main clip from the beginning and cuts off the old one without a fade; running
// one-shots go on. With no clip set it returns early and leaves the current sound alone.
void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("cannot play a disabled audio source on " + GetObject().Name());
        return;
    }
    if (!clip) return;
    // The old voice must be gone before UnPause, which would otherwise let it sound again for a
    // moment.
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
    // Stored first, because StartVoice writes the voice id into the element it is given, and that
    // has to be the one kept in the list.
    oneShots.push_back(Voice{0, oneShot, 0, volumeScale});
    StartVoice(oneShots.back(), 0.0f, false, true);
}

// Gives the level of the main clip's fade-in from 0 to 1: with a fade of 2 seconds, 0.5 seconds
// played give 0.25. It uses the time played and not the clip position, which depends on pitch and
// jumps back on each loop.
float AudioSource::FadeIn() const {
    if (!main || fadeSeconds <= 0.0f) return 1.0f;
    return std::min(1.0f, static_cast<float>(main->played / fadeSeconds));
}

void AudioSource::Stop() {
    if (main && main->id && fadeSeconds > 0.0f && IsActiveAndEnabled()) {
        // The voice moves to the fading list with its id, and `main` is emptied so that StopNow
        // does not end it. Starting from the current fade-in level avoids a jump in volume when a
        // clip is stopped while still rising. One-shots are cut off at once.
        fading.push_back({*main, FadeIn(), fadeSeconds});
        main.reset();
    }
    StopNow();
}

void AudioSource::StopNow() {
    if (main) EndVoice(*main);
    main.reset();
    for (Voice& v : oneShots) EndVoice(v);
    oneShots.clear();
    paused = false;
}

void AudioSource::Pause() {
    // With nothing playing the source does not become paused, so a later Play has nothing to
    // resume. Clips that are fading out are not paused.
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

// A clip that is only fading out after Stop no longer counts as playing.
bool AudioSource::IsPlaying() const {
    return !paused && (main.has_value() || !oneShots.empty());
}

float AudioSource::GetTime() const {
    return main ? static_cast<float>(main->elapsed) : 0.0f;
}

// Moves to a position by ending the voice and starting another at the new offset, so the voice id
// changes.
void AudioSource::SetTime(float seconds) {
    if (!main) return;
    const float t = std::clamp(seconds, 0.0f, main->clip->Length());
    EndVoice(*main);
    StartVoice(*main, t, loop, false);
    // The new voice starts out running and has to be paused again to match the source.
    if (paused)
        if (AudioSystem* system = AudioSystem::Current(); system && main->id)
            system->PauseVoice(main->id, true);
}

void AudioSource::AdvanceFades(double seconds, AudioSystem& system) {
    for (Fading& f : fading) {
        f.left -= seconds;
        if (f.left <= 0) {
            EndVoice(f.voice);
            continue;
        }
        VoiceParams p = Params(f.voice.volumeScale);
        // Falls in a straight line from the level at which the clip was stopped: from 0.5, with 1
        // of 2 seconds left, the factor is 0.25.
        p.volume *= f.from * static_cast<float>(f.left / fadeSeconds);
        if (f.voice.id) system.UpdateVoice(f.voice.id, p);
    }
    // Removed after the loop, since erasing inside it would invalidate the iteration.
    std::erase_if(fading, [](const Fading& f) { return f.left <= 0; });
}

// Compares against the parameters last recorded for the main clip, so a still source causes no
// traffic. A change goes to all its voices, but one-shots get their own volume scale and no
// fade-in.
void AudioSource::SendParamsIfChanged(AudioSystem& system) {
    VoiceParams now = Params(1.0f);
    now.volume *= FadeIn();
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
        // The clip position follows pitch, so at pitch 2 a one-second clip is over in half a
        // second. A pitch of zero or below holds it in place.
        const double step = seconds * std::max(0.0f, pitch);
        if (main) {
            const double length = main->clip->Length();
            main->elapsed += step;
            main->played += seconds;
            // Wrapping keeps the overshoot, so 2.3 seconds into a 2 second loop becomes 0.3. A
            // looping clip of no length is ended instead, as fmod by zero gives no number.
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
            // The voice must be ended before the entry is erased below, because its id is lost
            // with it.
            if (v.elapsed >= v.clip->Length()) EndVoice(v);
        }
        std::erase_if(oneShots, [](const Voice& v) { return v.elapsed >= v.clip->Length(); });
    }
    // Runs while paused too, so a fade-out always finishes.
    AdvanceFades(seconds, system);
    if (main || !oneShots.empty()) SendParamsIfChanged(system);
    // Waits for fades as well, so the object does not cut off its own ending. Clearing the flag
    // keeps the destruction from being requested again on the next call.
    if (destroyWhenDone && playedSomething && !paused && !main && oneShots.empty() &&
        fading.empty() && !GetObject().IsBeingDestroyed()) {
        playedSomething = false;
        World::Current().Destroy(GetObject());
    }
}

void AudioSource::OnEnable() {
    if (AudioSystem* audio = AudioSystem::Current()) audio->Sources().Add(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    if (AudioSystem* audio = AudioSystem::Current()) audio->Sources().Remove(*this);
    // A disabled source falls silent at once: StopNow skips the fade-out, and clips already fading
    // are ended too.
    StopNow();
    for (Fading& f : fading) EndVoice(f.voice);
    fading.clear();
}
