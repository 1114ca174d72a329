#pragma once
// The room's special prompt: one id that room scripts set (1, 2 or 3) while
// the room offers it and that the HUD and UI read; -1 is none. Setting an
// id asks the HUD prompt holder to show its element; clearing closes it.
// The callers run in the game task's serial update: no lock.

namespace PromptMode {

constexpr int kNone = -1;

// The id := -1; the holder's element is left as it is.
void Reset();
int IsSet();
int Get();
// Stores the id; -1 closes the holder's element, any other id asks the
// holder to show it.
void Set(int id);
// With an id set: closes the holder's element, then the id := -1.
void Clear();
void Cancel();

} // namespace PromptMode
