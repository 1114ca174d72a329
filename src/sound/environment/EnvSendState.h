#pragma once
// The environment sends of the frame: the effect preset in use, the two
// send levels every playing sound applies (effect A, the equaliser; effect
// B, the reverb), and the preset's effect parameters handed to the
// environment effects.

#include <cstdint>

namespace EnvSendState {

// The preset of slowed time and the one of a camera in water.
constexpr int kSlowPreset = 1;
constexpr int kWaterPreset = 3;
// The game camera's region bit: its eye lies in a water area.
constexpr std::uint32_t kCameraWaterBit = 0x80000000u;

// Preset 0, no sends, the effects cleared.
void Init();
// Once a frame, last in the scene's sound update.
void Update();
int GetPresetIndex();
float GetSendA();
float GetSendB();

} // namespace EnvSendState
