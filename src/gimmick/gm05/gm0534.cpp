// gm0534, room r520's lift.

#include "gimmick/gm05/gm0534.h"

#include "esp/EspCallEffect.h"
#include "hw/math/HwMatrix.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"

#include <algorithm>

namespace {

using LiftActions = ObjActionTable<gm0534, gm0534::kActionCount, eActionGuard::kNoGuard>;

constexpr float kDegree534 = 0.017453292f;
constexpr std::uint32_t kEffectModelFlag534 = 0x2000;
constexpr int kPlayerEulerOrder534 = 5;

} // namespace

int gm0534::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 0);
    // The mesh is optional; without it the lift is set up all the same.
    if (cModelMesh* m = FindMesh("ef_model"))
        m->SetFlags(kEffectModelFlag534, 1);
    swings[0] = {GetBone(1), 0.0f, 1.1f, kDegree534};
    swings[1] = {GetBone(2), -60.0f * kDegree534, 1.4f, kDegree534};
    LoadEffectBank(kId, "gm0534");
    EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, 0, this, 0);
    PlaySe(1, -1, 0.0f);
    return 1;
}

void gm0534::Update()
{
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    // In the order of the action enum, which picks the handler.
    static constexpr LiftActions::Handler kTable[kActionCount] = {&gm0534::ExecIdleStep, &gm0534::ExecFlip,
                                                                  &gm0534::ExecRise, &gm0534::ExecDrop};
    LiftActions::RunEntry(*this, kTable);
    UpdateMatrices();
}

void gm0534::SetSwitch(int value)
{
    if (value == 0)
        SetAction(kModeNormal, kRise, 0, 0);
    else if (value == 1)
        SetAction(kModeNormal, kDrop, 0, 0);
}

// Works on its first call only: keeps the lift's angles, then takes the player's Euler angles with
// their signs turned. Without a player the angles stay, but the counter and step are still set.
void gm0534::ExecFlip()
{
    if (step != 0)
        return;
    keptAngles = Angles();
    if (cGameObj* player = gPlayer) {
        D3DXVECTOR3 e;
        MatrixToEuler(&e, player->RotationMatrix(), kPlayerEulerOrder534);
        Angles().x = -e.x;
        Angles().y = -e.y;
        Angles().z = -e.z;
    }
    flipCounter = kFlipFrames;
    step = 1;
}

void gm0534::ExecRise()
{
    if (step == 0) {
        Activate();
        speed = 0.0f;
        step = 1;
    }
    // Added per call without the time scale. The climb goes into risen, not Position(), and has no
    // end of its own here.
    speed = std::min(speed + kRiseAccel, kRiseMax);
    risen += speed;
}

// Puts the lift kDropDepth below its height on the first call, then brings it back up, ever
// slower. Step 2 means arrived, and later calls do nothing.
void gm0534::ExecDrop()
{
    if (step == 0) {
        dropTarget = Position().y;
        Position().y -= kDropDepth;
        speed = kDropSpeed;
        Activate();
        step = 1;
    }
    if (step != 1)
        return;
    Position().y += speed;
    // The lower bound keeps the lift moving as it slows; it has to stay above 0 for the climb to
    // be sure to end.
    speed = std::max(speed - kRiseAccel, kDropMin);
    if (Position().y >= dropTarget) {
        // The last step may pass the target, so the starting height is restored exactly.
        Position().y = dropTarget;
        step = 2;
    }
}

// Reads the translation row of bone 1's world matrix, so the point is as fresh as the last
// UpdateMatrices. On failure it returns 0 and leaves out untouched.
int gm0534::GetLiftPosition(D3DXVECTOR4* out)
{
    const cModelNode* b = GetBone(1);
    if (b == nullptr || out == nullptr)
        return 0;
    *out = D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
    return 1;
}

int gm0534::GetLinkedPosition(const cObj* gimmick, D3DXVECTOR4* out)
{
    if (gimmick == nullptr || gimmick->objId != kId)
        return 0;
    // The const is cast away only because GetLiftPosition is not a const method; nothing is
    // changed through it.
    auto* g = dynamic_cast<gm0534*>(const_cast<cObj*>(gimmick));
    return g != nullptr ? g->GetLiftPosition(out) : 0;
}
