/*
 * Turns the JSON of an animation controller into an AnimatorController, checking each value as it
 * is read. Parse walks the document from the top and hands list items to the Read methods, which
 * fill a local struct and append it to the result once it is complete. Names become indices by
 * searching what has already been read, so parameters come before states and states before the
 * default state and transitions. The Scope objects keep a shared JSON pointer in step with the
 * value being read, and Fail puts that pointer in the exception it throws. The first problem ends
 * the parse.
 */
#include "platform/animation/AnimatorControllerParser.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ContentError.h"
#include "platform/scene/FieldCodec.h"

// Follows the reader into nested values, so errors point at the value at fault.
class AnimatorControllerParser::Scope {
public:
    // Remembers the pointer's length before adding a token, so nested scopes undo themselves in
    // reverse order. Inside "states", item 2, "name", the pointer reads "/states/2/name", and
    // leaving the innermost scope cuts it back to "/states/2".
    Scope(AnimatorControllerParser& p, const std::string& token) : p(p), saved(p.pointer.size()) {
        p.pointer += "/" + token;
    }
    Scope(AnimatorControllerParser& p, size_t index) : Scope(p, std::to_string(index)) {}
    // Runs during unwinding too. The exception already has its own copy of the pointer by then, so
    // cutting it here does not change the reported place.
    ~Scope() { p.pointer.resize(saved); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    AnimatorControllerParser& p;
    size_t saved;
};

// Throws in every case, so callers carry on after a failed check without a return. The pointer
// reported is that of the innermost open Scope, so open the scope of a value before checking it.
void AnimatorControllerParser::Fail(const std::string& reason) const {
    throw ContentException({file, pointer, reason});
}

// Refuses keys outside the list, so a misspelt optional key is an error and not silently ignored.
// A new key must be added to its caller's list as well as read there.
void AnimatorControllerParser::CheckKeys(const nlohmann::json& j,
                                         std::initializer_list<const char*> allowed) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::none_of(allowed.begin(), allowed.end(),
                         [&](const char* k) { return it.key() == k; })) {
            // Points the error at the unknown key itself and not at the object that holds it.
            Scope s(*this, it.key());
            Fail("unknown key");
        }
}

// Returns a reference into the document, not a copy. The presence check must come first, because
// indexing a const JSON object with an absent key is undefined. Callers open the key's scope
// beforehand, so a missing "name" is reported at ".../name".
const nlohmann::json& AnimatorControllerParser::Require(const nlohmann::json& j, const char* key,
                                                        const char* what) {
    if (!j.contains(key)) Fail(std::string("needs \"") + key + "\" (" + what + ")");
    return j[key];
}

// Expects a value already known to be an integer. 3000000000 takes the unsigned branch and fails
// against 2147483647, while -5 takes the signed branch and passes.
int AnimatorControllerParser::Integer(const nlohmann::json& j) {
    // Read as signed, an integer above 2^63 would wrap; the unsigned view catches it.
    const bool fits = j.is_number_unsigned() ? j.get<unsigned long long>() <= 2147483647ull
                                             : j.get<long long>() >= -2147483648ll &&
                                                   j.get<long long>() <= 2147483647ll;
    if (!fits) Fail("integer out of range");
    return static_cast<int>(j.get<long long>());
}

// Checks the value as a double before narrowing it to float, so the range test sees the number as
// it was parsed. The bound applies to both signs through the absolute value.
float AnimatorControllerParser::Number(const nlohmann::json& j, const char* what) {
    if (!j.is_number() || !std::isfinite(j.get<double>())) Fail(std::string("expected ") + what);
    if (!(std::abs(j.get<double>()) <= kMaxSceneNumber)) Fail("number out of range");
    return j.get<float>();
}

// An empty string counts as missing here, so a name that passes is never empty. ReadCondition
// relies on this to tell an absent mode from a given one.
std::string AnimatorControllerParser::Name(const nlohmann::json& j, const char* what) {
    if (!j.is_string() || j.get<std::string>().empty()) Fail(std::string("expected ") + what);
    return j.get<std::string>();
}

// Starts a fresh controller on each call. If anything fails, the half-filled result stays in the
// parser and is not returned.
std::unique_ptr<AnimatorController> AnimatorControllerParser::Parse() {
    out = std::make_unique<AnimatorController>();
    out->file = file;
    if (!doc.is_object()) Fail("expected an animation controller object");
    CheckKeys(doc, {"parameters", "states", "defaultState", "transitions"});
    // Parameters must be complete before states and transitions, because speed parameters and
    // conditions look them up by name and keep their index.
    if (doc.contains("parameters")) {
        Scope s(*this, "parameters");
        if (!doc["parameters"].is_array()) Fail("expected a list of parameters");
        for (size_t i = 0; i < doc["parameters"].size(); ++i) {
            Scope item(*this, i);
            ReadParameter(doc["parameters"][i]);
        }
    }
    {
        // The scope opens before Require, so a document without states is reported at "/states".
        // At least one state is compulsory.
        Scope s(*this, "states");
        const auto& states = Require(doc, "states", "the list of states");
        if (!states.is_array() || states.empty()) Fail("expected a list of at least one state");
        for (size_t i = 0; i < states.size(); ++i) {
            Scope item(*this, i);
            ReadState(states[i]);
        }
    }
    // Resolved only now because the name may belong to any state in the list. Without the key, the
    // controller keeps its initial default state.
    if (doc.contains("defaultState")) {
        Scope s(*this, "defaultState");
        out->defaultState = StateIndex(doc["defaultState"]);
    }
    // Transitions come last since both of their ends are state indices. A transition may therefore
    // name states in any order of the list.
    if (doc.contains("transitions")) {
        Scope s(*this, "transitions");
        if (!doc["transitions"].is_array()) Fail("expected a list of transitions");
        for (size_t i = 0; i < doc["transitions"].size(); ++i) {
            Scope item(*this, i);
            ReadTransition(doc["transitions"][i]);
        }
    }
    // The result is a member, so it has to be moved out explicitly; a unique_ptr cannot be copied.
    return std::move(out);
}

// Reads one parameter. The type is settled before the default, because it decides which JSON type
// the default must have and which field receives it.
void AnimatorControllerParser::ReadParameter(const nlohmann::json& j) {
    if (!j.is_object()) Fail("expected {name, type, default}");
    CheckKeys(j, {"name", "type", "default"});
    AnimatorParameter p;
    {
        Scope s(*this, "name");
        p.name = Name(Require(j, "name", "the parameter's name"), "a parameter name");
        // Names must be unique because lookups go by name. The parameter itself is not in the list
        // yet, so it cannot match itself.
        if (out->FindParameter(p.name) >= 0) Fail("parameter '" + p.name + "' is declared twice");
    }
    {
        Scope s(*this, "type");
        const std::string type =
            Name(Require(j, "type", "bool, float, int or trigger"), "bool, float, int or trigger");
        if (type == "bool")
            p.type = AnimatorParameterType::Bool;
        else if (type == "float")
            p.type = AnimatorParameterType::Float;
        else if (type == "int")
            p.type = AnimatorParameterType::Int;
        else if (type == "trigger")
            p.type = AnimatorParameterType::Trigger;
        else
            Fail("expected bool, float, int or trigger");
    }
    // The default is optional; without it the struct's initial value stands. A trigger may not
    // have the key at all, not even with false.
    if (j.contains("default")) {
        Scope s(*this, "default");
        const auto& d = j["default"];
        switch (p.type) {
            case AnimatorParameterType::Bool:
                if (!d.is_boolean()) Fail("expected true or false");
                p.defaultBool = d.get<bool>();
                break;
            case AnimatorParameterType::Float:
                p.defaultFloat = Number(d, "a number");
                break;
            case AnimatorParameterType::Int:
                if (!d.is_number_integer()) Fail("expected an integer");
                p.defaultInt = Integer(d);
                break;
            case AnimatorParameterType::Trigger:
                Fail("a trigger has no default: it starts unset");
        }
    }
    out->parameters.push_back(std::move(p));
}

// Reads one state into a local and appends it last. The length is read before tracks and events,
// since their times are checked against it, whatever the order of keys in the JSON.
void AnimatorControllerParser::ReadState(const nlohmann::json& j) {
    if (!j.is_object()) Fail("expected a state object");
    CheckKeys(j, {"name", "length", "loop", "speed", "speedParameter", "tracks", "events"});
    AnimatorState state;
    {
        Scope s(*this, "name");
        state.name = Name(Require(j, "name", "the state's name"), "a state name");
        // ReadTransition takes "*" in "from" as any state, so a state of that name could not be
        // told apart there.
        if (state.name == "*") Fail("'*' stands for any state and cannot name one");
        if (out->FindState(state.name) >= 0) Fail("state '" + state.name + "' is declared twice");
    }
    if (j.contains("length")) {
        Scope s(*this, "length");
        state.length = Number(j["length"], "a positive number of seconds");
        // Zero is refused as well as negative lengths.
        if (state.length <= 0) Fail("expected a positive number of seconds");
    }
    if (j.contains("loop")) {
        Scope s(*this, "loop");
        if (!j["loop"].is_boolean()) Fail("expected true or false");
        state.loop = j["loop"].get<bool>();
    }
    if (j.contains("speed")) {
        Scope s(*this, "speed");
        // Unlike the length, the speed has no sign check, so zero and negative speeds are
        // accepted.
        state.speed = Number(j["speed"], "a number");
    }
    if (j.contains("speedParameter")) {
        Scope s(*this, "speedParameter");
        const std::string name = Name(j["speedParameter"], "a float parameter's name");
        // Index 0 is a valid parameter; only a negative result means the name was not found. The
        // index is stored in place of the name, so the order of the parameter list must not change
        // afterwards.
        state.speedParameter = out->FindParameter(name);
        if (state.speedParameter < 0) Fail("no parameter '" + name + "'");
        if (out->parameters[state.speedParameter].type != AnimatorParameterType::Float)
            Fail("parameter '" + name + "' is not a float");
    }
    if (j.contains("tracks")) {
        Scope s(*this, "tracks");
        if (!j["tracks"].is_array()) Fail("expected a list of tracks");
        for (size_t i = 0; i < j["tracks"].size(); ++i) {
            Scope item(*this, i);
            ReadTrack(j["tracks"][i], state);
        }
    }
    if (j.contains("events")) {
        Scope s(*this, "events");
        if (!j["events"].is_array()) Fail("expected a list of events");
        for (size_t i = 0; i < j["events"].size(); ++i) {
            Scope item(*this, i);
            ReadEvent(j["events"][i], state);
        }
        // Events may be written in any order and are sorted by time here. The sort is stable, so
        // events at the same moment keep their file order: A at 0.5, B at 0.2 and C at 0.5 become
        // B, A, C.
        std::stable_sort(
            state.events.begin(), state.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    out->states.push_back(std::move(state));
}

// Reads one track of the given state, whose length must already be set because the keys are
// checked against it.
void AnimatorControllerParser::ReadTrack(const nlohmann::json& j, AnimatorState& state) {
    if (!j.is_object()) Fail("expected {path, position, rotation, scale}");
    CheckKeys(j, {"path", "position", "rotation", "scale"});
    TransformTrack track;
    // The path is optional and stays empty when absent, so two tracks without a path count as
    // duplicates of each other.
    if (j.contains("path")) {
        Scope s(*this, "path");
        if (!j["path"].is_string()) Fail("expected an object path below the animator's object");
        track.path = j["path"].get<std::string>();
    }
    // One object may have only one track per state; its position, rotation and scale keys belong
    // together in it.
    for (const auto& t : state.tracks)
        if (t.path == track.path) Fail("two tracks for path '" + track.path + "'");
    // Reads one property's keys if the JSON has them, under that property's own scope. An absent
    // property leaves its list empty, while a present but empty list is refused by ReadKeys.
    auto keys = [&](const char* key, std::vector<Vector3Key>& into) {
        if (!j.contains(key)) return;
        Scope s(*this, key);
        into = ReadKeys(j[key], state.length);
    };
    keys("position", track.position);
    keys("rotation", track.rotation);
    keys("scale", track.scale);
    if (track.position.empty() && track.rotation.empty() && track.scale.empty())
        Fail("a track needs keys for position, rotation or scale");
    state.tracks.push_back(std::move(track));
}

// Reads a non-empty list of keys and guarantees what SampleKeys needs: at least one key, in time
// order. Times also lie between 0 and the state's length, both ends included.
std::vector<Vector3Key> AnimatorControllerParser::ReadKeys(const nlohmann::json& j, float length) {
    if (!j.is_array() || j.empty()) Fail("expected a list of keys {time, value}");
    std::vector<Vector3Key> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        Scope item(*this, i);
        const auto& k = j[i];
        if (!k.is_object()) Fail("expected a key {time, value}");
        CheckKeys(k, {"time", "value"});
        Vector3Key key;
        {
            Scope s(*this, "time");
            key.time =
                Number(Require(k, "time", "seconds from the state's start"), "a number of seconds");
            if (key.time < 0 || key.time > length) Fail("the key lies outside the state's length");
            // Equal times are allowed and make a jump. With keys at 0, 1, 1 and 2, the value runs
            // to the first key at 1 and goes on from the second.
            if (!keys.empty() && key.time < keys.back().time) Fail("keys must be in time order");
        }
        {
            Scope s(*this, "value");
            const auto& v = Require(k, "value", "[x, y, z]");
            if (!v.is_array() || v.size() != 3) Fail("expected [x, y, z]");
            for (int c = 0; c < 3; ++c) {
                Scope comp(*this, static_cast<size_t>(c));
                key.value[c] = Number(v[c], "a number");
            }
        }
        keys.push_back(key);
    }
    return keys;
}

// Reads one event and stores its time in seconds, whichever form the JSON used. ReadState sorts
// the events after the last one is read.
void AnimatorControllerParser::ReadEvent(const nlohmann::json& j, AnimatorState& state) {
    if (!j.is_object()) Fail("expected {time or normalizedTime, method, argument}");
    CheckKeys(j, {"time", "normalizedTime", "method", "argument"});
    AnimationEvent e;
    // The two tests are equal when both keys are present or both are absent, so this refuses
    // either case and leaves exactly one key.
    if (j.contains("time") == j.contains("normalizedTime"))
        Fail("an event has either \"time\" (seconds) or \"normalizedTime\" (0 to 1)");
    if (j.contains("time")) {
        Scope s(*this, "time");
        e.time = Number(j["time"], "a number of seconds");
        if (e.time < 0 || e.time > state.length) Fail("the event lies outside the state's length");
    } else {
        Scope s(*this, "normalizedTime");
        const float n = Number(j["normalizedTime"], "a number from 0 to 1");
        if (n < 0 || n > 1) Fail("expected a number from 0 to 1");
        // Scales the fraction to seconds: 0.25 in a state of length 2 gives 0.5.
        e.time = n * state.length;
    }
    {
        Scope s(*this, "method");
        e.method = Name(Require(j, "method", "the name of the method to call"), "a method name");
    }
    if (j.contains("argument")) {
        Scope s(*this, "argument");
        const auto& a = j["argument"];
        // The integer test must come before the general number test, which is true for integers
        // too. So 3 is stored as an int and 3.0 as a float.
        if (a.is_boolean())
            e.argument = a.get<bool>();
        else if (a.is_number_integer())
            e.argument = Integer(a);
        else if (a.is_number())
            e.argument = Number(a, "a number");
        else if (a.is_string())
            e.argument = a.get<std::string>();
        else
            Fail("expected a bool, number or string");
    }
    state.events.push_back(std::move(e));
}

// Finds a state among those already read, so it may be called only after the states list is
// complete.
int AnimatorControllerParser::StateIndex(const nlohmann::json& j) {
    const std::string name = Name(j, "a state name");
    const int index = out->FindState(name);
    if (index < 0) Fail("no state '" + name + "'");
    return index;
}

// Reads one transition and resolves its ends to state indices. Transitions are appended in file
// order.
void AnimatorControllerParser::ReadTransition(const nlohmann::json& j) {
    if (!j.is_object()) Fail("expected a transition object");
    CheckKeys(j, {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"});
    AnimatorTransition t;
    {
        Scope s(*this, "from");
        const auto& from = Require(j, "from", "a state name, or \"*\" for any state");
        // A value that is not a string also goes to StateIndex, which reports it as not being a
        // state name.
        t.from = from.is_string() && from.get<std::string>() == "*" ? AnimatorTransition::kAnyState
                                                                    : StateIndex(from);
    }
    {
        Scope s(*this, "to");
        // There is no wildcard here: "*" fails as an unknown state, because ReadState lets no
        // state have that name.
        t.to = StateIndex(Require(j, "to", "a state name"));
    }
    if (j.contains("conditions")) {
        Scope s(*this, "conditions");
        if (!j["conditions"].is_array()) Fail("expected a list of conditions");
        for (size_t i = 0; i < j["conditions"].size(); ++i) {
            Scope item(*this, i);
            t.conditions.push_back(ReadCondition(j["conditions"][i]));
        }
    }
    if (j.contains("exitTime")) {
        Scope s(*this, "exitTime");
        t.exitTime = Number(j["exitTime"], "a normalised time of the source state");
        // Only the lower bound is checked, so values above 1 are accepted.
        if (*t.exitTime < 0) Fail("expected a normalised time of at least 0");
    }
    if (j.contains("duration")) {
        Scope s(*this, "duration");
        t.duration = Number(j["duration"], "a number of seconds");
        if (t.duration < 0) Fail("expected a number of seconds of at least 0");
    }
    if (j.contains("canTransitionToSelf")) {
        Scope s(*this, "canTransitionToSelf");
        if (!j["canTransitionToSelf"].is_boolean()) Fail("expected true or false");
        t.canTransitionToSelf = j["canTransitionToSelf"].get<bool>();
    }
    // With neither, nothing would say when the transition is due. Having both is allowed.
    if (t.conditions.empty() && !t.exitTime) Fail("a transition needs conditions or an exit time");
    out->transitions.push_back(std::move(t));
}

// Reads one condition. The parameter comes first because its type decides which modes are allowed
// and whether a value is required or refused.
AnimatorCondition AnimatorControllerParser::ReadCondition(const nlohmann::json& j) {
    if (!j.is_object()) Fail("expected {parameter, mode, value}");
    CheckKeys(j, {"parameter", "mode", "value"});
    AnimatorCondition c;
    AnimatorParameterType type;
    {
        Scope s(*this, "parameter");
        const std::string name =
            Name(Require(j, "parameter", "a parameter name"), "a parameter name");
        c.parameter = out->FindParameter(name);
        if (c.parameter < 0) Fail("no parameter '" + name + "'");
        type = out->parameters[c.parameter].type;
    }
    std::string mode;
    // The mode is only fetched here and is judged below, once the type is known. An empty string
    // afterwards means the key was absent.
    if (j.contains("mode")) {
        Scope s(*this, "mode");
        mode = Name(j["mode"], "a condition mode");
    }
    const bool hasValue = j.contains("value");
    {
        // Reopens the mode's scope so that a missing mode is reported there too. Only a trigger
        // may omit it, having just one possible mode.
        Scope s(*this, "mode");
        switch (type) {
            case AnimatorParameterType::Trigger:
                if (!mode.empty() && mode != "set") Fail("a trigger's condition is \"set\"");
                c.mode = ConditionMode::Trigger;
                break;
            case AnimatorParameterType::Bool:
                if (mode == "true")
                    c.mode = ConditionMode::True;
                else if (mode == "false")
                    c.mode = ConditionMode::False;
                else
                    Fail("a bool's condition is \"true\" or \"false\"");
                break;
            case AnimatorParameterType::Float:
                if (mode == "greater")
                    c.mode = ConditionMode::Greater;
                else if (mode == "less")
                    c.mode = ConditionMode::Less;
                else
                    Fail("a float's condition is \"greater\" or \"less\"");
                break;
            case AnimatorParameterType::Int:
                if (mode == "greater")
                    c.mode = ConditionMode::Greater;
                else if (mode == "less")
                    c.mode = ConditionMode::Less;
                else if (mode == "equals")
                    c.mode = ConditionMode::Equals;
                else if (mode == "notEqual")
                    c.mode = ConditionMode::NotEqual;
                else
                    Fail("an int's condition is \"greater\", \"less\", \"equals\" or \"notEqual\"");
                break;
        }
    }
    const bool numeric = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    if (numeric) {
        Scope s(*this, "value");
        if (!hasValue) Fail("the condition needs a value to compare with");
        // An int parameter takes no fractional threshold: 2 passes, while 2.5 and 2.0 both fail,
        // as the JSON library stores them as floating point.
        if (type == AnimatorParameterType::Int && !j["value"].is_number_integer())
            Fail("expected an integer");
        // Int thresholds go through Number as well, so its range limit applies to them.
        c.threshold = Number(j["value"], "a number");
    } else if (hasValue) {
        Scope s(*this, "value");
        Fail("only float and int conditions take a value");
    }
    return c;
}
