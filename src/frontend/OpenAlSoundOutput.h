#pragma once

#include <array>
#include <map>
#include <memory>

#include "platform/audio/SoundOutput.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

// Plays voices through OpenAL Soft: one source per voice, one buffer per clip (made on the
// clip's first start and kept, as clips live for the run). Voices with a spatial blend of at
// least one half are placed in the world and heard from the listener; others play as they are.
// MIDI clips are synthesised as they play (MidiSynth) and streamed through a short queue of
// buffers that Pump refills once a frame.
class OpenAlSoundOutput : public SoundOutput {
public:
    // Null when the device (null: the default one) does not open; the front end then plays
    // through SilentSoundOutput, so a machine without sound plays the same game.
    static std::unique_ptr<OpenAlSoundOutput> Open(const char* deviceName = nullptr);

    ~OpenAlSoundOutput() override;
    OpenAlSoundOutput(const OpenAlSoundOutput&) = delete;
    OpenAlSoundOutput& operator=(const OpenAlSoundOutput&) = delete;

    void Start(VoiceId voice, const AudioClip& clip, const VoiceParams& params, float offset,
               bool loop) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Update(VoiceId voice, const VoiceParams& params) override;
    void Pump() override;

    // Where the player hears from: the camera's position and axes.
    void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up);
    bool IsPlaying(VoiceId voice) const;
    int VoiceCount() const { return static_cast<int>(voices.size() + streams.size()); }

    static constexpr int kStreamBuffers = 4;
    static constexpr int kStreamFrames = 4096;  // 93 ms at 44.1 kHz; four give 0.37 s of slack

private:
    OpenAlSoundOutput(ALCdevice_struct* device, ALCcontext_struct* context);
    unsigned BufferFor(const AudioClip& clip);
    // Frees the sources of voices that ended by themselves.
    void ReapFinished();
    struct Stream;
    bool StartStream(VoiceId voice, const AudioClip& clip, const VoiceParams& params, bool loop);
    void Fill(Stream& stream, unsigned buffer);
    // The source playing `voice`, streamed or not; 0 when there is none.
    unsigned SourceOf(VoiceId voice) const;

    ALCdevice_struct* device;
    ALCcontext_struct* context;
    std::map<const AudioClip*, unsigned> buffers;
    std::map<VoiceId, unsigned> voices;
    std::map<VoiceId, std::unique_ptr<Stream>> streams;
};
