/*
 * Each call spends one shared random draw to pick a music variant.
 */
#include "audio/BossMusicDraw.h"

#include "platform/core/Random.h"

int DrawBossMusicVariant() {
    return Random::Range(0, 10) == 9 ? 6 : 5;
}
