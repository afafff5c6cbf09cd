#pragma once

// Bullets and muzzle effects each weapon's kinds get ready in the pool when it is made; a muzzle makes room
// for as many of its effects playing at once.
inline constexpr int kPooledPerWeapon = 15;
