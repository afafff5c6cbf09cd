#pragma once

#include "platform/core/Math.h"

// The homing score of a candidate: its squared ground distance over (how much it lies ahead + 1.5), so
// near targets in front win. `toTarget` is the candidate minus the bullet; its height is ignored.
float HomingScore(quarnel::Vector3 bulletForward, quarnel::Vector3 toTarget);

// The yaw in degrees of crit helper i of n: neighbours 45 degrees apart, helper floor(n/2) straight back.
float HelperYaw(int i, int n);

// The wobbled velocity: v turned about the vertical by sin(age·amplitude)·wobble degrees.
quarnel::Vector3 Wobble(quarnel::Vector3 velocity, float age, float wobble, float amplitude);
