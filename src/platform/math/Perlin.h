#pragma once

// Two-dimensional gradient noise (Perlin's improved noise) in 0 … 1: smooth, 0.5 on every
// integer lattice point, repeating every 256 units along each axis. The same inputs give the same
// value on every run and every machine.
float PerlinNoise(float x, float y);
