#pragma once

class dtCrowd;

// Gives a crowd the four avoidance qualities agents choose from (low, medium, good and high
// sampling of the velocities that avoid other agents). Shared by the navigation subsystem and
// its benchmark, so that the reference crowd does the same work.
void SetUpCrowdAvoidance(dtCrowd& crowd);
