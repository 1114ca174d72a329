#pragma once
// "[DEV_SCREEN] b0000100" (save) or "b0000200" (load): the slot menu opens
// once play begins, like a screen of that key; once it lists the slots the
// log names each used one ("[DevSaveMenu] slot 00: chapter 1, 00:01:02,
// count 1234") and the count ("[DevSaveMenu] 30 slots listed, 1 used").
// The save dialog's input script ("[DEV_SAVE_INPUT]") answers it.

#include <cstdint>

namespace DevSaveMenu {

// 1 when the id is one of the slot menu's (then the menu takes it).
int Takes(std::uint32_t id);
void Step(std::uint32_t id);
void End();

} // namespace DevSaveMenu
