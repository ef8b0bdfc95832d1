#include "frontend/OpenAlSoundOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace {

// OpenAL is right-handed and the world left-handed: positions and directions have z mirrored.
void ApplyParams(ALuint source, const VoiceParams& p) {
    alSourcef(source, AL_GAIN, p.volume < 0.0f ? 0.0f : p.volume);
    alSourcef(source, AL_PITCH, p.pitch > 0.01f ? p.pitch : 0.01f);
    if (p.spatialBlend >= 0.5f) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(source, AL_POSITION, p.position.x, p.position.y, -p.position.z);
        alSourcef(source, AL_REFERENCE_DISTANCE, p.minDistance > 0.0f ? p.minDistance : 0.01f);
        alSourcef(source, AL_MAX_DISTANCE, p.maxDistance);
    } else {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
}

}  // namespace

std::unique_ptr<OpenAlSoundOutput> OpenAlSoundOutput::Open(const char* deviceName) {
    ALCdevice* device = alcOpenDevice(deviceName);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return std::unique_ptr<OpenAlSoundOutput>(new OpenAlSoundOutput(device, context));
}

OpenAlSoundOutput::~OpenAlSoundOutput() {
    for (const auto& [voice, source] : voices) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (const auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

unsigned OpenAlSoundOutput::BufferFor(const AudioClip& clip) {
    if (auto it = buffers.find(&clip); it != buffers.end()) return it->second;
    const PcmSound& pcm = clip.Pcm();
    ALuint buffer = 0;
    if (!pcm.samples.empty() && (pcm.channels == 1 || pcm.channels == 2)) {
        alGetError();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)),
                     pcm.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            buffer = 0;
            Log::Warning("sound " + clip.Path() + " cannot be played");
        }
    }
    buffers.emplace(&clip, buffer);
    return buffer;
}

void OpenAlSoundOutput::ReapFinished() {
    for (auto it = voices.begin(); it != voices.end();) {
        ALint state = AL_STOPPED;
        alGetSourcei(it->second, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            alDeleteSources(1, &it->second);
            it = voices.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlSoundOutput::Start(VoiceId voice, const AudioClip& clip, const VoiceParams& params,
                              float offset, bool loop) {
    ReapFinished();
    Stop(voice);
    const ALuint buffer = BufferFor(clip);
    if (!buffer) return;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return;  // out of sources: this voice is not heard
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    ApplyParams(source, params);
    if (offset > 0.0f && offset < clip.Length()) alSourcef(source, AL_SEC_OFFSET, offset);
    alSourcePlay(source);
    voices[voice] = source;
}

void OpenAlSoundOutput::Stop(VoiceId voice) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    voices.erase(it);
}

void OpenAlSoundOutput::SetPaused(VoiceId voice, bool paused) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    if (paused)
        alSourcePause(it->second);
    else
        alSourcePlay(it->second);
}

void OpenAlSoundOutput::Update(VoiceId voice, const VoiceParams& params) {
    if (auto it = voices.find(voice); it != voices.end()) ApplyParams(it->second, params);
}

void OpenAlSoundOutput::SetListener(const Vector3& position, const Vector3& forward,
                                    const Vector3& up) {
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    const ALfloat orientation[] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

bool OpenAlSoundOutput::IsPlaying(VoiceId voice) const {
    auto it = voices.find(voice);
    if (it == voices.end()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}
