/*
 * Takes a snapshot of what lies over the widgets and answers questions about drawing and presses
 * from it. Now() gathers the showing videos, finds the topmost one that hides the picture and
 * notes a full-screen advertisement; Shows, Hides and TakesPress then read those stored results.
 * Banner asks the current AdsStandIn again on each call, so only that part can be newer than the
 * snapshot. The snapshot holds bare pointers to players it does not own, so it must not outlive
 * them.
 */
#include "platform/ui/ScreenCover.h"

#include "platform/ads/AdsStandIn.h"
#include "platform/graphics/Screen.h"
#include "platform/input/Input.h"
#include "platform/media/VideoClip.h"
#include "platform/media/VideoPlayer.h"
#include "platform/media/VideoSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"

namespace {

// Dereferences the clip unchecked, so the caller must have ruled out a player without one, as
// Now() does.
bool HidesWhatIsBelow(const VideoPlayer& player) {
    const VideoClip& clip = *player.clip;
    if (clip.IsCard()) return clip.CardBackground().a >= 1.0f;
    return player.Frame() >= 0 && static_cast<size_t>(player.Frame()) < clip.Frames().size();
}

// A player on a world-space canvas is a screen standing in the world (a television): it shows
// there, never over the picture.
bool InTheWorld(const VideoPlayer& player) {
    for (const SceneObject* o = &player.GetObject(); o; o = o->Parent())
        if (const auto* c = o->GetComponent<Canvas>();
            c && c->renderMode == CanvasRenderMode::WorldSpace)
            return true;
    return false;
}

}  // namespace

ScreenCover ScreenCover::Now() {
    ScreenCover cover;
    if (!World::HasCurrent()) return cover;
    // Without a video system nothing plays (and the UI's presses never search the scene).
    VideoSystem* system = VideoSystem::Current();
    for (VideoPlayer* player :
         system ? system->Players().Snapshot() : std::vector<VideoPlayer*>{}) {
        if (!player->IsActiveAndEnabled() || !player->clip || InTheWorld(*player)) continue;
        // A paused player stays in the list because its held frame is still on the screen.
        if (!player->IsPlaying() && !player->IsPaused()) continue;
        cover.showing.push_back(player);
    }
    // Searches from the top down and stops at the first video that hides what is below: if videos
    // 0 and 1 of three do, covering becomes 1. An empty list starts at −1, so the loop is skipped.
    for (int i = static_cast<int>(cover.showing.size()) - 1; i >= 0 && cover.covering < 0; --i)
        if (HidesWhatIsBelow(*cover.showing[static_cast<size_t>(i)])) cover.covering = i;
    const AdsStandIn* ads = AdsStandIn::Current();
    cover.advertised = ads && !ads->FullScreen().empty();
    return cover;
}

bool ScreenCover::VideoCoversOverlays() const {
    return covering >= 0 && !showing[static_cast<size_t>(covering)]->IsPaused();
}

bool ScreenCover::Shows(const Canvas& canvas) const {
    if (advertised) return false;
    if (!VideoCoversOverlays()) return true;
    const Transform& own = showing[static_cast<size_t>(covering)]->GetObject().GetTransform();
    const Transform& at = canvas.GetObject().GetTransform();
    return own.IsChildOf(at) || at.IsChildOf(own);
}

bool ScreenCover::Hides(const Component& widget) const {
    const Canvas* root = nullptr;
    // The walk does not stop at the first canvas, so the outermost one decides for canvases nested
    // in it. A widget on no canvas is never hidden.
    for (const SceneObject* o = &widget.GetObject(); o; o = o->Parent())
        if (const auto* c = o->GetComponent<Canvas>()) root = c;
    return root && root->renderMode == CanvasRenderMode::ScreenSpace && !Shows(*root);
}

std::optional<BannerArea> ScreenCover::Banner(Vector2 screen) const {
    const AdsStandIn* ads = AdsStandIn::Current();
    if (!ads || ads->VisibleBanner().empty() || advertised || VideoCoversOverlays())
        return std::nullopt;
    return BannerArea::Of(ads->GetBannerPosition(), screen);
}

bool ScreenCover::TakesPress(Vector2 point, Vector2 screen) const {
    if (advertised) return true;
    const auto banner = Banner(screen);
    return banner && banner->Contains(point);
}

bool ScreenCover::TakesPress(Vector2 point) const {
    return TakesPress(point, Screen::Size());
}

bool ScreenCover::TakesClickNow() {
    // The press is tested first, so the scene's videos are gathered only in a frame where one goes
    // down.
    return Input::GetKeyDown(Key::Mouse0) && Now().TakesPress(Input::MousePosition());
}
