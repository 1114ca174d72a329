#pragma once
// The player's answers to the input layer: whether it exists, its hit
// points, its lock-on target, its prompt conditions and its world matrix.

struct cInputGameHooks;
class pl0000;

// Prompt condition A (which 0) and B (1): hand (foot) attacks are open,
// neither the control block's hand (foot) bit nor the arena's hand (foot)
// attack limit stops them. Prompt kinds 9 and 10 wait on them.
int PlayerPromptCondition(const pl0000& p, int which);

// Prompt test A (which 0): the running action lets an offered hold start the
// hand finisher (catchWindow, or markedMoveFrame of the gun and kick sets);
// test B (1): the foot finisher (footCatchWindow). Prompt kinds 11 to 13
// wait on them.
int PlayerPromptTest(const pl0000& p, int which);
int PlayerPromptTestA();
int PlayerPromptTestB();
// Prompt counter A (which 0) and B (1): the buffered hand (foot) press.
int PlayerPromptCounter(const pl0000& p, int which);

void PlayerFillInputHooks(cInputGameHooks& hooks);
