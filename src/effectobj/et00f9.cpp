/*
 * Moves a sound source round a circle, computing each position from the stored start so that no
 * error builds up.
 */
#include "effectobj/et00f9.h"

#include "sound/SoundApi.h"

#include <cmath>

int et00f9::Init()
{
    LoadSoundBank();
    if (variant == 0) {
        SoundPlaySeOnObject("gm0005", 1, this, -1);
        ++cues;
    }
    start = Position();
    angleCounter = 0;
    updateCounter = 0;
    return 1;
}

void et00f9::Update()
{
    // At angleCounter 15 of 60 this is a quarter turn: x is start.x + 10 and z is start.z.
    const float a = 2.0f * 3.14159265f * static_cast<float>(angleCounter) / static_cast<float>(kSteps);
    Position().x = start.x + kRadius * std::sin(a);
    Position().z = start.z + kRadius * std::cos(a);
    if (variant == 1 && updateCounter % 10 == 0) {
        SoundPlaySeOnObject("pl0010", 100, this, -1);
        ++cues;
    }
    ++updateCounter;
    angleCounter = angleCounter >= kSteps - 1 ? 0 : angleCounter + 1;
}
