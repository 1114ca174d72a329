#pragma once
// The music situation word (0 to 3) the music selector reads: menus that
// hold the game set it to 2 and put the old value back when they close.

namespace BgmSelectorWord {
int Get();
void Set(int value);
} // namespace BgmSelectorWord
