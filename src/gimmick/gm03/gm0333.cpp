/*
 * Runs a bridge whose y turn is dictated from outside while its own action plays at most a
 * one-shot motion. Update drains the command queue first, then runs the action, then writes the
 * angle to the bone. The visible roads are held in roadFlags, which SetRoute fills together with
 * the matching collision attributes and PostUpdate puts back on the meshes.
 */
#include "gimmick/gm03/gm0333.h"

#include "esp/EspCallEffect.h"
#include "gimmick/base/GimmickPackMotion.h"
#include "hit/cHitScr.h"
#include "hw/math/HwAngle.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"

#include <bit>
#include <cmath>

namespace {

using BridgeActions = ObjActionTable<gm0333, gm0333::kActionCount, eActionGuard::kNoGuard>;

constexpr const char* kRoadNames[gm0333::kRoads] = {"rd1", "rd2", "rd3"};
constexpr std::uint32_t kShown = 0x1;
constexpr int kUnsortedMesh = 10, kOpaqueMesh = 8;
constexpr int kHiddenBias = -99999;

} // namespace

int gm0333::Init()
{
    if (InitModel() == 0)
        return 0;
    if (cHitScr* hit = CreateCollisionFromPack(0, -1, 1)) {
        hit->ClearFlagsChain(0x20);
        SetHitMesh(hit);
    }
    SetBatchValue(1);
    for (int i = 0; i < kRoads; ++i) {
        roads[i] = FindMesh(kRoadNames[i]);
        if (roads[i] != nullptr)
            roads[i]->SetBlendMode(1);
    }
    SetRoute(0);
    SetCenterBone(1);
    timeScale = timeScaleHandle.SetChannel(3);
    LoadEffectBank(kId, "gm0333");
    return 1;
}

// Route 0 shows rd1 and rd2 with collision attribute 0, route 1 shows rd3 with attribute 1; other
// numbers leave everything as it is. Visibility and collision must change together here.
void gm0333::SetRoute(int n)
{
    if (n != 0 && n != 1)
        return;
    const bool third = n == 1;
    roadFlags[0] = roadFlags[1] = third ? 0 : kShown;
    roadFlags[2] = third ? kShown : 0;
    for (int i = 0; i < kRoads; ++i)
        if (roads[i] != nullptr)
            roads[i]->SetFlags(kShown, roadFlags[i] != 0 ? 1 : 0);
    if (third) {
        ClearCollisionAttr(0);
        SetCollisionAttr(1);
    } else {
        SetCollisionAttr(0);
        ClearCollisionAttr(1);
    }
}

void gm0333::SetHitAttr40(int on)
{
    if (on != 0)
        SetCollisionAttr(40);
    else
        ClearCollisionAttr(40);
}

void gm0333::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kCmdLinkedAngle) {
        // The queue carries integers, so the angle travels as raw float bits: 0x3f800000 arrives
        // as 1.0. A NaN or infinity is dropped and the previous angle stays.
        const float a = std::bit_cast<float>(value);
        if (std::isfinite(a))
            turnAngle = a;
    }
}

void gm0333::Update()
{
    static constexpr BridgeActions::Handler kTable[kActionCount] = {&gm0333::ExecIdle, &gm0333::ExecPlay};
    ObjCommandQueue::DrainInto(*this);
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    BridgeActions::RunEntry(*this, kTable);
    // Written after the action, so the crank's angle has the last word on this rotation in each
    // update.
    if (cModelNode* bone = GetBone(kTurnBone))
        bone->rotation.y = turnAngle;
}

void gm0333::ExecPlay()
{
    // The effect starts even when the motion is not in the pack. Control then falls into step 1 in
    // the same call, and step 2 does nothing more.
    if (step == 0) {
        if (const MotFile m = OwnPackMotionNamed(ownPack, "gm0333_000.mot"))
            motion.Play(m, 0.0f, 0.0f, timeScale, 0, 0);
        EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, static_cast<int>(0x80000000u), nullptr, 0);
        step = 1;
    }
    if (step == 1 && motion.Update() != 0)
        step = 2;
}

void gm0333::PostUpdate()
{
    // Applied again on each call from roadFlags, so a visibility change made directly on a road
    // mesh does not last.
    for (int i = 0; i < kRoads; ++i)
        if (roads[i] != nullptr)
            roads[i]->SetFlags(kShown, roadFlags[i] != 0 ? 1 : 0);
    UpdateMatrices();
}

void gm0333::UpdateFade()
{
    UpdateOcclusionFadePerMesh();
    for (int i = 0; i < GetMeshCount(); ++i) {
        cModelMesh* mesh = GetMesh(i);
        if (mesh == nullptr || i == kUnsortedMesh)
            continue;
        // A mesh at alpha 0.5 gets bias -99999, one at 1.0 gets 0. This runs before the alphas are
        // forced below, so a road's bias still follows the alpha the occlusion fade gave it.
        mesh->SetSortBias(mesh->GetFadeAlpha() >= 1.0f ? 0 : kHiddenBias);
    }
    for (cModelMesh* road : roads)
        if (road != nullptr)
            road->SetFadeAlpha(1.0f);
    if (cModelMesh* mesh = GetMesh(kOpaqueMesh))
        mesh->SetFadeAlpha(1.0f);
}

void gm0333::ShowMesh(const char* name)
{
    cModelMesh* mesh = FindMesh(name);
    if (mesh == nullptr)
        return;
    mesh->SetBlendMode(1);
    mesh->SetFlags(0x40, 0);
    if ((mesh->GetFlags() & 0x80) == 0)
        mesh->SetFlags(0x20, 0);
}
