#pragma once
// Element 0x51 kept up while the chapter intro runs and someone asks for
// it (request bits); closed as soon as the bits fall to 0 or the intro
// ends.

#include <cstdint>

class cHudWork;

namespace IntroOverlay {
constexpr std::uint32_t kElement = 0x51;
void Init();
void Request(std::uint32_t bits);
void Clear(std::uint32_t bits);
void Close();
void Update();
cHudWork* GetElement();
} // namespace IntroOverlay
