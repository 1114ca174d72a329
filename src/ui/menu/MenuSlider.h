#pragma once
// The 17-position sliders of the option pages (camera speed, volumes):
// position i stands for the value i / 17; a live value v reads as the first
// i in 0..15 with (i - 0.5) / 17 <= v < (i + 0.5) / 17, and as 16 when none
// does (1.0, 15.5 / 17 and above, below -0.5 / 17, NaN).

namespace MenuSlider {

constexpr int kPositions = 17;
constexpr int kLast = kPositions - 1;
constexpr float kStep = 1.0f / static_cast<float>(kPositions);

float Value(int position);
int PositionOf(float value);
// trunc((x - left) / width x 17), clamped to 0..16.
int PositionAt(float x, float left, float width);

} // namespace MenuSlider
