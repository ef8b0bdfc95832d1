#pragma once

// The boss music draw shared by the arena entry and the second boss's wake-up: one integer in
// [0, 10) from the shared generator; 9 picks the rare variant 6, anything else variant 5.
int DrawBossMusicVariant();
