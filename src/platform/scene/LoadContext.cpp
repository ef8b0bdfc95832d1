/*
 * Holds back fixes that need other objects of the file, then runs them and resolves their paths.
 * While reading, Scope keeps `pointer` at the current JSON position, and Defer and DeferPath store
 * a copy of it with each fix. RunDeferred restores that position before each fix, so an error can
 * name the place that asked. Outside RunDeferred, ResolvePath and Child search one by one; during
 * it they use lookup tables that must give the same first match.
 */
#include "platform/scene/LoadContext.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"

// Returns an offset rather than a view, because the shared text may be reallocated as it grows.
uint32_t LoadContext::Keep(std::string_view text) {
    const auto at = static_cast<uint32_t>(deferredText.size());
    deferredText.append(text);
    return at;
}

void LoadContext::Defer(std::function<void()> fix) {
    const uint32_t at = Keep(pointer);
    deferred.push_back(
        {at, static_cast<uint32_t>(pointer.size()), 0, 0, nullptr, nullptr, std::move(fix)});
}

void LoadContext::DeferPath(std::string_view path, PathFix fix, void* target) {
    const uint32_t at = Keep(pointer);
    const uint32_t pathAt = Keep(path);
    deferred.push_back({at,
                        static_cast<uint32_t>(pointer.size()),
                        pathAt,
                        static_cast<uint32_t>(path.size()),
                        fix,
                        target,
                        {}});
}

void LoadContext::RunDeferred() {
    // Fixes deferred while these run wait for the next call, as before.
    auto work = std::move(deferred);
    deferred.clear();
    // The path views below point into this local copy, so a fix that defers more work appends to a
    // fresh string and cannot invalidate them.
    const std::string text = std::move(deferredText);
    deferredText.clear();
    const std::string saved = pointer;
    // Every object of the file exists now and the fixes only read the hierarchy: one index
    // serves all their paths.
    indexed = false;
    // Switches ResolvePath and Child over to their tables, which hold only as long as the
    // hierarchy and names stay unchanged.
    resolving = true;
    for (Deferred& d : work) {
        pointer.assign(text, d.pointerAt, d.pointerSize);
        // No path function means that the entry came from Defer and needs no object.
        if (!d.pathFix) {
            Guard(d.fix);
            continue;
        }
        Guard([&] {
            const std::string_view path(text.data() + d.pathAt, d.pathSize);
            SceneObject* o = ResolvePath(path);
            if (!o) Fail("no object at path '" + std::string(path) + "'");
            d.pathFix(d.target, *o, *this);
        });
    }
    pointer = saved;
    resolving = false;
    // Objects may be added or renamed after this, so the tables are dropped rather than kept for
    // the next call.
    indexed = false;
    rootSlots.clear();
    nextNamesake.clear();
    childrenByName.clear();
}

// Builds an open-addressing hash table from root name to the first root of that name, and chains
// later roots of the same name behind it in file order. Stored numbers are index + 1, so that 0
// can mean an empty slot or the end of a chain.
void LoadContext::Index() const {
    indexed = true;
    rootSlots.clear();
    nextNamesake.clear();
    childrenByName.clear();
    if (!roots || templateFile) return;
    const size_t n = roots->size();
    // A power of two lets `size - 1` serve as the mask, and at least twice the root count leaves
    // free slots, so probing ends. Twenty roots get 64 slots.
    size_t size = 16;
    while (size < 2 * n) size *= 2;
    rootSlots.assign(size, 0);
    nextNamesake.assign(n, 0);
    // The last root of each name seen so far, to chain the next one after it.
    std::vector<uint32_t> lastOfName(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const std::string& name = (*roots)[i]->Name();
        for (size_t at = std::hash<std::string_view>{}(name) & (size - 1);;
             at = (at + 1) & (size - 1)) {
            const uint32_t slot = rootSlots[at];
            if (slot == 0) {
                rootSlots[at] = static_cast<uint32_t>(i + 1);
                lastOfName[i] = static_cast<uint32_t>(i + 1);
                break;
            }
            if ((*roots)[slot - 1]->Name() == name) {
                // `lastOfName` is indexed by the first root of the name. For roots A, B, A, A the
                // links run 1 -> 3 -> 4, so the chain keeps file order.
                nextNamesake[lastOfName[slot - 1] - 1] = static_cast<uint32_t>(i + 1);
                lastOfName[slot - 1] = static_cast<uint32_t>(i + 1);
                break;
            }
        }
    }
}

SceneObject* LoadContext::Child(const Transform& parent, std::string_view name) const {
    const auto& children = parent.Children();
    // Few children are compared in turn; many are sorted by name once, while fixes run.
    constexpr size_t kFew = 16;
    if (!resolving || children.size() <= kFew) {
        for (Transform* c : children)
            if (c->GetObject().Name() == name) return &c->GetObject();
        return nullptr;
    }
    auto [slot, fresh] = childrenByName.try_emplace(&parent);
    std::vector<Named>& sorted = slot->second;
    if (fresh) {
        sorted.reserve(children.size());
        for (Transform* c : children) sorted.push_back({c->GetObject().Name(), &c->GetObject()});
        // The sort must be stable: lower_bound finds the first of equal names, which is then the
        // same child that the plain loop would return.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Named& a, const Named& b) { return a.name < b.name; });
    }
    auto it = std::lower_bound(sorted.begin(), sorted.end(), name,
                               [](const Named& a, std::string_view n) { return a.name < n; });
    return it != sorted.end() && it->name == name ? it->object : nullptr;
}

// Steps down from `from` name by name; an empty step is the name "". Within one object there is
// no going back: each step takes the first child of its name.
SceneObject* LoadContext::Walk(SceneObject& from, std::string_view path) const {
    SceneObject* at = &from;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        at = Child(at->GetTransform(), path.substr(0, slash));
        if (!at) return nullptr;
        // A trailing slash leaves nothing to walk, so "a/" ends at "a", whereas "a//b" does step
        // through a child with an empty name.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

SceneObject* LoadContext::ResolvePath(std::string_view path) const {
    if (!roots || roots->empty()) return nullptr;
    // Paths in a template start below its first root, without naming it; an empty path is that
    // root.
    if (templateFile) return Walk(*roots->front(), path);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    auto tryRoot = [&](SceneObject& r) -> SceneObject* {
        if (slash == std::string_view::npos) return &r;
        // A path ending in a slash names the root itself, as walking it always did.
        return Walk(r, rest);
    };
    if (!resolving) {
        // A root whose name matches but lacks the rest of the path is passed over: "A/gun" goes on
        // to the next root called A.
        for (SceneObject* r : *roots)
            if (r->Name() == first)
                if (SceneObject* found = tryRoot(*r)) return found;
        return nullptr;
    }
    if (!indexed) Index();
    const size_t size = rootSlots.size();
    uint32_t root = 0;
    for (size_t at = std::hash<std::string_view>{}(first) & (size - 1);;
         at = (at + 1) & (size - 1)) {
        root = rootSlots[at];
        if (root == 0 || (*roots)[root - 1]->Name() == first) break;
    }
    // The chain visits namesakes in file order, as the plain loop above does.
    for (; root != 0; root = nextNamesake[root - 1])
        if (SceneObject* found = tryRoot(*(*roots)[root - 1])) return found;
    return nullptr;
}

namespace {
// JSON pointer escaping: "~" -> "~0", "/" -> "~1".
void AppendToken(std::string& pointer, std::string_view token) {
    pointer += '/';
    // Tokens without special characters are appended whole; "a/b~c" takes the slow way and becomes
    // "/a~1b~0c".
    bool plain = true;
    for (char ch : token) plain = plain && ch != '~' && ch != '/';
    if (plain) {
        pointer.append(token);
        return;
    }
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
    // Digits are written backwards from the end of the buffer, and 24 characters are enough for
    // the 20 digits of a 64-bit index. The do loop makes index 0 come out as "0".
    char digits[24];
    char* end = digits + sizeof digits;
    char* at = end;
    do {
        *--at = static_cast<char>('0' + index % 10);
        index /= 10;
    } while (index > 0);
    ctx.pointer += '/';
    ctx.pointer.append(at, static_cast<size_t>(end - at));
}
