/*
 * Holds one file-local clock that callers read through a const reference and change through the
 * functions below.
 */
#include "scene/SceneClock.h"

namespace SceneClock {
namespace {
cClock gClock = {};
} // namespace

// The reference stays live, so copy the struct to keep a snapshot.
const cClock& Get()
{
    return gClock;
}

void Clear()
{
    const int draw = gClock.drawFrames;
    gClock = cClock{};
    gClock.drawFrames = draw;
}

void AddUpdateFrame()
{
    ++gClock.updateFrames;
    gClock.updateFramesFloat += 1.0f;
}

void AddGameTime(float scale)
{
    gClock.gameTime += scale;
}

void AddDrawFrame()
{
    ++gClock.drawFrames;
}

} // namespace SceneClock
