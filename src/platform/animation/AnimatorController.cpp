/*
 * Builds controllers from JSON and answers lookups on them. The parser fills the lists, then
 * IndexTransitions groups the transitions by source state, which spares an Animator a scan of them
 * all in each frame.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/animation/AnimatorControllerParser.h"

std::unique_ptr<AnimatorController> AnimatorController::LoadAsset(
    const std::filesystem::path& file) {
    return FromJson(Assets::ReadJson(file), Assets::Display(file));
}

std::unique_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& doc,
                                                                 const std::string& file) {
    std::unique_ptr<AnimatorController> controller = AnimatorControllerParser(doc, file).Parse();
    // Must come after parsing, because the index keeps pointers into transitions; adding to that
    // vector afterwards could leave them dangling.
    if (controller) controller->IndexTransitions();
    return controller;
}

void AnimatorController::IndexTransitions() {
    fromAny.clear();
    fromState.assign(states.size(), {});
    for (const AnimatorTransition& t : transitions) {
        if (t.from == AnimatorTransition::kAnyState)
            fromAny.push_back(&t);
        else if (t.from >= 0 && static_cast<std::size_t>(t.from) < states.size())
            fromState[static_cast<std::size_t>(t.from)].push_back(&t);
    }
}

const std::vector<const AnimatorTransition*>& AnimatorController::TransitionsFrom(int state) const {
    // The result is a reference, so the empty answer for an index out of range has to outlive the
    // call.
    static const std::vector<const AnimatorTransition*> none;
    if (state == AnimatorTransition::kAnyState) return fromAny;
    if (state < 0 || static_cast<std::size_t>(state) >= fromState.size()) return none;
    return fromState[static_cast<std::size_t>(state)];
}

// If two states share a name, the first one wins.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}
