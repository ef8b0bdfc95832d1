/*
 * Forwards a component's calls to the parts that hold the state: its ComponentRecord for the owner
 * and routine list, the active RoutineScheduler for routines, and the current World for enabling
 * and delayed calls. The component itself stores none of this.
 */
#include "platform/scene/Component.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

Component::~Component() = default;

namespace {
struct OneFloat : Component {
    float value;
};
}  // namespace
// What keeps phase walks light: the engine's part of a component is its virtual table and slot.
static_assert(sizeof(OneFloat) == 16, "a component with one float should take sixteen bytes");

Transform& Component::GetTransform() const {
    return GetObject().GetTransform();
}

void Component::SetEnabled(bool value) {
    World::Current().SetEnabled(*this, value);
}

RoutineId Component::StartRoutine(Routine routine) {
    ComponentRecord& r = Record();
    if (!r.owner->ActiveInHierarchy() || r.destroying) {
        Log::Warning("routine not started: " + r.owner->Name() + " is inactive");
        return {};
    }
    // The scheduler gets the address of the record's own list, which stays valid because record
    // pages never move.
    return RoutineScheduler::Active().Start(std::move(routine), &r.routines);
}

void Component::StopRoutine(RoutineId id) {
    RoutineScheduler& scheduler = RoutineScheduler::Active();
    // An id that is not in this component's list is ignored, so one component cannot stop
    // another's routine.
    if (scheduler.Owns(Record().routines, id)) scheduler.Stop(id);
}

void Component::StopAllRoutines() {
    const RoutineOwner& routines = Record().routines;
    if (!routines.Empty()) RoutineScheduler::Active().StopAll(routines);
}

void Component::CallLater(std::string_view name, float seconds) {
    // The name is looked up now, so a misspelt one is logged here and nothing is scheduled.
    const MethodInfo* method = Type().FindMethod(name);
    if (!method) {
        Log::Error(Type().name + " has no method '" + std::string(name) + "' to call later");
        return;
    }
    World::Current().ScheduleCall(*this, *method, seconds);
}

void Component::CancelCalls(std::string_view name) {
    // CancelAllCalls passes an empty name to mean every call, so an empty name given here must not
    // get through.
    if (!name.empty()) World::Current().CancelCalls(*this, name);
}

void Component::CancelAllCalls() {
    World::Current().CancelCalls(*this, {});
}

bool Component::IsCallPending(std::string_view name) const {
    return World::Current().IsCallPending(*this, name);
}
