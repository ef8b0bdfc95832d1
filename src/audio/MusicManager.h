#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class AudioSource;

// The one background music player of the run: numbered variants, exactly one plays at a time.
// The first manager ever created survives scene loads; a later scene's copy removes itself.
class MusicManager : public Component {
public:
    inline static Ref<MusicManager> music;
    std::vector<Ref<AudioSource>> musicVariants;

    static void Reflect(Reflector<MusicManager>& r);

    // Switches to variant `musicIndex`; a variant that already plays goes on undisturbed.
    void EnableMusic(int musicIndex);
    // Whether variant `index` sounds now (false for an index outside the list or an empty entry).
    bool IsPlaying(int index) const;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    bool duplicate = false;
};
