#include "platform/scene/LoadContext.h"

#include <unordered_set>

#include "platform/scene/SceneObject.h"

void LoadContext::Defer(std::function<void()> fix) {
    deferred.push_back({pointer, std::move(fix)});
}

void LoadContext::RunDeferred() {
    auto work = std::move(deferred);
    deferred.clear();
    const std::string saved = pointer;
    // Every object of the file exists now and the fixes only read the hierarchy: one index
    // serves all their paths.
    if (!work.empty()) IndexPaths();
    for (auto& d : work) {
        pointer = d.pointer;
        Guard(d.fix);
    }
    pointer = saved;
    paths.clear();
    indexed = false;
}

SceneObject* LoadContext::ResolvePath(std::string_view path) const {
    if (indexed) {
        if (auto it = paths.find(path); it != paths.end()) return it->second;
    }
    // Not indexed: a path with an empty step, a name with a slash, or nothing there at all.
    return ScanPath(path);
}

void LoadContext::IndexPaths() {
    paths.clear();
    indexed = true;
    if (!roots || roots->empty()) return;
    std::string path;
    if (templateFile) {
        SceneObject* root = roots->front();
        paths.emplace("", root);
        IndexTree(*root, path);
        return;
    }
    for (SceneObject* r : *roots) {
        if (r->Name().empty() || r->Name().find('/') != std::string::npos) continue;
        path = r->Name();
        // The first root of a name is searched first; a later one adds only what it lacks.
        paths.try_emplace(path, r);
        IndexTree(*r, path);
    }
}

// Adds the objects below `o`, whose path is `path` ("" for a template's root). As a path is
// followed, each step takes the first child of that name, so later namesakes and their
// children are out of reach and left out.
void LoadContext::IndexTree(SceneObject& o, std::string& path) {
    const auto& children = o.GetTransform().Children();
    const size_t base = path.size();
    // Few children: the earlier ones are compared; many: their names are kept in a set.
    constexpr size_t kFew = 16;
    std::unordered_set<std::string_view> seen;
    for (size_t i = 0; i < children.size(); ++i) {
        SceneObject& child = children[i]->GetObject();
        const std::string& name = child.Name();
        if (name.empty() || name.find('/') != std::string::npos) continue;
        bool first = true;
        if (children.size() <= kFew)
            for (size_t k = 0; k < i && first; ++k) first = children[k]->GetObject().Name() != name;
        else
            first = seen.insert(name).second;
        if (!first) continue;
        if (base > 0) path += '/';
        path += name;
        paths.try_emplace(path, &child);
        IndexTree(child, path);
        path.resize(base);
    }
}

SceneObject* LoadContext::ScanPath(std::string_view path) const {
    if (!roots) return nullptr;
    if (templateFile) {
        if (roots->empty()) return nullptr;
        SceneObject* root = roots->front();
        return path.empty() ? root : root->FindChild(path);
    }
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (SceneObject* r : *roots) {
        if (r->Name() != first) continue;
        if (slash == std::string_view::npos) return r;
        if (SceneObject* found = r->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

namespace {
// JSON pointer escaping: "~" -> "~0", "/" -> "~1".
void AppendToken(std::string& pointer, std::string_view token) {
    pointer += '/';
    for (char ch : token) {
        if (ch == '~')
            pointer += "~0";
        else if (ch == '/')
            pointer += "~1";
        else
            pointer += ch;
    }
}
}  // namespace

LoadContext::Scope::Scope(LoadContext& c, std::string_view token)
    : ctx(c), saved(c.pointer.size()) {
    AppendToken(ctx.pointer, token);
}

LoadContext::Scope::Scope(LoadContext& c, size_t index) : ctx(c), saved(c.pointer.size()) {
    AppendToken(ctx.pointer, std::to_string(index));
}
