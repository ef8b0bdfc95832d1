#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/TransformTrack.h"
#include "platform/assets/Assets.h"
#include "platform/scene/MethodArg.h"

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// A call made when a state's playback passes a moment of it.
struct AnimationEvent {
    float time = 0;  // seconds from the state's start
    std::string method;
    MethodArg argument;  // none, bool, int, float or string
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = false;
    float speed = 1;
    int speedParameter = -1;  // a float parameter multiplying `speed`, or -1
    std::vector<TransformTrack> tracks;
    std::vector<AnimationEvent> events;  // in time order
};

enum class ConditionMode { True, False, Trigger, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0;
    ConditionMode mode = ConditionMode::True;
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;  // normalised time of the source state
    float duration = 0;             // seconds of cross-fade
    bool canTransitionToSelf = false;
};

// An animation controller asset (assets/animators/*.json, format in docs/media.md): parameters
// with defaults, states with lengths, transform tracks and events, and the transitions between
// states. Shared read-only by every Animator that uses it.
class AnimatorController : public Asset {
public:
    AnimatorController() = default;
    // The transition index points into the controller's own transitions.
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    static std::string AssetPath(std::string_view name) { return std::string(name); }
    static std::unique_ptr<AnimatorController> LoadAsset(const std::filesystem::path& file);
    // Reads a controller from JSON; errors name `file` and the JSON pointer.
    static std::unique_ptr<AnimatorController> FromJson(const nlohmann::json& doc,
                                                        const std::string& file);

    const std::string& File() const { return file; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
    const std::vector<AnimatorState>& States() const { return states; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions; }
    // The transitions from a state (AnimatorTransition::kAnyState for those from any state), in
    // file order: an animator looks at these alone each frame.
    const std::vector<const AnimatorTransition*>& TransitionsFrom(int state) const;
    int DefaultState() const { return defaultState; }

    // Index by name, or -1.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

private:
    friend class AnimatorControllerParser;
    std::string file;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;
    void IndexTransitions();
    std::vector<const AnimatorTransition*> fromAny;
    std::vector<std::vector<const AnimatorTransition*>> fromState;
};
