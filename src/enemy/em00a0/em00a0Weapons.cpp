// The walker em00a0's fighting side: the body-attack and weapon choices,
// the three weapon programmes (missile salvo, cannon, arm shots) that run
// beside the current action, the ring launch, the beam's scorch marks, the
// sequence-window attacks, the death glow and the hit response.

#include "enemy/em00a0.h"

#include "effectobj/et0002.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/cAddMotion.h"
#include "model/node/cModelNode.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/SlowMotionManager.h"
#include "state/GameProgress.h"

#include <cmath>

namespace em00a0Weapons {

// The distances are squared so they compare with squared lengths without a root: 100 is 10 units,
// 2500 is 50 and 49 is 7.
constexpr float kNearSq = 100.0f, kRangeSq = 2500.0f, kCannonStopSq = 49.0f;
constexpr float kWeaponWait = 480.0f, kArmShotWait = 600.0f, kBeamWait = 900.0f, kShakeOffStand = 300.0f;
// Radians: the cannon's side arc runs from 30 to 130 degrees off the walker's facing.
constexpr float kCannonMin = 0.5235988f, kCannonMax = 2.268928f;
constexpr int kBoneLauncher = 5, kBoneCannon = 34, kBoneHatchA = 36, kBoneHatchB = 37, kBoneBeam = 32;
constexpr std::uint32_t kMissile = 0x200a2, kArmShot = 0x200a3, kShot = 0x60002;
constexpr int kNoComboFrom = 100;
constexpr float kPi = 3.1415927f, kHalfPi = 1.5707964f;
constexpr float kRingDelay = 60.0f;
constexpr AttackKindRow kWindowRows[] = {{335, false}};
constexpr AttackTypeTable kWindowKinds{kWindowRows};

// Entry of the own table by attack type; slow marks the entries that change
// in slow motion.
struct cEntryRange {
    int first, last, entry;
};
// Both ends of a range count, and the first matching row wins. A type in no row, such as 115, gets
// kOtherEntry, and an entry of -1 makes PlayHitSound stay silent.
constexpr cEntryRange kHitEntries[] = {
    {0, 2, 14},     {4, 4, 14},     {3, 3, 23},     {5, 7, 15},     {11, 11, 10},   {14, 15, 10},
    {18, 19, 10},   {26, 27, 10},   {257, 257, 10}, {264, 265, 10}, {13, 13, 17},   {24, 25, 17},
    {46, 46, 17},   {191, 191, 17}, {219, 219, 17}, {20, 20, 12},   {31, 33, 12},   {215, 215, 12},
    {47, 112, 16},  {261, 261, 16}, {268, 268, 16}, {113, 114, 19}, {116, 135, 25}, {152, 169, 25},
    {229, 243, 20}, {254, 254, 20}, {279, 285, 24}, {289, 292, 24}, {408, 408, 24}, {277, 277, -1},
};
constexpr int kOtherEntry = 11;

// These ranges share entry 24 in kHitEntries, but 408 has that entry too and is not heavy, so the
// entry number can't stand in for this test.
bool HeavyType(int type)
{
    return (type >= 279 && type <= 285) || (type >= 289 && type <= 292);
}

// Row-vector convention: the bone's axes are rows one to three and its place is row four. The bone
// must be non-null, which callers check first.
D3DXVECTOR4 BonePoint(const cModelNode& bone, float x, float y, float z)
{
    const D3DXMATRIX& m = bone.world;
    return D3DXVECTOR4(m._41 + x * m._11 + y * m._21 + z * m._31, m._42 + x * m._12 + y * m._22 + z * m._32,
                       m._43 + x * m._13 + y * m._23 + z * m._33, 1.0f);
}

// Leaves out the fourth row, so the result is a direction (w 0). Any scale in the bone's matrix
// stays in it and changes the length.
D3DXVECTOR4 BoneTurn(const cModelNode& bone, float x, float y, float z)
{
    const D3DXMATRIX& m = bone.world;
    return D3DXVECTOR4(x * m._11 + y * m._21 + z * m._31, x * m._12 + y * m._22 + z * m._32,
                       x * m._13 + y * m._23 + z * m._33, 0.0f);
}

// The hatch's and the cannon's eases: a step of c of the way toward 1 (1
// once above 0.99) or toward 0 (0 once below 0.01); true when there.
bool EaseOpen(float& v, float c)
{
    // Each step covers a share c of what is left, so v alone would only creep toward 1; the snap
    // above 0.99 lets the programme move on. With c at 0.3 v goes 0, 0.3, 0.51, 0.657 and arrives
    // on the 13th call; with c at 0 it stands still.
    v = (1.0f - c) * v + c;
    if (v <= 0.99f)
        return false;
    v = 1.0f;
    return true;
}

bool EaseShut(float& v, float c)
{
    v = (1.0f - c) * v;
    if (v >= 0.01f)
        return false;
    v = 0.0f;
    return true;
}

// The first slot empty or holding a part that has gone (retired, not yet
// purged); null when every slot holds a live part.
template <std::size_t N>
cObjRef* FreeSlot(cObjRef (&slots)[N])
{
    // The pointer leads into the caller's own array, so a Set through it fills the slot. The
    // launchers ask for a slot before they make a part, so a full array creates nothing.
    for (cObjRef& s : slots)
        if (cObj* o = s.Get(); o == nullptr || o->IsRetired())
            return &s;
    return nullptr;
}

// Moves y units along the player's own up axis, not the world's, so the point follows a tilted
// player. gPlayer must be non-null.
D3DXVECTOR4 PlayerPoint(float y)
{
    const D3DXVECTOR4& p = gPlayer->Position();
    const D3DXMATRIX& m = gPlayer->RotationMatrix();
    return D3DXVECTOR4(p.x + y * m._21, p.y + y * m._22, p.z + y * m._23, 1.0f);
}

} // namespace em00a0Weapons

namespace we = em00a0Weapons;

em00a0::PartMaker em00a0::partMaker = nullptr;

cObj* em00a0::MakePart(std::uint32_t id, const ObjSpawnInfo& spawn)
{
    // A set partMaker takes over the creation of missiles and arm shots. FireCannon calls
    // ObjManager directly and does not pass through here.
    return partMaker != nullptr ? partMaker(id, spawn) : ObjManager::Create(id, &spawn, -1);
}

D3DXVECTOR4 em00a0::TubePoint(int k)
{
    constexpr float kZ[6] = {-1.1f, -1.76f, -2.44f, -3.15f, -3.82f, -4.51f};
    // Out-of-range tubes are clamped to the nearest end. Tubes pair up across the launcher: even
    // ones sit at +0.43, odd ones at -0.43, and i / 2 picks the row, so tube 5 is at x -0.43, z
    // -2.44. The six rows serve twelve tubes; a larger kTubes would need more.
    const int i = k < 0 ? 0 : k > kTubes - 1 ? kTubes - 1 : k;
    return D3DXVECTOR4(i % 2 == 0 ? 0.43f : -0.43f, 2.8f, kZ[i / 2], 1.0f);
}

D3DXVECTOR4 em00a0::RingPoint(int i)
{
    // Points in the walker's own space, set on a diamond about its z axis (|x| + |y| is about 10),
    // with z alternating between 10 and 6. LaunchRing takes them to the world.
    constexpr float kRing[kTubes][3] = {
        {0.0f, 10.0f, 10.0f},  {3.3f, 6.6f, 6.0f},    {6.6f, 3.3f, 10.0f},   {10.0f, 0.0f, 6.0f},
        {6.6f, -3.3f, 10.0f},  {3.3f, -6.6f, 6.0f},   {0.0f, -10.0f, 10.0f}, {-3.3f, -6.6f, 6.0f},
        {-6.6f, -3.3f, 10.0f}, {-10.0f, 0.0f, 6.0f},  {-6.6f, 3.3f, 10.0f},  {-3.3f, 6.6f, 6.0f},
    };
    const int n = i < 0 ? 0 : i > kTubes - 1 ? kTubes - 1 : i;
    return D3DXVECTOR4(kRing[n][0], kRing[n][1], kRing[n][2], 1.0f);
}

int em00a0::SalvoLimit(int difficulty, bool timed)
{
    // UpdateMissiles passes false here and applies the timed limit itself at each shot, because
    // that state can change in mid-salvo.
    if (timed)
        return kTubes;
    return difficulty >= 2 && difficulty <= 4 ? 6 : 3;
}

bool em00a0::GateOpen(int difficulty, int closer)
{
    // Difficulty 2 tolerates one closer, 3 and 4 any number, and all other values none.
    if (difficulty == 2)
        return closer <= 1;
    if (difficulty == 3 || difficulty == 4)
        return true;
    return closer == 0;
}

em00a0::cHitSound em00a0::HitSoundOf(int type, bool slowMotion)
{
    // These two types use table 7 and return before the slow-motion swap, so their sound does not
    // change with it.
    if (type == 10)
        return {14, 7};
    if (type == 323)
        return {15, 7};
    int entry = we::kOtherEntry;
    for (const we::cEntryRange& r : we::kHitEntries)
        if (type >= r.first && type <= r.last) {
            entry = r.entry;
            break;
        }
    // The swap works on the entry, not the type, so the fallback 11 is swapped as well. Type 50
    // falls in 47 to 112 and gives 16, or 21 in slow motion; type 11 gives 10, or 13.
    if (slowMotion && (entry == 10 || entry == 11 || entry == 12 || entry == 17))
        entry = 13;
    else if (slowMotion && entry == 16)
        entry = 21;
    return {entry, kOwner};
}

// ---- the choices

int em00a0::ChooseAction()
{
    // The result is 1 only when this call set an action. Starting a weapon still gives 0, since
    // the weapon programmes run beside the current action.
    if (gPlayer == nullptr)
        return 0;
    // At zero hp the only choice left is idle, set once; later calls find it already set and
    // return 0.
    if (hp <= 0) {
        if (action != kEm00a0Idle) {
            SetAction(kModeNormal, kEm00a0Idle, 0, 0);
            return 1;
        }
        return 0;
    }
    // A request flag stays up until its programme has finished, so this also holds off the body
    // attacks while a weapon is closing.
    if (salvoRequest != 0 || cannonRequest != 0 || armShotRequest != 0)
        return 0;
    if (!GateOpen(gGameProgress.difficulty, closerCount))
        return 0;
    // Weapons get the first chance; the beam and the shake-off are weighed only when none was
    // started.
    if (ChooseWeapon() != 0)
        return 0;
    const cModelNode* bone = GetBone(we::kBoneLauncher);
    if (bone == nullptr)
        return 0;
    const D3DXVECTOR4& c = gPlayer->centre;
    const float dx = bone->world._41 - c.x, dy = bone->world._42 - c.y, dz = bone->world._43 - c.z;
    const float d2 = dx * dx + dy * dy + dz * dz;
    // Two distances matter: playerDistSq must be under 50 units, while the player's centre must be
    // over 10 units from the launcher bone.
    if (playerDistSq < we::kRangeSq && standTime <= 0.0f && d2 > we::kNearSq && beamWait <= 0.0f) {
        beamWait = we::kBeamWait;
        SetAction(kModeNormal, kEm00a0Beam, 0, 0);
        return 1;
    }
    // While standTime is between 0 and 300 nothing is chosen: ChooseWeapon and the beam both need
    // it at zero or below, and the shake-off needs more than 300.
    if (standTime > we::kShakeOffStand) {
        standTime = 0.0f;
        SetAction(kModeNormal, kEm00a0ShakeOff, 0, 0);
        return 1;
    }
    return 0;
}

// Raises at most one request flag, which the matching Update method picks up in its state 1. The
// order is cannon, arm shots, then the salvo as the fallback that needs no roll.
int em00a0::ChooseWeapon()
{
    if (gPlayer == nullptr || salvoRequest != 0 || cannonRequest != 0 || armShotRequest != 0 || standTime > 0.0f)
        return 0;
    if (!GateOpen(gGameProgress.difficulty, closerCount))
        return 0;
    // Wrapping before taking the absolute value makes left and right count alike and keeps the
    // angle right across the half-turn seam.
    const float angle = std::fabs(WrapAngle(GetAngleToPos(gPlayer->Position()) - Angles().y));
    const cModelNode* bone = GetBone(we::kBoneLauncher);
    if (bone == nullptr)
        return 0;
    const D3DXVECTOR4& c = gPlayer->centre;
    const float dx = bone->world._41 - c.x, dy = bone->world._42 - c.y, dz = bone->world._43 - c.z;
    const float d2 = dx * dx + dy * dy + dz * dz;
    if (weaponWait > 0.0f)
        return 0;
    // With others closer, the walker fires only while it is in the camera cone.
    if (closerCount > 0 && IsInCameraCone() == 0)
        return 0;
    if (playerDistSq >= we::kRangeSq)
        return 0;
    // The first half needs the player off to the side and not near the launcher. Start mode 4
    // ignores both and rolls again, so there a failed first roll still leaves a second chance for
    // the cannon.
    if ((d2 > we::kNearSq && angle > we::kCannonMin && angle < we::kCannonMax &&
         gRandom.RangeFloat(0.0f, 1.0f) > 0.5f) ||
        (StartMode() == 4 && gRandom.RangeFloat(0.0f, 1.0f) > 0.5f)) {
        cannonRequest = 1;
        weaponWait = we::kWeaponWait;
        return 1;
    }
    // weaponWait stays at zero here, so another weapon may follow as soon as the arm shots end;
    // armShotWait alone holds back a repeat.
    if (armShotWait <= 0.0f && giant == 0 && gRandom.RangeFloat(0.0f, 1.0f) > 0.5f) {
        armShotWait = we::kArmShotWait;
        armShotRequest = 1;
        weaponWait = 0.0f;
        return 1;
    }
    salvoRequest = 1;
    weaponWait = we::kWeaponWait;
    return 1;
}

// ---- the programmes

void em00a0::UpdateMissiles()
{
    // A dead walker's programme freezes where it is: hatch, tubes and request keep their last
    // values.
    if (hp <= 0)
        return;
    const float c = 0.3f * timeScale;
    switch (salvoState) {
    case 0:
        hatchOpen = 0.0f;
        // Reloading happens only in state 0, which is reached again on the call after the hatch
        // has shut, so spent tubes stay empty while it closes.
        std::fill(std::begin(tubeLoaded), std::end(tubeLoaded), 1);
        salvoNext = 0;
        salvoState = 1;
        [[fallthrough]];
    case 1:
        if (salvoRequest == 0)
            break;
        salvoState = 2;
        break;
    case 2:
        PlaySe(33, static_cast<int>(kOwner), 1, 0);
        salvoState = 3;
        [[fallthrough]];
    case 3:
        if (we::EaseOpen(hatchOpen, c))
            salvoState = 4;
        break;
    case 4:
        hatchOpen = 1.0f;
        salvoWait = 10.0f;
        salvoCount = SalvoLimit(gGameProgress.difficulty, false);
        salvoState = 5;
        [[fallthrough]];
    case 5: {
        // State 4 falls through to here, so the first step is taken in the same call. At a
        // timeScale of 1 the first missile leaves on the 10th call and the others follow 5 calls
        // apart.
        salvoWait -= timeScale;
        if (salvoWait > 0.0f)
            break;
        salvoWait = 5.0f;
        // Read afresh at each shot. If the timed state begins after two missiles of a salvo of
        // three, the salvo runs on to kTubes; if it ends after five, the salvo stops there.
        const int limit = timedStateActive != 0 ? kTubes : salvoCount;
        if (salvoNext < limit) {
            // The tube is emptied and counted even when LaunchMissile returns early, for instance
            // with no free slot, so the salvo can't stall on one tube.
            LaunchMissile(salvoNext);
            tubeLoaded[salvoNext] = 0;
            ++salvoNext;
            // salvoNext has already moved on, so the comparison singles out the last shot: in a
            // salvo of three the first two play 1 and the third plays 32.
            PlaySe(salvoNext < limit ? 1 : 32, static_cast<int>(kOwner), 1, 0);
            break;
        }
        HwDebugPrint("[em00a0] #%d salvo %d\n", static_cast<int>(serial), salvoNext);
        salvoState = 6;
        [[fallthrough]];
    }
    case 6:
        PlaySe(34, static_cast<int>(kOwner), 1, 0);
        salvoState = 7;
        [[fallthrough]];
    default:
        // Request and state are cleared together once shut. Clearing the request sooner would let
        // the choosers start another weapon over the closing hatch.
        if (we::EaseShut(hatchOpen, c))
            salvoRequest = salvoState = 0;
        break;
    }
    for (int k = 0; k < kTubes; ++k) {
        if (GetMesh(4 + k) == nullptr)
            continue;
        if (tubeLoaded[k] != 0)
            ShowMesh(4 + k);
        else
            HideMesh(4 + k);
    }
    // The two hatch bones turn opposite ways, up to 90 degrees each, and are set on each call,
    // whatever the state.
    if (cModelNode* a = GetBone(we::kBoneHatchA))
        a->rotation.x = hatchOpen * we::kHalfPi;
    if (cModelNode* b = GetBone(we::kBoneHatchB))
        b->rotation.x = -hatchOpen * we::kHalfPi;
}

int em00a0::LiveMissiles() const
{
    int n = 0;
    // Only missiles held in the slots count; those from LaunchRing are never stored there.
    for (const cObjRef& m : missiles)
        if (cObj* o = m.Get(); o != nullptr && !o->IsRetired())
            ++n;
    return n;
}

void em00a0::LaunchMissile(int tube)
{
    const cModelNode* bone = GetBone(we::kBoneLauncher);
    if (gPlayer == nullptr || bone == nullptr)
        return;
    cObjRef* slot = we::FreeSlot(missiles);
    if (slot == nullptr)
        return;
    ObjSpawnInfo record;
    record.angles[0] = -we::kHalfPi;
    record.angles[1] = WrapAngle(Angles().y + we::kPi);
    record.rotation = RotationMatrix();
    em00a2* missile = AsEm00a2(MakePart(we::kMissile, record));
    if (missile == nullptr)
        return;
    slot->Set(missile);
    missile->SetOwner(this, 0.0f);
    const D3DXVECTOR4 t = TubePoint(tube);
    const D3DXVECTOR4 start = we::BonePoint(*bone, t.x, t.y, t.z);
    // Speed along the bone's z axis, on top of a fixed 0.25 along its y. The timed state is tested
    // last, so its 0.5 wins over the 0.4 of difficulties 3 and 4.
    float s = 0.0f;
    if (gGameProgress.difficulty == 3 || gGameProgress.difficulty == 4)
        s = 0.4f;
    if (timedStateActive != 0)
        s = 0.5f;
    missile->Launch(start, we::BoneTurn(*bone, 0.0f, 0.25f, s));
    // The launch fixes it: hits on the 101st missile on add no combo.
    if (missileCount >= we::kNoComboFrom)
        missile->noCombo = 1;
    ++missileCount;
}

// Steps through the same kind of states as UpdateMissiles: wait for a request, raise, fire, lower,
// then clear request and state together. With a step of 0.2 the raise takes 21 calls at a
// timeScale of 1.
void em00a0::UpdateCannon()
{
    if (hp <= 0)
        return;
    const float c = 0.2f * timeScale;
    switch (cannonState) {
    case 0:
        cannonRaise = 0.0f;
        cannonState = 1;
        [[fallthrough]];
    case 1:
        if (cannonRequest == 0)
            break;
        cannonState = 2;
        break;
    case 2:
        PlaySe(29, static_cast<int>(kOwner), 1, 0);
        PlaySe(30, static_cast<int>(kOwner), 1, 0);
        // The trailing 2 and this are the key that EndByKey uses in state 6 to end the effect, so
        // the two calls must agree.
        EspManager::CallEffectOnObject(kOwner, 2, &timeScaleHandle, this, 2, this, 0);
        cannonState = 3;
        [[fallthrough]];
    case 3:
        if (we::EaseOpen(cannonRaise, c))
            cannonState = 4;
        break;
    case 4:
        cannonRaise = 1.0f;
        cannonShots = 6;
        cannonWait = 10.0f;
        cannonState = 5;
        [[fallthrough]];
    case 5:
        cannonWait -= timeScale;
        if (cannonWait > 0.0f)
            break;
        cannonWait = 20.0f;
        // A player within 7 units ends the burst: with the count at zero the code falls through
        // and starts lowering the cannon in this same call.
        if (playerDistSq < we::kCannonStopSq)
            cannonShots = 0;
        if (cannonShots > 0) {
            --cannonShots;
            FireCannon();
            break;
        }
        cannonState = 6;
        [[fallthrough]];
    case 6:
        PlaySe(31, static_cast<int>(kOwner), 1, 0);
        EspManager::EndByKey(15.0f, 2, this, 0);
        cannonState = 7;
        [[fallthrough]];
    default:
        if (we::EaseShut(cannonRaise, c))
            cannonRequest = cannonState = 0;
        break;
    }
    if (cModelNode* bone = GetBone(we::kBoneCannon))
        bone->translation.y = cannonRaise * 1.475f - 0.15f;
}

void em00a0::FireCannon()
{
    const cModelNode* bone = GetBone(we::kBoneCannon);
    if (gPlayer == nullptr || bone == nullptr)
        return;
    ObjSpawnInfo record;
    auto* shot = dynamic_cast<et0002*>(ObjManager::Create(we::kShot, &record, -1));
    if (shot == nullptr)
        return;
    const D3DXVECTOR4 start = we::BonePoint(*bone, 0.0f, 1.9f, 0.0f);
    const D3DXVECTOR4 target = we::PlayerPoint(1.5f);
    D3DXVECTOR4 d(target.x - start.x, target.y - start.y, target.z - start.z, 0.0f);
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // When start and target coincide the direction stays zero instead of being divided by zero.
    if (len > 0.0f) {
        d.x /= len;
        d.y /= len;
        d.z /= len;
    }
    const bool hardDifficulty = gGameProgress.difficulty == 3 || gGameProgress.difficulty == 4;
    // Length given to the unit direction. A giant gets 2, or 3 on difficulties 3 and 4; otherwise
    // it is 1 in the timed state or on those difficulties, and 0.5 in the rest.
    float k = 1.0f;
    if (giant != 0)
        k = hardDifficulty ? 3.0f : 2.0f;
    else if (timedStateActive == 0 && !hardDifficulty)
        k = 0.5f;
    d.x *= k;
    d.y *= k;
    d.z *= k;
    shot->Start(start, d, giant != 0 ? 40 : 34);
    if (giant != 0)
        PlaySe(4, 7, 1, 0);
    else
        PlaySe(0, static_cast<int>(kOwner), 1, 0);
}

void em00a0::UpdateArmShots()
{
    if (hp <= 0)
        return;
    switch (armShotState) {
    case 0:
        armShotState = 1;
        [[fallthrough]];
    case 1:
        if (armShotRequest == 0)
            break;
        armShotState = 2;
        break;
    case 2:
        // Either arm may be gone; it is then skipped here, and FireArmShot returns without a shot
        // for it.
        for (cObjRef* arm : {&armA, &armB})
            if (em00a1* a = AsEm00a1(arm->Get()))
                a->PlayArmMotion(2);
        FireArmShot(0);
        FireArmShot(1);
        EspManager::CallEffectOnObject(kOwner, 12, &timeScaleHandle, this, static_cast<int>(0x80000000u), this, 0);
        // Both shots are already away; this only keeps the request up for 60 more units of scaled
        // time, so that no other weapon starts meanwhile.
        armShotTime = 60.0f;
        armShotState = 3;
        [[fallthrough]];
    default:
        armShotTime -= timeScale;
        if (armShotTime <= 0.0f) {
            armShotRequest = 0;
            armShotState = 0;
        }
        break;
    }
}

// An arm of 1 means armB and any other value armA. The shot leaves from bone 0 of the arm object,
// not from a bone of the walker.
void em00a0::FireArmShot(int arm)
{
    auto* a = dynamic_cast<cGameObj*>((arm == 1 ? armB : armA).Get());
    const cModelNode* bone = a != nullptr ? a->GetBone(0) : nullptr;
    if (gPlayer == nullptr || bone == nullptr)
        return;
    cObjRef* slot = we::FreeSlot(armShots);
    if (slot == nullptr)
        return;
    ObjSpawnInfo record;
    // The bone's turn, without its place and scale.
    D3DXMATRIX turn = bone->world;
    for (float* row : {&turn._11, &turn._21, &turn._31}) {
        // Each axis is brought to unit length so the record gets a pure rotation; an axis of zero
        // length is left as it is.
        const float len = std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
        if (len > 0.0f)
            for (int i = 0; i < 3; ++i)
                row[i] /= len;
    }
    turn._41 = turn._42 = turn._43 = 0.0f;
    record.rotation = turn;
    record.spawnWordA = static_cast<std::uint32_t>(arm);
    em00a3* shot = AsEm00a3(MakePart(we::kArmShot, record));
    if (shot == nullptr)
        return;
    slot->Set(shot);
    shot->SetOwner(this, 0.0f);
    const float s = HardFlag() != 0 ? 0.4f : 0.2f;
    // Velocity from the arm bone's y and z axes, with a further 0.1 along the walker's own up axis
    // added below. It reads the bone's matrix, not turn, so bone scale still affects it.
    D3DXVECTOR4 v = we::BoneTurn(*bone, 0.0f, 0.1f, s);
    const D3DXMATRIX& m = RotationMatrix();
    v.x += 0.1f * m._21;
    v.y += 0.1f * m._22;
    v.z += 0.1f * m._23;
    shot->Launch(D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f), v);
    PlaySe(0, static_cast<int>(kOwner), 1, 0);
}

// All the missiles share one velocity along the walker's z axis, so the ring keeps its shape in
// flight. They take no slot, owner or place in missileCount, and the first failed creation ends
// the ring.
void em00a0::LaunchRing()
{
    const float speed = gGameProgress.difficulty == 3 || gGameProgress.difficulty == 4 ? 0.5f : 0.3f;
    const D3DXMATRIX& m = RotationMatrix();
    for (int i = 0; i < kTubes; ++i) {
        ObjSpawnInfo record;
        record.position = ToWorld(RingPoint(i));
        record.angles[1] = Angles().y;
        record.rotation = m;
        em00a2* missile = AsEm00a2(MakePart(we::kMissile, record));
        if (missile == nullptr)
            return;
        missile->Launch(record.position, D3DXVECTOR4(speed * m._31, speed * m._32, speed * m._33, 0.0f));
        missile->delayWord = we::kRingDelay;
    }
}

void em00a0::ScorchBeam()
{
    const cModelNode* bone = GetBone(we::kBoneBeam);
    if (bone == nullptr)
        return;
    // The segment is 50 units along the bone's z axis, offset by -0.4 on its y. dir is the whole
    // segment, not a unit vector.
    const D3DXVECTOR4 a = we::BonePoint(*bone, 0.0f, -0.4f, 0.0f), b = we::BonePoint(*bone, 0.0f, -0.4f, 50.0f);
    const D3DXVECTOR4 dir(b.x - a.x, b.y - a.y, b.z - a.z, 0.0f);
    cColInfo info;
    if (ColQueryThreadSegment(&info, a, b, 0, 0, nullptr) != 0)
        SpawnHitEffect(static_cast<int>(kOwner), 8, info.position, dir, 0, 0.0f);
    cColInfo back;
    ColQueryThreadSegment(&back, we::BonePoint(*bone, 0.0f, 0.0f, 50.0f), we::BonePoint(*bone, 0.0f, 0.0f, 0.0f), 0,
                          0, nullptr);
}

void em00a0::StartGlow()
{
    // Starts the effect once; repeated calls change nothing while glowOn is set.
    if (glowOn != 0)
        return;
    glowOn = 1;
    EspManager::CallEffectOnObject(kOwner, 15, &timeScaleHandle, this, 1, this, 0);
    brightness = 1.0f;
}

int em00a0::SetAttackWindows()
{
    // With time all but stopped no attack volumes are built, and the result is 0.
    if (timeScale <= 0.01f)
        return 0;
    const cSeqAttackFrame frame{0, 120.0f, -1, timedStateActive != 0, false};
    return BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, we::kWindowKinds, frame,
                                 [this](int i) -> cAtHit& { return seqAttack(i); });
}

void em00a0::PlayHitSound(int type, const D3DXVECTOR4& point)
{
    const cHitSound s = HitSoundOf(type, SlowMotionManager::IsRunning() != 0);
    if (s.entry < 0)
        return;
    // Only sounds from the owner's table are placed at the contact point; types 10 and 323, from
    // table 7, play without a position.
    if (s.table != kOwner)
        PlaySe(s.entry, static_cast<int>(s.table), 1, 0);
    else
        PlaySeAtPos(point, s.entry, static_cast<int>(kOwner), 1, 0);
}

// em00a0::OnHit. In: the hit volume's record. Out: the damage and its
// look, the death (8), the heavy flinch (7) or the additive flinch; 1 when
// handled as a reaction or a death.
int em00a0::OnHit(cDmgWk& volume)
{
    const HitInfo hit = HitFromVolume(volume);
    const int type = hit.type;
    lastHitAttacker = hit.attacker;
    if (hit.attacker != nullptr)
        lastAttackerId = static_cast<std::int32_t>(hit.attacker->objId);
    NotifyPlayerHit(type, hit.attacker, hit.damage);
    AddGaugeForHit(type, hit.attacker, 1.0f);
    ApplyDamage(hit.damage, 0, 0);
    // This must come before the test for death below: a type that never kills leaves 1 hp, so the
    // hit goes on to the flinches.
    if (AttackTypeNeverKills(type) && hp < 1)
        hp = 1;
    PlayHitSound(type, hit.contact);
    // Only the player's own hits cause a hit stop.
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(type), false)));
    SpawnEnemyHitEffect(*this, type, hit.contact, hit.direction, false, false);
    UpdateDamageLook();
    // Taking the larger value means a hit never shortens a longer timer that is already running.
    noDamageTimer = std::fmax(noDamageTimer, 3.0f);
    if (hp <= 0) {
        hp = 0;
        CountKillByPlayer(type, hit.attacker);
        SetAction(kModeNormal, kEm00a0Death, 0, 0);
        return 1;
    }
    // A giant takes the damage, sound and effects but never flinches.
    if (giant != 0)
        return 1;
    // In start mode 4 a heavy type gets the additive flinch instead, which leaves the current
    // action running.
    const bool heavy = StartMode() != 4 && we::HeavyType(type);
    if (heavy) {
        SetAction(kModeNormal, kEm00a0Flinch, 0, 0);
        return 1;
    }
    if (const MotFile m = Motions().FindMotion(0x204)) {
        flinch().Play(m, 0.0f, 1.0f, 0);
        flinchOn = 1;
    }
    // Outside start mode 4 a light hit returns 0, whether or not the flinch motion was found.
    return StartMode() == 4 ? 1 : 0;
}
