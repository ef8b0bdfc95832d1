#pragma once

#include <limits>

#include "platform/math/Vector.h"

// Scalar helpers shared by the game's components. Angles are in degrees.

// The nearest integer; a value exactly halfway between two goes to the even one
// (0.5 → 0, 1.5 → 2, 2.5 → 2, −0.5 → 0, −1.5 → −2).
double RoundHalfToEven(double value);

// RoundHalfToEven as an int, held within the int range; NaN gives 0.
int RoundToInt(double value);

// value held within min … max (min wins when the bounds are crossed).
float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);

// Linear interpolation with t clamped to 0 … 1.
float Lerp(float a, float b, float t);

// Where value lies between a and b, clamped to 0 … 1; 0 when a equals b.
float InverseLerp(float a, float b, float value);

// current moved towards target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);

// t wrapped into 0 … length, excluding length; 0 for a length that is not positive.
float Repeat(float t, float length);

// The shortest turn from current to target in degrees, in (−180, 180].
float DeltaAngle(float current, float target);

// Equal within a relative tolerance of 1e-6, or an absolute one of 1e-6 near zero.
bool Approximately(float a, float b);

// Follows target as a critically damped spring that settles in about smoothTime seconds
// (at least 0.0001), changing at most maxSpeed per second and never overshooting the target.
// velocity carries the spring's state between calls; keep one per followed value and start it
// at zero. A deltaTime of 0 leaves current and velocity unchanged.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());
