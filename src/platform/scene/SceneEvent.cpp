#include "platform/scene/SceneEvent.h"

#include "platform/scene/RefCodec.h"
#include "platform/scene/SceneObject.h"

void SceneEvent::Invoke() const {
    // A listener may change this event (or destroy its owner's targets); walk copies.
    const auto wiredNow = wired;
    const auto runtimeNow = runtime;
    for (const Wired& w : wiredNow) {
        if (w.method) {
            if (Component* c = w.component.Get()) w.method->invoke(*c, w.arg);
        } else if (SceneObject* o = w.object.Get()) {
            const bool* active = std::get_if<bool>(&w.arg);
            o->SetActive(active && *active);
        }
    }
    for (const auto& f : runtimeNow) f();
}

namespace {

MethodArg ReadArg(const nlohmann::json& j, ArgKind kind, LoadContext& ctx) {
    auto fail = [&] { ctx.Fail(std::string("the method takes ") + ArgKindName(kind)); };
    switch (kind) {
        case ArgKind::None:
            fail();
            break;
        case ArgKind::Bool:
            if (!j.is_boolean()) fail();
            return j.get<bool>();
        case ArgKind::Int:
            if (!j.is_number_integer()) fail();
            return j.get<int>();
        case ArgKind::Float:
            if (!j.is_number()) fail();
            return j.get<float>();
        case ArgKind::String:
            if (!j.is_string()) fail();
            return j.get<std::string>();
        case ArgKind::Object:
            break;  // resolved later, as a path
    }
    return {};
}

void ReadListener(const nlohmann::json& j, SceneEvent& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected a listener {target, method, [component], [argument]}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "method" &&
            it.key() != "argument") {
            LoadContext::Scope s(ctx, it.key());
            ctx.Fail("unknown listener key");
        }
    if (!j.contains("target") || !j["target"].is_string())
        ctx.Fail("a listener needs a target object path");
    if (!j.contains("method") || !j["method"].is_string())
        ctx.Fail("a listener needs a method name");
    const std::string path = j["target"].get<std::string>();
    const std::string method = j["method"].get<std::string>();
    std::string componentName;
    if (j.contains("component")) {
        if (!j["component"].is_string()) ctx.Fail("component must be a type name");
        componentName = j["component"].get<std::string>();
    }
    const nlohmann::json arg = j.contains("argument") ? j["argument"] : nlohmann::json();
    const size_t index = out.WiredCount();
    out.AddWired({});
    ctx.Defer([&out, &ctx, index, path, method, componentName, arg] {
        SceneObject* target = ctx.ResolvePath(path);
        if (!target) ctx.Fail("no object at path '" + path + "'");
        SceneEvent::Wired w;
        if (componentName == "SceneObject" || (componentName.empty() && method == "SetActive")) {
            if (method != "SetActive") ctx.Fail("a scene object listener can only call SetActive");
            if (!arg.is_boolean()) ctx.Fail("SetActive takes a bool");
            w.object = target;
            w.arg = arg.get<bool>();
        } else {
            for (const auto& c : target->Components()) {
                if (!componentName.empty() && c->Type().name != componentName) continue;
                if (const MethodInfo* m = c->Type().FindMethod(method)) {
                    w.component = c.get();
                    w.method = m;
                    break;
                }
            }
            if (!w.method) {
                ctx.Fail("object '" + path + "' has no " +
                         (componentName.empty() ? "component" : componentName) +
                         " with a method '" + method + "'");
            }
            if (w.method->arg == ArgKind::Object) {
                if (!arg.is_string()) ctx.Fail("the method takes an object path");
                SceneObject* o = ctx.ResolvePath(arg.get<std::string>());
                if (!o) ctx.Fail("no object at path '" + arg.get<std::string>() + "'");
                w.arg = Ref<SceneObject>(o);
            } else if (!arg.is_null()) {
                w.arg = ReadArg(arg, w.method->arg, ctx);
            } else if (w.method->arg != ArgKind::None) {
                ctx.Fail(std::string("the method takes ") + ArgKindName(w.method->arg));
            }
        }
        // Replace the placeholder in place so listener order is the file's order.
        out.SetWired(index, std::move(w));
    });
}

}  // namespace

void FieldCodec<SceneEvent>::Read(const nlohmann::json& j, SceneEvent& out, LoadContext& ctx) {
    out = SceneEvent{};
    if (!j.is_array()) ctx.Fail("expected an array of listeners");
    for (size_t i = 0; i < j.size(); ++i) {
        LoadContext::Scope s(ctx, i);
        ReadListener(j[i], out, ctx);
    }
}
