#include "sound/SoundDecibel.h"

#include <cmath>

float LinearToDecibel(float x)
{
    if (x == 0.0f)
        return kSoundFloorDecibel;
    if (x == 1.0f)
        return 0.0f;
    // Negative or NaN gains have no level: the floor.
    const float db = 20.0f * std::log10(x);
    return db > kSoundFloorDecibel ? db : kSoundFloorDecibel;
}

float DecibelToLinear(float x)
{
    return std::pow(10.0f, x * 0.05f);
}
