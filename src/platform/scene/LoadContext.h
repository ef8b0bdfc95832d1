#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/ContentError.h"

class SceneObject;
class Transform;

// What a field reader needs while a scene or template file is read: where it is (for errors),
// and a way to resolve object paths once every object of the file exists.
class LoadContext {
public:
    LoadContext(std::string file, std::vector<SceneObject*>* roots, bool templateFile)
        : file(std::move(file)), roots(roots), templateFile(templateFile) {}

    const std::string& File() const { return file; }
    const std::string& Pointer() const { return pointer; }

    [[noreturn]] void Fail(const std::string& reason) const {
        throw ContentException({file, pointer, reason});
    }

    // Runs `fix` once all objects of the file exist; the pointer is restored for its errors.
    void Defer(std::function<void()> fix);
    // The same for an object path, the commonest fix: once all objects exist the path is
    // resolved and `fix` gets the object at it (or "no object at path '…'" is the error).
    // Neither the path nor the pointer costs an allocation of its own.
    using PathFix = void (*)(void* target, SceneObject& found, LoadContext& ctx);
    void DeferPath(std::string_view path, PathFix fix, void* target);
    void RunDeferred();

    // Runs a step of reading; a content error it throws is recorded and reading goes on, so that
    // one pass reports every problem of the file.
    template <class F>
    void Guard(F&& step) {
        try {
            step();
        } catch (const ContentException& e) {
            errors.push_back(e.error);
        }
    }
    const std::vector<ContentError>& Errors() const { return errors; }

    // In a scene file a path starts at a root object's name; in a template it starts below the
    // template's root, and "" names the root itself. Null when nothing matches. The path is
    // walked name by name: the first root of its first name that has the rest, then at each
    // step the first child of that name. While deferred fixes run, roots are found by name in
    // an index made once, and so are the children of objects with many.
    SceneObject* ResolvePath(std::string_view path) const;

    // The pointer follows the reader into nested values.
    class Scope {
    public:
        Scope(LoadContext& ctx, std::string_view token);
        Scope(LoadContext& ctx, size_t index);
        ~Scope() { ctx.pointer.resize(saved); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext& ctx;
        size_t saved;
    };

private:
    // A fix waiting for every object: its pointer (and a path's text) are kept in `deferredText`.
    struct Deferred {
        uint32_t pointerAt;
        uint32_t pointerSize;
        uint32_t pathAt = 0;
        uint32_t pathSize = 0;
        PathFix pathFix = nullptr;  // null: `fix` is the fix
        void* target = nullptr;
        std::function<void()> fix;
    };
    struct Named {
        std::string_view name;
        SceneObject* object;
    };
    uint32_t Keep(std::string_view text);
    void Index() const;
    // The first child of `parent` named `name`, or null.
    SceneObject* Child(const Transform& parent, std::string_view name) const;
    SceneObject* Walk(SceneObject& from, std::string_view path) const;

    std::string file;
    std::string pointer;
    std::vector<SceneObject*>* roots;
    bool templateFile;
    std::vector<Deferred> deferred;
    std::string deferredText;
    std::vector<ContentError> errors;
    // While deferred fixes run: the roots by name in an open-addressed table of the first root
    // of each name, namesakes chained in their order; and for objects with many children, their
    // children sorted by name, made when a path first steps in.
    bool resolving = false;  // the deferred fixes are running
    mutable bool indexed = false;
    mutable std::vector<uint32_t> rootSlots;     // 1 + the index of a name's first root, 0 free
    mutable std::vector<uint32_t> nextNamesake;  // per root: 1 + the next of its name, 0 none
    mutable std::unordered_map<const Transform*, std::vector<Named>> childrenByName;
};
