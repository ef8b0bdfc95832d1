/*
 * Declares the one call that registers the enemy component types.
 */
#pragma once

void RegisterEnemyTypes();
