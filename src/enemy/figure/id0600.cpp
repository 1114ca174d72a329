#include "enemy/figure/id0600.h"

#include "event/figure/FigureOps.h"
#include "model/MotFile.h"

void id060a::CreateChildren()
{
    em0510::CreateChildren();
    motion.Play(FigureMotion("em0510.dat\\em0510_000.mot"), 0.0f, 0.0f, 1.0f, 0, 0);
}

// The time scale of the fast channel when asked for (the request cleared),
// also the motion speed; the body's frame steps without its action, look-at
// and gauge; the pose.
void id060a::Update()
{
    previousPosition = Position();
    timeScale = timeScaleHandle.SetChannel(fastChannelNextFrame != 0 ? 1 : kPosedTimeChannel);
    fastChannelNextFrame = 0;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    ResetFrameState();
    StepPartMotions();
    AlignToSurface();
    UpdateMatrices();
    StepFigureMotion(*this);
}

int id0606::Init()
{
    spawnWordB = kStartWord;
    return em00c0::Init();
}

void id0606::CreateChildren()
{
    em00c0::CreateChildren();
    motion.Play(FigureMotion("em00c0.dat\\em0200_001.mot"), 0.0f, 0.0f, 1.0f, 0, 0);
}

void id0606::Update()
{
    StepPartMotions();
    Activate();
    StepFigureMotion(*this);
}
