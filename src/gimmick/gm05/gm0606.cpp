/*
 * Runs step blocks that shake for a fixed time and then drop straight down. The first run poses
 * the structure with one motion update; later runs switch the collider and, unless halted, process
 * the blocks. Update then sets a mesh flag by the player's distance and rebuilds the matrices.
 */
#include "gimmick/gm05/gm0606.h"

#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"
#include "sound/SoundApi.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* k606CueBank = "r5a3";
constexpr int k606ReleaseCue = 677;
constexpr float k606FallGain = 0.002f;

} // namespace

gm0606* AsGm0606(cObj* object)
{
    return object != nullptr && object->objId == gm0606::kId ? dynamic_cast<gm0606*>(object) : nullptr;
}

float gm0606::PlayerHeight() const
{
    return gPlayer != nullptr ? gPlayer->Position().y : 0.0f;
}

int gm0606::ShakeDone(int i)
{
    // The test is strict: a timer at exactly 90 is still shaking.
    return PartTimer[i] > kShakeFrames ? 1 : 0;
}

void gm0606::OnRelease(int i)
{
    static_cast<void>(i);
    SoundPlaySeOnObject(k606CueBank, k606ReleaseCue, nullptr, -1);
}

void gm0606::Fall(int i, cModelNode& bone)
{
    const float v = PartFallSpeed[i];
    // v keeps the speed from before the gain, so at scale 1 a block starting from rest moves 0,
    // 0.002, 0.004, up to the cap.
    PartFallSpeed[i] = std::min(PartFallSpeed[i] + timeScale * k606FallGain, kMaxFallSpeed);
    bone.translation.y -= v * timeScale;
}

void gm0606::ExecRun()
{
    if (step == 0) {
        PlayMotionFile("gm0606.dat\\gm0606_000.mot");
        motion.Update();
        step = 1;
        return;
    }
    SwitchCollider();
    if (Halted != 0)
        return;
    RunParts();
}

void gm0606::Update()
{
    timeScale = timeScaleHandle.GetScale();
    using Run = ObjActionTable<gm0606, 1>;
    static constexpr Run::Handler kTable[1] = {&gm0606::ExecRun};
    Run::RunEntry(*this, kTable);
    // Without a player the meshes keep their last flag; a distance of exactly 200 counts as far.
    if (gPlayer != nullptr) {
        const D3DXVECTOR4 d = gPlayer->Position() - Position();
        const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        SetMeshFlag8(distance >= kFarDistance ? 1 : 0);
    }
    UpdateMatrices();
}
