/*
 * Flies one piece of debris from a randomised launch to an impact. Init draws the start, size and
 * velocity once; after that each Update refreshes the time scale and goes through the action table
 * to Fly, which moves the piece, watches the listener distance, starts the sweep on the way down
 * and hands over to Impact on a hit. Both Impact and the run-out life timer end in
 * RetireAfter::Finish. The rumble callback is shared by all debris and stays null until SetRumble
 * stores one.
 */
#include "effectobj/et001e.h"

#include "effectobj/EffectActionRows.h"
#include "esp/EspCallEffect.h"
#include "hit/cColck.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "obj/ObjSoundPort.h"
#include "obj/RetireAfter.h"
#include "obj/cBankHolderObj.h"
#include "sound/SoundApi.h"
#include "state/TimeScale.h"

#include <atomic>
#include <cmath>

namespace {

constexpr int kDebrisUnkeyed = static_cast<int>(0x80000000u);
constexpr float kDebrisScatter = 3.0f, kDebrisTurn = 0.5235988f;

std::atomic<bool> gDebrisNoModelSaid{false};
std::atomic<et001e::RumbleAt> gDebrisRumble{nullptr};

using DebrisActions = EffectActions<et001e, et001e::kId>;

constexpr DebrisActions::Handler kDebrisExec[DebrisActions::kCount] = {&et001e::Fly};

} // namespace

void et001e::SetRumble(RumbleAt rumble)
{
    gDebrisRumble.store(rumble);
}

et001e* AsEt001e(cObj* object)
{
    return object != nullptr && object->objId == et001e::kId ? static_cast<et001e*>(object) : nullptr;
}

int et001e::Init()
{
    impactSweep = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    if (impactSweep == nullptr)
        return 0;
    if (PlaceholderModel(*this) == 0) {
        // The exchange returns the old value, so only the first failure prints, however many
        // pieces fail.
        if (!gDebrisNoModelSaid.exchange(true))
            HwDebugPrint("[et001e] no placeholder model in core.dat: no debris\n");
        return 0;
    }
    HideAllMeshes();
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    Position().x += gRandom.RangeFloat(-1.0f, 1.0f) * kDebrisScatter;
    Position().z += gRandom.RangeFloat(-1.0f, 1.0f) * kDebrisScatter;
    Angles().y += gRandom.RangeFloat(-1.0f, 1.0f) * kDebrisTurn;
    // A draw of 0 gives the rare large piece; every other draw gives one of 0.6 to 1.0.
    const float size = gRandom.RangeInt(0, 7) != 0 ? gRandom.RangeFloat(0.6f, 1.0f) : gRandom.RangeFloat(1.4f, 1.6f);
    Scale() = D3DXVECTOR4(size, size, size, Scale().w);
    forwardSpeed = gRandom.RangeFloat(0.3f, 0.4f);
    const float yaw = Angles().y;
    // The yaw is read after the random turn, so the piece flies the way it faces. At yaw 0 and
    // speed 0.35 the horizontal part is (0, 0.35) in x and z.
    velocity = D3DXVECTOR4(std::sin(yaw) * forwardSpeed, gRandom.RangeFloat(0.4f, 0.5f), std::cos(yaw) * forwardSpeed,
                           0.0f);
    impactSweep->BeginAttackSweep(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 0.1f, -1, &colOwner, 0, 0);
    impactSweep->StopAttackSweep();
    passedListener = 0;
    rumbleOnImpact = variant == 0 ? 1 : 0;
    return 1;
}

void et001e::Update()
{
    timeScale = timeScaleHandle.GetScale();
    DebrisActions::Run(*this, kDebrisExec);
}

float et001e::ListenerDistance() const
{
    const std::array<float, 4> l = SoundGetListenerPos();
    const D3DXVECTOR4& p = const_cast<et001e*>(this)->Position();
    const float dx = l[0] - p.x, dy = l[1] - p.y, dz = l[2] - p.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void et001e::Fly()
{
    if (step == 0) {
        EspManager::CallEffect(nullptr, kBank, kFlightEffect, &timeScaleHandle, this, nullptr, nullptr, kDebrisUnkeyed,
                               nullptr, 0);
        lifeTimer = kLife;
        // Seeded before the first move, so that the crossing test below has a real previous
        // distance to compare with.
        listenerDistance = ListenerDistance();
        step = 1;
    }
    // At time scale 1 a throw of 0.45 loses 0.01 a frame and starts to fall after about 45 frames.
    velocity.y -= timeScale * kGravity;
    Position() = Position() + velocity * timeScale;
    Angles().x = -std::atan2(velocity.y, forwardSpeed);
    if (passedListener == 0) {
        const float d = ListenerDistance();
        // Only a crossing from outside counts: 31 then 29 plays the cue, while a piece that starts
        // at 20 stays silent unless it first leaves the range.
        if (listenerDistance > kPassDistance && d <= kPassDistance) {
            ObjSoundPlaySeOnObject("room", kPassCue, this, -1);
            passedListener = 1;
        }
        listenerDistance = d;
    }
    if (velocity.y < 0.0f && impactSweep->IsSweepEnabled() == 0)
        impactSweep->StartAttackSweep();
    if (impactSweep->GetHitCount() != 0) {
        Impact();
        return;
    }
    if (RetireAfter::Tick(lifeTimer, timeScale))
        RetireAfter::Finish(*this);
}

void et001e::Impact()
{
    EspManager::CallEffectMatrix(nullptr, kBank, kBurstEffect, &GlobalTimeScaleHandles[3], nullptr, &Root().world,
                                 nullptr, kDebrisUnkeyed, nullptr, 0);
    ObjSoundPlaySeAt("room", kBurstCue, &Position(), -1.0f);
    if (rumbleOnImpact != 0)
        if (RumbleAt rumble = gDebrisRumble.load())
            rumble(kRumbleType, kRumbleFrames, &Position());
    RetireAfter::Finish(*this);
}
