/*
 * Drives a vent as a countdown inside a progress-flag window. Update refreshes the time scale and
 * runs the action table, whose idle handler counts burstTimer down and calls Burst. Burst starts
 * the effect and sound and arms attackTimer, the only link to the attack side. PostUpdate then
 * rebuilds the matrices before UpdateAttack, which places the capsule from the root's world matrix
 * and needs this frame's values.
 */
#include "effectobj/et0200.h"

#include "effectobj/EffectActionRows.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/cBankHolderObj.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "state/ProgressFlags.h"

#include <algorithm>

namespace {

constexpr int kUnkeyed = static_cast<int>(0x80000000u);
constexpr float kBurstMin = 120.0f, kBurstMax = 180.0f;

using VentActions = EffectActions<et0200, et0200::kId>;
constexpr VentActions::Handler kVentExec[VentActions::kCount] = {&et0200::ExecIdle};

} // namespace

cAtHit* et0200::Attack() const
{
    return static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
}

int et0200::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    HideAllMeshes();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    UpdateMatrices();
    return 1;
}

void et0200::Update()
{
    timeScale = timeScaleHandle.GetScale();
    VentActions::Run(*this, kVentExec);
}

void et0200::PostUpdate()
{
    UpdateMatrices();
    UpdateAttack();
}

void et0200::ExecIdle()
{
    // Outside the window the countdown stands still and goes on from the same value later. A jet
    // already started still runs out, since PostUpdate advances it.
    if (IsProgressFlagWindow(kWindowOpen, kWindowShut) == 0)
        return;
    // The first delay is drawn here, so the vent does not burst at once when the window first
    // opens.
    if (step == 0) {
        burstTimer = gRandom.RangeFloat(kBurstMin, kBurstMax);
        step = 1;
    }
    // The frame that brings the timer to zero still returns; the burst comes on the next one.
    if (burstTimer > 0.0f) {
        burstTimer -= timeScale;
        return;
    }
    Burst();
    burstTimer = gRandom.RangeFloat(kBurstMin, kBurstMax);
}

void et0200::Burst()
{
    if (cGameObj* player = gPlayer) {
        if (Hw::DistanceSq(player->centre, centre) < kVibrationRange * kVibrationRange) {
            SetPadVibration(0, 0.25f, 0.1f, 30, 0);
            ++vibrations;
        }
    }
    EspManager::CallEffect(nullptr, kRoomBank, BlowsUp() ? 2 : 1, &timeScaleHandle, this, nullptr, nullptr, kUnkeyed,
                           nullptr, 0);
    ObjSoundPlaySeOnObject("room", BlowsUp() ? 716 : 715, this, -1);
    attackTimer = kAttackFrames;
    ++bursts;
    HwDebugPrint("[et%04x] burst\n", static_cast<unsigned>(objId & 0xffffu));
}

void et0200::UpdateAttack()
{
    if (attackTimer <= 0.0f)
        return;
    // Stopping at zero keeps the grown share at most 1, so the jet never passes full length.
    attackTimer = std::max(attackTimer - timeScale, 0.0f);
    cAtHit* a = Attack();
    if (a == nullptr)
        return;
    // At time scale 1 the first frame has 34 left: 1 - 34/35 is about 0.029, a reach of 0.2 up for
    // the 7 unit jet. The negative length sends the other jet down the object's own Y axis.
    const float reach = (1.0f - attackTimer / kAttackFrames) * (BlowsUp() ? 7.0f : -11.0f) * Scale().y;
    const D3DXMATRIX& m = Root().world;
    const D3DXVECTOR4 from(m._41, m._42, m._43, 1.0f);
    const D3DXVECTOR4 to(m._41 + m._21 * reach, m._42 + m._22 * reach, m._43 + m._23 * reach, 1.0f);
    a->SetTypePower(kAttackType, kAttackPower, 0.0f);
    a->SetCapsule(0, &hitOwner, from, to, 1.5f * Scale().x);
}
