#include "platform/scene/LoadContext.h"

#include "platform/scene/SceneObject.h"

void LoadContext::Defer(std::function<void()> fix) {
    deferred.push_back({pointer, std::move(fix)});
}

void LoadContext::RunDeferred() {
    auto work = std::move(deferred);
    deferred.clear();
    const std::string saved = pointer;
    for (auto& d : work) {
        pointer = d.pointer;
        Guard(d.fix);
    }
    pointer = saved;
}

SceneObject* LoadContext::ResolvePath(std::string_view path) const {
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
