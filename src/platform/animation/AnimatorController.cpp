#include "platform/animation/AnimatorController.h"

#include "platform/animation/AnimatorControllerParser.h"

std::unique_ptr<AnimatorController> AnimatorController::LoadAsset(
    const std::filesystem::path& file) {
    return FromJson(Assets::ReadJson(file), Assets::Display(file));
}

std::unique_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& doc,
                                                                 const std::string& file) {
    return AnimatorControllerParser(doc, file).Parse();
}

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
