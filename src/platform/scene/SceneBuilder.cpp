/*
 * Turns parsed JSON into scene objects, from either the root array of a scene document or the
 * single root of a template. Step builds roots within a budget; Finish builds the rest, runs the
 * deferred references and checks, and returns the errors. BuildObject recurses through children
 * and passes a node with a template key to BuildTemplateInstance, which runs a second builder on
 * the template and then applies the instance's overrides. The LoadContext shared by these steps
 * tracks the place in the file, and its Guard lets reading go on after a bad part.
 */
#include "platform/scene/SceneBuilder.h"

#include <array>

#include "platform/assets/ProjectSettings.h"
#include "platform/math/Quaternions.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace {

using Members = nlohmann::json::object_t;

// These names must agree with the ones FindKeys recognises: a key known only here would set the
// unknown flag and then not be reported.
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
            // Each bad key fails inside its own Guard, so the loop goes on and reports all of
            // them.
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

// The pointers lead into the JSON document and are valid only as long as it is; null means the key
// is absent.
struct SceneBuilder::ObjectKeys {
    const nlohmann::json* name = nullptr;
    const nlohmann::json* tag = nullptr;
    const nlohmann::json* layer = nullptr;
    const nlohmann::json* active = nullptr;
    const nlohmann::json* transform = nullptr;
    const nlohmann::json* components = nullptr;
    const nlohmann::json* children = nullptr;
    const nlohmann::json* templ = nullptr;
    bool unknown = false;  // a key of none of these
};

// One pass over the members, choosing by key length first, so a key is compared with two names at
// most. The node must already be known to be an object.
SceneBuilder::ObjectKeys SceneBuilder::FindKeys(const nlohmann::json& node) {
    ObjectKeys k;
    for (const auto& [key, value] : node.get_ref<const Members&>()) {
        const nlohmann::json** slot = nullptr;
        switch (key.size()) {
            case 3:
                if (key == "tag") slot = &k.tag;
                break;
            case 4:
                if (key == "name") slot = &k.name;
                break;
            case 5:
                if (key == "layer") slot = &k.layer;
                break;
            case 6:
                if (key == "active") slot = &k.active;
                break;
            case 8:
                if (key == "children")
                    slot = &k.children;
                else if (key == "template")
                    slot = &k.templ;
                break;
            case 9:
                if (key == "transform") slot = &k.transform;
                break;
            case 10:
                if (key == "components") slot = &k.components;
                break;
            default:
                break;
        }
        if (slot)
            *slot = &value;
        else
            k.unknown = true;
    }
    return k;
}

SceneBuilder::SceneBuilder(World& w, Scene& s, std::shared_ptr<const nlohmann::json> d,
                           std::string file)
    : world(w),
      scene(s),
      ownedDoc(std::move(d)),
      doc(ownedDoc.get()),
      ctx(std::move(file), &roots, false),
      isTemplate(false) {
    // One Guard spans all the checks, so the first failure ends them. `objects` is assigned only
    // after they pass, and Step takes a null `objects` as nothing to build, which leaves the error
    // for Finish to return.
    ctx.Guard([&] {
        if (!doc->is_object()) ctx.Fail("expected an object with \"objects\"");
        for (auto it = doc->begin(); it != doc->end(); ++it)
            if (it.key() != "objects") {
                LoadContext::Scope sc(ctx, it.key());
                ctx.Fail("unknown scene key");
            }
        const auto found = doc->find("objects");
        if (found == doc->end() || !found->is_array()) {
            LoadContext::Scope sc(ctx, "objects");
            ctx.Fail("expected an array of objects");
        }
        objects = &found->get_ref<const nlohmann::json::array_t&>();
        roots.reserve(objects->size());
    });
}

// The document is borrowed from the template, which must outlive this builder. `depth` is the
// number of levels already above the template's root, so nesting is counted across files.
SceneBuilder::SceneBuilder(World& w, Scene& s, const Template* templ, SceneObject* parent,
                           size_t depth)
    : world(w),
      scene(s),
      doc(&templ->Document()),
      ctx(templ->File(), &roots, true),
      templateParent(parent),
      isTemplate(true),
      baseDepth(depth) {}

size_t SceneBuilder::Total() const {
    // Counted when asked for (a load in the background spreads its building by it), not for
    // a load made at once.
    if (!counted) {
        counted = true;
        if (isTemplate)
            total = CountObjects(*doc);
        else if (objects)
            for (const auto& o : *objects) total += CountObjects(o);
    }
    return total;
}

size_t SceneBuilder::CountObjects(const nlohmann::json& node) {
    // A walk with its own stack: a file may nest far deeper than the call stack could follow.
    size_t n = 0;
    std::vector<std::pair<const nlohmann::json*, size_t>> pending{{&node, 1}};
    while (!pending.empty()) {
        auto [at, depth] = pending.back();
        pending.pop_back();
        ++n;
        // Children below the deepest permitted level are not counted, matching BuildObject, which
        // refuses to build them. A template instance counts as one, as its file is not opened
        // here.
        if (depth >= kMaxDepth || !at->is_object()) continue;
        auto children = at->find("children");
        if (children == at->end() || !children->is_array()) continue;
        for (const auto& c : *children) pending.push_back({&c, depth + 1});
    }
    return n;
}

// Returns true once no root is left to build. The budget is tested only between roots: with a
// budget of 10 and roots of 6 objects each, the second root still starts at 6 and the call ends at
// 12. A template is built whole in one call, and `next` keeps a further call, such as the one from
// Finish, from building it again.
bool SceneBuilder::Step(size_t budget) {
    if (isTemplate) {
        if (next == 0) {
            BuildObject(*doc, templateParent, true, baseDepth + 1);
            next = 1;
        }
        return true;
    }
    if (!objects) return true;
    LoadContext::Scope s(ctx, "objects");
    size_t start = built;
    while (next < objects->size() && built - start < budget) {
        LoadContext::Scope item(ctx, next);
        BuildObject((*objects)[next], nullptr, true, 1);
        // Advances even when the root failed and added nothing to `built`, so a bad entry is not
        // tried again.
        ++next;
    }
    return next >= objects->size();
}

std::vector<ContentError> SceneBuilder::Finish() {
    while (!Step(SIZE_MAX)) {
    }
    ctx.RunDeferred();
    // Read after the deferred fixes, so that errors recorded while they run are included.
    std::vector<ContentError> all = ctx.Errors();
    all.insert(all.end(), extraErrors.begin(), extraErrors.end());
    return all;
}

// An error ends only this node, and its siblings are still built. The result is null if the node
// failed before its object was created; after that point the object is returned even if part of it
// could not be read.
SceneObject* SceneBuilder::BuildObject(const nlohmann::json& node, SceneObject* parent, bool isRoot,
                                       size_t depth) {
    SceneObject* made = nullptr;
    ctx.Guard([&] {
        if (!node.is_object()) ctx.Fail("expected an object");
        // Bounds the recursion before anything is created for the node.
        if (depth > kMaxDepth)
            ctx.Fail("objects nest deeper than " + std::to_string(kMaxDepth) +
                     " levels (through children and templates)");
        const ObjectKeys keys = FindKeys(node);
        if (keys.templ) {
            made = BuildTemplateInstance(node, parent, depth);
            return;
        }
        // Unknown keys are rare: they are named in the order of the members, as always.
        if (keys.unknown) CheckKeys(node, kObjectKeys, ctx, "object");
        if (!keys.name || !keys.name->is_string()) ctx.Fail("an object needs a name");
        SceneObject& o =
            world.CreateObjectIn(scene, keys.name->get_ref<const std::string&>(), parent);
        made = &o;
        ++built;
        // A missing "active" counts as true. One that is not a boolean counts as false here, and
        // ReadObjectHeader reports it.
        if (isRoot) {
            // Built inactive, so nothing runs before every field and reference is in place.
            rootActive = !keys.active || (keys.active->is_boolean() && keys.active->get<bool>());
            if (!isTemplate)
                roots.push_back(&o);
            else
                roots.insert(roots.begin(), &o);
        }
        if (isRoot && isTemplate) world.SetActive(o, false);
        ReadObjectHeader(keys, o);
        // The header may just have set the flag from the file. With "active": true it is put back
        // to false here, while `rootActive` keeps the wanted true for later.
        if (isRoot && isTemplate) o.activeSelf = false;
        // Components come before children, so a parent's are created before those of its
        // descendants. If the list is not an array, the error leaves this whole object and its
        // children are not read either.
        if (keys.components) {
            LoadContext::Scope s(ctx, "components");
            ReadComponents(*keys.components, o);
        }
        if (keys.children) {
            LoadContext::Scope s(ctx, "children");
            const auto& children = *keys.children;
            if (!children.is_array()) ctx.Fail("expected an array of objects");
            const auto& items = children.get_ref<const nlohmann::json::array_t&>();
            for (size_t i = 0; i < items.size(); ++i) {
                LoadContext::Scope c(ctx, i);
                BuildObject(items[i], &o, false, depth + 1);
            }
        }
    });
    return made;
}

// Each key has its own Guard, so a bad tag does not keep the layer from being read. An absent key
// changes nothing, which lets the same method lay an instance's overrides over values that came
// from its template.
void SceneBuilder::ReadObjectHeader(const ObjectKeys& keys, SceneObject& o) {
    if (keys.tag) {
        LoadContext::Scope s(ctx, "tag");
        ctx.Guard([&] {
            if (!keys.tag->is_string()) ctx.Fail("expected a tag name");
            const std::string& tag = keys.tag->get_ref<const std::string&>();
            if (!ProjectSettings::Get().HasTag(tag)) ctx.Fail("unknown tag '" + tag + "'");
            o.SetTag(tag);
        });
    }
    if (keys.layer) {
        LoadContext::Scope s(ctx, "layer");
        ctx.Guard([&] { o.SetLayer(ReadLayerName(*keys.layer, ctx)); });
    }
    if (keys.active) {
        LoadContext::Scope s(ctx, "active");
        ctx.Guard([&] {
            if (!keys.active->is_boolean()) ctx.Fail("expected true or false");
            o.activeSelf = keys.active->get<bool>();
        });
    }
    if (keys.transform) {
        LoadContext::Scope s(ctx, "transform");
        const auto& t = *keys.transform;
        ctx.Guard([&] {
            if (!t.is_object()) ctx.Fail("expected {position, rotation, scale}");
            const nlohmann::json* position = nullptr;
            const nlohmann::json* rotation = nullptr;
            const nlohmann::json* scale = nullptr;
            bool unknown = false;
            for (const auto& [key, value] : t.get_ref<const Members&>()) {
                if (key == "position")
                    position = &value;
                else if (key == "rotation")
                    rotation = &value;
                else if (key == "scale")
                    scale = &value;
                else
                    unknown = true;
            }
            // The allowed names are checked in a second pass only when the first met a stranger.
            if (unknown) CheckKeys(t, kTransformKeys, ctx, "transform");
            Transform& tr = o.GetTransform();
            if (position) {
                LoadContext::Scope p(ctx, "position");
                ctx.Guard([&] { tr.SetLocalPosition(ReadVec3(*position, ctx)); });
            }
            if (rotation) {
                LoadContext::Scope p(ctx, "rotation");
                // The file gives the rotation as three Euler angles, while the transform takes a
                // quaternion.
                ctx.Guard(
                    [&] { tr.SetLocalRotation(EulerToQuaternion(ReadVec3(*rotation, ctx))); });
            }
            if (scale) {
                LoadContext::Scope p(ctx, "scale");
                ctx.Guard([&] { tr.SetLocalScale(ReadVec3(*scale, ctx)); });
            }
        });
    }
}

// The cache keeps a pointer to the type's own name, not to the caller's string. It stops growing
// at kKnownTypes, which keeps the scan short; later types and unknown names go to the registry
// each time.
const ComponentType* SceneBuilder::FindType(const std::string& name) {
    // A scene names few types many times: each name is looked up in the registry once.
    for (const auto& [known, type] : types)
        if (*known == name) return type;
    const ComponentType* type = TypeRegistry::Instance().Find(name);
    if (type && types.size() < kKnownTypes) types.push_back({&type->name, type});
    return type;
}

void SceneBuilder::ReadComponents(const nlohmann::json& list, SceneObject& o) {
    if (!list.is_array()) ctx.Fail("expected an array of components");
    const auto& items = list.get_ref<const nlohmann::json::array_t&>();
    o.components.reserve(o.components.size() + items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        LoadContext::Scope item(ctx, i);
        ctx.Guard([&] {
            const auto& node = items[i];
            const Members* members = node.is_object() ? &node.get_ref<const Members&>() : nullptr;
            // The iterator is a mere placeholder when the node is not an object; the test below
            // checks `members` first and so does not compare it.
            const auto typeMember = members ? members->find("type") : Members::const_iterator{};
            if (!members || typeMember == members->end() || !typeMember->second.is_string())
                ctx.Fail("a component needs a type");
            const std::string& typeName = typeMember->second.get_ref<const std::string&>();
            const ComponentType* type = FindType(typeName);
            if (!type) {
                LoadContext::Scope s(ctx, "type");
                ctx.Fail("unknown component type '" + typeName + "'");
            }
            if (!type->create)
                ctx.Fail("component type '" + typeName + "' cannot be placed in a scene");
            // Added only after the type has passed every check, so an entry with a bad type leaves
            // no component behind.
            Component& c = o.AddComponent(*type);
            for (auto it = members->begin(); it != members->end(); ++it) {
                if (it == typeMember) continue;
                const std::string& key = it->first;
                const nlohmann::json& value = it->second;
                LoadContext::Scope f(ctx, key);
                // A Guard per member lets the remaining fields be read after a bad one; the
                // component stays on the object either way.
                ctx.Guard([&] {
                    // "enabled" is taken here and "type" is skipped above, so a field registered
                    // under either name could not be set from a scene file.
                    if (key == "enabled") {
                        if (!value.is_boolean()) ctx.Fail("expected true or false");
                        c.Record().enabled = value.get<bool>();
                        return;
                    }
                    const FieldInfo* field = type->FindField(key);
                    if (!field) ctx.Fail(typeName + " has no field '" + (key + "'"));
                    field->read(c, value, ctx);
                    // The check waits for the deferred stage because references in the component
                    // may still be empty now. It is not queued if reading the value failed. The
                    // lambda holds `this`, so the builder must stay in place until Finish.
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

// The inner builder finishes completely, its references included, before the overrides are
// applied. Its errors therefore name the template's file, while errors in the overrides name the
// file that holds the instance.
SceneObject* SceneBuilder::BuildTemplateInstance(const nlohmann::json& node, SceneObject* parent,
                                                 size_t depth) {
    static constexpr std::array kInstanceKeys{"template", "name",   "tag",
                                              "layer",    "active", "transform"};
    // "components" and "children" are not allowed beside "template"; they are reported, yet the
    // instance is still built without them.
    CheckKeys(node, kInstanceKeys, ctx, "template instance");
    const ObjectKeys keys = FindKeys(node);
    const nlohmann::json& name = *keys.templ;
    if (!name.is_string()) {
        LoadContext::Scope s(ctx, "template");
        ctx.Fail("expected a template name");
    }
    const Template* templ = nullptr;
    {
        LoadContext::Scope s(ctx, "template");
        templ = &LoadTemplate(name.get<std::string>(), ctx);
    }
    // The template's root takes the level of the instance node: at depth 4 this passes 3, and Step
    // builds the root at 3 + 1.
    SceneBuilder inner(world, scene, templ, parent, depth - 1);
    inner.Step(SIZE_MAX);
    auto errors = inner.Finish();
    // Taken over before the root is tested, since the Fail below would otherwise lose the errors
    // that explain why there is no root.
    extraErrors.insert(extraErrors.end(), errors.begin(), errors.end());
    SceneObject* o = inner.Root();
    if (!o) ctx.Fail("template '" + name.get<std::string>() + "' has no root object");
    built += inner.built;
    // The inner build left the root inactive, so the template's wish is restored first. The header
    // read below can still override it: a template with false and an instance with true end up
    // true.
    o->activeSelf = inner.RootWantsActive();
    // An instance without a parent is a root of this file, so object paths may start at its name.
    if (!parent) roots.push_back(o);
    // The new name is in place before this file's deferred paths are resolved, so they must use
    // it. A name that is not a string ends the instance here, and the remaining overrides are not
    // read.
    if (keys.name) {
        LoadContext::Scope s(ctx, "name");
        if (!keys.name->is_string()) ctx.Fail("expected a string");
        o->SetName(keys.name->get<std::string>());
    }
    ReadObjectHeader(keys, *o);
    return o;
}

// Hands the world the state recorded in `rootActive`, as the root itself was kept inactive while
// being built. This belongs after Finish, because references are still unresolved before it.
// Without a root it does nothing.
void SceneBuilder::ActivateRoot() {
    if (SceneObject* root = Root()) world.ActivateClone(*root, rootActive);
}

// The other way to end a template build: the root is given up without having been activated.
void SceneBuilder::DiscardRoot() {
    if (SceneObject* root = Root()) world.DestroyUnlive(*root);
}
