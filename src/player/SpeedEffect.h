#pragma once
// The scene's speed effect (the streaks of a fast ride): the vehicle ride
// requests it every frame with its speed factor and the two bounds. Least
// form until the scene has one: the last request and a count, kept only
// while a speed effect is installed; without one the request is ignored.

#include <cstdint>

namespace SpeedEffect {

struct cRequest {
    float factor = 0.0f;
    float high = 0.0f;
    float low = 0.0f;
    std::int32_t count = 0;
};

void Request(float factor, float high, float low);
// A scene with a speed effect installs it (tests do); 0 removes it.
void Install(int on);
const cRequest& Last();

} // namespace SpeedEffect
