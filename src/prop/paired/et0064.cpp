/*
 * Runs a reusable strike: Start places the prop, picks a table row and plays its motion, and the
 * object hides and waits again instead of being retired. Update handles the gauge payment and the
 * interrupt hold. PostUpdate hands the fade, the cool-down and the hits to the shared
 * StepPooledStrike, with callbacks that test for a hit, react to it, build the volumes or clear
 * them. Both halves share the two attack volumes, where a hit stays readable until the next
 * rebuild.
 */
#include "prop/paired/et0064.h"

#include "file/ObjectId.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hw/debug/HwDebug.h"
#include "model/node/cModelNode.h"
#include "obj/HitEffects.h"
#include "obj/ObjEffectPort.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/cGameObjHitOwner.h"
#include "state/GameProgress.h"
#include "state/StateFlags.h"

#include <iterator>
#include <numbers>

namespace et0064_rows {

constexpr std::uint32_t kEventBits = 0x40000000 | 0x400000;

// One strike: motion and seq choose the animation and effect what is started with it. A nonzero
// gaugeDrain arms one gauge payment, and noImpact suppresses the core hit effect on a hit.
struct cStrikeRow {
    std::int16_t motion;
    std::int8_t seq;
    std::int8_t effect;
    std::int8_t gaugeDrain;
    std::int8_t noImpact;
};

// Variants 1-12; row 0 is every other variant.
constexpr cStrikeRow kStrikes[] = {
    {0x000, 0, 0, 0, 0}, {0x007, 0, 0, 0, 0}, {0x000, 0, 0, 1, 0}, {0x001, 0, 1, 0, 0}, {0x001, 0, 1, 1, 0},
    {0x002, 0, 2, 0, 0}, {0x003, 0, 3, 0, 0}, {0x003, 0, 3, 1, 0}, {0x004, 0, 4, 0, 0}, {0x007, 0, 0, 0, 0},
    {0x000, 1, 0, 0, 0}, {0x005, 0, 0, 0, 1}, {0x006, 0, 0, 0, 1},
};
// Start uses row 0 for any variant beyond the table, so a forgotten row would show up as the wrong
// strike. This keeps it at 12 variants plus the fallback.
static_assert(std::size(kStrikes) == et0064::kVariants + 1);

// Indexed by window type, with entry 0 doubling as the fallback: type 7 gives 318, type 11 gives
// 285.
constexpr int kWindowTypes[] = {285, 289, 290, 291, 292, 315, 316, 318, 317, 290, 292};

struct cImpact {
    int effect;
    float roll;
};

// Picks the spark and its roll in radians. Apart from 290 and 292, all types use effect 216 and
// differ by angle: 315 is turned 90 degrees, 317 by -30 and 318 by 30. The default of -90 degrees
// serves 285 and 316.
cImpact ImpactOf(int attackType)
{
    constexpr float kPi = std::numbers::pi_v<float>;
    switch (attackType) {
    case 289:
    case 291: return {216, 0.0f};
    case 290:
    case 292: return {217, 0.0f};
    case 315: return {216, kPi / 2.0f};
    case 317: return {216, -kPi / 6.0f};
    case 318: return {216, kPi / 6.0f};
    default: return {216, -kPi / 2.0f};
    }
}

} // namespace et0064_rows

using namespace PairedProp;

int et0064::AttackTypeOf(int windowType)
{
    // A negative type becomes a huge unsigned value and so fails the same bound check as one that
    // is too large.
    const auto t = static_cast<unsigned>(windowType);
    return et0064_rows::kWindowTypes[t < std::size(et0064_rows::kWindowTypes) ? t : 0];
}

int et0064::Init()
{
    return ServesId(kId, objId) ? InitFromPack(objId) : 0;
}

int et0064::InitFromPack(std::uint32_t packId)
{
    if ((packId == kTwinId ? LoadTwinPack() : LoadPack()) == 0)
        return 0;
    UpdateMatrices();
    PlayPartnerMotion(kPlayerPack, 0x000, -1);
    motion.Update();
    strike = 0;
    InitCommon();
    // The prop is set up hidden and stays so until Start activates it.
    Deactivate();
    fadeValue = 0.0f;
    hitCoolDown = 0.0f;
    Scale() = D3DXVECTOR4(5.0f, 5.0f, 5.0f, 1.0f);
    OnMoveObjList::Add(this, 1, 1);
    SetMeshFlag8(0);
    SetMeshFlag10(1);
    gaugeDrain = rumble = noImpactEffect = 0;
    vibrationDelay = 0.0f;
    return 1;
}

void et0064::Release()
{
    ObjKillEffectsByKey(PairedProp::kPropKey, this, 1);
    cGameObj::Release();
    ReleasePairedBank();
}

cAtHit& et0064::Volume(int n) const
{
    return *static_cast<cAtHit*>(Member(ObjMem::AtHit, n));
}

// True as soon as either volume has hit, without telling which one.
int et0064::HasHit() const
{
    for (int i = 0; i < kVolumes; ++i)
        if (Volume(i).hit.load(std::memory_order_relaxed) != 0)
            return 1;
    return 0;
}

void et0064::Start(cGameObj* source, int v, const D3DXVECTOR4& point, float yaw)
{
    const auto k = static_cast<unsigned>(v);
    const et0064_rows::cStrikeRow& row = et0064_rows::kStrikes[k >= 1 && k < std::size(et0064_rows::kStrikes) ? k : 0];
    PlaceAt(source, point, yaw);
    gaugeDrain = row.gaugeDrain;
    noImpactEffect = row.noImpact;
    PlayPartnerMotion(kPlayerPack, row.motion, row.seq);
    StartEffect(&motionEffects.effectA, row.effect);
    fadeValue = 0.0f;
    Activate();
    // Keeps the number as passed, even where row 0 was used for it. The log prints this value.
    strike = v;
    motionFinished = 0;
    if (source != nullptr)
        CopyGround(source);
    vibrationDelay = 5.0f;
    // Allows one log line for the new strike.
    hitLogged = 0;
}

void et0064::ForwardFreeze(float frames)
{
    if (variant == 1)
        SetFreeze(frames);
}

// Steps 0 and 1 are the ready state, 2 starts the interrupt effect and 3 keeps the prop hidden
// until the countdown ends. During a pause none of it advances, the vibration delay included.
void et0064::Update()
{
    if (PlayerSidePaused())
        return;
    if (step > 0 && (StateWordHas(et0064_rows::kEventBits) || IsStateFlag(0) != 0)) {
        KillHandles();
        forcedFade = 1;
        InterruptWord = 0;
        HideNow();
    }
    // Further interrupts during a hold are ignored, so they cannot lengthen it.
    if (step < 2 && InterruptWord != 0)
        step = 2;
    forcedFade = 0;
    switch (step) {
    case 0: step = 1; [[fallthrough]];
    case 1:
        // Disarmed and left at the first flagged hit, so two volumes on the same target still cost
        // one payment per start.
        if (gaugeDrain != 0) {
            for (int i = 0; i < kVolumes; ++i)
                if (HitFlaggedTarget(Volume(i))) {
                    gaugeDrain = 0;
                    cGameProgress::SpendGauge150();
                    break;
                }
        }
        break;
    case 2:
        KillHandles();
        StartEffect(nullptr, kInterruptEffect);
        step = 3;
        countdown = kHeldFrames;
        break;
    case 3:
        forcedFade = 1;
        HideNow();
        if (RunCountdown())
            step = 0;
        break;
    default: break;
    }
    TickVibrationDelay(vibrationDelay);
}

// "[et0064] start kind N hit <victim>", once a start.
void et0064::LogFirstHit()
{
    if (hitLogged != 0)
        return;
    // Takes the first volume whose victim can be named. If none qualifies, hitLogged stays 0 and a
    // hit in a later frame gets another chance.
    for (int i = 0; i < kVolumes; ++i) {
        const auto* victim = dynamic_cast<const cGameObjHitOwner*>(Volume(i).firstVictim.load());
        if (Volume(i).hit.load() == 0 || victim == nullptr || victim->GetObject() == nullptr)
            continue;
        char name[16] = "?";
        MakeObjectName(name, sizeof name, static_cast<ObjId>(victim->GetObject()->objId));
        HwDebugPrint("[et0064] start kind %d hit %s\n", static_cast<int>(strike), name);
        hitLogged = 1;
        return;
    }
}

// Runs while the volumes still hold the hit, since LogFirstHit reads the victim from them.
void et0064::HitFeedback()
{
    if (HasHit() == 0)
        return;
    LogFirstHit();
    rumble = 10;
    if (noImpactEffect == 0)
        StartCoreHitEffect();
}

void et0064::PostUpdate()
{
    if (PlayerSidePaused())
        return;
    StepPooledStrike(
        motionFinished, hitCoolDown, kHitCoolDown, [this] { return HasHit() != 0; }, [this] { HitFeedback(); },
        [this] { BuildAttackVolumes(); },
        [this] {
            for (int i = 0; i < kVolumes; ++i)
                Volume(i).Reset();
        });
    TickHitVibration(rumble);
}

void et0064::BuildAttackVolumes()
{
    // Cleared even during the cool-down. Otherwise a volume that has already hit would remain and
    // report the same hit in the next frame.
    for (int i = 0; i < kVolumes; ++i)
        Volume(i).Reset();
    if (hitCoolDown > 0.0f)
        return;
    const int n = motion.seq.GetActiveWindows(windows, kVolumes);
    int types[kVolumes] = {};
    int built = 0;
    for (int i = 0; i < n; ++i) {
        types[i] = AttackTypeOf(windows[i].kind);
        // Holds the last built index plus one, not a count: if window 0 fails and window 1
        // succeeds, built is 2 and the loop below tries both types.
        if (BuildWindowVolume(Volume(i), windows[i], types[i]))
            built = i + 1;
    }
    // Stops at the first spark, because both tries probe the same line from bone 1 and would put
    // two sparks on one spot.
    for (int i = 0; i < built; ++i)
        if (SparkAtBlade(types[i]) != 0)
            break;
}

int et0064::SparkAtBlade(int attackType)
{
    const cModelNode* bone = GetBone(1);
    if (bone == nullptr)
        return 0;
    D3DXVECTOR4 a(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    // With w at 0 the bone's matrix turns and scales this offset but does not move it. The bone's
    // position is then added once, through a.
    const D3DXVECTOR4 reach(0.1f, 0.0f, 1.1f, 0.0f);
    D3DXVECTOR4 turned;
    D3DXVec4Transform(&turned, &reach, &bone->world);
    const D3DXVECTOR4 b(a.x + turned.x, a.y + turned.y, a.z + turned.z, 1.0f);
    cColInfo hit;
    if (ColQueryThreadSegment(&hit, a, b, kGroundMask, 2, nullptr) == 0)
        return 0;
    const et0064_rows::cImpact impact = et0064_rows::ImpactOf(attackType);
    SpawnHitEffect(HitEffects::kCoreBank, impact.effect, hit.position, ForwardOf(*this), 0, impact.roll);
    return 1;
}

et0064* AsEt0064(cObj* object)
{
    if (object == nullptr || (object->objId != et0064::kId && object->objId != et0064::kTwinId))
        return nullptr;
    return dynamic_cast<et0064*>(object);
}
