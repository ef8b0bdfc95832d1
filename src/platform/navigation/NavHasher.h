#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// A 64-bit hash over whole words: fast enough for a million triangles in a few milliseconds.
// It tells versions of the same data apart; it is no defence against a forger.
class NavHasher {
public:
    void Add(const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        while (bytes >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            Mix(word);
            p += 8;
            bytes -= 8;
        }
        uint64_t tail = 0;
        std::memcpy(&tail, p, bytes);
        Mix(tail ^ (uint64_t{bytes} << 56));
    }
    uint64_t Value() const { return state ^ (state >> 29); }

private:
    void Mix(uint64_t word) {
        state ^= word * 0x9e3779b97f4a7c15ull;
        state = (state << 27 | state >> 37) * 0xbf58476d1ce4e5b9ull;
    }
    uint64_t state = 0x2545f4914f6cdd1dull;
};
