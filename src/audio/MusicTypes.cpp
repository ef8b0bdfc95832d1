/*
 * Binds each music and sound component class to a string equal to its class name. Renaming a class
 * in code does not change its registered name unless the string changes too.
 */
#include "audio/MusicTypes.h"

#include "audio/BossMusicSwitcher.h"
#include "audio/CaveSoundDetector.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "audio/SoundOnDestroy.h"
#include "audio/SoundSettings.h"
#include "platform/scene/Reflector.h"

void RegisterMusicTypes() {
    RegisterType<MusicManager>("MusicManager");
    RegisterType<SoundManager>("SoundManager");
    RegisterType<BossMusicSwitcher>("BossMusicSwitcher");
    RegisterType<CaveSoundDetector>("CaveSoundDetector");
    RegisterType<SoundOnDestroy>("SoundOnDestroy");
    RegisterType<SoundSettings>("SoundSettings");
}
