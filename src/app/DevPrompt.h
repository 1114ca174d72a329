#pragma once
// A demo prompt spot (a key of the developer settings file that this
// project adds): "[DEV_PROMPT] x y z kind" asks the action-prompt manager
// for prompt `kind` every frame of play while the player stands within 2
// units of (x, z) across the ground; the HUD manager's prompt rows then show the main
// action button with its key glyph or pad picture. Holding the prompt's
// button there (its pad button, or a key bound to the game button whose
// glyph it shows) charges the button's gauge, one step of eight per
// kChargeFrames / 7 frames; a release empties it. Without the key nothing
// happens. Game task.

namespace DevPrompt {

constexpr float kReach = 2.0f;
constexpr int kChargeFrames = 70;

void Configure();
// Once a game frame: the request while the player is in reach.
void Step();
// 1 while the last Step asked for the prompt.
int IsRaised();
// Frames the button has been held toward kChargeFrames.
int ChargeFrames();

} // namespace DevPrompt
