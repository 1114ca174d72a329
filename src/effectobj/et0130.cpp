/*
 * Keeps an object idling until the player comes near, then plays its leaving motion, fades it out
 * and deactivates it. Update runs the check and body of the current action, and PostUpdate
 * rebuilds the matrices while the object is active. Only the idle action has a check, so leaving
 * cannot be triggered twice or called off.
 */
#include "effectobj/et0130.h"

#include "effectobj/EffectActionRows.h"
#include "file/FileRegistry.h"
#include "hw/math/HwGeometry.h"
#include "model/MotFile.h"
#include "obj/ObjFlags.h"
#include "obj/Player.h"
#include "obj/cBankHolderObj.h"

namespace {

using LeaverActions = EffectActions<et0130, et0130::kId>;
constexpr LeaverActions::Handler kLeaverCheck[LeaverActions::kCount] = {&et0130::CheckNear, &et0130::CheckNone};
constexpr LeaverActions::Handler kLeaverExec[LeaverActions::kCount] = {&et0130::ExecIdle, &et0130::ExecLeave};

void PlayLeaverMotion(cMotion& motion, const char* path, float blend, float speed)
{
    std::uint32_t size = 0;
    // If the file is not found, the motion is left as it was.
    if (void* data = FindFile(path, &size))
        motion.Play(MotFile::Make(data, size), blend, 0.0f, speed, 0x20, 0);
}

// True only when a valid motion reports its end. A motion that is not valid gives false, so
// ExecLeave has to test for that separately.
bool LeaverStep(cMotion& motion)
{
    return motion.GetMotion().IsValid() && motion.Update() != 0;
}

} // namespace

int et0130::Init()
{
    if (LoadModelFiles(*this, "et0130.dat\\et0130.wmb", "et0130.dat\\et0130.wtb") == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    LoadSoundBank();
    PlayLeaverMotion(motion, "et0130.dat\\et0130_000.mot", 0.0f, 1.0f);
    LeaverStep(motion);
    UpdateMatrices();
    SetAction(kModeNormal, 0, 0, 0);
    Root().scale = D3DXVECTOR4(2.0f, 2.0f, 2.0f, Root().scale.w);
    return 1;
}

void et0130::Update()
{
    if (GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy))
        return;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    LeaverActions::Run(*this, kLeaverCheck, kLeaverExec);
}

void et0130::PostUpdate()
{
    if (!GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy) && IsActive() != 0)
        UpdateMatrices();
}

void et0130::CheckNear()
{
    if (gPlayer == nullptr)
        return;
    const D3DXMATRIX& m = gPlayer->Root().world;
    // Measures from a point 1.5 up axes above the player's root, so the player's tilt moves it
    // too.
    const D3DXVECTOR4 head(m._41 + 1.5f * m._21, m._42 + 1.5f * m._22, m._43 + 1.5f * m._23, 1.0f);
    if (Hw::DistanceSq(head, Position()) < kNearSq)
        SetAction(kModeNormal, 1, 0, 0);
}

void et0130::ExecIdle()
{
    if (step == 0) {
        PlayLeaverMotion(motion, "et0130.dat\\et0130_000.mot", 0.0f, timeScale);
        step = 1;
    }
    LeaverStep(motion);
}

void et0130::ExecLeave()
{
    if (step == 0) {
        PlayLeaverMotion(motion, "et0130.dat\\et0130_001.mot", 3.0f, timeScale);
        colourAlpha = 1.0f;
        step = 1;
    }
    if (step == 1) {
        // Without the validity test a missing motion would never end and the fade would never
        // begin.
        if (!motion.GetMotion().IsValid() || LeaverStep(motion))
            step = 2;
    } else if (step == 2) {
        // Starts in the Update after the motion ended and takes about ten Updates, during which
        // the last pose is held. Clamping keeps a negative alpha from reaching SetColor below.
        colourAlpha -= 0.1f;
        if (colourAlpha <= 0.0f) {
            colourAlpha = 0.0f;
            Deactivate();
        }
    }
    SetColor(1.0f, 1.0f, 1.0f, colourAlpha);
}
