#include "platform/scene/SceneBuilder.h"

#include <array>

#include "platform/assets/ProjectSettings.h"
#include "platform/math/Quaternions.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace {

constexpr std::array kObjectKeys{"name",      "tag",        "layer",    "active",
                                 "transform", "components", "children", "template"};
constexpr std::array kTransformKeys{"position", "rotation", "scale"};

template <size_t N>
void CheckKeys(const nlohmann::json& j, const std::array<const char*, N>& allowed, LoadContext& ctx,
               const char* what) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* k : allowed) ok = ok || it.key() == k;
        if (!ok) {
            LoadContext::Scope s(ctx, it.key());
            ctx.Guard([&] { ctx.Fail(std::string("unknown ") + what + " key"); });
        }
    }
}

glm::vec3 ReadVec3(const nlohmann::json& j, LoadContext& ctx) {
    glm::vec3 v;
    FieldCodec<glm::vec3>::Read(j, v, ctx);
    return v;
}

}  // namespace

SceneBuilder::SceneBuilder(World& w, Scene& s, std::shared_ptr<const nlohmann::json> d,
                           std::string file)
    : world(w),
      scene(s),
      ownedDoc(std::move(d)),
      doc(ownedDoc.get()),
      ctx(std::move(file), &roots, false),
      isTemplate(false) {
    ctx.Guard([&] {
        if (!doc->is_object()) ctx.Fail("expected an object with \"objects\"");
        for (auto it = doc->begin(); it != doc->end(); ++it)
            if (it.key() != "objects") {
                LoadContext::Scope sc(ctx, it.key());
                ctx.Fail("unknown scene key");
            }
        if (!doc->contains("objects") || !(*doc)["objects"].is_array()) {
            LoadContext::Scope sc(ctx, "objects");
            ctx.Fail("expected an array of objects");
        }
        for (const auto& o : (*doc)["objects"]) total += CountObjects(o);
    });
}

SceneBuilder::SceneBuilder(World& w, Scene& s, const Template* templ, SceneObject* parent,
                           size_t depth)
    : world(w),
      scene(s),
      doc(&templ->Document()),
      ctx(templ->File(), &roots, true),
      templateParent(parent),
      isTemplate(true),
      baseDepth(depth) {
    total = CountObjects(*doc);
}

size_t SceneBuilder::CountObjects(const nlohmann::json& node) {
    // A walk with its own stack: a file may nest far deeper than the call stack could follow.
    size_t n = 0;
    std::vector<std::pair<const nlohmann::json*, size_t>> pending{{&node, 1}};
    while (!pending.empty()) {
        auto [at, depth] = pending.back();
        pending.pop_back();
        ++n;
        if (depth >= kMaxDepth || !at->is_object()) continue;
        auto children = at->find("children");
        if (children == at->end() || !children->is_array()) continue;
        for (const auto& c : *children) pending.push_back({&c, depth + 1});
    }
    return n;
}

bool SceneBuilder::Step(size_t budget) {
    if (isTemplate) {
        if (next == 0) {
            BuildObject(*doc, templateParent, true, baseDepth + 1);
            next = 1;
        }
        return true;
    }
    if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array())
        return true;
    const auto& objects = (*doc)["objects"];
    LoadContext::Scope s(ctx, "objects");
    size_t start = built;
    while (next < objects.size() && built - start < budget) {
        LoadContext::Scope item(ctx, next);
        BuildObject(objects[next], nullptr, true, 1);
        ++next;
    }
    return next >= objects.size();
}

std::vector<ContentError> SceneBuilder::Finish() {
    while (!Step(SIZE_MAX)) {
    }
    ctx.RunDeferred();
    std::vector<ContentError> all = ctx.Errors();
    all.insert(all.end(), extraErrors.begin(), extraErrors.end());
    return all;
}

SceneObject* SceneBuilder::BuildObject(const nlohmann::json& node, SceneObject* parent, bool isRoot,
                                       size_t depth) {
    SceneObject* made = nullptr;
    ctx.Guard([&] {
        if (!node.is_object()) ctx.Fail("expected an object");
        if (depth > kMaxDepth)
            ctx.Fail("objects nest deeper than " + std::to_string(kMaxDepth) +
                     " levels (through children and templates)");
        if (node.contains("template")) {
            made = BuildTemplateInstance(node, parent, depth);
            return;
        }
        CheckKeys(node, kObjectKeys, ctx, "object");
        if (!node.contains("name") || !node["name"].is_string()) ctx.Fail("an object needs a name");
        SceneObject& o = world.CreateObjectIn(scene, node["name"].get<std::string>(), parent);
        made = &o;
        ++built;
        if (isRoot) {
            // Built inactive, so nothing runs before every field and reference is in place.
            rootActive = !node.contains("active") ||
                         (node["active"].is_boolean() && node["active"].get<bool>());
            if (!isTemplate)
                roots.push_back(&o);
            else
                roots.insert(roots.begin(), &o);
        }
        if (isRoot && isTemplate) world.SetActive(o, false);
        ReadObjectHeader(node, o);
        if (isRoot && isTemplate) o.activeSelf = false;
        if (node.contains("components")) {
            LoadContext::Scope s(ctx, "components");
            ReadComponents(node["components"], o);
        }
        if (node.contains("children")) {
            LoadContext::Scope s(ctx, "children");
            const auto& children = node["children"];
            if (!children.is_array()) ctx.Fail("expected an array of objects");
            for (size_t i = 0; i < children.size(); ++i) {
                LoadContext::Scope c(ctx, i);
                BuildObject(children[i], &o, false, depth + 1);
            }
        }
    });
    return made;
}

void SceneBuilder::ReadObjectHeader(const nlohmann::json& node, SceneObject& o) {
    if (node.contains("tag")) {
        LoadContext::Scope s(ctx, "tag");
        ctx.Guard([&] {
            if (!node["tag"].is_string()) ctx.Fail("expected a tag name");
            const std::string tag = node["tag"].get<std::string>();
            if (!ProjectSettings::Get().HasTag(tag)) ctx.Fail("unknown tag '" + tag + "'");
            o.SetTag(tag);
        });
    }
    if (node.contains("layer")) {
        LoadContext::Scope s(ctx, "layer");
        ctx.Guard([&] { o.SetLayer(ReadLayerName(node["layer"], ctx)); });
    }
    if (node.contains("active")) {
        LoadContext::Scope s(ctx, "active");
        ctx.Guard([&] {
            if (!node["active"].is_boolean()) ctx.Fail("expected true or false");
            o.activeSelf = node["active"].get<bool>();
        });
    }
    if (node.contains("transform")) {
        LoadContext::Scope s(ctx, "transform");
        const auto& t = node["transform"];
        ctx.Guard([&] {
            if (!t.is_object()) ctx.Fail("expected {position, rotation, scale}");
            CheckKeys(t, kTransformKeys, ctx, "transform");
            Transform& tr = o.GetTransform();
            if (t.contains("position")) {
                LoadContext::Scope p(ctx, "position");
                ctx.Guard([&] { tr.SetLocalPosition(ReadVec3(t["position"], ctx)); });
            }
            if (t.contains("rotation")) {
                LoadContext::Scope p(ctx, "rotation");
                ctx.Guard(
                    [&] { tr.SetLocalRotation(EulerToQuaternion(ReadVec3(t["rotation"], ctx))); });
            }
            if (t.contains("scale")) {
                LoadContext::Scope p(ctx, "scale");
                ctx.Guard([&] { tr.SetLocalScale(ReadVec3(t["scale"], ctx)); });
            }
        });
    }
}

void SceneBuilder::ReadComponents(const nlohmann::json& list, SceneObject& o) {
    if (!list.is_array()) ctx.Fail("expected an array of components");
    for (size_t i = 0; i < list.size(); ++i) {
        LoadContext::Scope item(ctx, i);
        ctx.Guard([&] {
            const auto& node = list[i];
            if (!node.is_object() || !node.contains("type") || !node["type"].is_string())
                ctx.Fail("a component needs a type");
            const std::string typeName = node["type"].get<std::string>();
            const ComponentType* type = TypeRegistry::Instance().Find(typeName);
            if (!type) {
                LoadContext::Scope s(ctx, "type");
                ctx.Fail("unknown component type '" + typeName + "'");
            }
            if (!type->create)
                ctx.Fail("component type '" + typeName + "' cannot be placed in a scene");
            Component& c = o.AddComponent(*type);
            for (auto it = node.begin(); it != node.end(); ++it) {
                if (it.key() == "type") continue;
                LoadContext::Scope f(ctx, it.key());
                ctx.Guard([&] {
                    if (it.key() == "enabled") {
                        if (!it.value().is_boolean()) ctx.Fail("expected true or false");
                        c.Record().enabled = it.value().get<bool>();
                        return;
                    }
                    const FieldInfo* field = type->FindField(it.key());
                    if (!field) ctx.Fail(typeName + " has no field '" + it.key() + "'");
                    field->read(c, it.value(), ctx);
                    if (field->check)
                        ctx.Defer([ref = Ref<Component>(c), field, this] {
                            if (!ref) return;
                            if (std::string problem = field->check(*ref); !problem.empty())
                                ctx.Fail(problem);
                        });
                });
            }
        });
    }
}

SceneObject* SceneBuilder::BuildTemplateInstance(const nlohmann::json& node, SceneObject* parent,
                                                 size_t depth) {
    static constexpr std::array kInstanceKeys{"template", "name",   "tag",
                                              "layer",    "active", "transform"};
    CheckKeys(node, kInstanceKeys, ctx, "template instance");
    const nlohmann::json& name = node["template"];
    if (!name.is_string()) {
        LoadContext::Scope s(ctx, "template");
        ctx.Fail("expected a template name");
    }
    const Template* templ = nullptr;
    {
        LoadContext::Scope s(ctx, "template");
        templ = &LoadTemplate(name.get<std::string>(), ctx);
    }
    SceneBuilder inner(world, scene, templ, parent, depth - 1);
    inner.Step(SIZE_MAX);
    auto errors = inner.Finish();
    extraErrors.insert(extraErrors.end(), errors.begin(), errors.end());
    SceneObject* o = inner.Root();
    if (!o) ctx.Fail("template '" + name.get<std::string>() + "' has no root object");
    built += inner.built;
    o->activeSelf = inner.RootWantsActive();
    if (!parent) roots.push_back(o);
    if (node.contains("name")) {
        LoadContext::Scope s(ctx, "name");
        if (!node["name"].is_string()) ctx.Fail("expected a string");
        o->SetName(node["name"].get<std::string>());
    }
    ReadObjectHeader(node, *o);
    return o;
}

void SceneBuilder::ActivateRoot() {
    if (SceneObject* root = Root()) world.ActivateClone(*root, rootActive);
}

void SceneBuilder::DiscardRoot() {
    if (SceneObject* root = Root()) world.DestroyUnlive(*root);
}
