#pragma once

// The sea, the floating bodies, the boat and the piers.
void RegisterWaterTypes();
