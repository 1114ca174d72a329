#pragma once
// The player's answers to the input layer: whether it exists, its hit
// points, its lock-on target, its prompt conditions and its world matrix.

struct cInputGameHooks;
class pl0000;

// Prompt condition A (which 0) and B (1): hand (foot) attacks are open,
// neither the control block's hand (foot) bit nor the arena's hand (foot)
// attack limit stops them. Prompt kinds 9 and 10 wait on them.
int PlayerPromptCondition(const pl0000& p, int which);

void PlayerFillInputHooks(cInputGameHooks& hooks);
