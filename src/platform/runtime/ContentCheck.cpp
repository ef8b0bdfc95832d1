#include "platform/runtime/ContentCheck.h"

#include <algorithm>
#include <map>

#include "platform/assets/Assets.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace {

std::map<std::string, ContentCheck::Checker>& Checkers() {
    static std::map<std::string, ContentCheck::Checker> checkers;
    return checkers;
}

std::vector<ContentError> CheckTemplateFile(const std::filesystem::path& file) {
    const std::string name = file.stem().string();
    try {
        return Assets::Load<Template>(name).Check();
    } catch (const ContentException& e) {
        return {e.error};
    }
}

}  // namespace

void ContentCheck::AddChecker(std::string folder, Checker checker) {
    Checkers()[std::move(folder)] = std::move(checker);
}

std::vector<ContentError> ContentCheck::CheckFile(World& world, const std::filesystem::path& file) {
    const auto rel = std::filesystem::weakly_canonical(file).lexically_relative(
        std::filesystem::weakly_canonical(Assets::Root()));
    const std::string folder = rel.empty() ? "" : rel.begin()->string();
    if (file.extension() != ".json") return {};
    if (folder == "scenes") return SceneManager::CheckSceneFile(world, file);
    if (folder == "templates") return CheckTemplateFile(file);
    auto it = Checkers().find(folder);
    if (it != Checkers().end()) return it->second(file);
    return {};
}

int ContentCheck::Run(World& world, const std::vector<std::string>& paths, std::ostream& out) {
    std::vector<std::filesystem::path> files;
    auto collect = [&files](const std::filesystem::path& p) {
        if (std::filesystem::is_directory(p)) {
            for (const auto& e : std::filesystem::recursive_directory_iterator(p))
                if (e.is_regular_file() && e.path().extension() == ".json")
                    files.push_back(e.path());
        } else {
            files.push_back(p);
        }
    };
    if (paths.empty()) collect(Assets::Root());
    for (const auto& p : paths) collect(p);
    std::sort(files.begin(), files.end());
    size_t problems = 0;
    for (const auto& f : files) {
        if (!std::filesystem::exists(f)) {
            out << f.generic_string() << ": /: no such file\n";
            ++problems;
            continue;
        }
        for (const ContentError& e : CheckFile(world, f)) {
            out << e.ToString() << '\n';
            if (!e.warning) ++problems;
        }
    }
    out << files.size() << " files checked, " << problems << " problems\n";
    return problems == 0 ? 0 : 2;
}
