/*
 * Plays a controller's state machine on one scene object. Advance drives a frame: it moves the
 * state times and collects the events they pass, then either carries on the running cross-fade or
 * looks for a transition to begin, writes the pose, and calls the events last. The setters only
 * store parameter values, which count when Advance next reads them. The state indices and the key
 * pointers in the channels refer to the bound controller, so SetController resets them together.
 * Whatever changes which states play must also mark the channels dirty, or the pose would go on
 * sampling the old tracks.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/math/Quaternions.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"

namespace {

// RebuildChannels uses these values as indices into its array of key lists, so the two orders must
// agree.
constexpr int kPosition = 0, kRotation = 1, kScale = 2;
// More loops than this in one step means a runaway speed; the rest of its events are skipped.
constexpr int kMaxLoopsPerStep = 64;
// The state name getters return references, so their answer for no state has to be a string that
// outlives the call.
const std::string kNoState;

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// The event's argument as the method takes it, or nothing when it cannot be passed.
std::optional<MethodArg> ArgumentFor(const MethodArg& a, ArgKind kind) {
    // Types must match exactly, with one widening: an int argument of 3 reaches a float method as
    // 3.0f. A float is refused by an int method, and a method that takes an object can't be run
    // from an event at all.
    switch (kind) {
        case ArgKind::None:
            if (std::holds_alternative<std::monostate>(a)) return a;
            break;
        case ArgKind::Bool:
            if (std::holds_alternative<bool>(a)) return a;
            break;
        case ArgKind::Int:
            if (std::holds_alternative<int>(a)) return a;
            break;
        case ArgKind::Float:
            if (const int* i = std::get_if<int>(&a)) return MethodArg(static_cast<float>(*i));
            if (std::holds_alternative<float>(a)) return a;
            break;
        case ArgKind::String:
            if (std::holds_alternative<std::string>(a)) return a;
            break;
        case ArgKind::Object:
            break;
    }
    return std::nullopt;
}

const char* ArgumentName(const MethodArg& a) {
    // The index is matched by position, so reordering the alternatives of MethodArg would make
    // these names wrong.
    switch (a.index()) {
        case 0:
            return "no argument";
        case 1:
            return "a bool";
        case 2:
            return "an int";
        case 3:
            return "a float";
        case 4:
            return "a string";
        default:
            return "an object";
    }
}

// An empty path means the animator's own object. Callers must expect null for a path that names no
// child: RebuildChannels then skips the track and CheckBindings reports it.
Transform* TrackTarget(Transform& root, const std::string& path) {
    return path.empty() ? &root : root.Find(path);
}

}  // namespace

// Data refers to these members by the strings given here, so renaming one breaks that data. Fire
// searches all components of the object, so an event can also call Play or SetTrigger on this
// animator.
void Animator::Reflect(Reflector<Animator>& r) {
    r.Field("controller", &Animator::controllerField).Field("speed", &Animator::speed);
    r.Method("Play", &Animator::Play)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger);
}

// ---------------------------------------------------------------- controller and parameters

void Animator::SetController(const AnimatorController* controller) {
    controllerField.asset = controller;
    values.clear();
    // The channels point at keys inside the previous controller and must be gone before anything
    // samples them.
    channels.clear();
    channelsDirty = true;
    current = next = -1;
    // Keeps a failure cached by ChooseTransition from being taken as valid for the new values.
    ++valuesVersion;
    warned.clear();
    if (!controller) return;
    // One value per parameter, in the same order, so an index from FindParameter or from a
    // condition also fits values. A trigger starts unset whatever its defaultBool says.
    for (const AnimatorParameter& p : controller->Parameters())
        values.push_back(
            {p.defaultFloat, p.defaultInt, p.type == AnimatorParameterType::Bool && p.defaultBool});
    Enter(controller->DefaultState(), 0);
}

// Turns a name into an index into values, or gives -1 after a warning. Warnings are keyed by the
// name alone, so after one problem with a name, a different problem with the same name stays
// silent until SetController clears the set.
int Animator::Parameter(const std::string& name, int type, const char* use) const {
    const AnimatorController* c = controllerField.asset;
    auto warnOnce = [&](const std::string& text) {
        if (warned.insert(name).second)
            Log::Warning("Animator on " + GetObject().Name() + ": " + text);
    };
    if (!c) {
        warnOnce(std::string(use) + " '" + name + "' without a controller");
        return -1;
    }
    const int index = c->FindParameter(name);
    if (index < 0) {
        warnOnce("no parameter '" + name + "'");
        return -1;
    }
    const auto actual = c->Parameters()[index].type;
    if (static_cast<int>(actual) != type) {
        warnOnce(std::string(use) + " '" + name + "', which is a " + TypeName(actual));
        return -1;
    }
    return index;
}

// The setters write through Change, so storing the value a parameter already has leaves
// valuesVersion alone and ChooseTransition can keep its cached result.
void Animator::SetBool(const std::string& name, bool value) {
    if (int i = Parameter(name, static_cast<int>(AnimatorParameterType::Bool), "SetBool"); i >= 0)
        Change(values[i].b, value);
}
bool Animator::GetBool(const std::string& name) const {
    const int i = Parameter(name, static_cast<int>(AnimatorParameterType::Bool), "GetBool");
    return i >= 0 && values[i].b;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (int i = Parameter(name, static_cast<int>(AnimatorParameterType::Float), "SetFloat"); i >= 0)
        Change(values[i].f, value);
}
float Animator::GetFloat(const std::string& name) const {
    const int i = Parameter(name, static_cast<int>(AnimatorParameterType::Float), "GetFloat");
    return i >= 0 ? values[i].f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (int i = Parameter(name, static_cast<int>(AnimatorParameterType::Int), "SetInteger"); i >= 0)
        Change(values[i].i, value);
}
int Animator::GetInteger(const std::string& name) const {
    const int i = Parameter(name, static_cast<int>(AnimatorParameterType::Int), "GetInteger");
    return i >= 0 ? values[i].i : 0;
}
// Triggers don't count calls: setting one twice before a transition takes it still allows a single
// transition.
void Animator::SetTrigger(const std::string& name) {
    if (int i = Parameter(name, static_cast<int>(AnimatorParameterType::Trigger), "SetTrigger");
        i >= 0)
        Change(values[i].b, true);
}
void Animator::ResetTrigger(const std::string& name) {
    if (int i = Parameter(name, static_cast<int>(AnimatorParameterType::Trigger), "ResetTrigger");
        i >= 0)
        Change(values[i].b, false);
}
bool Animator::IsTriggerSet(const std::string& name) const {
    const int i = Parameter(name, static_cast<int>(AnimatorParameterType::Trigger), "IsTriggerSet");
    return i >= 0 && values[i].b;
}

// ---------------------------------------------------------------- states

void Animator::Enter(int state, double time) {
    current = state;
    currentTime = time;
    // Makes the first step include its starting moment, so that an event at time 0 fires in a
    // state entered at 0.
    currentFresh = true;
    next = -1;
    channelsDirty = true;
}

void Animator::Play(const std::string& stateName) {
    const AnimatorController* c = controllerField.asset;
    const int state = c ? c->FindState(stateName) : -1;
    if (state < 0) {
        Log::Warning("Animator on " + GetObject().Name() + ": no state '" + stateName +
                     "' to play");
        return;
    }
    // During a cross-fade from A to B, current is still A. Playing A drops the fade and A runs on;
    // playing B goes on to Enter and restarts B at 0, losing the time it had already played.
    if (state == current) {
        next = -1;
        channelsDirty = true;
        return;
    }
    Enter(state, 0);
}

void Animator::PlayFrom(const std::string& stateName, float normalizedTime) {
    const AnimatorController* c = controllerField.asset;
    const int state = c ? c->FindState(stateName) : -1;
    if (state < 0) {
        Log::Warning("Animator on " + GetObject().Name() + ": no state '" + stateName +
                     "' to play");
        return;
    }
    // For a state 2 seconds long, 0.5 enters at 1 second. Negative input becomes 0, but input
    // above 1 isn't capped: LocalTime wraps it in a looping state and holds the end in any other.
    Enter(state, std::max(0.0f, normalizedTime) * c->States()[state].length);
}

const std::string& Animator::GetCurrentStateName() const {
    // Relies on current being -1 when no controller is bound, which SetController sees to.
    return current >= 0 ? controllerField.asset->States()[current].name : kNoState;
}

bool Animator::IsInState(std::string_view stateName) const {
    return current >= 0 && GetCurrentStateName() == stateName;
}

float Animator::GetCurrentNormalizedTime() const {
    if (current < 0) return 0;
    return static_cast<float>(currentTime / controllerField.asset->States()[current].length);
}

const std::string& Animator::GetNextStateName() const {
    return next >= 0 ? controllerField.asset->States()[next].name : kNoState;
}

double Animator::LocalTime(int state, double time) const {
    // Folds the running state time into the range of the tracks. With a length of 2, time 5 is
    // sampled at 1 in a looping state and at 2 in any other; a looping state at exactly 2 is back
    // at 0.
    const AnimatorState& s = controllerField.asset->States()[state];
    if (time <= 0) return 0;
    return s.loop ? std::fmod(time, static_cast<double>(s.length))
                  : std::min(time, static_cast<double>(s.length));
}

// ---------------------------------------------------------------- stepping

void Animator::StepState(int state, double& time, bool& fresh, double step,
                         std::vector<PendingEvent>& fired) {
    // Moves one state's time and gathers the events passed, without calling them. The stored time
    // isn't folded at the loop end, because exit times and the normalised time count whole passes.
    const AnimatorState& s = controllerField.asset->States()[state];
    double rate = s.speed;
    if (s.speedParameter >= 0) rate *= values[s.speedParameter].f;
    const double from = time;
    // A negative rate plays the state backwards, but not past its start.
    const double to = std::max(0.0, time + step * rate);
    const bool inclusive = fresh;
    time = to;
    fresh = false;
    // Playing backwards fires nothing. A step that stands still fires only when the state is
    // fresh, and then only events at exactly the starting moment.
    if (to < from || (to == from && !inclusive)) return;
    const double length = s.length;
    // An event fires when the window (from, to] — [from, to] on entering — passes its moment,
    // once per loop for a looping state.
    for (const AnimationEvent& e : s.events) {
        if (!s.loop) {
            // Dividing by rate turns state time into time within the step, so events of two states
            // running at different speeds can be sorted together. At rate 2, an event 0.1 further
            // on in the state gets the offset 0.05.
            if ((e.time > from || (inclusive && e.time == from)) && e.time <= to)
                fired.push_back({rate != 0 ? (e.time - from) / rate : 0, 0, &e});
            continue;
        }
        // Pass k of the loop meets the event at e + k·length, so an event at the very end of a
        // pass is not also one at the start of the first.
        double pass = std::max(0.0, std::floor((from - e.time) / length));
        // Take length 1, an event at 0.25 and a step from 0.9 to 1.3: pass is 0 and at is 0.25,
        // which lies behind the window, so both move on to pass 1 and 1.25, and the event fires
        // once.
        double at = e.time + pass * length;
        if (at < from || (at == from && !inclusive)) {
            at += length;
            pass += 1;
        }
        // The limit applies to each event separately. The state's time has already moved by the
        // whole step, so skipped events are not made up later.
        for (int n = 0; at <= to && n < kMaxLoopsPerStep; ++n, at += length, pass += 1)
            fired.push_back({rate != 0 ? (at - from) / rate : 0, pass, &e});
    }
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, double before, double after,
                               bool fresh) const {
    if (!t.exitTime) return true;
    const AnimatorState& s = controllerField.asset->States()[current];
    const double e = *t.exitTime;
    const double prev = before / s.length, now = after / s.length;
    // Here the total time is compared, so an exit time of 2.5 in a looping state is met halfway
    // through the third pass. It stays met as time goes on, which lets the conditions come true
    // later.
    if (!s.loop || e >= 1) return now >= e;
    // In a loop an exit time below 1 comes round once per loop: it must be passed in this step.
    double point = e + std::floor(prev - e);
    // With exit time 0.75, a step from 1.6 to 1.8 first finds 0.75, moves the point to 1.75 and
    // passes it. A step from 1.8 to 1.9 looks for 2.75 and fails, so conditions that come true
    // late wait for the next loop.
    if (point < prev || (point == prev && !fresh)) point += 1;
    return point <= now;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    const auto& params = controllerField.asset->Parameters();
    // Every condition must hold, and an empty list holds, leaving the decision to the exit time.
    // Triggers are only read here; Begin consumes them once the transition is chosen.
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values[c.parameter];
        const bool isFloat = params[c.parameter].type == AnimatorParameterType::Float;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::True:
            case ConditionMode::Trigger:
                ok = v.b;
                break;
            case ConditionMode::False:
                ok = !v.b;
                break;
            case ConditionMode::Greater:
                ok = isFloat ? v.f > c.threshold : static_cast<float>(v.i) > c.threshold;
                break;
            case ConditionMode::Less:
                ok = isFloat ? v.f < c.threshold : static_cast<float>(v.i) < c.threshold;
                break;
            case ConditionMode::Equals:
                // The threshold is cut to a whole number, so 2.7 tests for 2.
                ok = v.i == static_cast<int>(c.threshold);
                break;
            case ConditionMode::NotEqual:
                ok = v.i != static_cast<int>(c.threshold);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

const AnimatorTransition* Animator::ChooseTransition(double before, double after,
                                                     bool fresh) const {
    // Transitions from any state come first, then those of the current state, each in file order.
    const AnimatorController& c = *controllerField.asset;
    // Those without an exit time hang on the parameters alone: once they have all failed in this
    // state they fail until a parameter changes, and only the timed ones are looked at (none,
    // where the state has none).
    const bool quiet =
        quietState == current && quietVersion == valuesVersion && quietController == &c;
    if (quiet && !quietTimed) return nullptr;
    bool timed = false;
    const auto tries = [&](const AnimatorTransition& t) {
        if (t.exitTime)
            timed = true;
        else if (quiet)
            return false;
        return ExitTimeReached(t, before, after, fresh) && ConditionsHold(t);
    };
    for (const AnimatorTransition* t : c.TransitionsFrom(AnimatorTransition::kAnyState)) {
        // Otherwise an any-state transition whose bool stays true would enter its own target again
        // and again.
        if (t->to == current && !t->canTransitionToSelf) continue;
        if (tries(*t)) return t;
    }
    for (const AnimatorTransition* t : c.TransitionsFrom(current))
        if (tries(*t)) return t;
    // Reached only when both loops ran to the end, so the stored failure covers all candidates.
    // Timed ones are still retried, since their answer changes with time even while the parameters
    // rest.
    quietState = current;
    quietVersion = valuesVersion;
    quietController = &c;
    quietTimed = timed;
    return nullptr;
}

void Animator::Begin(const AnimatorTransition& t) {
    // Clearing the triggers keeps one SetTrigger from driving a second transition. Triggers this
    // transition doesn't test stay set for others.
    for (const AnimatorCondition& c : t.conditions)
        if (c.mode == ConditionMode::Trigger) Change(values[c.parameter].b, false);
    if (t.duration <= 0) {
        // ApplyPose follows in the same step, so the new state's opening pose shows at once.
        Enter(t.to, 0);
        return;
    }
    // The state being left stays current until Advance ends the fade. With blendElapsed at 0, the
    // pose written in this step still belongs wholly to that state.
    next = t.to;
    nextTime = 0;
    nextFresh = true;
    blendElapsed = 0;
    blendDuration = t.duration;
    channelsDirty = true;
}

void Animator::Advance(double seconds) {
    if (!controllerField.asset || current < 0) return;
    // The animator's speed scales the fade as well as the states. A state's own speed affects its
    // playback alone and doesn't shorten a fade.
    const double step = seconds * speed;
    std::vector<PendingEvent> fired;
    // No transition is looked for while a fade runs, so a trigger set meanwhile waits until it has
    // ended. Both states advance, and the events of both fire.
    if (next >= 0) {
        StepState(current, currentTime, currentFresh, step, fired);
        StepState(next, nextTime, nextFresh, step, fired);
        blendElapsed += step;
        // Durations are authored as floats; the tolerance keeps 0.4 from ending a frame late.
        if (blendElapsed + 1e-6 >= blendDuration) {
            // The target keeps the time it gained during the fade instead of starting over.
            current = next;
            currentTime = nextTime;
            currentFresh = nextFresh;
            next = -1;
            channelsDirty = true;
        }
    } else {
        // StepState overwrites the time and the fresh flag, but the exit time test needs the
        // window as it was before the step.
        const double before = currentTime;
        const bool fresh = currentFresh;
        StepState(current, currentTime, currentFresh, step, fired);
        if (const AnimatorTransition* t = ChooseTransition(before, currentTime, fresh)) Begin(*t);
    }
    // Written before the events are called, so their methods find the object where this step puts
    // it.
    ApplyPose();

    // The sort is stable so that events equal in offset and pass keep the order they were
    // collected in: the state being left first, then the one fading in.
    std::stable_sort(fired.begin(), fired.end(), [](const PendingEvent& a, const PendingEvent& b) {
        // At one moment the end of a pass comes before the start of the next.
        return a.offset < b.offset || (a.offset == b.offset && a.pass < b.pass);
    });
    const AnimatorController* running = controllerField.asset;
    for (const PendingEvent& p : fired) {
        // An event may switch the animator off or swap its controller; the rest then lapse.
        if (!IsActiveAndEnabled() || controllerField.asset != running) break;
        Fire(*p.event);
    }
}

// ---------------------------------------------------------------- events

void Animator::Fire(const AnimationEvent& e) {
    // A called method may add or destroy components, which would upset a walk over the live list.
    // The Refs are taken up front, and a component that has gone by its turn is skipped.
    std::vector<Ref<Component>> targets;
    for (const auto& c : GetObject().Components()) targets.emplace_back(c.get());
    bool called = false;
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.Get();
        if (!c) continue;
        const MethodInfo* m = c->Type().FindMethod(e.method);
        if (!m) continue;
        // All components that have the method and accept the argument are called, not just the
        // first.
        if (auto arg = ArgumentFor(e.argument, m->arg)) {
            m->invoke(*c, *arg);
            called = true;
        }
    }
    // The prefix keeps event names apart from parameter names, since both share the warned set.
    if (!called && warned.insert("event:" + e.method).second)
        Log::Error("Animator on " + GetObject().Name() +
                   ": no component can run the animation event '" + e.method + "'");
}

// Uses the same ArgumentFor and TrackTarget as playback, so it reports what Fire can't call and
// RebuildChannels would skip. One component that accepts the argument is enough, even if another
// has the method with a different argument.
std::vector<std::string> Animator::CheckBindings() const {
    std::vector<std::string> problems;
    const AnimatorController* c = controllerField.asset;
    if (!c) return problems;
    const std::string where = "controller " + c->File() + ": ";
    for (const AnimatorState& s : c->States()) {
        for (const AnimationEvent& e : s.events) {
            bool found = false, fits = false;
            for (const auto& comp : GetObject().Components())
                if (const MethodInfo* m = comp->Type().FindMethod(e.method)) {
                    found = true;
                    fits = fits || ArgumentFor(e.argument, m->arg).has_value();
                }
            if (!found)
                problems.push_back(where + "state '" + s.name + "' has an event calling '" +
                                   e.method + "', which no component of '" + GetObject().Name() +
                                   "' has");
            else if (!fits)
                problems.push_back(where + "state '" + s.name + "' has an event passing " +
                                   ArgumentName(e.argument) + " to '" + e.method +
                                   "', which takes another argument");
        }
        for (const TransformTrack& t : s.tracks)
            if (!TrackTarget(GetTransform(), t.path))
                problems.push_back(where + "state '" + s.name + "' has a track for '" + t.path +
                                   "', which is no child of '" + GetObject().Name() + "'");
    }
    return problems;
}

// Problems are logged and nothing more: the animator still plays the tracks and events that do
// resolve.
void Animator::OnStart() {
    if (checkedAtLoad) return;
    for (const std::string& p : CheckBindings())
        Log::Error("Animator on " + GetObject().Name() + ": " + p);
}

// ---------------------------------------------------------------- pose

void Animator::RebuildChannels() {
    // Tracks of both states that drive the same property of the same target are merged into one
    // channel, so a fade writes that property once, from both key lists.
    channels.clear();
    channelsDirty = false;
    const auto& states = controllerField.asset->States();
    auto add = [&](const AnimatorState& s, bool isNext) {
        for (const TransformTrack& track : s.tracks) {
            Transform* target = TrackTarget(GetTransform(), track.path);
            if (!target) continue;
            const std::vector<Vector3Key>* keys[3] = {&track.position, &track.rotation,
                                                      &track.scale};
            for (int p = kPosition; p <= kScale; ++p) {
                if (keys[p]->empty()) continue;
                auto it = std::find_if(channels.begin(), channels.end(), [&](const Channel& ch) {
                    return ch.target == target && ch.property == p;
                });
                if (it == channels.end()) {
                    Channel ch;
                    ch.target = target;
                    ch.property = p;
                    // Used during a fade for the state that has no keys for this property. If only
                    // the state fading in moves a door, the door blends from where it is now
                    // instead of jumping.
                    ch.fallback = p == kPosition   ? target->LocalPosition()
                                  : p == kRotation ? target->LocalEulerAngles()
                                                   : target->LocalScale();
                    channels.push_back(ch);
                    it = channels.end() - 1;
                }
                (isNext ? it->b : it->a) = keys[p];
            }
        }
    };
    // After a fade the channels are rebuilt from the current state alone, so a property that only
    // the old state moved stays where the fade left it.
    add(states[current], false);
    if (next >= 0) add(states[next], true);
}

void Animator::ApplyPose() {
    if (channelsDirty) RebuildChannels();
    if (channels.empty()) return;
    const float ta = static_cast<float>(LocalTime(current, currentTime));
    const float tb = next >= 0 ? static_cast<float>(LocalTime(next, nextTime)) : 0.0f;
    // At 0.1 seconds into a 0.4 second fade, w is 0.25. Begin starts a fade only for a positive
    // duration, so the division is defined, and the clamp holds w at 0 if a negative speed drives
    // blendElapsed below it.
    const float w =
        next >= 0 ? static_cast<float>(std::clamp(blendElapsed / blendDuration, 0.0, 1.0)) : 0.0f;
    for (const Channel& ch : channels) {
        Transform* t = ch.target.Get();
        if (!t) continue;
        const Vector3 a = ch.a ? SampleKeys(*ch.a, ta) : ch.fallback;
        const Vector3 b = ch.b ? SampleKeys(*ch.b, tb) : ch.fallback;
        // Only a changed value is written, so a transform at rest keeps its version.
        if (ch.property == kRotation) {
            // Keys hold Euler angles. Converting them before the blend makes the fade run between
            // two orientations rather than mix three angles separately.
            const Quaternion q = next >= 0 ? Slerp(EulerToQuaternion(a), EulerToQuaternion(b), w)
                                           : EulerToQuaternion(a);
            if (t->LocalRotation() != q) t->SetLocalRotation(q);
        } else {
            const Vector3 v = next >= 0 ? a + (b - a) * w : a;
            if (ch.property == kPosition) {
                if (t->LocalPosition() != v) t->SetLocalPosition(v);
            } else if (t->LocalScale() != v) {
                t->SetLocalScale(v);
            }
        }
    }
}

// Being in this list is what gets the animator stepped. With no animation system at this moment it
// isn't added, and nothing here tries again until the next enable.
void Animator::OnEnable() {
    if (AnimationSystem* animation = AnimationSystem::Current()) animation->Animators().Add(*this);
}

void Animator::OnDisable() {
    if (AnimationSystem* animation = AnimationSystem::Current())
        animation->Animators().Remove(*this);
}
