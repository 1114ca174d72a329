/*
 * Plays the pack's first motion, advances it in each Update and tells whether its frame lies in
 * one of two windows.
 */
#include "gimmick/gm04/gm0401.h"

#include "gimmick/base/GimmickPackMotion.h"

int gm0401::Init()
{
    if (InitModel() == 0)
        return 0;
    if (const MotFile m = OwnPackMotion(ownPack, 0))
        motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
    timeScale = 0.5f;
    return 1;
}

void gm0401::Update()
{
    // Setting the speed before the advance lets a changed timeScale count in the same frame.
    motion.SetSpeed(timeScale);
    motion.Update();
    UpdateMatrices();
}

int gm0401::IsInWindow() const
{
    const float f = motion.GetFrame();
    return (f > 140.0f && f < 260.0f) || (f > 430.0f && f < 550.0f) ? 1 : 0;
}
