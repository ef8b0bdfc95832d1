/*
 * Reads stored object trees from JSON, tries them out and clones them into live scenes. Checking
 * and cloning both drive a SceneBuilder to its end in one Step, the first into a scratch scene,
 * the second into a real one. Reading a TemplateRef loads and checks the template at once, so a
 * broken one is reported by the content that names it.
 */
#include "platform/scene/Template.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/World.h"

std::unique_ptr<Template> Template::LoadAsset(const std::filesystem::path& path) {
    auto t = std::make_unique<Template>();
    t->file = Assets::Display(path);
    t->node = Assets::ReadJson(path);
    if (!t->node.is_object()) throw ContentException({t->file, "", "a template is one object"});
    return t;
}

// A template whose own fields name it comes back here while checking is set; it then gets the
// still empty list, which ends the recursion.
std::vector<ContentError> Template::Check() const {
    if (checked || checking) return problems;
    checking = true;
    {
        // A scratch scene that never goes live: nothing in it runs.
        Scene scratch("check", -1);
        World& world = World::Current();
        SceneBuilder builder(world, scratch, this, nullptr);
        builder.Step(SIZE_MAX);
        problems = builder.Finish();
        builder.DiscardRoot();
    }
    checking = false;
    checked = true;
    return problems;
}

// "Crate" passes; "", "props/Crate" and ".." do not.
bool Template::IsValidName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos &&
           name.front() != '.';
}

const Template& LoadTemplate(const std::string& name, LoadContext& ctx) {
    if (!Template::IsValidName(name)) ctx.Fail("'" + name + "' is not a template name");
    try {
        return Assets::Load<Template>(name);
    } catch (const ContentException& e) {
        // Rethrown through ctx so the error points at the place that named the template. Nothing
        // is returned after this, so Fail must not return.
        ctx.Fail("template '" + name + "' cannot be loaded: " + e.error.ToString());
    }
}

void FieldCodec<TemplateRef>::Read(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx) {
    out = {};
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected a template name or null");
    const std::string name = j.get<std::string>();
    out.asset = &LoadTemplate(name, ctx);
    auto problems = out.asset->Check();
    if (!problems.empty())
        ctx.Fail("template '" + name + "' is broken: " + problems.front().ToString());
}

SceneObject* Clone(const Template& templ, glm::vec3 position, glm::quat rotation,
                   SceneObject* parent) {
    World& world = World::Current();
    Scene& scene = parent && parent->GetScene() ? *parent->GetScene() : world.ActiveScene();
    SceneBuilder builder(world, scene, &templ, parent);
    builder.Step(SIZE_MAX);
    auto errors = builder.Finish();
    SceneObject* root = builder.Root();
    // A root can exist alongside errors, so a half-built clone is destroyed, not handed out.
    if (!errors.empty() || !root) {
        for (const auto& e : errors)
            Log::Error("cannot clone " + templ.Name() + ": " + e.ToString());
        if (root) world.Destroy(*root);
        return nullptr;
    }
    // The pose is set before activation, so whatever activation starts finds the clone in place.
    root->GetTransform().SetPosition(position);
    root->GetTransform().SetRotation(rotation);
    builder.ActivateRoot();
    return root;
}

SceneObject* Clone(const TemplateRef& templ, glm::vec3 position, glm::quat rotation,
                   SceneObject* parent) {
    if (!templ) return nullptr;
    return Clone(*templ.asset, position, rotation, parent);
}
