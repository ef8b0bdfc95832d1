/*
 * Reads a file in blocks into one string, checking the limit against the reported size and again
 * before each block is added. Failures come back as nullopt with the reason in `error`.
 */
#include "platform/core/FileRead.h"

#include <cstdio>
#include <memory>

std::optional<std::string> ReadFileCapped(const std::filesystem::path& file, std::size_t limit,
                                          std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        error = "is a folder, not a file";
        return std::nullopt;
    }
    const auto tooLarge = [&] {
        error = "is larger than the limit of " + std::to_string(limit >> 20) + " MiB";
        return std::nullopt;
    };
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                       &std::fclose);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    std::string text;
    const auto size = std::filesystem::file_size(file, ec);
    // A size that cannot be had is no failure; the loop below still enforces the limit.
    if (!ec) {
        if (size > limit) return tooLarge();
        text.reserve(static_cast<std::size_t>(size));
    }
    char buffer[64 * 1024];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, in.get());
        if (got == 0) break;
        // The text never grows beyond the limit, so this subtraction cannot wrap.
        if (got > limit - text.size()) return tooLarge();
        text.append(buffer, got);
    }
    // fread returns 0 both at the end and on an error; only this tells them apart.
    if (std::ferror(in.get())) {
        error = "cannot be read";
        return std::nullopt;
    }
    return text;
}
