/*
 * Adds cues and repeating effects to a door whose motion is run by its base class. Update turns a
 * start mode into Open or Close and returns; on later frames it steps the base and counts both
 * effect timers down until the motion is done.
 */
#include "gimmick/gm01/gm0127.h"

#include "esp/EspCallEffect.h"
#include "obj/ObjSoundPort.h"

int gm0127::Init()
{
    if (cTwoMotionDoorObj::Init() == 0)
        return 0;
    bank.Load(*this, kId, "gm0127");
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    effectTimer0 = effectTimer1 = 0.0f;
    LoadSoundBank();
    return 1;
}

void gm0127::Release()
{
    EspManager::KillByKey(-1, this, 1);
    bank.Release();
    cTwoMotionDoorObj::Release();
}

void gm0127::Open()
{
    PlayA();
    // Only effect 0's timer is set. After Init effectTimer1 is still 0, so effect 1 starts on the
    // first playing frame.
    effectTimer0 = kEffect0Period;
    ObjSoundPlaySeOnObject("gm0127", kCueOpen, this, -1);
}

void gm0127::Close()
{
    PlayB();
    effectTimer1 = kEffect1Period;
    ObjSoundPlaySeOnObject("gm0127", kCueClose, this, -1);
}

void gm0127::Update()
{
    timeScale = timeScaleHandle.GetScale();
    if (mode == kStartA || mode == kStartB) {
        if (mode == kStartA)
            Open();
        else
            Close();
        UpdateMatrices();
        return;
    }
    // Read before the base update, so a mode change made there cannot skip the stop cue.
    const bool playing = mode == kPlaying;
    // The snap open, or one step of the motion; the matrices.
    cTwoMotionDoorObj::Update();
    if (!playing)
        return;
    if (done != 0) {
        ObjSoundPlaySeOnObject("gm0127", kCueStop, this, -1);
        return;
    }
    effectTimer0 -= timeScale;
    // From 20 at time scale 1 the timer is 0 after 20 frames, which is not below 0, so the effect
    // starts on the 21st.
    if (effectTimer0 < 0.0f) {
        effectTimer0 = kEffect0Period;
        bank.Start(*this, 0);
    }
    effectTimer1 -= timeScale;
    if (effectTimer1 < 0.0f) {
        effectTimer1 = kEffect1Period;
        bank.Start(*this, 1);
    }
}
