#include "platform/scene/Component.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}

void Component::SetEnabled(bool value) {
    World::Current().SetEnabled(*this, value);
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!owner->ActiveInHierarchy() || destroying) {
        Log::Warning("routine not started: " + owner->Name() + " is inactive");
        return {};
    }
    return RoutineScheduler::Active().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineId id) {
    const auto& owned = OwnedRoutines();
    if (std::find(owned.begin(), owned.end(), id) != owned.end())
        RoutineScheduler::Active().Stop(id);
}

void Component::StopAllRoutines() {
    auto ids = OwnedRoutines();
    for (RoutineId id : ids) RoutineScheduler::Active().Stop(id);
}

void Component::CallLater(std::string_view name, float seconds) {
    const MethodInfo* method = type->FindMethod(name);
    if (!method) {
        Log::Error(type->name + " has no method '" + std::string(name) + "' to call later");
        return;
    }
    World::Current().ScheduleCall(*this, *method, seconds);
}

void Component::CancelCalls(std::string_view name) {
    if (!name.empty()) World::Current().CancelCalls(*this, name);
}

void Component::CancelAllCalls() {
    World::Current().CancelCalls(*this, {});
}

bool Component::IsCallPending(std::string_view name) const {
    return World::Current().IsCallPending(*this, name);
}
