#pragma once
// The player's answers to the input layer: whether it exists, its hit
// points, its lock-on target and its world matrix.

struct cInputGameHooks;

void PlayerFillInputHooks(cInputGameHooks& hooks);
