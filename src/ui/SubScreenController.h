#pragma once
// The sub-screen (the in-game menu screen): open or closed. Opening sets
// GameFlags word 2 bit 0x200 and enters the sound state's sub-screen;
// closing leaves it again. The music holds every track while it is open.

namespace SubScreenController {

constexpr int kFlagWord = 2;
constexpr unsigned kOpenBit = 0x200;

void Open();
void Close();
// 1 while closed (also before the first open), 0 while open.
int IsClosed();

} // namespace SubScreenController
