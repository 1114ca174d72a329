// em0200's decisions and stage rules: the attack choice, the grab offers,
// the chest weak points, the collision sets, the broken meshes, the hand
// impacts, the tear-off, the forearm parameter, the nearest chest weak
// point, the platform cycle and the spawns. Writes into the player and the
// platforms are queued commands.

#include "enemy/em0200.h"

#include "gimmick/arena/gm0244.h"
#include "enemy/em0200/em0200Overlays.h"
#include "enemy/em0200/em0200Shared.h"

#include "effectobj/et0002.h"
#include "esp/EspCallEffect.h"
#include "enemy/common/cSpawnedEnemy.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/cRandom.h"
#include "model/cMeshCtrl.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "player/pl0000.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

namespace em0200Decide {

// The part bits of the chest pieces.
constexpr std::uint32_t Bit(int n)
{
    // The 1 is unsigned so that Bit(31), which the chest masks use, is a valid shift; n must stay
    // within 0 to 31.
    return 1u << n;
}
// OnChestWeakPointBroken sets these five bits one at a time, and BrokenMeshGroups compares against
// the whole mask to tell a partly broken chest from a fully broken one.
constexpr std::uint32_t kAllChest = Bit(27) | Bit(28) | Bit(29) | Bit(30) | Bit(31);
// The wrist bones of the A and B arms, the forearm's far bone.
constexpr int kWristBone[2] = {10, 35}, kForearmBone[2] = {16, 41};
// The first entry doubles as the base of the weak point hums: slot minus 2 indexes kWeakHumBones.
constexpr int kWristSlot[2] = {2, 3};
// A squared distance, compared with DistSq to spare a square root: 36 is a reach of 6 units.
constexpr float kOfferDistSq = 36.0f;
constexpr std::uint32_t kEt0002 = 0x60002, kDebris = 0x50244, kMarker = 0x50261, kEm0209 = 0x20209;
constexpr int kImpactType = 23, kImpactSound = 18;
// Flags 0-3 on the arm's finger bones 13, 25, 37, 49, with their effects.
constexpr int kFingerBones[4] = {13, 25, 37, 49};
constexpr int kImpactEffects[2][4] = {{27, 25, 26, 24}, {23, 21, 22, 20}};
// The hums: the weak points of slots 2-8 by their bones, the hands.
constexpr int kWeakHumBones[7] = {10, 35, 80, 81, 77, 83, 82};
constexpr int kHandHumBones[2] = {7, 32};
constexpr int kWeakHumCue = 2, kHandHumCue = 55;

D3DXVECTOR4 BonePoint(const cModelNode& b, float x, float y, float z)
{
    return em0200Shared::Through(b.world, x, y, z);
}

using em0200Shared::DistSq;

} // namespace em0200Decide

namespace dc = em0200Decide;

// Optional replacements for ObjManager::Create; while one is null, its objects come from the
// manager.
em0200::PlatformMaker em0200::platformMaker = nullptr;
em0200::PlatformMaker em0200::debrisMaker = nullptr;

void em0200::PlayerCommand(std::int32_t command, std::int32_t value)
{
    if (gPlayer != nullptr)
        ObjCommandQueue::Push(gPlayer, command, value);
}

// Motion commands are also remembered in platformMotion, but only for the current platform, so
// commands sent to the outgoing one can't overwrite the record.
void em0200::PlatformCommand(cGameObj* p, std::int32_t command, std::int32_t value)
{
    if (p == nullptr)
        return;
    ObjCommandQueue::Push(p, command, value);
    if (command == kPlatformPlayMotion && p == Platform())
        platformMotion = value;
}

// Draws from 0 to range inclusive and steps a repeat on to the next number, wrapping at the end:
// with range 4, drawing 4 after a 4 gives 0. Both attack tables share lastPick, so a pick from one
// also blocks the same number in the other.
int em0200::NextPick(int range)
{
    int pick = gRandom.RangeInt(0, range);
    if (pick == lastPick)
        pick = pick + 1 > range ? 0 : pick + 1;
    lastPick = pick;
    return pick;
}

// Returns 1 once an action has been started, or 0 with nothing started and no counters changed.
// Low health takes precedence over the random tables, and those phase breaks leave lastPick as it
// was.
int em0200::ChooseAttack()
{
    if (gPlayer == nullptr)
        return 0;
    // A live platform holds the attack back until the player is on it; with no platform this test
    // doesn't apply.
    if (Platform() != nullptr && !PlayerOnPlatform())
        return 0;
    const bool armA = armGoneA == 0 && Arm(0) != nullptr;
    const bool armB = armGoneB == 0 && Arm(1) != nullptr;
    int next = -1;
    // The health limit depends on whether the other arm is gone. A is tested before B, so with
    // both arms present and health under the shared limit, A's phase break is the one chosen.
    if (armA && armGoneB != 0 && hp <= kArmHitOneArm)
        next = Act::LatePhaseBreakA;
    else if (armA && armGoneB == 0 && hp <= kArmHitBothArms)
        next = Act::PhaseBreakA;
    else if (armB && armGoneA != 0 && hp <= kArmHitOneArm)
        next = Act::LatePhaseBreakB;
    else if (armB && armGoneA == 0 && hp <= kArmHitBothArms)
        next = Act::PhaseBreakB;
    else if (armGoneB != 0 || armGoneA != 0) {
        // The A-gone row when only the A arm is gone; the B-gone row else.
        const bool bGone = armGoneB != 0;
        // Picks 0 and 2 both reach the volley, giving it two of the five entries. NextPick blocks
        // repeated numbers, not repeated attacks, so a 0 followed by a 2 fires two volleys in a
        // row.
        switch (NextPick(4)) {
        case 1: next = bGone ? Act::PlatformStrikeA : Act::PlatformStrikeB; break;
        case 3: next = bGone ? Act::OneArmSmashA : Act::OneArmSmashB; break;
        case 4: next = bGone ? Act::CoreBurstA : Act::CoreBurstB; break;
        default: next = bGone ? Act::CoreVolleyA : Act::CoreVolleyB; break;
        }
    } else {
        switch (NextPick(2)) {
        case 1:
            next = gRandom.RangeFloat(0.0f, 1.0f) > 0.5f ? Act::TrackingSwingA : Act::TrackingSwingB;
            break;
        case 2: {
            // Counts only the visits to this case. Odd counts give the platform smash and even
            // counts the swing stagger, while the arm is drawn at random each time.
            ++pickCounter;
            const bool high = gRandom.RangeFloat(0.0f, 1.0f) > 0.5f;
            if ((pickCounter & 1) != 0)
                next = high ? Act::PlatformSmashA : Act::PlatformSmashB;
            else
                next = high ? Act::SwingStaggerA : Act::SwingStaggerB;
            break;
        }
        default: next = Act::TwoArmSmash; break;
        }
    }
    ++attacksChosen;
    HwDebugPrint("[em0200] #%d chose action %d\n", static_cast<int>(serial), next);
    StartAction(next);
    return 1;
}

// Rebuilds the offer from nothing on each call, so a prompt lapses as soon as its conditions fail.
// One offer at most is made: wrist A, then wrist B, then the finisher.
void em0200::UpdateGrabOffers()
{
    Trace(kTraceGrabOffers);
    offeredPrompt = 0;
    HideHealthGauge();
    if (hp <= 0 || !IsActive() || gPlayer == nullptr)
        return;
    const D3DXVECTOR4& centre = gPlayer->centre;
    for (int side = 0; side < 2; ++side) {
        const bool on = (side == 0 ? armGoneA : armGoneB) == 0;
        const bool open = (side == 0 ? wristOpenA : wristOpenB) != 0;
        const em020c* wrist = WeakPoint(dc::kWristSlot[side]);
        const cModelNode* bone = GetBone(dc::kWristBone[side]);
        // The wrist weak point must still be there with its hit points used up; a null slot gives
        // no offer, even if the arm is on and the wrist open.
        if (!on || !open || wrist == nullptr || wrist->hp > 0 || bone == nullptr)
            continue;
        if (dc::DistSq(centre, dc::BonePoint(*bone, 0.0f, 0.0f, 0.0f)) >= dc::kOfferDistSq)
            continue;
        // The offers only read the player (their prompts lock their own
        // slots).
        const bool last = (side == 0 ? armGoneB : armGoneA) != 0;
        // When the other arm is already gone, this is the last one, and both the player's offer
        // and the recorded prompt switch to their "last" forms.
        const D3DXVECTOR4 at = dc::BonePoint(*bone, 0.0f, 0.0f, 0.0f);
        if (side == 0)
            (last ? pl0000::OfferTearOffLastA : pl0000::OfferTearOffA)(this, at);
        else
            (last ? pl0000::OfferTearOffLastB : pl0000::OfferTearOffB)(this, at);
        offeredPrompt = side == 0 ? (last ? kPromptTearOffLastA : kPromptTearOffA)
                                  : (last ? kPromptTearOffLastB : kPromptTearOffB);
        return;
    }
    // Reached only when neither wrist made an offer. Health must be exactly 1, so 2 is still too
    // much, and 0 has already returned above.
    if (Core() != nullptr && hp == 1) {
        finisherOffered = 1;
        pl0000::OfferFinisher(this);
        offeredPrompt = kPromptFinisher;
        ShowHealthGauge();
    }
}

// Only records the break: the slot goes to brokenWeakPoint, which OnChestWeakPointBroken reads
// later. The search starts at the first chest slot, so a broken wrist returns 0.
int em0200::CheckWeakPointHit(cGameObj* owner)
{
    const em020c* w = AsEm020c(owner);
    if (w == nullptr || w->hp > 0)
        return 0;
    for (int slot = kFirstChestSlot; slot < kWeakSlots; ++slot)
        if (WeakPoint(slot) == w) {
            brokenWeakPoint = slot;
            weakBreakTimer = 30.0f;
            return 1;
        }
    return 0;
}

void em0200::OnChestWeakPointBroken()
{
    if (gPlayer == nullptr || gPlayer->hp <= 0)
        return;
    // An empty slot counts as not broken; only a weak point that is present with no hit points
    // left passes.
    const auto broken = [this](int slot) {
        const em020c* w = WeakPoint(slot);
        return w != nullptr && w->hp <= 0;
    };
    int bit = 0, variant = 0;
    // Slots and part bits do not run in the same order, so each pair is spelled out. Slots 5 and 6
    // affect each other: breaking 5 gives variant 1 while 6 stands, but variant 5 when 6 is
    // already broken.
    switch (brokenWeakPoint) {
    case 4: bit = 29; variant = 0; break;
    case 5: bit = 31; variant = broken(6) ? 5 : 1; break;
    case 6: bit = 30; variant = broken(5) ? 6 : 2; break;
    case 7: bit = 28; variant = 3; break;
    case 8: bit = 27; variant = 4; break;
    // Any other slot leaves before the part bits, the player or the action are touched.
    default: return;
    }
    partsBroken |= dc::Bit(bit);
    if (em020c* w = WeakPoint(brokenWeakPoint))
        w->ForceDestroy();
    // The player's reaction and the boss's own action get the same variant, which keeps the two
    // matched.
    PlayerCommand(kPlayerReactWeakPoint, variant);
    StartAction(Act::WeakPointBreak, variant);
}

// Works from its arguments alone. In set 3 each broken chest piece adds its attributes to
// attribute 1, and overlaps merge: with bits 29 and 27 broken the result is attributes 1, 4, 5, 8,
// 9 and 10, where 9 comes from both. An unknown set gives no attributes.
std::uint32_t em0200::CollisionSetBits(int set, std::uint32_t broken)
{
    using dc::Bit;
    switch (set) {
    case 1: return Bit(2);
    case 2: return Bit(3);
    case 4: return Bit(1) | Bit(13) | Bit(12);
    case 3: {
        std::uint32_t bits = Bit(1);
        if ((broken & Bit(29)) != 0)
            bits |= Bit(4) | Bit(8) | Bit(9);
        if ((broken & Bit(31)) != 0)
            bits |= Bit(6) | Bit(10) | Bit(11);
        if ((broken & Bit(30)) != 0)
            bits |= Bit(12);
        if ((broken & Bit(27)) != 0)
            bits |= Bit(5) | Bit(9) | Bit(10);
        if ((broken & Bit(28)) != 0)
            bits |= Bit(7) | Bit(8) | Bit(11);
        return bits;
    }
    default: return 0;
    }
}

// The bits are worked out from partsBroken at this moment, so a piece broken later changes the
// collision only when this is called again. Set and bits are stored even without a collision
// object.
void em0200::SetCollisionSet(int set)
{
    collisionSet = set;
    collisionBits = CollisionSetBits(set, partsBroken);
    if (collision == nullptr)
        return;
    // Every attribute CollisionSetBits can return lies in 1 to 13. All are cleared before any is
    // set, so nothing from the previous set stays on.
    for (int a = 1; a <= 13; ++a)
        collision->ClearAttrBitChain(a);
    for (int a = 1; a <= 13; ++a)
        if ((collisionBits & dc::Bit(a)) != 0)
            collision->SetAttrBitChain(a);
}

// Groups 0 to 4 follow bits 31 down to 27, and -1 stands for no group. With only bit 30 broken the
// result is 0, 1, 0, 0, 0, 0, 0; with nothing broken, entry 6 alone is -1; with the whole chest
// broken it is -1, 1, 1, -1, -1, 1, 0.
void em0200::BrokenMeshGroups(std::uint32_t broken, int groups[kMeshControls])
{
    constexpr int kBits[5] = {31, 30, 29, 28, 27};
    for (int i = 0; i < 5; ++i)
        groups[i] = (broken & dc::Bit(kBits[i])) != 0 ? 1 : 0;
    const std::uint32_t chest = broken & dc::kAllChest;
    groups[6] = chest != 0 ? 0 : -1;
    groups[5] = chest == dc::kAllChest ? 1 : 0;
    if (chest == dc::kAllChest)
        groups[0] = groups[3] = groups[4] = -1;
}

void em0200::SelectBrokenMeshes()
{
    BrokenMeshGroups(partsBroken, meshGroups);
    for (int i = 0; i < kMeshControls; ++i)
        if (cMeshCtrl* c = meshControl(i)) {
            // The -1 is this class's own marker and has to be turned into kNoGroup before it
            // reaches the mesh control.
            c->Select(meshGroups[i] < 0 ? cMeshCtrl::kNoGroup : meshGroups[i]);
            c->Apply();
        }
}

// Writes at most one impact per flag, so eight entries are always enough. Flag 5 when mirrored,
// for example, is finger 1 moved from side B to side A: bone 25 with effect 25.
int em0200::HandImpacts(std::uint32_t flagBits, bool mirrored, bool locked, cImpact out[8])
{
    int n = 0;
    for (int flag = 0; flag < 8; ++flag) {
        if ((flagBits & dc::Bit(flag)) == 0)
            continue;
        const int finger = flag & 3;
        // While locked, fingers 1 and 3 give no impact, whichever hand they are on.
        if (locked && (finger == 1 || finger == 3))
            continue;
        int side = flag < 4 ? 0 : 1;
        if (mirrored)
            side = 1 - side;
        // The B arm's fingers are bones 24 further on the body.
        out[n++] = cImpact{dc::kFingerBones[finger] + (side == 1 ? 24 : 0), side, dc::kImpactEffects[side][finger]};
    }
    return n;
}

void em0200::UpdateHandImpacts()
{
    Trace(kTraceHandImpacts);
    std::uint32_t bits = 0;
    for (int flag = 0; flag < 8; ++flag)
        if (SeqFlagA(flag) != 0)
            bits |= dc::Bit(flag);
    if (bits == 0)
        return;
    cImpact impacts[8];
    const int n = HandImpacts(bits, (motion.GetPlayFlags() & 2u) != 0, handImpactLock != 0, impacts);
    const bool hard = gGameProgress.difficulty >= 3;
    for (int i = 0; i < n; ++i) {
        em0200Arm* arm = Arm(impacts[i].side);
        // HandImpacts numbers bones as on the body, but the lookup is on the arm object, whose
        // fingers use the A numbering for both sides. The 24 is therefore taken off again for B:
        // body bone 49 becomes arm bone 25.
        const cModelNode* bone = arm != nullptr ? arm->GetBone(impacts[i].bone - (impacts[i].side == 1 ? 24 : 0))
                                                : nullptr;
        if (bone == nullptr)
            continue;
        const D3DXVECTOR4 at = dc::BonePoint(*bone, 0.0f, 0.0f, 0.0f);
        // The offset sets the length as well as the direction of the vector handed to the shot, so
        // difficulty 3 and up gives a longer one.
        const float drop = hard ? -2.0f : -1.2f;
        const D3DXVECTOR4 tip = dc::BonePoint(*bone, 0.0f, drop, 0.0f);
        if (auto* shot = dynamic_cast<et0002*>(ObjManager::Create(dc::kEt0002, nullptr, -1)))
            shot->Start(at, D3DXVECTOR4(tip.x - at.x, tip.y - at.y, tip.z - at.z, 0.0f), dc::kImpactType);
        EspManager::CallEffectOnObject(kOwner, impacts[i].effect, &timeScaleHandle, arm, -1, nullptr, 0);
        PlaySeAtPos(at, dc::kImpactSound, static_cast<int>(kOwner), 0, 0);
        SetPadVibration(0, 0.3f, 0.3f, 5, 0);
    }
}

// The gone flag drives ChooseAttack, the grab offers and the hand hum, so it is set whether or not
// the arm, overlay or wrist objects are there to receive their commands.
void em0200::TearOffArm(int side)
{
    (side == 0 ? armGoneA : armGoneB) = 1;
    if (cGameObj* overlay = em0200Shared::LiveGameObj(parts[kPartEm0205]))
        ObjCommandQueue::Push(overlay, em0205::kCommandHideSide, side);
    if (em0200Arm* arm = Arm(side))
        ObjCommandQueue::Push(arm, em0200Arm::kCommandTearOff, 1);
    // (From the boss's Update: the wrist takes it at its own.)
    if (em020c* w = WeakPoint(dc::kWristSlot[side]))
        ObjCommandQueue::Push(w, em020c::kCommandForceDestroy, 1);
    UpdateSpawned(side);
    // The effect keys are the side plus one: 1 for A and 2 for B.
    EspManager::KillByKey(side + 1, this, 0);
    HwDebugPrint("[em0200] #%d arm %c torn off\n", static_cast<int>(serial), side == 0 ? 'A' : 'B');
}

// The side's spawned objects (slots 0-2 for A, 3-5 for B) killed: hit
// points 0 and action 2.
void em0200::UpdateSpawned(int side)
{
    // The unsigned cast turns a negative side into a large number, so one comparison rejects
    // everything but 0 and 1 before the slots are indexed.
    if (static_cast<unsigned>(side) > 1u)
        return;
    for (int slot = side * 3; slot < side * 3 + 3; ++slot)
        if (cObj* o = spawned[static_cast<std::size_t>(slot)].Get(); o != nullptr && !o->IsRetired())
            if (auto* g = dynamic_cast<cGameObj*>(o)) {
                g->hp = 0;
                g->SetAction(kModeNormal, 2, 0, 0);
            }
}

void em0200::RestoreFloors(int)
{
    ApplyHpFloors();
}

float em0200::ForearmParam(int side) const
{
    auto& self = const_cast<em0200&>(*this);
    const cModelNode* far = self.GetBone(dc::kForearmBone[side]);
    const cModelNode* wrist = self.GetBone(dc::kWristBone[side]);
    if (gPlayer == nullptr || far == nullptr || wrist == nullptr)
        return 0.0f;
    const D3DXVECTOR4 a = dc::BonePoint(*far, 0.0f, -10.0f, 0.0f);
    const D3DXVECTOR4 b = dc::BonePoint(*wrist, 0.0f, 10.0f, 0.0f);
    const float lx = b.x - a.x, ly = b.y - a.y, lz = b.z - a.z;
    const float len = std::sqrt(lx * lx + ly * ly + lz * lz);
    // Coinciding end points would mean dividing by zero below.
    if (len <= 0.0f)
        return 0.0f;
    const D3DXVECTOR4& c = gPlayer->centre;
    const float along = ((c.x - a.x) * lx + (c.y - a.y) * ly + (c.z - a.z) * lz) / len;
    return std::clamp(along / len, 0.0f, 1.0f);
}

void em0200::PickNearestChestWeakPoint()
{
    Trace(kTracePickWeakPoint);
    nearestChestWeakPoint.Clear();
    if (gPlayer == nullptr)
        return;
    // Squared again, a reach of 15 units. The limit shrinks to each closer find, and an equal
    // distance goes to the later slot. With nobody in reach the reference stays cleared.
    float best = 225.0f;
    for (int slot = kFirstChestSlot; slot < kWeakSlots; ++slot) {
        em020c* w = WeakPoint(slot);
        const cModelNode* b = w != nullptr && w->hp > 0 ? w->GetBone(0) : nullptr;
        if (b == nullptr)
            continue;
        const float d = dc::DistSq(gPlayer->centre, dc::BonePoint(*b, 0.0f, 0.0f, 0.0f));
        if (d <= best) {
            best = d;
            nearestChestWeakPoint.Set(w);
        }
    }
}

// ---- the platforms

cGameObj* em0200::MakePlatform(std::uint32_t id)
{
    ObjSpawnInfo at;
    at.position = Position();
    at.angles[1] = Angles().y;
    // Cleared before creating, so a failed spawn leaves no platform rather than the former one. A
    // caller that still needs the former one must save it first, as SpawnNextPlatform does.
    platform.Clear();
    cGameObj* p = platformMaker != nullptr ? platformMaker(id, at)
                                           : dynamic_cast<cGameObj*>(ObjManager::Create(id, &at, -1));
    if (p != nullptr)
        platform.Set(p);
    // The cycle position follows the id asked for, even if the creation failed; an id outside the
    // table leaves it unchanged.
    for (int i = 0; i < 3; ++i)
        if (kPlatformIds[i] == id)
            platformCycle = i;
    ++platformsLaid;
    HwDebugPrint("[em0200] #%d platform %x laid\n", static_cast<int>(serial), static_cast<unsigned>(id));
    return p;
}

// The current platform moves to oldPlatform and stays alive beside the new one; RemovePlatforms is
// what retires both.
void em0200::SpawnNextPlatform()
{
    oldPlatform.Clear();
    if (cGameObj* p = Platform())
        oldPlatform.Set(p);
    MakePlatform(kPlatformIds[(platformCycle + 1) % 3]);
}

void em0200::RemovePlatforms()
{
    for (cObjRef* r : {&platform, &oldPlatform}) {
        if (cGameObj* p = em0200Shared::LiveGameObj(*r)) {
            p->Deactivate();
            p->Retire();
        }
        r->Clear();
    }
}

// Both platforms go first, unlike in SpawnNextPlatform. The draw may repeat the previous platform,
// and the cycle carries on from whichever was drawn.
void em0200::SpawnRandomPlatform()
{
    RemovePlatforms();
    const int draw = gRandom.RangeInt(0, 2);
    MakePlatform(kPlatformIds[draw == 1 ? 1 : draw == 2 ? 2 : 0]);
}

void em0200::SpawnDebris(int kind)
{
    const int k = kind >= 1 && kind <= 5 ? kind : 0;
    ObjSpawnInfo at;
    at.position = Position();
    at.angles[1] = Angles().y;
    at.rotation = RotationMatrix();
    // The piece code and the point's state are second placement
    // parameters; the point's mesh variant its first.
    auto make = [&at](std::uint32_t id) -> cObj* {
        return debrisMaker != nullptr ? debrisMaker(id, at) : ObjManager::Create(id, &at, -1);
    };
    for (int i = 0; i < 3; ++i) {
        // Each kind owns three consecutive piece codes: kind 0 uses 2, 3 and 4, and kind 5 uses
        // 17, 18 and 19.
        at.spawnWordA = static_cast<std::uint32_t>(2 + 3 * k + i);
        make(dc::kDebris);
    }
    if (k == 2 || k == 3)
        return;
    // The marker stands where the pieces fall: the same record.
    at.spawnWordA = k == 0 || k == 5 ? 1u : 2u;
    // The mesh variant alternates between 0 and 1 from marker to marker; kinds 2 and 3 have
    // returned already and don't advance the counter.
    at.variant = debrisCounter & 1;
    ++debrisCounter;
    if (gm0261* point = AsGm0261(make(dc::kMarker)))
        point->owner.Set(this);
}

// The type picks the attachment and a separate range of codes, and the kind picks within it: type
// 1 with kind 3 gives code 8 on bone 35. The ranges don't overlap, so a code identifies its type
// and kind.
void em0200::SpawnEm0209Pair(int type, int kind)
{
    const int k = std::clamp(kind, 0, 4);
    int wordB = -1, bone = -1;
    cGameObj* on = this;
    switch (type) {
    case 0: wordB = k; bone = 10; break;
    case 1: wordB = 5 + k; bone = 35; break;
    case 5: wordB = 12 + k; bone = 10; break;
    case 6: wordB = 17 + k; bone = 35; break;
    case 2: wordB = 22 + k; bone = 0; break;
    case 3: wordB = 10; break;
    case 4: wordB = 11; break;
    case 7: case 8: case 9: case 10:
        on = Core();
        if (on == nullptr)
            return;
        wordB = 27 + (type - 7);
        bone = 15;
        break;
    default: return;
    }
    ++pairsSpawned;
    ObjSpawnInfo at;
    // These two types keep bone at -1 and are never attached, so they need the boss's own
    // placement; the others get theirs from the bone.
    if (type == 3 || type == 4) {
        at.position = Position();
        at.angles[1] = Angles().y;
        at.rotation = RotationMatrix();
    }
    at.spawnWordB = static_cast<std::uint32_t>(wordB);
    for (std::uint32_t a = 0; a < 2; ++a) {
        at.spawnWordA = a;
        // If the second creation fails, the first of the pair stays in play.
        auto* e = dynamic_cast<cGameObj*>(ObjManager::Create(dc::kEm0209, &at, -1));
        if (e == nullptr)
            return;
        if (bone >= 0)
            e->AttachToBone(on, bone);
        if (auto* s = dynamic_cast<cSpawnedEnemy*>(e))
            s->SetOwner(this, 0.0f);
    }
}

// ---- hand poses and hums

void em0200::UpdateHandPoses()
{
    Trace(kTraceHandPoses);
    for (int i = 0; i < 2; ++i) {
        cMotion* hand = handMotion(i);
        if (hand == nullptr)
            continue;
        const int s = handStage[i];
        // The stages run in groups of five, the last two of each leading back to rest.
        // handFinished comes from the previous call's update, so the rest motion starts one call
        // after the hand motion ends.
        const bool back = s == 4 || s == 5 || s == 9 || s == 10 || s == 14 || s == 15 || s == 19 || s == 20;
        if (handFinished[i] != 0 && back) {
            // Looked up only when a hand goes back to its rest.
            if (const MotFile rest = Motions().FindMotion(0x500))
                hand->Play(rest, 0.0f, 0.0f, 1.0f, i == 1 ? 2u : 0u, 0);
            handStage[i] = handFinished[i] = 0;
        } else if ((s == 2 || s == 7 || s == 12 || s == 17) && handLayers[i] != nullptr) {
            handLayers[i]->weight = bendWeight;
        }
        hand->SetSpeed(timeScale);
        handFinished[i] = hand->Update() != 0 ? 1 : 0;
    }
}

// Returns a side for the hands, a slot number for the weak points, or -1 when nothing is in range.
// Arms that are gone and weak points without hit points are passed over.
int em0200::NearestHumSource(bool hand, float range) const
{
    if (gPlayer == nullptr)
        return -1;
    auto& self = const_cast<em0200&>(*this);
    float best = range * range;
    int found = -1;
    const int count = hand ? 2 : kWeakSlots - dc::kWristSlot[0];
    for (int i = 0; i < count; ++i) {
        int bone = 0;
        if (hand) {
            if ((i == 0 ? armGoneA : armGoneB) != 0)
                continue;
            bone = dc::kHandHumBones[i];
        } else {
            const em020c* w = WeakPoint(dc::kWristSlot[0] + i);
            if (w == nullptr || w->hp <= 0)
                continue;
            bone = dc::kWeakHumBones[i];
        }
        const cModelNode* b = self.GetBone(bone);
        if (b == nullptr)
            continue;
        const float d = dc::DistSq(gPlayer->centre, dc::BonePoint(*b, 0.0f, 0.0f, 0.0f));
        if (d <= best) {
            best = d;
            found = hand ? i : dc::kWristSlot[0] + i;
        }
    }
    return found;
}

void em0200::StepHum(bool hand)
{
    std::int32_t& source = hand ? handHumSide : weakHumSlot;
    std::int32_t& sound = hand ? handHum : weakHum;
    // A sounding hum gets 10 more units of range than a silent one, so a player at the edge
    // doesn't switch it on and off. At 55 units a hand hum that is playing goes on, but a silent
    // one does not start.
    const float range = hand ? (sound != 0 ? 60.0f : 50.0f) : (sound != 0 ? 40.0f : 30.0f);
    const int nearest = NearestHumSource(hand, range);
    // Nothing to do when the source is the same and the sound agrees with it: on with a source,
    // off without. Otherwise the old hum is stopped before a new one starts.
    if (nearest == source && (nearest < 0) == (sound == 0))
        return;
    if (sound != 0)
        SoundStop(static_cast<std::uint32_t>(sound), 30.0f);
    sound = 0;
    source = nearest;
    if (nearest < 0)
        return;
    soundSourceBone = hand ? dc::kHandHumBones[nearest] : dc::kWeakHumBones[nearest - dc::kWristSlot[0]];
    sound = PlaySe(hand ? dc::kHandHumCue : dc::kWeakHumCue, static_cast<int>(kOwner), 1, 0);
    // A sound that did not start still marks the hum on (it is stopped the
    // same way).
    if (sound == 0)
        sound = -1;
    ++humsStarted;
}

void em0200::UpdateWeakPointHum()
{
    Trace(kTraceWeakPointHum);
    StepHum(false);
}

// Shares soundSourceBone with the weak point hum, so that field holds the bone of whichever hum
// started last.
void em0200::UpdateHandHum()
{
    Trace(kTraceHandHum);
    StepHum(true);
}
