/*
 * Declares the one call that registers the weapon component types.
 */
#pragma once

void RegisterWeaponTypes();
