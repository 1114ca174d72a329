/*
 * Moves a platform through a wait, a widening circle and a trip to a fixed park point. Update
 * refreshes the time scale, runs the handler of the current action and then tests for a landing.
 * The handlers set themselves up while step is 0, so they rely on a new action starting there. The
 * position in base is shared: the circle is laid around it, and the move away overwrites it with
 * its own starting point.
 */
#include "gimmick/gm03/gm0352.h"

#include "esp/EspCallEffect.h"
#include "model/cModelMesh.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Scripts set the action: an action outside the table runs nothing.
using CircleActions = ObjActionTable<gm0352, gm0352::kActionCount, eActionGuard::kNoGuard>;

const D3DXVECTOR4 kParkPoint{696.97f, 645.99f, 1156.69f, 1.0f};
constexpr float kCircleShift = -15.0f;
constexpr int kHiddenBias = -99999;

D3DXVECTOR3 Turn(const D3DXMATRIX& m, const D3DXVECTOR3& v)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &v, &m);
    return out;
}

} // namespace

int gm0352::Init()
{
    if (InitModel() == 0)
        return 0;
    SetBatchValue(1);
    LoadEffectBank(kId, "gm0352");
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    mesh = CreateCollisionFromPack(0, -1, 1);
    base = Position();
    paused = effectRunning = 0;
    UpdateMatrices();
    UpdateRotationMatrix();
    SetAction(kModeNormal, kActWait, 0, 0);
    return 1;
}

void gm0352::Update()
{
    // The action number indexes this table, so its order must match eAction.
    static constexpr CircleActions::Handler kTable[kActionCount] = {
        &gm0352::ExecWait, &gm0352::ExecCircle, &gm0352::ExecSpare, &gm0352::ExecMoveAway, &gm0352::ExecParked};
    timeScale = timeScaleHandle.GetScale();
    CircleActions::RunEntry(*this, kTable);
    EndEffectOnLanding();
}

void gm0352::EndEffectOnLanding()
{
    const cPlayerView* view = MainPlayerView();
    if (effectRunning == 0 || gPlayer == nullptr || view == nullptr || view->IsGrounded() == 0 ||
        gPlayer->groundObject != this)
        return;
    // Clearing the flag first makes this a single end per effect; only ExecWait sets it again.
    effectRunning = 0;
    EspManager::EndByKey(20.0f, 0, this, 0);
}

void gm0352::ExecWait()
{
    if (step == 0) {
        timer = kWaitFrames;
        if (effectRunning == 0) {
            EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, 0, this, 0);
            effectRunning = 1;
        }
        step = 1;
    }
    timer -= timeScale;
    if (timer <= 0.0f)
        SetAction(kModeNormal, kActCircle, 0, 0);
}

void gm0352::ExecCircle()
{
    if (step == 0) {
        timer = 0.0f;
        ramp = 0.0f;
        step = 1;
    }
    // A pause holds the angle only: the radius below still grows to its full 13.
    if (paused == 0)
        timer += timeScale;
    // Subtracting a turn instead of zeroing keeps the excess, so 480.5 goes on from 0.5 without a
    // jerk.
    if (timer >= kTurnFrames)
        timer -= kTurnFrames;
    // The steps of 1/120 sum a little short of 1: the last one lands on it.
    ramp = ramp + timeScale / kRampFrames;
    ramp = ramp >= 1.0f - 1e-4f ? 1.0f : ramp;
    // At timer 120 the angle is a quarter turn, which puts the offset at (0, 0, -r) before the
    // rotation matrix.
    const float a = timer / kTurnFrames * 2.0f * std::numbers::pi_v<float>;
    const float r = kRadius * ramp;
    // (r, 0, 0) about y by a, then by the rotation matrix.
    const D3DXVECTOR3 around(r * std::cos(a), 0.0f, -r * std::sin(a));
    const D3DXVECTOR3 o = Turn(RotationMatrix(), around);
    // The circle's centre lies 15 units from base along the platform's own negative x.
    const D3DXVECTOR3 s = Turn(RotationMatrix(), D3DXVECTOR3(kCircleShift, 0.0f, 0.0f));
    D3DXVECTOR4& p = Position();
    p.x = base.x + o.x + s.x;
    p.y = base.y + o.y + s.y;
    p.z = base.z + o.z + s.z;
}

void gm0352::ExecMoveAway()
{
    if (step == 0) {
        timer = 0.0f;
        base = Position();
        ClearCollisionAttr(0);
        step = 1;
    }
    // Taken before the timer advances, so the move starts exactly at base. At time scale 1 its
    // last fraction is 179/180, and ExecParked closes the gap.
    const float t = timer / kMoveFrames;
    D3DXVECTOR4& p = Position();
    p.x = base.x + (kParkPoint.x - base.x) * t;
    p.y = base.y + (kParkPoint.y - base.y) * t;
    p.z = base.z + (kParkPoint.z - base.z) * t;
    timer += timeScale;
    if (timer >= kMoveFrames)
        SetAction(kModeNormal, kActParked, 0, 0);
}

void gm0352::ExecParked()
{
    if (step != 0)
        return;
    Position() = kParkPoint;
    // Park() can lead here without the move, so the attribute is cleared here too.
    ClearCollisionAttr(0);
    step = 1;
}

void gm0352::UpdateFade()
{
    UpdateOcclusionFadePerMesh();
    for (int i = 0; i < GetMeshCount(); ++i) {
        cModelMesh* m = GetMesh(i);
        if (m == nullptr)
            continue;
        // Mesh 10 stays opaque whatever the occlusion pass did; another mesh at alpha 0.9 gets the
        // bias -99999, and at 1.0 it gets 0.
        if (i == kClearMesh)
            m->SetFadeAlpha(1.0f);
        else
            m->SetSortBias(m->GetFadeAlpha() >= 1.0f ? 0 : kHiddenBias);
    }
}
