#pragma once

#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/MethodArg.h"
#include "platform/scene/WiredListeners.h"

class Component;
class SceneObject;
struct MethodInfo;

// An event whose listeners are wired in the scene (a component's method by name, with an
// optional argument, or an object's SetActive) or added by code. Raising it calls them in order;
// listeners whose target is gone are skipped.
class SceneEvent : public WiredListeners {
public:
    void Invoke() const;
    void AddListener(std::function<void()> listener) { runtime.push_back(std::move(listener)); }
    // Removes the listeners added by code; those wired in the scene stay.
    void RemoveAllListeners() { runtime.clear(); }
    size_t ListenerCount() const { return WiredCount() + runtime.size(); }

private:
    std::vector<std::function<void()>> runtime;
};

template <>
struct FieldCodec<SceneEvent> {
    static void Read(const nlohmann::json& j, SceneEvent& out, LoadContext& ctx);
};
