#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/scene/FieldCodec.h"

class SceneObject;

// A stored object tree (assets/templates/NAME.json) that is cloned into scenes.
// (The check below follows json's constructor into kinds that allocate; a null json does not.)
class Template : public Asset {  // NOLINT(bugprone-exception-escape)
public:
    static std::string AssetPath(std::string_view name) {
        return "templates/" + std::string(name) + ".json";
    }
    static std::unique_ptr<Template> LoadAsset(const std::filesystem::path& file);

    const nlohmann::json& Document() const { return node; }
    const std::string& File() const { return file; }

    // Builds the template once in a scratch scene and returns every problem it has; the result
    // is remembered, and a template that refers to itself is checked once.
    std::vector<ContentError> Check() const;

    // Template names are plain file names: no folders, nothing that could lead elsewhere.
    static bool IsValidName(std::string_view name);

private:
    nlohmann::json node;
    std::string file;
    mutable bool checked = false;
    mutable bool checking = false;
    mutable std::vector<ContentError> problems;
};

// A template field: the template's name in scene files, or null.
struct TemplateRef {
    const Template* asset = nullptr;
    explicit operator bool() const { return asset != nullptr; }
};

template <>
struct FieldCodec<TemplateRef> {
    static void Read(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx);
};

// Loads a template named in a content file, failing with the file's context.
const Template& LoadTemplate(const std::string& name, LoadContext& ctx);

// Clones a template into the active scene (or under `parent`) at a world position and rotation.
// Returns null, with the problems logged, when the template is missing or broken.
SceneObject* Clone(const Template& templ, glm::vec3 position, glm::quat rotation,
                   SceneObject* parent = nullptr);
SceneObject* Clone(const TemplateRef& templ, glm::vec3 position, glm::quat rotation,
                   SceneObject* parent = nullptr);
