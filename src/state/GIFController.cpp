/*
 * Reflects nothing, since the component has no fields to fill.
 */
#include "state/GIFController.h"

#include "platform/scene/Reflector.h"

void GIFController::Reflect(Reflector<GIFController>&) {}
