/*
 * Advances one 64-bit state and derives the integer and float draws from its 32-bit outputs. The
 * state is shared by all callers, so an extra draw anywhere shifts the results that follow.
 */
#include "platform/core/Random.h"

void Random::Seed(uint64_t seed) {
    state = 0;
    // An odd increment lets the generator pass through all 2^64 states before it repeats.
    increment = (seed << 1u) | 1u;
    Next();
    state += seed;
    Next();
}

uint32_t Random::Next() {
    const uint64_t old = state;
    state = old * 6364136223846793005ULL + increment;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // Rotates right by `rot`. The mask turns a left shift of 32, undefined for 32 bits, into 0
    // when `rot` is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int max) {
    // An empty or reversed range gives min and uses no draw.
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Lemire's multiply-and-reject: unbiased without a division per draw.
    uint64_t m = static_cast<uint64_t>(Next()) * span;
    auto low = static_cast<uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span. For a span of 6 it is 4, so products whose low half is below 4
        // are drawn again.
        const auto threshold = static_cast<uint32_t>((0x100000000ULL - span) % span);
        while (low < threshold) {
            m = static_cast<uint64_t>(Next()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    // The high half is the result's offset: with Range(0, 6), a draw of 0xC0000000 makes m 4.5
    // times 2^32 and gives 4.
    return static_cast<int>(min + static_cast<int64_t>(m >> 32));
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}
