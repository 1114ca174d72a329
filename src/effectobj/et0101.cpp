/*
 * Alternates between two actions, Idle and Walk, each of which sets up its motion and counter at
 * step 0 and hands over to the other when done. Init records the home position that every walk
 * target is measured from, so the animal does not wander further away over time.
 */
#include "effectobj/et0101.h"

#include "effectobj/EffectActionRows.h"
#include "file/FileRegistry.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "model/MotFile.h"
#include "obj/cBankHolderObj.h"

namespace {

using WalkerActions = EffectActions<et0101, et0101::kId>;
constexpr WalkerActions::Handler kWalkerExec[WalkerActions::kCount] = {&et0101::Idle, &et0101::Walk};

void PlayWalkerMotion(cMotion& motion, const char* path, float speed)
{
    std::uint32_t size = 0;
    // A missing file leaves the previous motion playing.
    if (void* data = FindFile(path, &size))
        motion.Play(MotFile::Make(data, size), 5.0f, 0.0f, speed, 0, 0);
}

} // namespace

int et0101::Init()
{
    if (LoadModelFiles(*this, "et0101.dat\\et0101.wmb", "et0101.dat\\et0101.wtb") == 0)
        return 0;
    const char* alt = variant == 1 ? "et0101.dat\\et0101texA.wtb" : variant == 2 ? "et0101.dat\\et0101texB.wtb" : nullptr;
    std::uint32_t size = 0;
    // Any other variant, or a missing texture file, keeps the textures loaded with the model.
    if (const void* wtb = alt != nullptr ? FindFile(alt, &size) : nullptr)
        SetTextureBank(wtb, size);
    SetMeshFlag10(1);
    UpdateMatrices();
    home = Position();
    return 1;
}

void et0101::Update()
{
    timeScale = timeScaleHandle.GetScale();
    WalkerActions::Run(*this, kWalkerExec);
}

void et0101::Idle()
{
    if (step == 0) {
        PlayWalkerMotion(motion, "et0101.dat\\et0101_000.mot", 1.0f);
        counter = gRandom.RangeInt(300, 600);
        step = 1;
    }
    if (motion.GetMotion().IsValid())
        motion.Update();
    // A counter of 300 is counted down over 300 updates, and the next one starts the walk.
    if (counter <= 0)
        SetAction(kModeNormal, 1, 0, 0);
    else
        --counter;
}

void et0101::Walk()
{
    if (step == 0) {
        PlayWalkerMotion(motion, "et0101.dat\\et0101_100.mot", gRandom.RangeFloat(0.9f, 1.1f));
        const float dx = gRandom.RangeFloat(-2.0f, 2.0f);
        const float dz = gRandom.RangeFloat(-2.0f, 2.0f);
        // The offsets are drawn per axis, so the corner (2, 2) lies about 2.83 units from home.
        walkTarget = home + D3DXVECTOR4(dx, 0.0f, dz, 0.0f);
        counter = gRandom.RangeInt(180, 300);
        step = 1;
    }
    // The target angle is refreshed each update because root motion keeps shifting the animal, and
    // it must be set before the turn uses it.
    SetTargetAngleToPos(walkTarget);
    TurnToTargetAngle(1.0f, 0.008726646f);
    if (motion.GetMotion().IsValid()) {
        motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
    }
    // The counter limits the walk to 300 updates at most, so an animal that cannot come within 0.2
    // of its target still returns to Idle.
    if (counter >= 1 && Hw::Distance(Position(), walkTarget) > 0.2f)
        --counter;
    else
        SetAction(kModeNormal, 0, 0, 0);
}
