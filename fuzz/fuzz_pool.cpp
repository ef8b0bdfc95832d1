// The small-object pool as release builds run it: random allocations and frees of every size
// class, shared or of a kind of their own, each block filled with its own byte and checked
// before it is freed.
#include <cstring>
#include <vector>

#include "platform/core/Pool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    struct Block {
        unsigned char* p;
        size_t size;
        unsigned char mark;
    };
    PoolArena arena;
    const Pool::Kind kinds[3] = {{}, arena.NewKind(), arena.NewKind()};
    std::vector<Block> live;
    for (size_t i = 0; i + 1 < size; i += 2) {
        if (data[i] & 1 || live.empty()) {
            const size_t n = (static_cast<size_t>(data[i]) << 3 | data[i + 1]) % 1200;
            Block b{static_cast<unsigned char*>(arena.Allocate(n, kinds[(data[i] >> 1) % 3])), n,
                    data[i + 1]};
            std::memset(b.p, b.mark, n);
            live.push_back(b);
        } else {
            const size_t at = data[i + 1] % live.size();
            const Block b = live[at];
            for (size_t k = 0; k < b.size; ++k)
                if (b.p[k] != b.mark) __builtin_trap();
            arena.Free(b.p, b.size);
            live[at] = live.back();
            live.pop_back();
        }
    }
    for (const Block& b : live) {
        for (size_t k = 0; k < b.size; ++k)
            if (b.p[k] != b.mark) __builtin_trap();
        arena.Free(b.p, b.size);
    }
    return 0;
}
