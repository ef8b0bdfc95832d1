/*
 * Renames an unusable store file to a free name in the same directory, then gives SQLite's
 * companion files the matching new names. The main file goes first and decides the result: if it
 * cannot be moved, the companions are left alone, while a companion that stays behind is only
 * logged. Renames refuse to replace an existing file, and the search for a free name relies on
 * that refusal.
 */
#include "platform/prefs/PrefsFileAside.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "platform/core/Log.h"

namespace {

// The files SQLite keeps beside a database, named by appending these to its name.
constexpr const char* companionSuffixes[] = {"-wal", "-shm", "-journal"};

// A plain rename would replace an existing file of the new name.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EEXIST goes straight back, because the caller takes it as the signal to try the next name.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // File systems without RENAME_NOREPLACE: a hard link refuses to replace as well.
    if (link(from.c_str(), to.c_str()) != 0) return errno;
    // The old name goes only after the new one exists, so the data has a name throughout.
    return unlink(from.c_str()) == 0 ? 0 : errno;
}

std::string UtcStamp(std::chrono::system_clock::time_point now) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(text, length);
}

}  // namespace

std::optional<std::filesystem::path> MovePrefsFileAside(const std::filesystem::path& file,
                                                        std::chrono::system_clock::time_point now,
                                                        std::string& error) {
    const std::string stem = file.string() + ".corrupt-" + UtcStamp(now);
    std::filesystem::path aside;
    for (int attempt = 1;; ++attempt) {
        aside = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        int failure = RenameNoReplace(file, aside);
        if (failure == 0) break;
        // Only a taken name is worth another try; a missing permission would fail the same way
        // under the next name.
        if (failure != EEXIST || attempt == 1000) {
            error = "cannot move it to " + aside.string() + ": " +
                    std::generic_category().message(failure);
            return std::nullopt;
        }
    }
    // SQLite finds these files by name, so the suffix follows the whole new name: after a second
    // attempt the log ends in "-2-wal".
    for (const char* suffix : companionSuffixes) {
        std::filesystem::path companion = file.string() + suffix;
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(companion, ec))) continue;
        if (int failure = RenameNoReplace(companion, aside.string() + suffix)) {
            Log::Warning("prefs: cannot move " + companion.string() + " beside " + aside.string() +
                         ": " + std::generic_category().message(failure));
        }
    }
    return aside;
}
