#pragma once

#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/MethodArg.h"

class Component;
class SceneObject;
struct MethodInfo;

// An event whose listeners are wired in the scene (a component's method by name, with an
// optional argument, or an object's SetActive) or added by code. Raising it calls them in order;
// listeners whose target is gone are skipped.
class SceneEvent {
public:
    void Invoke() const;
    void AddListener(std::function<void()> listener) { runtime.push_back(std::move(listener)); }
    // Removes the listeners added by code; those wired in the scene stay.
    void RemoveAllListeners() { runtime.clear(); }
    size_t WiredCount() const { return wired.size(); }
    size_t ListenerCount() const { return wired.size() + runtime.size(); }

    struct Wired {
        Ref<Component> component;
        const MethodInfo* method = nullptr;
        Ref<SceneObject> object;  // for SetActive
        MethodArg arg;
    };
    void AddWired(Wired w) { wired.push_back(std::move(w)); }
    void SetWired(size_t i, Wired w) { wired.at(i) = std::move(w); }

private:
    std::vector<Wired> wired;
    std::vector<std::function<void()>> runtime;
};

template <>
struct FieldCodec<SceneEvent> {
    static void Read(const nlohmann::json& j, SceneEvent& out, LoadContext& ctx);
};
