// em1010's movement and attacks outside its motions: the velocity step
// (falling at 35 % of gravity), the ground snap onto floors, walls and
// ceilings, the upright turns, the surface checks, the four gun slots, the
// sequence attack volumes, the thrown body's burst sphere, the bar grids
// and the room intro's effect watch.

#include "enemy/em1010/em1010.h"
#include "enemy/em1010/em1010Shared.h"

#include "effectobj/et0002.h"
#include "effectobj/et000f.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/GroundHelpers.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "player/PlayerCourseRide.h"

#include <cmath>

namespace em1010Surfaces {

// Moves em1010 over tilted surfaces and drives its attacks. ApplyVelocity shifts the position,
// then SnapToGround probes for a surface and leaves the outcome in groundFlag, onWall and the
// query's result, which CheckFloorSurface reads afterwards. The gun slots run in a fixed order:
// SetUpGunSlots fills in the bones, StartAim activates a slot, SetAimPoint gives it a point, and
// UpdateAims steps the slots and passes a due one to FireFromSlot. The attack volumes and bar
// grids are built from the constant tables here.
struct cSlotBones {
    int first, second;
    float offset[3];
};
// Row i belongs to gunSlots[i] and guns[i], so the order matters. The first bone aims, the second
// places the muzzle, and the offset is in that second bone's space; rows 0 and 1 mirror each other
// in x.
constexpr cSlotBones kSlots[em1010::kGuns] = {
    {8, 12, {-0.31f, -0.02f, 0.07f}},
    {14, 18, {0.31f, -0.02f, 0.07f}},
    {20, 22, {0.0f, -0.15f, -0.06f}},
    {24, 26, {0.0f, -0.15f, -0.06f}},
};
constexpr float kFireInterval = 6.0f;
constexpr float kSlotTurnRate = 0.5f;
constexpr int kShotType = 10;
constexpr int kShotCue = 10;
constexpr int kFilter = 1;
constexpr int kBurstType = 266;
constexpr int kBurstPower = 400;
constexpr float kBurstRadius = 2.5f;
// The limit is in radians: 0.017453292 is one degree. Turns meant to finish at once pass rate 1
// and kPi instead.
constexpr float kWallRate = 0.1f, kWallLimit = 0.017453292f;
constexpr std::uint32_t kSlipSurface = 0x1000, kFlatSurface = 0x2000;
constexpr float kFallFactor = 0.35f;
constexpr int kIntroEffectKey = 15;
constexpr float kIntroEffectEnd = 15.0f;
// Two degrees in radians.
constexpr float kRoll = 0.034906585f;

// The window kinds: 1 and 6 -> 335, 2 -> 336, 3 -> 337, any other 334.
constexpr AttackKindRow kKindRows[] = {{334, false}, {335, false}, {336, false}, {337, false},
                                       {334, false}, {334, false}, {335, false}};
constexpr AttackTypeTable kKinds(kKindRows);

struct cSegment {
    float ax, ay, az, bx, by, bz;
};
// SpawnBarGrid walks one of these three tables by et000f::kSegments through a bare pointer, so
// their six rows must stay in step with that constant. This one is three level bars at heights -1,
// 0 and 1, repeated at z -2.
constexpr cSegment kHorizontal[6] = {{-10, -1, 0, 10, -1, 0}, {-10, 0, 0, 10, 0, 0},   {-10, 1, 0, 10, 1, 0},
                                     {-10, -1, -2, 10, -1, -2}, {-10, 0, -2, 10, 0, -2}, {-10, 1, -2, 10, 1, -2}};
constexpr cSegment kVertical[6] = {{-1, -10, 0, -1, 10, 0},   {0, -10, 0, 0, 10, 0},   {1, -10, 0, 1, 10, 0},
                                   {-1, -10, -2, -1, 10, -2}, {0, -10, -2, 0, 10, -2}, {1, -10, -2, 1, 10, -2}};
// All six bars pass through the local origin, in mirrored pairs: a drop of 2 over a length of 20
// slopes 0.1, the next pairs 0.3 and 0.5.
constexpr cSegment kCrossed[6] = {{-10, 1, 0, 10, -1, 0},  {-10, 3, 0, 10, -3, 0},  {-10, 5, 0, 10, -5, 0},
                                  {-10, -1, 0, 10, 1, 0},  {-10, -3, 0, 10, 3, 0},  {-10, -5, 0, 10, 5, 0}};

// For positions: w is forced to 1 so the translation counts whatever the caller left there.
// Directions go through sh::Through, which reads only the rotation part.
D3DXVECTOR4 Point(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    D3DXVECTOR4 out;
    const D3DXVECTOR4 p(v.x, v.y, v.z, 1.0f);
    D3DXVec4Transform(&out, &p, &m);
    out.w = 1.0f;
    return out;
}

// Reads the world matrix as last updated, so after a turn UpdateMatrices must run before this is
// asked again. With no such bone the object's position stands in.
D3DXVECTOR4 BonePoint(cGameObj& o, int bone)
{
    if (const cModelNode* b = o.GetBone(bone))
        return D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
    return o.Position();
}

} // namespace em1010Surfaces

namespace su = em1010Surfaces;
namespace sh = em1010Shared;

// Physics has to be on first: without it ApplyVelocity returns at once and SnapToGround probes
// with zero depth.
void em1010::LandingHook()
{
    physicsOn = 1;
    ApplyVelocity();
    SnapToGround();
}

void em1010::ApplyVelocity()
{
    if (physicsOn == 0)
        return;
    // Gravity is added before the move, so this frame's step already uses the new fall speed.
    velocity.y = ApplyFallVelocity(velocity.y, gravity, timeScale, su::kFallFactor);
    // Velocity is held in em1010's own frame, so its y runs along the root node's up axis and not
    // the world's. At timeScale 0.5 a speed of 0.2 moves it 0.1.
    const D3DXVECTOR4 v = sh::Through(velocity, sh::FacingTurn(*this));
    Position() = Position() + v * timeScale;
    Position().w = 1.0f;
}

// em1010::SnapToGround. In: the ground under it along its own up axis.
// Out: 1 on a surface (the up axis following it a degree a frame).
int em1010::SnapToGround()
{
    // With this flag bit clear or time stopped there is no probe, and groundFlag drops to 0 even
    // if em1010 was standing.
    if ((flags.load() & 4u) == 0 || timeScale <= 0.0f) {
        groundFlag = 0;
        return 0;
    }
    // Runs before the test for rising, so it also takes effect on the way up. Its result is kept
    // to skip the slow turn further down.
    const bool touching = TurnUpOntoContact(*this);
    // A rising body must not snap: landing zeroes the velocity and would cancel the jump.
    if (velocity.y > 0.0f) {
        groundFlag = 0;
        return 0;
    }
    cColck& probe = groundQuery();
    const float depth = physicsOn != 0 ? kGroundSnapDepth : 0.0f;
    if (GroundSnap(*this, probe, previousPosition, groundFlag != 0, depth) == 0) {
        groundFlag = 0;
        return 0;
    }
    velocity.x = velocity.y = velocity.z = 0.0f;
    groundFlag = 1;
    SetGround(probe.Result());
    // On a flat-flagged surface, or when the contact turn already acted, the up axis and onWall
    // stay as they are.
    if ((probe.Result().GetSurfaceFlags() & su::kFlatSurface) != 0 || touching)
        return 1;
    // _22 is the y of the up axis, the cosine of the tilt. At 60 degrees it is 0.5 and the axis
    // follows the surface normal; at 30 degrees it is 0.87, so the axis eases back to world up and
    // onWall is cleared. The switch lies near 45.6 degrees.
    if (RotationMatrix()._22 < 0.7f) {
        const D3DXVECTOR4& n = probe.Result().GetNormal();
        TurnUpAxisToward(*this, D3DXVECTOR3(n.x, n.y, n.z), su::kWallRate, su::kWallLimit);
    } else {
        TurnUpAxisToward(*this, D3DXVECTOR3(0.0f, 1.0f, 0.0f), su::kWallRate, su::kWallLimit);
        onWall = 0;
    }
    return 1;
}

// The up axis onto the world up at once, the root bone kept in place.
void em1010::TurnUpright()
{
    const D3DXVECTOR4 root = su::BonePoint(*this, 0);
    TurnUpAxisToward(*this, D3DXVECTOR3(0.0f, 1.0f, 0.0f), 1.0f, sh::kPi);
    // The bone matrices still hold the old pose until this runs. If the root was at (0, 3, 0) and
    // lands at (1, 2, 0), the position then shifts by (-1, 1, 0).
    UpdateMatrices();
    Position() = Position() + root - su::BonePoint(*this, 0);
    Position().w = 1.0f;
    onWall = 0;
}

// The same root-keeping turn as TurnUpright, but onto the player's up axis and with onWall left
// alone. Without a player nothing changes.
void em1010::TurnToPlayerUp()
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4 up = sh::UpAxis(gPlayer->RotationMatrix());
    const D3DXVECTOR4 root = su::BonePoint(*this, 0);
    TurnUpAxisToward(*this, D3DXVECTOR3(up.x, up.y, up.z), 1.0f, sh::kPi);
    UpdateMatrices();
    Position() = Position() + root - su::BonePoint(*this, 0);
    Position().w = 1.0f;
}

// Tests the result left in groundQuery by SnapToGround, so it belongs after that step. It returns
// 1 only when it has started the slam, which needs em1010 grounded and alive.
int em1010::CheckFloorSurface()
{
    if (groundFlag == 0 || hp <= 0 || (groundQuery().Result().GetSurfaceFlags() & su::kSlipSurface) == 0)
        return 0;
    Start(kActSlam);
    return 1;
}

int em1010::IntroWallAttach()
{
    if (!GameFlags::Test(sh::kAppWord, sh::kRoomIntro))
        return 0;
    // Behind em1010 as it faces: the root node's turn, not the surface's.
    const D3DXMATRIX world = sh::FacingWorldOf(*this);
    const D3DXVECTOR4 from = su::Point(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), world);
    cColInfo info;
    int hit = ColQueryThreadSegment(&info, from, su::Point(D3DXVECTOR4(0.0f, 1.0f, -1.5f, 1.0f), world), 0, 0, nullptr);
    // The second try keeps the start point and moves the end 0.7 sideways, and runs only when the
    // straight segment found nothing. A first hit on a slip surface is therefore refused below
    // without another try.
    if (hit == 0)
        hit = ColQueryThreadSegment(&info, from, su::Point(D3DXVECTOR4(-0.7f, 1.0f, -1.5f, 1.0f), world), 0, 0,
                                    nullptr);
    if (hit == 0 || (info.GetSurfaceFlags() & su::kSlipSurface) != 0)
        return 0;
    Position() = info.GetPos();
    Position().w = 1.0f;
    const D3DXVECTOR4& n = info.GetNormal();
    TurnUpAxisToward(*this, D3DXVECTOR3(n.x, n.y, n.z), 1.0f, sh::kPi);
    HwDebugPrint("[em1010] onto the wall behind it: normal %.2f %.2f %.2f\n", static_cast<double>(n.x),
                 static_cast<double>(n.y), static_cast<double>(n.z));
    Start(kActLand, 1);
    return 1;
}

int em1010::SeqHitType(int kind)
{
    return su::kKinds.TypeOf(kind, nullptr);
}

// The lambda lets the builder reach this object's own volumes by index, up to kSeqVolumes.
void em1010::OpenSeqHits()
{
    const cSeqAttackFrame frame{su::kFilter, 0.0f, -1, timedStateActive != 0, false};
    BuildSeqAttackVolumes(*this, seqHitRecords, kSeqVolumes, su::kKinds, frame,
                          [this](int i) -> cAtHit& { return seqHits(i); });
}

// Only reads the hit marks, so a landed hit keeps being reported until they are reset elsewhere.
int em1010::SeqHitLanded() const
{
    for (int i = 0; i < kSeqVolumes; ++i)
        if (seqHits(i).hit.load() != 0)
            return 1;
    return 0;
}

// The centre is bone 0 at the moment of the call, or em1010's position when that bone is absent.
void em1010::OpenBurstHit()
{
    cAtHit& b = burstHit();
    b.SetSphere(su::kFilter, &hitOwner, su::BonePoint(*this, 0), su::kBurstRadius);
    b.SetTypePower(su::kBurstType, su::kBurstPower, 0.0f);
}

// ---- the gun slots

int em1010::PlayableCharacterSelect()
{
    return gPlayerCourseRide.character;
}

std::uint32_t em1010::GunId()
{
    return PlayableCharacterSelect() == 1 ? 0x30020u : 0x30000u;
}

// Each character has four consecutive effects, one per slot: slot 2 gives 78 for character 1 and
// 74 for any other.
int em1010::MuzzleEffect(int slot)
{
    return (PlayableCharacterSelect() == 1 ? 76 : 72) + slot;
}

void em1010::SetUpGunSlots()
{
    for (int i = 0; i < kGuns; ++i) {
        cSlotAim& a = gunSlots[i];
        const su::cSlotBones& b = su::kSlots[i];
        // Slots come out ready but inactive, so StartAim has to follow before they aim.
        a.mReady = 1;
        a.mActive = a.mHasTarget = a.fireStraight = 0;
        a.mAimBone = b.first;
        a.mMuzzleBone = b.second;
        a.mMuzzleOffset = D3DXVECTOR4(b.offset[0], b.offset[1], b.offset[2], 1.0f);
        a.mLookOffset = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        a.mFireInterval = su::kFireInterval;
        a.mFireTimer = a.aimTimer = 0.0f;
        a.mTarget.Clear();
    }
}

// Takes the aim bone from the slot, so SetUpGunSlots must have run. Different firstDelay values
// stagger the slots' first shots. mHasTarget is not touched, so a point set earlier still stands.
void em1010::StartAim(int slot, float firstDelay, float offsetX, float offsetY, float limitA, float limitB)
{
    if (slot < 0 || slot >= kGuns)
        return;
    cSlotAim& a = gunSlots[slot];
    a.mFireTimer = firstDelay;
    a.mLookOffset = D3DXVECTOR4(offsetX, offsetY, 0.0f, 1.0f);
    a.mActive = 1;
    a.mTarget.Clear();
    a.mLook.Set(this, a.mAimBone, -1);
    a.mLook.SetOffset(a.mLookOffset, limitA, limitB);
    a.mLook.speed = su::kSlotTurnRate;
}

// The point is kept until it is replaced or StopAims drops it, so following a moving target means
// calling this repeatedly.
void em1010::SetAimPoint(int slot, const D3DXVECTOR4& point)
{
    if (slot < 0 || slot >= kGuns)
        return;
    gunSlots[slot].mHasTarget = 1;
    gunSlots[slot].mTargetPoint = point;
}

// Pending shots are dropped too, so none carries over into the next StartAim.
void em1010::StopAims()
{
    for (cSlotAim& a : gunSlots) {
        a.mActive = a.mHasTarget = 0;
        a.mPendingShot = cSlotAim::kShotNone;
        a.aimTimer = 0.0f;
    }
}

// The active slots turn toward their points and fire on their timers; 1
// when one fired.
int em1010::UpdateAims(float rate)
{
    int fired = 0;
    for (int i = 0; i < kGuns; ++i) {
        cSlotAim& a = gunSlots[i];
        if (GunSlots::Step(a, GunSlots::kOnTimer, false, timeScale, rate, Position(), true) == cSlotAim::kShotNone)
            continue;
        // Consumes the pending shot before firing, so one due result gives one shot. Several slots
        // may fire in one call, and the return is still 1.
        a.mPendingShot = cSlotAim::kShotNone;
        FireFromSlot(i, a.mLook.aim);
        fired = 1;
    }
    return fired;
}

void em1010::FireFromSlot(int slot, const D3DXMATRIX& aim)
{
    if (slot < 0 || slot >= kGuns)
        return;
    const cSlotAim& a = gunSlots[slot];
    // Spread: 0.02 sideways against 2.0 forward is at most about 0.6 degrees on each axis.
    const float sx = gRandom.RangeFloat(-0.02f, 0.02f);
    const float sy = gRandom.RangeFloat(-0.02f, 0.02f);
    const D3DXVECTOR4 dir = sh::Through(D3DXVECTOR4(sx, sy, 2.0f, 0.0f), aim);
    // Fallback start, one unit up em1010's own axis, for when the muzzle bone is missing.
    D3DXVECTOR4 muzzle = Position() + sh::UpAxis(RotationMatrix());
    if (const cModelNode* bone = GetBone(a.mMuzzleBone)) {
        D3DXVECTOR4 local = a.mMuzzleOffset;
        // The scatter is added in bone space, before the transform, so it turns with the gun.
        local.x += gRandom.RangeFloat(-0.2f, 0.2f);
        local.y += gRandom.RangeFloat(-0.2f, 0.2f);
        local.z += gRandom.RangeFloat(-0.2f, 0.2f);
        muzzle = su::Point(local, bone->world);
    }
    muzzle.w = 1.0f;
    // Counts attempts: it rises even if no shot object can be created.
    ++shotsFired;
    if (et0002* shot = AsEt0002(ObjManager::Create(et0002::kId, nullptr, -1)))
        shot->Start(muzzle, dir, su::kShotType);
    Cue(su::kShotCue);
    // The muzzle effect needs the gun object; the shot and its cue do not.
    if (cObj* gun = guns[slot].Get())
        EspManager::CallEffectOnHandle(nullptr, sh::kOwner, MuzzleEffect(slot), &timeScaleHandle, gun, -1, nullptr,
                                       0);
}

// ---- the bar grids

void em1010::SpawnBarGrid(int type, int kind)
{
    if (gPlayer == nullptr)
        return;
    // Counted before creation, while gridsSpawned counts after it, so the difference is the number
    // of grids that failed to appear.
    ++gridRequests;
    lastGridType = type;
    // The player's offset in em1010's own frame. Only the default layout uses it: a player 1.5 up
    // that axis puts the grid at height 2.5.
    const D3DXVECTOR4 rel = sh::Through(gPlayer->centre - Position(), InverseRotationMatrix());
    D3DXVECTOR4 offset;
    const su::cSegment* table = su::kHorizontal;
    switch (type) {
    case 1: offset = D3DXVECTOR4(0.0f, 2.0f, 1.0f, 1.0f); table = su::kVertical; break;
    case 2: offset = D3DXVECTOR4(2.0f, 2.0f, 1.0f, 1.0f); table = su::kVertical; break;
    case 3: offset = D3DXVECTOR4(-2.0f, 2.0f, 1.0f, 1.0f); table = su::kVertical; break;
    case 4: offset = D3DXVECTOR4(0.0f, 1.5f, 1.0f, 1.0f); table = su::kCrossed; break;
    default: offset = D3DXVECTOR4(0.0f, rel.y + 1.0f, 1.0f, 1.0f); break;
    }
    float roll = 0.0f;
    // Kinds 2 and 3 spin one way, the other way or not at all, each about a third of the time.
    if (kind == 2 || kind == 3) {
        const float r = gRandom.RangeFloat(0.0f, 1.0f);
        if (r > 0.66f)
            roll = -su::kRoll;
        else if (r > 0.33f)
            roll = su::kRoll;
    }
    // Ahead of em1010 as it faces: the root node's turn, not the surface's.
    const D3DXMATRIX world = sh::FacingWorldOf(*this);
    ObjSpawnInfo record;
    record.position = su::Point(offset, world);
    record.angles[0] = 0.0f;
    record.angles[1] = Angles().y;
    record.angles[2] = 0.0f;
    record.rotation = RotationMatrix();
    et000f* grid = AsEt000f(ObjManager::Create(et000f::kId, &record, -1));
    if (grid == nullptr)
        return;
    ++gridsSpawned;
    // The grid travels along em1010's facing, twice as fast for kind 3.
    grid->SetVelocity(sh::Through(D3DXVECTOR4(0.0f, 0.0f, kind == 3 ? 0.4f : 0.2f, 0.0f), world));
    grid->SetSpin(D3DXVECTOR4(0.0f, 0.0f, roll, 0.0f));
    grid->SetOwner(et000f::kOwnerEm1010, this);
    if (heldObj.Get() != nullptr)
        grid->SetBody(type == 0 ? 1 : type >= 1 && type <= 3 ? 0 : type == 4 ? 2 : 1);
    for (int i = 0; i < et000f::kSegments; ++i) {
        const su::cSegment& s = table[i];
        grid->AddSegment(D3DXVECTOR4(s.ax, s.ay, s.az, 1.0f), D3DXVECTOR4(s.bx, s.by, s.bz, 1.0f));
    }
}

void em1010::WatchIntroEffect()
{
    if (GameFlags::Test(sh::kAppWord, sh::kRoomIntro)) {
        introEffectOn = 1;
        return;
    }
    // introEffectOn remembers that the intro was running, so the effect is ended once, on the
    // first call after the flag clears.
    if (introEffectOn != 0) {
        introEffectOn = 0;
        EspManager::EndByKey(su::kIntroEffectEnd, su::kIntroEffectKey, this, 0);
    }
}
