/*
 * Reads listeners wired in content files and calls them. Reading has two stages: ReadListener
 * checks the JSON and reserves a slot at once, then a deferred step resolves the target and method
 * and fills that slot. InvokeWired walks the slots in order, calling a component's method or
 * setting an object active or inactive.
 */
#include "platform/scene/WiredListeners.h"

#include "platform/scene/FieldCodec.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/scene/LoadContext.h"

#include "platform/scene/ComponentType.h"
#include "platform/scene/SceneObject.h"

void WiredListeners::InvokeWired(const MethodArg& value) const {
    // Walks a copy, so a listener that changes the wired list does not disturb this walk.
    const auto wiredNow = wired;
    for (const Wired& w : wiredNow) {
        if (w.method) {
            // A listener whose component is gone is skipped, as is a slot not filled yet, which
            // has neither method nor object.
            if (Component* c = w.component.Get()) w.method->invoke(*c, w.passValue ? value : w.arg);
        } else if (SceneObject* o = w.object.Get()) {
            const bool* active = std::get_if<bool>(&w.arg);
            o->SetActive(active && *active);
        }
    }
}

namespace {

// Takes the JSON kind as it stands, without conversion: 1 is no bool and 2.0 no int, but 2 will do
// for a float. Object paths are resolved by the caller, and None has no value to read, so both
// fail here.
MethodArg ReadFixedArg(const nlohmann::json& j, ArgKind kind, LoadContext& ctx) {
    const auto fail = [&] { ctx.Fail(std::string("the method takes ") + ArgKindName(kind)); };
    switch (kind) {
        case ArgKind::Bool:
            if (!j.is_boolean()) fail();
            return j.get<bool>();
        case ArgKind::Int: {
            if (!j.is_number_integer()) fail();
            int value = 0;
            FieldCodec<int>::Read(j, value, ctx);  // refuses what does not fit in an int
            return value;
        }
        case ArgKind::Float:
            if (!j.is_number()) fail();
            return ReadSceneFloat(j, ctx);
        case ArgKind::String:
            if (!j.is_string()) fail();
            return j.get<std::string>();
        case ArgKind::None:
        case ArgKind::Object:
            fail();
    }
    return {};
}

// The first component in order that has the method wins. An empty component name matches any type;
// a given one must be the exact type name, not a base's. owner is set only on success.
const MethodInfo* FindMethod(SceneObject& target, const std::string& component,
                             const std::string& method, Component*& owner) {
    for (const auto& c : target.Components()) {
        if (!component.empty() && c->Type().name != component) continue;
        if (const MethodInfo* m = c->Type().FindMethod(method)) {
            owner = c.get();
            return m;
        }
    }
    return nullptr;
}

void ReadListener(const nlohmann::json& j, WiredListeners& out, ArgKind valueKind,
                  LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected a listener {target, method, [component], [argument]}");
    // Unknown keys are refused so that a misspelt optional key does not go unnoticed.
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
    if (j.contains("component") && !j["component"].is_string())
        ctx.Fail("component must be a type name");
    const std::string path = j["target"].get<std::string>();
    const std::string method = j["method"].get<std::string>();
    const std::string component = j.value("component", std::string());
    const nlohmann::json arg = j.contains("argument") ? j["argument"] : nlohmann::json();
    const size_t index = out.WiredCount();
    // The empty entry holds the place, so listeners run in file order: the third one read into an
    // empty list keeps index 2 whenever it is filled.
    out.AddWired({});
    // Deferred because the target may not be built yet. The strings and the argument are copied,
    // but out and ctx are held by reference and must outlive the call, and earlier slots must not
    // be removed before it.
    ctx.Defer([&out, &ctx, index, path, method, component, arg, valueKind] {
        SceneObject* target = ctx.ResolvePath(path);
        if (!target) ctx.Fail("no object at path '" + path + "'");
        WiredListeners::Wired w;
        // Without a component name, SetActive means the object itself, even if one of its
        // components has a method of that name.
        if (component == "SceneObject" || (component.empty() && method == "SetActive")) {
            if (method != "SetActive") ctx.Fail("a scene object listener can only call SetActive");
            if (!arg.is_boolean()) ctx.Fail("SetActive takes a bool");
            w.object = target;
            w.arg = arg.get<bool>();
            out.SetWired(index, std::move(w));
            return;
        }
        Component* owner = nullptr;
        w.method = FindMethod(*target, component, method, owner);
        if (!w.method)
            ctx.Fail("object '" + path + "' has no " +
                     (component.empty() ? "component" : component) + " with a method '" + method +
                     "'");
        w.component = owner;
        const ArgKind kind = w.method->arg;
        // No argument, or an explicit null: the event's own value is passed if the kinds match. A
        // Float event wired to an Int method therefore fails, unless the method's argument is
        // optional.
        if (arg.is_null()) {
            if (kind == valueKind)
                w.passValue = true;
            else if (kind != ArgKind::None && !w.method->argumentOptional)
                ctx.Fail(std::string("the method takes ") + ArgKindName(kind));
        } else if (kind == ArgKind::Object) {
            if (!arg.is_string()) ctx.Fail("the method takes an object path");
            SceneObject* o = ctx.ResolvePath(arg.get<std::string>());
            if (!o) ctx.Fail("no object at path '" + arg.get<std::string>() + "'");
            w.arg = Ref<SceneObject>(o);
        } else {
            w.arg = ReadFixedArg(arg, kind, ctx);
            // Text is checked while loading, so a bad value is reported at the "argument" key and
            // not when the listener first runs.
            if (const std::string* text = std::get_if<std::string>(&w.arg);
                text && w.method->checkArgument) {
                LoadContext::Scope where(ctx, "argument");
                if (std::string problem = w.method->checkArgument(*text); !problem.empty())
                    ctx.Fail(problem);
            }
        }
        out.SetWired(index, std::move(w));
    });
}

}  // namespace

void ReadWiredListeners(const nlohmann::json& j, WiredListeners& out, ArgKind valueKind,
                        LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array of listeners");
    for (size_t i = 0; i < j.size(); ++i) {
        // The index goes into the error's location, so a failure names the listener it came from.
        LoadContext::Scope s(ctx, i);
        ReadListener(j[i], out, valueKind, ctx);
    }
}
