#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorControllerField.h"
#include "platform/animation/TransformTrack.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

class AnimatorController;
struct AnimationEvent;
struct AnimatorState;
struct AnimatorTransition;
template <class T>
class Reflector;

// Runs an animation controller on its object: parameters set by the game, one layer of states
// with transitions and cross-fades, animation events that call methods of the object's
// components by name, and transform tracks that move the object and its children. Stepped once
// a frame by the AnimationSystem on the scaled frame time, so a paused game holds it. A
// deactivated animator keeps its state and parameters.
class Animator : public Component {
public:
    static void Reflect(Reflector<Animator>& r);

    Animator() { controllerField.owner = this; }

    float speed = 1.0f;

    // Binds a controller: parameters take their defaults and the default state starts.
    void SetController(const AnimatorController* controller);
    const AnimatorController* Controller() const { return controllerField.asset; }

    // Parameters by name. An unknown name or a parameter of another type is warned about (once
    // per name) and changes nothing; getters then return false or 0.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    // A trigger stays set until a transition that tests it is taken, which consumes it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    // Switches to a state at once, ending any cross-fade. If the state already plays, it goes on
    // from where it is; PlayFrom starts it at a normalised time (0 … 1) in any case.
    void Play(const std::string& stateName);
    void PlayFrom(const std::string& stateName, float normalizedTime);

    // The state on layer 0; during a cross-fade that is still the state being left.
    const std::string& GetCurrentStateName() const;
    bool IsInState(std::string_view stateName) const;
    // Time in the current state over its length; it keeps growing past 1 (2.5 is halfway
    // through the third loop of a looping state).
    float GetCurrentNormalizedTime() const;
    bool IsInTransition() const { return next >= 0; }
    // The state a cross-fade goes to, or "".
    const std::string& GetNextStateName() const;

    // What the controller needs of this object and cannot find: event methods no component has
    // (or that take another argument) and track paths that name no child. Empty when all is well.
    std::vector<std::string> CheckBindings() const;

    // The AnimationSystem's step: scaled seconds since the last one.
    void Advance(double seconds);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;  // bools and triggers
    };
    struct PendingEvent {
        double offset;  // seconds into this step
        double pass;    // which pass of a looping state
        const AnimationEvent* event;
    };
    struct Channel {
        Ref<Transform> target;
        int property = 0;  // 0 position, 1 rotation, 2 scale
        const std::vector<Vector3Key>* a = nullptr;
        const std::vector<Vector3Key>* b = nullptr;
        Vector3 fallback = Vector3Zero();
    };

    int Parameter(const std::string& name, int type, const char* use) const;
    void Enter(int state, double time);
    void StepState(int state, double& time, bool& fresh, double step,
                   std::vector<PendingEvent>& fired);
    const AnimatorTransition* ChooseTransition(double before, double after, bool fresh) const;
    bool ExitTimeReached(const AnimatorTransition& t, double before, double after,
                         bool fresh) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Begin(const AnimatorTransition& t);
    void RebuildChannels();
    void ApplyPose();
    void Fire(const AnimationEvent& e);
    double LocalTime(int state, double time) const;

    friend struct FieldCodec<AnimatorControllerField>;
    AnimatorControllerField controllerField;
    bool checkedAtLoad = false;

    std::vector<Value> values;
    // Counts changes of the parameters' values, for the transitions that test nothing else.
    uint32_t valuesVersion = 0;
    template <class T>
    void Change(T& slot, T value) {
        // Stored in any case (-0 stays -0); conditions read it the same as the value it was.
        if (!(slot == value)) ++valuesVersion;
        slot = value;
    }
    // The state whose transitions without an exit time all failed on the values of quietVersion.
    mutable int quietState = -1;
    mutable uint32_t quietVersion = 0;
    mutable const AnimatorController* quietController = nullptr;
    mutable bool quietTimed = true;  // whether that state has transitions with an exit time
    int current = -1;
    double currentTime = 0;
    bool currentFresh = true;
    int next = -1;
    double nextTime = 0;
    bool nextFresh = true;
    double blendElapsed = 0;
    double blendDuration = 0;
    std::vector<Channel> channels;
    bool channelsDirty = true;
    mutable std::set<std::string> warned;
};
