#pragma once
// The skip input of cut-scenes and movies: the game button that skips
// (button 15, the one the action prompts show).

constexpr int kSkipGameButton = 15;

// Nonzero when a key or mouse button bound to the skip button, or the pad
// button its mask names on the mapper's source pad, went down this frame.
int IsSkipInputTriggered();
