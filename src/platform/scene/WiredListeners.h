#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/MethodArg.h"

class Component;
class LoadContext;
class SceneObject;
struct MethodInfo;

// The listeners of an event that are wired in a scene file. A wired listener calls a component's
// method by name, either with the fixed argument written in the scene or, when the scene gives
// none and the method takes the type of value the event carries, with the event's value; or it
// sets an object active. Scene-wired events and the widgets' value events share them.
class WiredListeners {
public:
    struct Wired {
        Ref<Component> component;
        const MethodInfo* method = nullptr;
        Ref<SceneObject> object;  // for SetActive
        MethodArg arg;
        bool passValue = false;
    };

    size_t WiredCount() const { return wired.size(); }
    void AddWired(Wired w) { wired.push_back(std::move(w)); }
    void SetWired(size_t i, Wired&& w) { wired.at(i) = std::move(w); }

protected:
    // Calls them in the scene's order; listeners whose target is gone are skipped.
    void InvokeWired(const MethodArg& value) const;

private:
    std::vector<Wired> wired;
};

// Reads [{"target": PATH, "method": NAME, ["component": TYPE], ["argument": VALUE]}, ...] into
// `out`. `valueKind` is what the event carries (None for a plain event).
void ReadWiredListeners(const nlohmann::json& j, WiredListeners& out, ArgKind valueKind,
                        LoadContext& ctx);
