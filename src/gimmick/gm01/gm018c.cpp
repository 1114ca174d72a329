/*
 * Runs a machine from two scene flags: either one set starts the looping motion, and both clear
 * sends it back to waiting. The waiting action never steps the motion, so the machine freezes in
 * its last pose, and the next start plays from frame 0 again.
 */
#include "gimmick/gm01/gm018c.h"

#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjMath.h"
#include "scene/SceneFlagStore.h"
#include "sound/SoundApi.h"

namespace {

using Gm018cActions = ObjActionTable<gm018c, gm018c::kActionCount, eActionGuard::kNoGuard>;
constexpr const char* kGm018cMotion = "gm018c.dat\\gm018c_000.mot";
constexpr int kGm018cQuietA = 2, kGm018cQuietB = 10;
constexpr std::uint32_t kGm018cQuietBit = 0x80000000u;

} // namespace

int gm018c::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    CreateCollisionFromPack(0, -1, 1);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    SetAction(kModeNormal, kWait, 0, 0);
    UpdateMatrices();
    return 1;
}

int gm018c::FlagsOn()
{
    return SceneFlagStore::Test(kFlagA, 1, kRoom) != 0 || SceneFlagStore::Test(kFlagB, 1, kRoom) != 0 ? 1 : 0;
}

void gm018c::PlayCycleSound()
{
    if (GameFlags::Test(kGm018cQuietA, kGm018cQuietBit) || GameFlags::Test(kGm018cQuietB, kGm018cQuietBit))
        return;
    const D3DXVECTOR4 at = centre;
    SoundPlaySeAt("room", kSoundCue, &at, -1.0f);
    ++soundsPlayed;
}

void gm018c::ActWait()
{
    if (FlagsOn() != 0)
        SetAction(kModeNormal, kRun, 0, 0);
}

void gm018c::ActRun()
{
    if (step == 0) {
        if (PlayMotionFile(kGm018cMotion, 0.0f, 0.0f, 1.0f) != 0)
            motion.SetLoop();
        cycle = 0;
        step = 1;
    }
    // These frames are read before motion.Update, so they describe the previous step's advance.
    const float frame = motion.GetFrame(), before = motion.GetPrevFrame();
    if (ObjMath::Crossed(before, frame, kSoundFrame)) {
        if (cycle == 0)
            PlayCycleSound();
        // The count moves on even when PlayCycleSound stays silent. It goes 0, 1, 2, 3, 0, so the
        // sound falls on passes 1, 5 and 9 of a run.
        cycle = (cycle + 1) % kSoundEvery;
    }
    motion.Update();
    if (FlagsOn() == 0)
        SetAction(kModeNormal, kWait, 0, 0);
}

void gm018c::Update()
{
    static constexpr Gm018cActions::Handler kTable[kActionCount] = {&gm018c::ActWait, &gm018c::ActRun};
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    Gm018cActions::RunEntry(*this, kTable);
    UpdateMatrices();
}
