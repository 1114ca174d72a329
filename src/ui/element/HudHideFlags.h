#pragma once
// Switches GameFlags word 15 bits 31, 30, 29, 28, 27, 25, 24 and 23 and
// word 14 bit 28 on and off while title or menu screens own the screen;
// nothing before Init (the UI start-up) or after Term.

#include <cstdint>

namespace HudHideFlags {
constexpr std::uint32_t kWord15Bits = 0xFB800000u;
constexpr std::uint32_t kWord14Bits = 0x10000000u;
void Init();
void Term();
void Set(int value);
int IsEnabled();
int GetValue();
} // namespace HudHideFlags
