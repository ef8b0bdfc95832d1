/*
 * Ends the titles: switches to music 0, removes the spawner, wipes the store, frees the cursor and
 * hands over to MenuExit.
 */
#include "story/AfterTitles.h"

#include "audio/MusicManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"
#include "platform/ui/Cursor.h"
#include "story/MenuExit.h"

void AfterTitles::Reflect(Reflector<AfterTitles>& r) {
    r.Field("menu", &AfterTitles::menu)
        .Field("spawner", &AfterTitles::spawner)
        .Method("OnTitlesOver", &AfterTitles::OnTitlesOver);
}

void AfterTitles::OnTitlesOver() {
    if (MusicManager* music = FindObjectOfType<MusicManager>()) music->EnableMusic(0);
    if (spawner) Destroy(*spawner);
    // The wipe must precede OnExit, which writes the progress checkpoint; afterwards it would
    // erase that too.
    Prefs().DeleteAll();
    Cursor::SetLockState(CursorLockMode::None);
    if (menu) menu->OnExit();
}
