#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/ContentError.h"

class SceneObject;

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
    // template's root, and "" names the root itself. Null when nothing matches. While deferred
    // fixes run, paths are looked up in an index of every object of the file, made once.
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
    struct Deferred {
        std::string pointer;
        std::function<void()> fix;
    };
    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Walks the hierarchy name by name, as the index would find it.
    SceneObject* ScanPath(std::string_view path) const;
    void IndexPaths();
    void IndexTree(SceneObject& o, std::string& path);

    std::string file;
    std::string pointer;
    std::vector<SceneObject*>* roots;
    bool templateFile;
    std::vector<Deferred> deferred;
    std::vector<ContentError> errors;
    std::unordered_map<std::string, SceneObject*, PathHash, std::equal_to<>> paths;
    bool indexed = false;  // `paths` holds the objects of the file as they are now
};
