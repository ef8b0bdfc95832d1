/*
 * Plays clips as OpenAL sources looked up by voice. Start gives a sampled clip a source on a
 * buffer that all voices of the clip share, and a MIDI clip a stream with its own synthesiser,
 * source and queue of buffers. A stream needs Pump to keep its queue filled, while a sampled voice
 * plays by itself and is cleared away by ReapFinished at a later Start. The calls that pause,
 * update or query a voice find its source through SourceOf, whichever kind it is.
 */
#include "frontend/OpenAlSoundOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <vector>

#include "frontend/MidiSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace {

// OpenAL is right-handed and the world left-handed: positions and directions have z mirrored.
void ApplyParams(ALuint source, const VoiceParams& p) {
    // OpenAL wants a gain of at least 0 and a pitch above 0, so values outside are clamped: a
    // pitch of 0 becomes 0.01.
    alSourcef(source, AL_GAIN, p.volume < 0.0f ? 0.0f : p.volume);
    alSourcef(source, AL_PITCH, p.pitch > 0.01f ? p.pitch : 0.01f);
    if (p.spatialBlend >= 0.5f) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(source, AL_POSITION, p.position.x, p.position.y, -p.position.z);
        alSourcef(source, AL_REFERENCE_DISTANCE, p.minDistance > 0.0f ? p.minDistance : 0.01f);
        alSourcef(source, AL_MAX_DISTANCE, p.maxDistance);
    } else {
        // A position of zero relative to the listener puts the sound at the listener's own place,
        // so it has no direction and does not fade as the camera moves.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
}

}  // namespace

// One playing MIDI voice. The source and the buffers are bare OpenAL names that this struct does
// not free, so Stop has to delete them before it erases the stream.
struct OpenAlSoundOutput::Stream {
    std::unique_ptr<MidiSynth> synth;
    ALuint source = 0;
    std::array<ALuint, kStreamBuffers> buffers{};
    bool paused = false;
};

std::unique_ptr<OpenAlSoundOutput> OpenAlSoundOutput::Open(const char* deviceName) {
    ALCdevice* device = alcOpenDevice(deviceName);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // A placed source has its full gain up to its reference distance, half at twice that distance,
    // and fades no further past its maximum distance.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return std::unique_ptr<OpenAlSoundOutput>(new OpenAlSoundOutput(device, context));
}

OpenAlSoundOutput::OpenAlSoundOutput(ALCdevice* device, ALCcontext* context)
    : device(device), context(context) {}

OpenAlSoundOutput::~OpenAlSoundOutput() {
    while (!streams.empty()) Stop(streams.begin()->first);
    // Sources go before the clip buffers, as OpenAL refuses to delete a buffer that a source still
    // uses. The context has to stay current until both are gone.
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
    // Clips are told apart by address, so two clips with the same samples get a buffer each.
    if (auto it = buffers.find(&clip); it != buffers.end()) return it->second;
    const PcmSound& pcm = clip.Pcm();
    ALuint buffer = 0;
    if (!pcm.samples.empty() && (pcm.channels == 1 || pcm.channels == 2)) {
        // Clears any earlier error, so that the check below sees only those of this upload.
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
    // A failure is kept too, as 0, so the clip is neither uploaded nor warned about again on later
    // starts.
    buffers.emplace(&clip, buffer);
    return buffer;
}

void OpenAlSoundOutput::ReapFinished() {
    for (auto it = voices.begin(); it != voices.end();) {
        ALint state = AL_STOPPED;
        alGetSourcei(it->second, AL_SOURCE_STATE, &state);
        // A paused source is in another state than AL_STOPPED, so it survives and can be resumed.
        if (state == AL_STOPPED) {
            alDeleteSources(1, &it->second);
            it = voices.erase(it);
        } else {
            ++it;
        }
    }
}

// Renders the stream's next 4096 frames, 8192 samples, into a buffer that must not be queued at
// the time. OpenAL copies the samples, so the vector can go at the end of the call.
void OpenAlSoundOutput::Fill(Stream& stream, unsigned buffer) {
    std::vector<int16_t> samples(static_cast<size_t>(kStreamFrames) * 2);
    stream.synth->Render(samples.data(), kStreamFrames);
    alBufferData(buffer, AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), MidiSynth::kSampleRate);
}

bool OpenAlSoundOutput::StartStream(VoiceId voice, const AudioClip& clip, const VoiceParams& params,
                                    bool loop) {
    auto stream = std::make_unique<Stream>();
    stream->synth = MidiSynth::Open(clip.Midi(), loop);
    if (!stream->synth) return false;
    alGetError();
    alGenSources(1, &stream->source);
    if (alGetError() != AL_NO_ERROR) return false;
    alGenBuffers(kStreamBuffers, stream->buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &stream->source);
        return false;
    }
    // The whole queue is filled before playing, so the stream starts with all its slack.
    for (ALuint b : stream->buffers) Fill(*stream, b);
    alSourceQueueBuffers(stream->source, kStreamBuffers, stream->buffers.data());
    ApplyParams(stream->source, params);
    alSourcePlay(stream->source);
    streams[voice] = std::move(stream);
    return true;
}

void OpenAlSoundOutput::Pump() {
    for (auto& [voice, stream] : streams) {
        if (stream->paused) continue;
        ALint processed = 0;
        alGetSourcei(stream->source, AL_BUFFERS_PROCESSED, &processed);
        // Played buffers come off the front of the queue, oldest first, and go back on its end
        // with the next samples, which keeps the song in order.
        for (; processed > 0; --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(stream->source, 1, &buffer);
            Fill(*stream, buffer);
            alSourceQueueBuffers(stream->source, 1, &buffer);
        }
        // A frame long enough to drain the queue stops the source; it picks up again.
        ALint state = AL_PLAYING;
        alGetSourcei(stream->source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) alSourcePlay(stream->source);
    }
}

unsigned OpenAlSoundOutput::SourceOf(VoiceId voice) const {
    if (auto it = voices.find(voice); it != voices.end()) return it->second;
    if (auto it = streams.find(voice); it != streams.end()) return it->second->source;
    return 0;
}

void OpenAlSoundOutput::Start(VoiceId voice, const AudioClip& clip, const VoiceParams& params,
                              float offset, bool loop) {
    // Finished voices give their sources back first, as OpenAL has a limited number of them.
    ReapFinished();
    // Starting a voice that still plays replaces it. Without this the map entry would be
    // overwritten and the old source never deleted.
    Stop(voice);
    if (clip.IsMidi()) {
        StartStream(voice, clip, params, loop);  // music starts from its beginning
        return;
    }
    const ALuint buffer = BufferFor(clip);
    if (!buffer) return;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return;  // out of sources: this voice is not heard
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    ApplyParams(source, params);
    // An offset at or past the clip's end, such as 5 s into a 3 s clip, is ignored and the clip
    // plays from its start.
    if (offset > 0.0f && offset < clip.Length()) alSourcef(source, AL_SEC_OFFSET, offset);
    alSourcePlay(source);
    voices[voice] = source;
}

void OpenAlSoundOutput::Stop(VoiceId voice) {
    if (auto s = streams.find(voice); s != streams.end()) {
        Stream& stream = *s->second;
        alSourceStop(stream.source);
        // Setting buffer 0 detaches the whole queue, which OpenAL allows only once the source has
        // stopped, and leaves the buffers free to be deleted.
        alSourcei(stream.source, AL_BUFFER, 0);
        alDeleteSources(1, &stream.source);
        alDeleteBuffers(kStreamBuffers, stream.buffers.data());
        streams.erase(s);
        return;
    }
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    // Only the source goes; the clip's buffer stays in `buffers` for the next start.
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    voices.erase(it);
}

void OpenAlSoundOutput::SetPaused(VoiceId voice, bool paused) {
    // Pausing the source alone would not hold for a stream, as Pump restarts any source it finds
    // not playing unless this flag is set.
    if (auto s = streams.find(voice); s != streams.end()) s->second->paused = paused;
    const ALuint source = SourceOf(voice);
    if (!source) return;
    if (paused)
        alSourcePause(source);
    else
        alSourcePlay(source);
}

void OpenAlSoundOutput::Update(VoiceId voice, const VoiceParams& params) {
    if (const ALuint source = SourceOf(voice)) ApplyParams(source, params);
}

void OpenAlSoundOutput::SetListener(const Vector3& position, const Vector3& forward,
                                    const Vector3& up) {
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    // Forward comes first, then up, as AL_ORIENTATION takes them. z is mirrored as it is for the
    // sources, so that both share one frame.
    const ALfloat orientation[] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

bool OpenAlSoundOutput::IsPlaying(VoiceId voice) const {
    const ALuint source = SourceOf(voice);
    if (!source) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // A paused voice counts as not playing.
    return state == AL_PLAYING;
}
