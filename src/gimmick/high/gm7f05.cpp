/*
 * Carries, throws and bursts an object through a table of four action handlers. Update refreshes
 * the time scale, clamps the action so that it can't index past the table, and runs one handler.
 * The handlers take step 0 as their entry. Flight and burst share one timer and one attack volume,
 * which works because each reloads the timer on entry.
 */
#include "gimmick/high/gm7f05.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"
#include "obj/cMarkerTable.h"
#include "obj/catalogue/ObjClass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using PotActions = ObjActionTable<gm7f05, gm7f05::kActionCount, eActionGuard::kReset>;
constexpr int kCoreBank = 1, kBurstEffect = 23;

D3DXVECTOR3 UpOf(cObj& o)
{
    const D3DXMATRIX& m = o.Root().world;
    return D3DXVECTOR3(m._21, m._22, m._23);
}

} // namespace

cAtHit* gm7f05::Attack() const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
}

int gm7f05::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(3);
    SetAction(kModeNormal, kRest, 0, 0);
    UpdateMatrices();
    return 1;
}

int gm7f05::CanBeTakenBy(const D3DXVECTOR4& at, const D3DXVECTOR3& up) const
{
    auto& self = const_cast<gm7f05&>(*this);
    const D3DXVECTOR3 own = UpOf(self);
    // For unit axes the dot product is the cosine of the angle between them, so 0.9 accepts a tilt
    // of up to about 25 degrees.
    if (own.x * up.x + own.y * up.y + own.z * up.z < kTakeUp)
        return 0;
    const D3DXVECTOR4& p = self.Position();
    if (std::abs(at.y - p.y) > kTakeHeight)
        return 0;
    const float dx = at.x - p.x, dz = at.z - p.z;
    return dx * dx + dz * dz <= kTakeReach * kTakeReach ? 1 : 0;
}

int gm7f05::CanBeCaught()
{
    if (action != kRest || gPlayer == nullptr)
        return 0;
    return CanBeTakenBy(gPlayer->Position(), UpOf(*gPlayer));
}

void gm7f05::Update()
{
    static constexpr PotActions::Handler kTable[kActionCount] = {&gm7f05::ExecRest, &gm7f05::ExecHeld,
                                                                 &gm7f05::ExecThrown, &gm7f05::ExecBurst};
    timeScale = timeScaleHandle.GetScale();
    action = std::clamp(action, static_cast<std::int32_t>(kRest), static_cast<std::int32_t>(kBurst));
    PotActions::RunEntry(*this, kTable);
}

void gm7f05::ExecHeld()
{
    if (gPlayer == nullptr) {
        SetAction(kModeNormal, kBurst, 0, 0);
        return;
    }
    // The first held frame only records where the player is, so the shift below is zero and the
    // object doesn't jump. Later frames add the player's movement since the last call, which keeps
    // the offset the object had on that first frame.
    if (step == 0) {
        previousPlayer = gPlayer->Position();
        step = 1;
    }
    motion.SetSpeed(timeScale);
    motion.Update();
    Angles().y = gPlayer->Angles().y + std::numbers::pi_v<float>;
    const D3DXVECTOR4& now = gPlayer->Position();
    D3DXVECTOR4& at = Position();
    at.x += now.x - previousPlayer.x;
    at.y += now.y - previousPlayer.y;
    at.z += now.z - previousPlayer.z;
    previousPlayer = now;
}

void gm7f05::ExecThrown()
{
    if (step == 0) {
        timer = kFlightFrames;
        step = 1;
    }
    if (cAtHit* a = Attack()) {
        a->SetTypePower(kAttackType, kAttackPower, 0.0f);
        a->SetSphere(0, &hitOwner, Position(), kFlightRadius);
    }
    // The timer falls by the time scale, so at half speed the flight lasts 300 calls.
    timer -= timeScale;
    if (timer <= 0.0f)
        SetAction(kModeNormal, kBurst, 0, 0);
}

void gm7f05::ExecBurst()
{
    // The entry call doesn't count: at time scale 1 the burst comes on the 31st call.
    if (step == 0) {
        timer = kBurstDelay;
        step = 1;
        return;
    }
    if (step != 1)
        return;
    timer -= timeScale;
    if (timer > 0.0f)
        return;
    EspManager::CallEffectOnObject(kCoreBank, kBurstEffect, &timeScaleHandle, this, 0x80000000, nullptr, 0);
    cMarkerTable::Add(kBurstMarkerKey, Position(), kBurstMarkerRadius, kBurstMarkerFrames);
    if (cAtHit* a = Attack()) {
        a->SetTypePower(kAttackType, kAttackPower, 0.0f);
        a->SetSphere(0, &hitOwner, Position(), kBurstRadius);
    }
    // Step 2 fails the test for step 1 above, so a further call can't burst again.
    step = 2;
    Deactivate();
}
