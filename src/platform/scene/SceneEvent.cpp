#include "platform/scene/SceneEvent.h"

void SceneEvent::Invoke() const {
    // A listener may change this event (or destroy its owner's targets); walk a copy.
    const auto runtimeNow = runtime;
    InvokeWired(MethodArg{});
    for (const auto& f : runtimeNow) f();
}

void FieldCodec<SceneEvent>::Read(const nlohmann::json& j, SceneEvent& out, LoadContext& ctx) {
    out = SceneEvent{};
    ReadWiredListeners(j, out, ArgKind::None, ctx);
}
