/*
 * Reads an animator's controller field in two steps. The named asset is loaded and bound straight
 * away, while the check of its bindings is queued on the load context. The owner must be set
 * before reading, since it is dereferenced first.
 */
#include "platform/animation/AnimatorControllerField.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/ContentError.h"

void FieldCodec<AnimatorControllerField>::Read(const nlohmann::json& j,
                                               AnimatorControllerField& out, LoadContext& ctx) {
    Animator& animator = *out.owner;
    // Dropping the old controller first means a null value ends with none bound.
    animator.SetController(nullptr);
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected an animator controller path or null");
    const std::string name = j.get<std::string>();
    const AnimatorController* controller = nullptr;
    try {
        controller = &Assets::Load<AnimatorController>(name);
    } catch (const ContentException& e) {
        ctx.Fail("animator controller '" + name + "' cannot be loaded: " + e.error.ToString());
    }
    animator.SetController(controller);
    animator.checkedAtLoad = true;
    // The object's other components and children may come later in the file.
    Ref<Animator> ref(animator);
    ctx.Defer([ref, &ctx] {
        // The animator may be gone by the time the deferred check runs.
        if (!ref) return;
        const auto problems = ref->CheckBindings();
        std::string all;
        for (const auto& p : problems) all += (all.empty() ? "" : "; ") + p;
        if (!all.empty()) ctx.Fail(all);
    });
}
