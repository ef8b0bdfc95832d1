/*
 * Registers no fields with the Reflector, so `mesh` is not listed there.
 */
#include "platform/graphics/MeshFilter.h"

#include "platform/scene/Reflector.h"

void MeshFilter::Reflect(Reflector<MeshFilter>&) {}
