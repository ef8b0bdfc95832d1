#pragma once

// Registers the particle component types for scene files (idempotent).
void RegisterParticleTypes();
