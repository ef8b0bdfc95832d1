#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

// What a layout pass reads, written down as numbers, so that two frames' keys can be compared:
// equal keys, equal layouts.
class LayoutKey {
public:
    void Clear() { words.clear(); }
    bool operator==(const LayoutKey& other) const { return words == other.words; }

    void Add(uint64_t v) { words.push_back(v); }
    void Add(bool v) { words.push_back(v ? 1 : 0); }
    void Add(int v) { words.push_back(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    void Add(float v) { words.push_back(std::bit_cast<uint32_t>(v)); }
    void Add(Vector2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(std::string_view s) {
        words.push_back(std::hash<std::string_view>{}(s));
        words.push_back(s.size());
    }

private:
    std::vector<uint64_t> words;
};
