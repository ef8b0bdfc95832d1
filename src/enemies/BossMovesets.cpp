/*
 * Registers nothing, since the component has no fields or methods to expose.
 */
#include "enemies/BossMovesets.h"

#include "platform/scene/Reflector.h"

void BossMovesets::Reflect(Reflector<BossMovesets>&) {}
