/*
 * Mixes three integers and a seed into repeatable noise, keeping no state.
 */
#include "platform/graphics/PropRandom.h"

float PropRandom::Hash(int x, int y, int z, uint32_t seed) {
    uint32_t h = seed * 0x27D4EB2Du;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h = (h << 11) | (h >> 21);
    h ^= static_cast<uint32_t>(z) * 0x165667B1u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    // Maps 0 to -1 and the largest h to 1.
    return static_cast<float>(h) / 2147483647.5f - 1.0f;
}
