// Three small operations others drive: the catch attempt of the weapon-set
// grabs, the knock-off from a ridden vehicle, and the easing of the stored
// surface frame.

#include "player/pl0000.h"

#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "obj/ObjManager.h"
#include "player/PlayerOffers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFarCatchStick = 810000.0f;
constexpr float kFarCatchCone = 0.7853982f;
constexpr int kActionCatchFar = 128;
constexpr int kActionCatch = 126;
constexpr int kActionCatchMissed = 127;
constexpr int kActionKnockOff = 391;
constexpr float kFrameGrowth = 0.0005f;
constexpr float kFrameRate = 0.05f;
constexpr float kTiltPerUnit = 0.17453292f;

D3DXVECTOR3 Axis(const D3DXMATRIX& m, int r) { return D3DXVECTOR3(m.m[r][0], m.m[r][1], m.m[r][2]); }

} // namespace

// pl0000::TryCatch. In: the catch mode (0 strike, 1 elevated), the aim's
// pitch, the preferred object, the stick. Out: catchPoint (mActionWorkVec),
// the partner, its mark and a catch action (126, 127 or 128), 1; 0 when the
// search found nothing.
int pl0000::TryCatch(int kind, float pitch, cObj* preferred)
{
    cGameObj* object = ObjManager::FindCatchTarget(this, kind, pitch, preferred);
    if (object == nullptr)
        return 0;
    D3DXVECTOR4 point;
    object->GetTargetPos(&point);
    mActionWorkVec = point;
    int next = kActionCatchMissed;
    int parameter = kind == 1 ? 1 : 0;
    cGameObj* caught = object;
    catchSubstitute = nullptr;
    if (object->IsCaughtFromAfar() != 0 && stick.mStickMag2 > kFarCatchStick &&
        std::fabs(WrapAngle(Angles().y - stick.mStickYaw)) < kFarCatchCone) {
        object->OnCaughtFromAfar();
        next = kActionCatchFar;
        parameter = 0;
    } else if (object->CanBeCaught() != 0) {
        object->OnCaught();
        if (cGameObj* substitute = object->CatchSubstitute()) {
            caught = substitute;
            catchSubstitute = substitute;
        }
        next = kActionCatch;
    }
    partnerObject = caught;
    linkPartner = caught;
    mForcedAction = 1;
    interactionActive = 1;
    if (next == kActionCatchMissed)
        object->OnCatchMissed();
    AttachCatchMark(caught);
    HwDebugPrint("[Player] catch %d of 0x%x\n", next, caught->objId);
    SetPlayerAction(kModeNormal, next, 0, parameter);
    pairedHold.Begin(caught, next);
    return 1;
}

namespace {

void KeepKnockOff(pl0000& p, const D3DXVECTOR4& point, const D3DXVECTOR4& direction, int alt)
{
    p.mKnockOffPending = 0;
    p.mBounceTarget = point;
    p.mStoredDir = direction;
    p.mKnockOffAlt = alt;
}

} // namespace

void pl0000::OfferKnockOff(const D3DXVECTOR4& point, const D3DXVECTOR4& direction, int alt)
{
    KeepKnockOff(*this, point, direction, alt);
    OfferPrompt125();
}

void pl0000::KnockOffRide(const D3DXVECTOR4& point, const D3DXVECTOR4& direction, int alt)
{
    KeepKnockOff(*this, point, direction, alt);
    if (rideActive != 0) {
        mKnockOffPending = 1;
        SetPlayerAction(kModeNormal, kActionKnockOff, alt != 0 ? 20 : 18, 1);
    }
}

// pl0000::SmoothSurfaceFrame. In: the rotation, the frame rate and its cap
// (mSurfaceGravity, mSurfaceGravityCap), the tilt limit. Out: the stored frame (mPrevWorld[0])
// eased toward the rotation, its inverse in mPrevWorld[1].
void pl0000::SmoothSurfaceFrame()
{
    D3DXMATRIX m = RotationMatrix();
    const D3DXVECTOR3 up = Axis(m, 1);
    float limit = 0.0f;
    if (mTiltLimitOn != 0)
        limit = (up.y > 0.0f ? 1.0f - up.y : up.y + 1.0f) * kTiltPerUnit;
    D3DXMATRIX tilt, untilt, kept;
    MatrixTurnToward(&tilt, D3DXVECTOR3(0.0f, 1.0f, 0.0f), up, D3DXVECTOR3(0.0f, 0.0f, 1.0f), 1.0f, limit);
    D3DXMatrixTranspose(&untilt, &tilt);
    D3DXMatrixMultiply(&kept, &m, &untilt);
    m = kept;

    float& rate = mSurfaceGravity;
    float& cap = mSurfaceGravityCap;
    rate = std::min(rate + kFrameGrowth, cap);
    cap = kFrameRate;

    D3DXMATRIX& frameMatrix = mPrevWorld[0];
    D3DXMATRIX turn, turned;
    MatrixTurnToward(&turn, Axis(frameMatrix, 1), Axis(m, 1), Axis(frameMatrix, 2), rate, Hw::kPi);
    D3DXMatrixMultiply(&turned, &frameMatrix, &turn);
    frameMatrix = turned;
    MatrixTurnToward(&turn, Axis(frameMatrix, 2), Axis(m, 2), Axis(frameMatrix, 0), rate, Hw::kPi);
    D3DXMatrixMultiply(&turned, &frameMatrix, &turn);
    frameMatrix = turned;
    D3DXMatrixInverse(&mPrevWorld[1], nullptr, &frameMatrix);
}
