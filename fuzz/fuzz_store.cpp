// The saved state. The first byte picks what the rest is:
//  even: a sequence of writes (set int/float/string, delete, delete all) made to a store and to a
//        plain map; after reopening the file the store must hold exactly what the map holds,
//        bit for bit (NaN included);
//  odd:  the bytes of a store file as found on disk; opening must give a usable store whatever
//        they are, and a write to it must read back after reopening.
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace {

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool More() const { return at < size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    std::string Text() {
        size_t n = Byte() % 12;
        std::string s;
        while (n-- > 0 && More()) s += static_cast<char>(Byte());
        return s;
    }
    uint32_t Word() {
        uint32_t w = 0;
        for (int i = 0; i < 4; ++i) w = w << 8 | Byte();
        return w;
    }
};

bool Same(const PrefsValue& a, const PrefsValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b)) ||
               (std::isnan(*f) && std::isnan(std::get<float>(b)));
    return a == b;
}

std::filesystem::path Folder() {
    // In memory where there is a memory file system: every open and close of a store syncs.
    static const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                                  ? std::filesystem::path("/dev/shm")
                                                  : std::filesystem::temp_directory_path();
    static const std::filesystem::path dir = base / ("isle-fuzz-store-" + std::to_string(getpid()));
    return dir;
}

void Fresh() {
    // Removed again when the fuzzer ends (it keeps its own copy of the name).
    struct Cleanup {
        std::filesystem::path folder;
        ~Cleanup() { std::filesystem::remove_all(folder); }
    };
    static const Cleanup cleanup{Folder()};
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
}

void Writes(Reader in) {
    Fresh();
    const auto file = Folder() / "prefs.sqlite";
    std::map<std::string, PrefsValue> model;
    {
        auto store = PrefsStore::Open(file);
        if (!store->IsPersistent()) __builtin_trap();
        while (in.More()) {
            const uint8_t op = in.Byte() % 5;
            const std::string key = in.Text();
            switch (op) {
                case 0: {
                    const int v = static_cast<int>(in.Word());
                    if (store->SetInt(key, v)) model[key] = v;
                    break;
                }
                case 1: {
                    const float v = std::bit_cast<float>(in.Word());
                    if (store->SetFloat(key, v)) model[key] = v;
                    break;
                }
                case 2: {
                    const std::string v = in.Text();
                    if (store->SetString(key, v)) model[key] = v;
                    break;
                }
                case 3:
                    if (store->DeleteKey(key)) model.erase(key);
                    break;
                case 4:
                    if (in.Byte() % 8 == 0 && store->DeleteAll()) model.clear();
                    break;
            }
        }
    }
    auto again = PrefsStore::Open(file);
    const auto entries = again->Entries();
    if (entries.size() != model.size()) __builtin_trap();
    for (const PrefsEntry& e : entries) {
        auto it = model.find(e.key);
        if (it == model.end() || !Same(it->second, e.value)) __builtin_trap();
    }
}

void DamagedFile(const uint8_t* data, size_t size) {
    Fresh();
    const auto file = Folder() / "prefs.sqlite";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), size);
    {
        auto store = PrefsStore::Open(file);
        if (!store->IsPersistent()) __builtin_trap();
        (void)store->Entries();
        if (!store->SetString("probe", "written")) __builtin_trap();
    }
    if (PrefsStore::Open(file)->GetString("probe") != "written") __builtin_trap();
}

}  // namespace

// tools/fuzz.sh asks for a seed of the second kind: a real store file, written by a store.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* seeds = std::getenv("ISLE_FUZZ_SEED_DIR");
    if (!seeds) return 0;
    Log::SetStderrEnabled(false);
    Fresh();
    const auto file = Folder() / "prefs.sqlite";
    {
        auto store = PrefsStore::Open(file);
        store->SetFloat("x", 94.5f);
        store->SetInt("mushrooms", 3);
        store->SetString("Sable", "true");
        store->SetString("isCollected12", "yes");
    }
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(std::filesystem::path(seeds) / "store-file", std::ios::binary) << '\x01' << bytes;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::SetStderrEnabled(false);
    if (size == 0) return 0;
    if (data[0] % 2 == 0)
        Writes(Reader{data + 1, size - 1});
    else
        DamagedFile(data + 1, size - 1);
    return 0;
}
