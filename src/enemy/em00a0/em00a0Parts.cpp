// The walker's parts: the arm em00a1 on its bone 24, the homing missile
// em00a2 (also the larger em0401) and the arm shot em00a3, both on one
// flight (cHomingFlight) with their own constants.

#include "enemy/em00a0.h"

#include "camera/CameraManager.h"
#include "camera/CameraObjectRequests.h"
#include "camera/cCameraBase.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "model/node/cModelNode.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/ObjManager.h"
#include "obj/ObjSoundPort.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/cMarkerTable.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace em00a0Parts {

constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000u, kObjectsPaused = 0x10000000u;
constexpr int kAppWord = 2;
constexpr std::uint32_t kWallSurface = 0x20000000u;
constexpr int kCoreBank = 1, kCoreWallEffect = 121;
constexpr AttackKindRow kArmWindowRows[] = {{331, false}};
constexpr AttackTypeTable kArmWindowKinds{kArmWindowRows};
// The whole list goes to the missile. The arm shot leaves out 324 and 328 and so rejects 21 of
// these 23 types.
constexpr int kRejectTypes[] = {266, 267, 324, 328, 393, 395, 396, 397, 398, 399, 400,
                                401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 412, 413};

// Not the same bit as Frozen: the missile and the arm shot stop on this one, the arm on the other.
bool Paused()
{
    return GameFlags::Test(kSceneWord, kObjectsPaused);
}

bool Frozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

// The model file must be found and loaded or the result is 0, on which the callers' Init gives up.
// The texture file is not tested here and goes on to LoadModel as found. The 48 bytes of each name
// buffer have to hold the pack, the name and six more characters with the terminator.
int LoadModelOf(cObjMot& o, const char* pack, const char* name)
{
    char wmbName[48], wtbName[48];
    std::snprintf(wmbName, sizeof wmbName, "%s\\%s.wmb", pack, name);
    std::snprintf(wtbName, sizeof wtbName, "%s\\%s.wtb", pack, name);
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(wmbName, &wmbSize);
    const void* wtb = FindFile(wtbName, &wtbSize);
    if (wmb == nullptr || o.LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        HwDebugPrint("[%s] %s does not load\n", name, wmbName);
        return 0;
    }
    return 1;
}

// The same transform as em00a0::ToWorld, for any object: the offset is taken along the root's axes
// and multiplied by its scale.
D3DXVECTOR4 RootPoint(cGameObj& o, float x, float y, float z)
{
    const D3DXMATRIX& m = o.Root().world;
    return D3DXVECTOR4(m._41 + x * m._11 + y * m._21 + z * m._31, m._42 + x * m._12 + y * m._22 + z * m._32,
                       m._43 + x * m._13 + y * m._23 + z * m._33, 1.0f);
}

// A rotation whose Y axis is the normal.
D3DXMATRIX TurnUpTo(const D3DXVECTOR4& n, const D3DXVECTOR4& at)
{
    D3DXVECTOR3 up(n.x, n.y, n.z);
    const float len = std::sqrt(up.x * up.x + up.y * up.y + up.z * up.z);
    up = len > 0.0f ? D3DXVECTOR3(up.x / len, up.y / len, up.z / len) : D3DXVECTOR3(0.0f, 1.0f, 0.0f);
    // Near the vertical the first formula would give a vector of almost no length, and the
    // division below would fail on it. The X axis takes its place there.
    D3DXVECTOR3 side = std::fabs(up.y) < 0.99f ? D3DXVECTOR3(up.z, 0.0f, -up.x) : D3DXVECTOR3(1.0f, 0.0f, 0.0f);
    const float sl = std::sqrt(side.x * side.x + side.y * side.y + side.z * side.z);
    side = D3DXVECTOR3(side.x / sl, side.y / sl, side.z / sl);
    const D3DXVECTOR3 fwd(side.y * up.z - side.z * up.y, side.z * up.x - side.x * up.z, side.x * up.y - side.y * up.x);
    return D3DXMATRIX(side.x, side.y, side.z, 0.0f, up.x, up.y, up.z, 0.0f, fwd.x, fwd.y, fwd.z, 0.0f, at.x, at.y,
                      at.z, 1.0f);
}

// Step 11 of a launched part: inactive, no push, the world's countdown,
// then step 12 and retired.
void StepVanish(cGameObj& o, std::int32_t& step, float& timer)
{
    o.Deactivate();
    o.flags.fetch_and(~cObj::kFlagBodyPush);
    if (RetireAfter::Tick(timer, GlobalTimeScaleHandles[2].GetScale())) {
        step = 12;
        o.Retire();
    }
}

// A launched part's object flags each frame: 0x20008 on, pushable (2) only
// when asked.
void StepPartFlags(cObj& o, bool pushable)
{
    std::uint32_t f = o.flags.load();
    f = (f & ~cObj::kFlagBodyPush) | 0x20008u;
    if (pushable)
        f |= cObj::kFlagBodyPush;
    o.flags.store(f);
}

// The flag decides only about types 324 and 328: with false they are not added and the volume
// still accepts them.
void SetRejects(cDmgWk& d, bool withPlayerCatch)
{
    for (int t : kRejectTypes)
        if (withPlayerCatch || (t != 324 && t != 328))
            d.AddRejectType(t);
}

} // namespace em00a0Parts

namespace pa = em00a0Parts;

// ---- em00a1, the arm

em00a1::em00a1(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyPart>(cls, storage)
{
    for (int i = 0; i < kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
}

// Arm 1 has its motions 0x100 above those of arm 0, so type 2 gives 0x005 for arm 0 and 0x105 for
// arm 1. A type outside 0 to 3 gives -1, which PlayArmMotion takes as nothing to play.
int em00a1::MotionOf(int type, int arm)
{
    constexpr int kBase[4] = {0x000, 0x001, 0x005, 0x004};
    if (type < 0 || type > 3)
        return -1;
    return kBase[type] + (arm == 1 ? 0x100 : 0);
}

namespace {
const MotionNames& ArmMotions()
{
    static const MotionNames names("em00a1.dat", "em00a1", "em00a1");
    return names;
}
} // namespace

int em00a1::Init()
{
    if (pa::LoadModelOf(*this, "em00a1.dat", "em00a1") == 0)
        return 0;
    if (const MotFile m = ArmMotions().NeedMotion(MotionOf(0, Arm()))) {
        motion.Play(m, 0.0f, 0.0f, 1.0f, 0x20, 0);
        motion.Update();
    }
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    SetMeshFlag2(1);
    SetDrawLayer(8);
    SetLightMask(8);
    return 1;
}

void em00a1::CreateChildren()
{
    SetMeshFlag10(1);
}

// Types 0 and 1 blend in over 5 and types 2 and 3 cut in at once. Only type 1 looks for a
// sequence, and without one it plays as a plain motion.
void em00a1::PlayArmMotion(int type)
{
    const int number = MotionOf(type, Arm());
    if (number < 0)
        return;
    const MotFile m = ArmMotions().FindMotion(number);
    const float blend = type <= 1 ? 5.0f : 0.0f;
    std::uint32_t seqSize = 0;
    const void* seq = type == 1 ? ArmMotions().FindSequence(number, 0, &seqSize) : nullptr;
    if (m) {
        if (seq != nullptr)
            motion.PlaySeq(m, seq, seqSize, blend, 0.0f, timeScale, 0x20, 0);
        else
            motion.Play(m, blend, 0.0f, timeScale, 0x20, 0);
    }
    // The type is stored even when the motion was not found. Clearing motionEnded keeps Update
    // from chaining on from the motion before.
    armType = type;
    motionEnded = 0;
}

// The hit marks are only read here and not cleared, so the answer stays 1 until something else
// resets them.
int em00a1::HasHit() const
{
    for (const cAtHit* a : attacks_)
        if (a != nullptr && a->hit.load() != 0)
            return 1;
    return 0;
}

void em00a1::Update()
{
    if (pa::Frozen())
        return;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    // Acts on the end seen in the frame before. Type 2 leads to 3 and types 1 and 3 lead to the
    // resting type 0, so a play of 2 runs 2, 3, 0. Type 0 is left as it is.
    if (motionEnded != 0 && armType != 0)
        PlayArmMotion(armType == 2 ? 3 : 0);
    motionEnded = motion.Update();
    ObjFireSeqEvents(*this);
}

void em00a1::PostUpdate()
{
    if (pa::Frozen())
        return;
    // The arm takes its place on the holder's bone here and not in Update, and it must do so
    // before the attack volumes below are built from it.
    link.Follow(*this);
    // With time almost stopped the arm still follows its holder but builds no attack.
    if (timeScale <= kSeqAttackMinScale)
        return;
    const cSeqAttackFrame frame{0, 120.0f, -1, false, false};
    BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, pa::kArmWindowKinds, frame,
                          [this](int i) -> cAtHit& { return *attacks_[i]; });
}

// ---- the flight

void cHomingFlight::Launch(cGameObj& self, const D3DXVECTOR4& start, const D3DXVECTOR4& velocity)
{
    self.Position() = start;
    self.previousPosition = start;
    olderPrevious = start;
    const float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z);
    forward = D3DXVECTOR4(0.0f, 0.0f, speed, 1.0f);
}

// Only turns the part; Move carries it. The delay must run out before the homing time starts to
// count, and when that is used up the part keeps its last heading. Without a player neither timer
// moves.
void cHomingFlight::Steer(cGameObj& self, float scale)
{
    if (gPlayer == nullptr)
        return;
    if (steerDelay > 0.0f) {
        steerDelay -= scale;
        return;
    }
    if (homingTime <= 0.0f)
        return;
    homingTime -= scale;
    const D3DXVECTOR4& c = gPlayer->centre;
    const D3DXVECTOR4& p = self.Position();
    const float d = std::sqrt((c.x - p.x) * (c.x - p.x) + (c.y - p.y) * (c.y - p.y) + (c.z - p.z) * (c.z - p.z));
    // Close to the player both the homing and the life are cut to 35 at most. The min keeps a part
    // with less time left from gaining any.
    if (closeCut && d < closeRange) {
        homingTime = std::min(homingTime, 35.0f);
        life = std::min(life, 35.0f);
    }
    // The offset fades as the part closes in, so shots that fly spread out meet at the player.
    // With nearRadius 3 it is whole from a distance of 10, half at 6.5 and gone at 3. The point
    // aimed at is then 1.5 above the player's root.
    const float f = std::clamp(std::min(d - nearRadius, 7.0f) / 7.0f, 0.0f, 1.0f);
    const D3DXVECTOR4 aim = overrideTime > 0.0f
                                ? overridePoint
                                : pa::RootPoint(*gPlayer, offset.x * f, 1.5f + offset.y * f, offset.z * f);
    // The aim in the part's own frame (its tilt undone): the pitch and the
    // heading it asks for, which the Euler angles approach.
    const D3DXMATRIX& inv = self.InverseRotationMatrix();
    const float wx = aim.x - p.x, wy = aim.y - p.y, wz = aim.z - p.z;
    const float lx = wx * inv._11 + wy * inv._21 + wz * inv._31;
    const float ly = wx * inv._12 + wy * inv._22 + wz * inv._32;
    const float lz = wx * inv._13 + wy * inv._23 + wz * inv._33;
    // The minus sign makes a target above give a negative pitch, the same convention as in
    // FacePoint.
    const float pitch = -std::atan2(ly, std::sqrt(lx * lx + lz * lz));
    const float yaw = std::atan2(lx, lz);
    D3DXVECTOR4& angles = self.Angles();
    // Both the rate and the limit are multiplied by the time scale, so a slowed part also turns
    // more slowly.
    angles.x = ApproachAngle(angles.x, pitch, turnRate * scale, turnLimit * scale);
    angles.y = ApproachAngle(angles.y, yaw, turnRate * scale, turnLimit * scale);
}

// True tells the caller that the wall already has its mark, and the missile then leaves out its
// own blast effect and sound. Other surfaces give false and show nothing here.
bool cHomingFlight::CoreWallMark(cGameObj& self, std::uint32_t surface)
{
    if ((surface & pa::kWallSurface) == 0)
        return false;
    const D3DXVECTOR3 at(self.Position().x, self.Position().y, self.Position().z);
    EspManager::CallEffectAt(pa::kCoreBank, pa::kCoreWallEffect, &self.timeScaleHandle, &at, nullptr, -1, nullptr, 0);
    return true;
}

// Normalised, so the object's scale does not change the speed that Move multiplies it by. An axis
// of length 0 falls back to +Z.
D3DXVECTOR4 cHomingFlight::Forward(cGameObj& self)
{
    const D3DXMATRIX& m = self.Root().world;
    const float len = std::sqrt(m._31 * m._31 + m._32 * m._32 + m._33 * m._33);
    return len > 0.0f ? D3DXVECTOR4(m._31 / len, m._32 / len, m._33 / len, 0.0f) : D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
}

// Reads the root's world matrix and not the angles. A turn made by Steer therefore counts once the
// matrices are rebuilt at the end of the frame, while StepReturn rebuilds them at once after
// FacePoint.
void cHomingFlight::Move(cGameObj& self, float scale) const
{
    const D3DXVECTOR4 f = Forward(self);
    self.Position().x += forward.z * f.x * scale;
    self.Position().y += forward.z * f.y * scale;
    self.Position().z += forward.z * f.z * scale;
}

// Shortens the life to 30 when the part is behind the camera, and only while the view asks for it.
// With the eye at the origin looking to (0, 0, 10), a part at (0, 0, -5) gives -50 and is cut. A
// life of 30 or less is left alone, so the cut never adds time.
void cHomingFlight::CutBehindCamera(cGameObj& self)
{
    const cPlayerView* view = MainPlayerView();
    if (gPlayer == nullptr || view == nullptr || view->cameraCutOff == 0 || life <= 30.0f)
        return;
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (camera == nullptr)
        return;
    const D3DXVECTOR4& eye = camera->View().GetEye();
    const D3DXVECTOR4& target = camera->View().GetTarget();
    const D3DXVECTOR4& p = self.Position();
    const float ax = p.x - eye.x, ay = p.y - eye.y, az = p.z - eye.z;
    const float bx = target.x - eye.x, by = target.y - eye.y, bz = target.z - eye.z;
    // The sign of the dot product of the two unit vectors is that of the
    // plain one.
    if (ax * bx + ay * by + az * bz < 0.0f)
        life = 30.0f;
}

// Turns at once, with no limit, and takes the roll out. At the point itself there is no direction,
// so the angles stay as they are.
void cHomingFlight::FacePoint(cGameObj& self, const D3DXVECTOR4& point)
{
    const D3DXVECTOR4& p = self.Position();
    const float dx = point.x - p.x, dy = point.y - p.y, dz = point.z - p.z;
    if (dx == 0.0f && dy == 0.0f && dz == 0.0f)
        return;
    self.Angles().x = -std::atan2(dy, std::sqrt(dx * dx + dz * dz));
    self.Angles().y = std::atan2(dx, dz);
    self.Angles().z = 0.0f;
}

// The start of the next wall sweep must move with the part. Otherwise CheckWalls would test a line
// from the old place to the new one.
void cHomingFlight::TransformPoints(const D3DXMATRIX& m)
{
    D3DXVECTOR4 out;
    D3DXVec4Transform(&out, &olderPrevious, &m);
    olderPrevious = out;
}

// Sweeps from where the part was at the start of the previous frame to where it is now, so the
// Move made after the last check is covered. With frame starts at 2 and then 4, the check tests 2
// to 4. The caller must set previousPosition first.
int cHomingFlight::CheckWalls(cGameObj& self, D3DXVECTOR4* normal, std::uint32_t* surface)
{
    const D3DXVECTOR4 from = olderPrevious, to = self.Position();
    olderPrevious = self.previousPosition;
    // A part that has not moved has no segment to test, as in the first check after a launch
    // without drift.
    if (from.x == to.x && from.y == to.y && from.z == to.z)
        return 0;
    cColInfo info;
    if (ColQueryThreadSegment(&info, from, to, 0, 0, nullptr) == 0)
        return 0;
    // The part is put on the point of impact, so effects placed by its position appear at the
    // wall. The normal and the surface are written only on a hit, which is why callers start the
    // surface at 0.
    self.Position() = D3DXVECTOR4(info.position.x, info.position.y, info.position.z, 1.0f);
    *normal = info.normal;
    *surface = info.surfaceFlags;
    cMarkerTable::Add(2, self.Position(), 10.0f, 2.0f);
    return 1;
}

// ---- em00a2, the missile

em00a2::em00a2(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cSpawnedEnemy>(cls, storage)
{
    for (int i = 0; i < 10; ++i)
        push_[i] = static_cast<cObjHit*>(Member(ObjMem::ObjHit, i));
    flightAttack_ = static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
    contactAttack_ = static_cast<cAtHit*>(Member(ObjMem::AtHit, 1));
    damage_ = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 0));
}

// The table is static, so the pointer kept in the row field stays valid. An unknown id gives null,
// and Init refuses to make the missile.
const em00a2::cIdRow* em00a2::RowOf(std::uint32_t id)
{
    static constexpr cIdRow kRows[] = {
        {kId, "em00a2.dat", "em00a2", 2.0f, 6.0f, 10.0f, 6.0f, 200},
        {kLargeId, "em0401.dat", "em0401", 5.0f, 30.0f, 5.0f, 20.0f, 300},
    };
    for (const cIdRow& r : kRows)
        if (r.id == id)
            return &r;
    return nullptr;
}

// The number wraps at 12, so it may grow freely. With n 13 and v 2 the slot is 1 and the offset
// (3, 0). No slot lies below the middle, which keeps the formation from aiming under the player.
D3DXVECTOR4 em00a2::FormationOffset(std::uint32_t n, float v)
{
    constexpr float kXY[12][2] = {{0.0f, 0.0f}, {1.5f, 0.0f},  {-1.5f, 0.0f}, {0.0f, 1.5f},
                                  {1.5f, 1.5f}, {-1.5f, 1.5f}, {0.0f, 3.0f},  {3.0f, 0.0f},
                                  {-3.0f, 0.0f}, {0.0f, 1.5f}, {3.0f, 1.5f},  {-3.0f, 1.5f}};
    const std::uint32_t i = n % 12;
    return D3DXVECTOR4(kXY[i][0] * v, kXY[i][1] * v, 0.0f, v);
}

// Off the ride the speed grows by 0.1 a call and is at least 1: 0.5 becomes 1.0, then 1.1, with no
// upper limit. On the ride it is held to 0.3, to 0.4 on difficulty 2 and to 0.5 on 3 and 4, and a
// slower missile is not sped up.
float em00a2::RuledSpeed(float speed, bool playerRides, int difficulty)
{
    if (!playerRides)
        return std::max(speed + 0.1f, 1.0f);
    const float limit = difficulty == 2 ? 0.4f : difficulty == 3 || difficulty == 4 ? 0.5f : 0.3f;
    return std::min(speed, limit);
}

int em00a2::Init()
{
    row = RowOf(objId);
    if (row == nullptr) {
        HwDebugPrint("[em00a2] id 0x%x is neither missile: none is made\n", static_cast<unsigned>(objId));
        return 0;
    }
    const char* name = row->bankName;
    if (pa::LoadModelOf(*this, row->pack, name) == 0)
        return 0;
    char bankPath[48];
    std::snprintf(bankPath, sizeof bankPath, "%s\\%s.eff", row->pack, name);
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(bankPath, &bankSize);
    // Registered under the object's own id, as the two sizes have separate banks. Release frees it
    // by the same id.
    EspManager::RegisterBank(objId, name, bank, bankSize);
    UpdateMatrices();
    LoadSoundBank();
    // Resets the whole flight, so any field not set below starts from its default.
    flight = cHomingFlight{};
    flight.life = 300.0f;
    if (objId == kId) {
        static const MotionNames kMotions("em00a2.dat", "em00a2", "em00a2");
        // Spawn word 1 starts directly on motion 0x000. Any other value plays 0x001 first, and
        // Update changes to 0x000 when that has ended.
        if (const MotFile m = kMotions.FindMotion(spawnWordB == 1 ? 0x000 : 0x001))
            motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
    }
    const float s = Scale().y;
    const auto at = [](float x, float y, float z) { return D3DXVECTOR4(x, y, z, 1.0f); };
    if (objId == kId) {
        damage_->SetCapsuleTwoBones(1, &hitOwner, 0, at(0.0f, 0.0f, 0.3f * s), 0.4f * s, 0, at(0.0f, 0.0f, -0.7f * s));
        push_[0]->SetCapsule(at(0.0f, 0.0f, 0.3f * s), 0.3f * s, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), 0, &hitOwner, 0,
                             0);
    } else {
        damage_->SetCapsuleTwoBones(1, &hitOwner, 0, at(0.0f, 0.0f, 7.0f), 1.2f, 0, at(0.0f, 0.0f, -3.0f));
        // Ten capsules one unit apart, from 7 down to -2 along the body, cover the long missile.
        // The small one makes do with the first.
        for (int i = 0; i < 10; ++i)
            push_[i]->SetCapsule(at(0.0f, 0.0f, 7.0f - static_cast<float>(i)), 1.2f * s,
                                 D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), 0, &hitOwner, 0, 0);
    }
    damage_->flags |= 2;
    pa::SetRejects(*damage_, true);
    // Without hit points PreUpdate ignores hits, so the missile cannot be shot down before Launch
    // gives it 1.
    SetHp(0, -1);
    timeScale = timeScaleHandle.SetChannel(2);
    drift = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    OnMoveObjList::Add(this, 1, 1);
    moveListTime = 120.0f;
    // The serial number picks the place in the formation, so missiles made one after another
    // spread out around the player.
    flight.offset = FormationOffset(serial, row->formationScale);
    flight.nearRadius = row->nearRadius;
    flight.steerDelay = row->steerDelay;
    flight.closeRange = row->closeRange;
    SetMeshFlag10(1);
    SetDrawLayer(8);
    SetLightMask(8);
    // Both count down in Update: for 60 frames at scale 1 the missile does not push others and
    // keeps its launch speed.
    noPushTime = speedDelay = 60.0f;
    delayWord = 0.0f;
    flight.overridePoint = Position();
    flight.overrideTime = 0.0f;
    noCombo = 0;
    return 1;
}

// Arms the missile: the life becomes 1800, the single hit point makes it a target, and launched
// lets Update leave step 0. Init must have run, since it sets the flight and the row used here.
void em00a2::Launch(const D3DXVECTOR4& start, const D3DXVECTOR4& velocity)
{
    flight.Launch(*this, start, velocity);
    const int effect = objId == kId && spawnWordA == 1 ? 2 : 1;
    EspManager::CallEffectOnObject(objId, effect, &timeScaleHandle, this, 0, this, 0);
    flight.life = 1800.0f;
    hp = maxHp = 1;
    TargetManager::Add(this);
    flags.fetch_or(0x28);
    aimFloatA = 30.0f;
    launched = 1;
    if (gPlayer != nullptr)
        CopyGround(gPlayer);
}

// The carried velocity is added to the drift, which Update applies beside the missile's own speed,
// so the launcher's motion is kept. An object that is not a missile gives 0 and is left untouched.
int em00a2::LaunchHoming(cObj* missile, const D3DXVECTOR4& start, const D3DXVECTOR4& velocity,
                         const D3DXVECTOR4& carried)
{
    em00a2* m = AsEm00a2(missile);
    if (m == nullptr)
        return 0;
    m->Launch(start, velocity);
    m->drift.x += carried.x;
    m->drift.y += carried.y;
    m->drift.z += carried.z;
    m->SetSteering(kOuterHoming[0], kOuterHoming[1], kOuterHoming[2], kOuterHoming[3]);
    return 1;
}

// Step 2 only passes through: the next Update sets the return timers, clears the contact mark and
// goes on to step 3 in the same frame.
void em00a2::BeginReturn(const D3DXVECTOR4& point)
{
    returnPoint = point;
    step = 2;
}

// One frame of the return flight: the aim straight at the return point for
// its first frames (until the contact attack strikes), the walls, the move
// with the contact attack on; the wall, the life or the flight's end go to
// step 10.
void em00a2::StepReturn()
{
    // A strike ends the aiming for good, and the missile then flies straight on. While it aims,
    // the matrices are rebuilt each frame because Move reads its direction from them.
    if (returnAim > 0.0f) {
        if (HasHitContact() != 0) {
            returnAim = 0.0f;
        } else {
            returnAim -= timeScale;
            cHomingFlight::FacePoint(*this, returnPoint);
            UpdateMatrices();
        }
    }
    returnTime -= timeScale;
    flight.life -= timeScale;
    // Only the end of the life brings the full blast. A wall gives just the sound, or the core
    // mark, and the end of returnTime closes the flight silently.
    if (flight.life <= 0.0f) {
        EspManager::KillByKey(0, this, 0);
        Explode();
        step = 10;
        return;
    }
    D3DXVECTOR4 normal;
    std::uint32_t surface = 0;
    if (flight.CheckWalls(*this, &normal, &surface) != 0) {
        if (!cHomingFlight::CoreWallMark(*this, surface))
            PlayBlastSound();
        EspManager::KillByKey(0, this, 0);
        step = 10;
        return;
    }
    flight.Move(*this, timeScale);
    contactOn = 1;
    if (returnTime <= 0.0f) {
        EspManager::KillByKey(0, this, 0);
        step = 10;
    }
}

// The return point lies in the same space as the missile, so it has to be moved along with the
// flight's own point.
void em00a2::TransformPositions(const D3DXMATRIX& m)
{
    cGameObj::TransformPositions(m);
    D3DXVECTOR4 out;
    D3DXVec4Transform(&out, &returnPoint, &m);
    returnPoint = out;
    flight.TransformPoints(m);
}

void em00a3::TransformPositions(const D3DXMATRIX& m)
{
    cGameObj::TransformPositions(m);
    flight.TransformPoints(m);
}

// The loop sound is stopped while its handle is still at hand, before the base release.
void em00a3::Release()
{
    if (loopSe != 0) {
        ObjSoundStop(loopSe, 3.0f);
        loopSe = 0;
    }
    cEnemyObj::Release();
}

void em00a2::SetSteering(float delay, float homingTime, float turnRate, float turnLimit)
{
    flight.steerDelay = delay;
    flight.homingTime = homingTime;
    flight.turnRate = turnRate;
    flight.turnLimit = turnLimit;
}

// While the time lasts Steer aims at this point and not at the player, but still only within the
// homing time. Update ends it early once the missile is within 10 units.
void em00a2::SetOverrideTarget(const D3DXVECTOR4& point, float time)
{
    flight.overridePoint = point;
    flight.overrideTime = time;
}

int em00a2::HasHitTarget() const
{
    return flightAttack_->hit.load() != 0 ? 1 : 0;
}

int em00a2::HasHitContact() const
{
    return contactAttack_->hit.load() != 0 ? 1 : 0;
}

// The blast is given a copy of the root matrix and no object, unlike the flight effect started in
// Launch, which gets this object.
void em00a2::Explode()
{
    const D3DXMATRIX root = Root().world;
    EspManager::CallEffectMatrixDefault(objId, 0, &timeScaleHandle, &root, static_cast<int>(0x80000000u), nullptr, 0);
    PlayBlastSound();
}

int em00a2::CheckTargetHit()
{
    if (HasHitTarget() == 0)
        return 0;
    Explode();
    return 1;
}

// A loop already running is stopped first, or its handle would be lost with the sound still
// playing. A handle of 0 means that none runs.
void em00a2::StartLoopSound()
{
    if (loopSe != 0)
        ObjSoundStop(loopSe, 3.0f);
    loopSe = static_cast<std::uint32_t>(PlaySe(10, static_cast<int>(objId), 1, 0));
}

void em00a2::PlayBlastSound()
{
    PlaySe(0, static_cast<int>(objId), 1, 0);
}

// The sphere sits at the nose, 7 ahead for the large missile and 0.3 times the scale for the small
// one. The direction passed on is multiplied by the speed, so a faster missile hands over a longer
// vector.
void em00a2::BuildFlightAttack()
{
    const float s = Scale().y;
    const bool large = objId == kLargeId;
    const D3DXVECTOR4 f = cHomingFlight::Forward(*this);
    flightAttack_->SetTypePower(357, row != nullptr ? row->power : 200, delayWord > 0.0f ? 0.0f : 120.0f);
    const D3DXVECTOR4 centre = large ? pa::RootPoint(*this, 0.0f, 0.0f, 7.0f) : pa::RootPoint(*this, 0.0f, 0.0f, 0.3f * s);
    flightAttack_->SetSphereDir(0, &hitOwner, centre, large ? 1.55f : 0.45f * s,
                                D3DXVECTOR4(f.x * flight.forward.z, f.y * flight.forward.z, f.z * flight.forward.z, 0.0f));
}

void em00a2::BuildContactAttack()
{
    const D3DXVECTOR4 f = cHomingFlight::Forward(*this);
    contactAttack_->SetTypePower(262, 1000, 0.0f);
    contactAttack_->SetSphereDir(1, &hitOwner, Position(), 0.3f,
                                 D3DXVECTOR4(f.x * flight.forward.z, f.y * flight.forward.z, f.z * flight.forward.z, 0.0f));
}

void em00a2::PreUpdate()
{
    if (pa::Paused() || hp <= 0 || noDamageTimer > 0.0f)
        return;
    if (damage_->IsHit() != 0)
        OnHit(*damage_);
}

// The max keeps a longer protection time from being cut to 10. When the hit points are gone step
// 10 is set here, and the next Update shuts the missile down. The result is 1 only then.
int em00a2::OnHit(cDmgWk& volume)
{
    const HitInfo hit = HitFromVolume(volume);
    lastHitAttacker = hit.attacker;
    if (noCombo == 0)
        ComboManager::AddHit(19, nullptr);
    ApplyDamage(hit.damage, 0, 0);
    noDamageTimer = std::max(noDamageTimer, 10.0f);
    SpawnEnemyHitEffect(*this, hit.type, hit.contact, hit.direction, false, false);
    if (hp < 1) {
        Explode();
        EspManager::KillByKey(0, this, 0);
        step = 10;
        return 1;
    }
    return 0;
}

void em00a2::Update()
{
    // Cleared before the pause test, so the attacks of an earlier frame are not carried over. The
    // steps below switch them on again only when the missile has really moved.
    flightOn = contactOn = 0;
    if (pa::Paused())
        return;
    pa::StepPartFlags(*this, hp > 0 && noPushTime <= 0.0f);
    if (noPushTime > 0.0f)
        noPushTime -= timeScale;
    // Counts whole frames, not scaled ones, and selects time channel 1 while it lasts.
    if (fastTime > 0.0f)
        fastTime -= 1.0f;
    timeScale = timeScaleHandle.SetChannel(fastTime > 0.0f ? 1 : 2);
    if (noDamageTimer > 0.0f)
        noDamageTimer = std::max(noDamageTimer - 1.0f, 0.0f);
    if (delayWord > 0.0f)
        delayWord -= timeScale;
    if (speedDelay > 0.0f)
        speedDelay -= timeScale;
    if (flight.overrideTime > 0.0f) {
        flight.overrideTime -= timeScale;
        const D3DXVECTOR4& p = Position();
        const D3DXVECTOR4& o = flight.overridePoint;
        const float sq = (p.x - o.x) * (p.x - o.x) + (p.y - o.y) * (p.y - o.y) + (p.z - o.z) * (p.z - o.z);
        if (sq < 100.0f)
            flight.overrideTime = 0.0f;
    }
    if (launched != 0)
        flight.Steer(*this, timeScale);
    // Has to come after Steer and before the drift and the Move: CheckWalls takes this point as
    // the start of its next sweep.
    previousPosition = Position();
    // Clears marks left in the attack volumes, because a stale one would make CheckTargetHit
    // explode the missile in its first step.
    if (step == 0 && launched != 0) {
        flightAttack_->hit.store(0);
        contactAttack_->hit.store(0);
        StartLoopSound();
        step = 1;
    }
    if (step == 1) {
        if (CheckTargetHit() != 0) {
            EspManager::KillByKey(0, this, 0);
            step = 10;
        } else {
            // The camera cut comes before the life is counted down, so a cut made now already
            // applies in this frame. The walls are tested before Move, which keeps a missile that
            // has struck from going further.
            flight.CutBehindCamera(*this);
            Position().x += drift.x * timeScale;
            Position().y += drift.y * timeScale;
            Position().z += drift.z * timeScale;
            flight.life -= timeScale;
            D3DXVECTOR4 normal;
            std::uint32_t surface = 0;
            if (flight.life <= 0.0f) {
                EspManager::KillByKey(0, this, 0);
                Explode();
                step = 10;
            } else if (flight.CheckWalls(*this, &normal, &surface) != 0) {
                if (!cHomingFlight::CoreWallMark(*this, surface)) {
                    // The blast is turned so that its Y axis follows the wall's normal. CheckWalls
                    // has already put the missile on the point of impact.
                    const D3DXMATRIX turn = pa::TurnUpTo(normal, Position());
                    EspManager::CallEffectMatrixDefault(objId, 0, &timeScaleHandle, &turn, -1, nullptr, 0);
                    PlayBlastSound();
                }
                EspManager::KillByKey(0, this, 0);
                step = 10;
            } else {
                // The speed rule runs for launchers that ask for it
                // (spawn word 1 nonzero).
                if (speedDelay <= 0.0f && gPlayer != nullptr && spawnWordA != 0) {
                    const cPlayerView* view = MainPlayerView();
                    flight.forward.z = RuledSpeed(flight.forward.z, view != nullptr && view->rideId != 0,
                                                  gGameProgress.difficulty);
                }
                flight.Move(*this, timeScale);
                flightOn = 1;
            }
        }
    }
    if (step == 2) {
        returnTime = kReturnFrames;
        returnAim = kReturnAimFrames;
        contactAttack_->hit.store(0);
        step = 3;
    }
    if (step == 3)
        StepReturn();
    // Every ending comes through here once and in the same frame, because this test stands after
    // the steps that set 10. The vanishing countdown starts with the next Update. With hp at 0 the
    // missile no longer takes hits or asks for the camera.
    if (step == 10) {
        deathTimer = RetireAfter::kFrames;
        if (loopSe != 0) {
            ObjSoundStop(loopSe, 3.0f);
            loopSe = 0;
        }
        EspManager::KillByKey(0, this, 0);
        hp = 0;
        step = 11;
    } else if (step == 11) {
        pa::StepVanish(*this, step, deathTimer);
    }
    // restStarted makes the change to the resting motion happen once, even though that motion may
    // end as well.
    if (objId == kId && motion.GetEnded() != 0 && restStarted == 0) {
        static const MotionNames kMotions("em00a2.dat", "em00a2", "em00a2");
        if (const MotFile m = kMotions.FindMotion(0x000))
            motion.Play(m, 3.0f, 0.0f, 1.0f, 0, 0);
        restStarted = 1;
    }
    motion.Update();
    UpdateMatrices();
    // While it flies the game camera keeps back at 12, low and looking
    // down (asked, not written).
    if (objId == kId && hp > 0) {
        CameraObjectRequests::AskDistance(kCameraDistance);
        CameraObjectRequests::AskHeight(kCameraHeight, kCameraHeightRate, kCameraHeightStep);
        CameraObjectRequests::AskPitch(kCameraPitch, kCameraPitchLimit);
    }
}

void em00a2::PostUpdate()
{
    // Stands before the pause test, so the missile is retired even while objects are paused. It
    // takes one of bits 31, 30 and 22, and the request is cleared so that Retire is called once.
    if (cutSceneRetire != 0 && (GameFlags::Get(pa::kAppWord) & 0xC0400000u) != 0) {
        cutSceneRetire = 0;
        Deactivate();
        Retire();
        return;
    }
    if (pa::Paused())
        return;
    // No attack volumes are built during slow motion, though the missile flies on.
    if (SlowMotionManager::IsRunning() == 0) {
        if (flightOn != 0)
            BuildFlightAttack();
        if (contactOn != 0)
            BuildContactAttack();
    }
    // Leaves the moving list after 120 frames at scale 1. The outer test makes the removal happen
    // once.
    if (moveListTime > 0.0f) {
        moveListTime -= timeScale;
        if (moveListTime <= 0.0f)
            OnMoveObjList::Remove(this);
    }
}

void em00a2::Release()
{
    // The launcher's slot lets the missile go by itself (cObjRef).
    cEnemyObj::Release();
    EspManager::ReleaseBank(objId, 0);
    if (loopSe != 0) {
        ObjSoundStop(loopSe, 3.0f);
        loopSe = 0;
    }
}

// With bit 30 or bit 22 set the missile is shown in full, and the occlusion fade is left out.
void em00a2::UpdateFade()
{
    if ((GameFlags::Get(pa::kAppWord) & 0x40400000u) != 0)
        SetFadeAlpha(1.0f);
    else
        UpdateOcclusionFadeAnyMesh();
}

// ---- em00a3, the arm shot

em00a3::em00a3(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cSpawnedEnemy>(cls, storage)
{
    push_ = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
    flightAttack_ = static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
    damage_ = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 0));
}

namespace {
// The pack is the shot's own, but the names inside it are looked up as em00a1, like those of the
// arm.
const MotionNames& ShotMotions()
{
    static const MotionNames names("em00a3.dat", "em00a1", "em00a1");
    return names;
}
} // namespace

int em00a3::Init()
{
    if (pa::LoadModelOf(*this, "em00a3.dat", "em00a3") == 0)
        return 0;
    UpdateMatrices();
    flight = cHomingFlight{};
    flight.life = 600.0f;
    // The shot flies straight for 20, then homes for 300, turning by 5 degrees at most per unit of
    // time scale. The offset makes it aim 5.5 above the player's root from a distance of 10 or
    // more, sinking to 1.5 within 3.
    flight.steerDelay = 20.0f;
    flight.homingTime = 300.0f;
    flight.offset = D3DXVECTOR4(0.0f, 4.0f, 0.0f, 1.0f);
    flight.nearRadius = 3.0f;
    flight.turnRate = 0.2f;
    flight.turnLimit = 0.08726646f;
    flight.closeCut = false;
    if (const MotFile m = ShotMotions().FindMotion(0x002))
        motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
    const auto at = [](float x, float y, float z) { return D3DXVECTOR4(x, y, z, 1.0f); };
    damage_->SetCapsuleTwoBones(1, &hitOwner, 0, at(0.0f, 0.0f, 0.3f), 0.4f, 0, at(0.0f, 0.0f, -0.7f));
    damage_->flags |= 2;
    pa::SetRejects(*damage_, false);
    push_->SetCapsule(at(0.0f, 0.0f, 0.3f), 0.3f, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), 0, &hitOwner, 0, 0);
    SetHp(0, -1);
    timeScale = timeScaleHandle.SetChannel(2);
    // The result of Add is kept, and PostUpdate removes the shot only when it is nonzero.
    onMoveList = OnMoveObjList::Add(this, 1, 1);
    moveListTime = 120.0f;
    SetMeshFlag10(1);
    return 1;
}

// The sound, the sequence and the flight effect are not started here but by the first Update after
// it, in step 0.
void em00a3::Launch(const D3DXVECTOR4& start, const D3DXVECTOR4& velocity)
{
    flight.Launch(*this, start, velocity);
    flight.life = 1800.0f;
    hp = maxHp = 1;
    TargetManager::Add(this);
    flags.fetch_or(0x28);
    launched = 1;
    if (gPlayer != nullptr)
        CopyGround(gPlayer);
}

int em00a3::HasHitTarget() const
{
    return flightAttack_->hit.load() != 0 ? 1 : 0;
}

int em00a3::CheckTargetHit()
{
    if (HasHitTarget() == 0)
        return 0;
    // No code registers the bank 0x200a3: the blast asks for it and shows
    // nothing; reported once.
    if ((reported & 1u) == 0) {
        reported |= 1u;
        HwDebugPrint("[em00a3] no bank 0x200a3: its blast does not show\n");
    }
    const D3DXMATRIX root = Root().world;
    EspManager::CallEffectMatrixDefault(kId, 0, &timeScaleHandle, &root, -1, nullptr, 0);
    return 1;
}

void em00a3::PreUpdate()
{
    if (pa::Paused() || hp < 1 || noDamageTimer > 0.0f)
        return;
    if (damage_->IsHit() != 0)
        OnHit(*damage_);
}

// Unlike the missile's version it adds no combo hit and calls no blast. A destroyed shot shows
// effect 13 under the walker's key.
int em00a3::OnHit(cDmgWk& volume)
{
    const HitInfo hit = HitFromVolume(volume);
    lastHitAttacker = hit.attacker;
    ApplyDamage(hit.damage, 0, 0);
    noDamageTimer = std::max(noDamageTimer, 10.0f);
    SpawnEnemyHitEffect(*this, hit.type, hit.contact, hit.direction, false, false);
    if (hp < 1) {
        EspManager::KillByKey(0, this, 0);
        EspManager::CallEffectOnObject(em00a0::kOwner, 13, &timeScaleHandle, this, -1, nullptr, 0);
        step = 10;
        return 1;
    }
    return 0;
}

void em00a3::Update()
{
    flightOn = 0;
    if (pa::Paused())
        return;
    pa::StepPartFlags(*this, hp > 0);
    if (fastTime > 0.0f)
        fastTime -= 1.0f;
    timeScale = timeScaleHandle.SetChannel(fastTime > 0.0f ? 1 : 2);
    if (noDamageTimer > 0.0f)
        noDamageTimer = std::max(noDamageTimer - 1.0f, 0.0f);
    attacking = 0;
    // Steering and hit tests end with step 2. Being caught is tested first, so a shot that is
    // caught and strikes in the same frame counts as caught.
    if (step < 2 && launched != 0) {
        flight.Steer(*this, timeScale);
        if (caught != 0) {
            step = 2;
        } else if (CheckTargetHit() != 0) {
            EspManager::KillByKey(0, this, 0);
            step = 10;
        }
    }
    previousPosition = Position();
    if (step == 0 && launched != 0) {
        if (const MotFile m = ShotMotions().FindMotion(0x002)) {
            std::uint32_t seqSize = 0;
            const void* seq = ShotMotions().FindSequence(0x002, 0, &seqSize);
            if (seq != nullptr)
                motion.PlaySeq(m, seq, seqSize, 0.0f, 0.0f, 1.0f, 0, 0);
        }
        flightAttack_->hit.store(0);
        if (loopSe != 0)
            ObjSoundStop(loopSe, 3.0f);
        loopSe = static_cast<std::uint32_t>(PlaySe(36, static_cast<int>(em00a0::kOwner), 1, 0));
        PlaySe(35, static_cast<int>(em00a0::kOwner), 1, 0);
        EspManager::CallEffectOnObject(em00a0::kOwner, 11, &timeScaleHandle, this, 0, this, 0);
        step = 1;
    }
    if (step == 1) {
        flight.CutBehindCamera(*this);
        flight.life -= timeScale;
        D3DXVECTOR4 normal;
        std::uint32_t surface = 0;
        // The life is tested first, so at its end CheckWalls is not called and surface stays 0.
        // CoreWallMark below then does nothing, and both endings can share one branch.
        if (flight.life > 0.0f && flight.CheckWalls(*this, &normal, &surface) == 0) {
            flight.Move(*this, timeScale);
            flightOn = 1;
        } else {
            cHomingFlight::CoreWallMark(*this, surface);
            EspManager::KillByKey(0, this, 0);
            step = 10;
        }
    } else if (step == 2) {
        if (const MotFile m = ShotMotions().FindMotion(CaughtMotion(Arm())))
            motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
        PlaySe(37, static_cast<int>(em00a0::kOwner), 1, 0);
        moveListTime = 0.0f;
        if (gPlayer != nullptr) {
            // Position and angles are zeroed before the attachment, since they held world values
            // from the flight and the shot is now to sit on the player's bone 1.
            Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
            AttachToBone(gPlayer, 1);
        }
        step = 3;
    } else if (step == 3) {
        // The shot stays attached until the partner action ends or the player is gone.
        if (gPlayer == nullptr || partnerActive == 0) {
            EspManager::CallEffectOnObject(em00a0::kOwner, 14, &timeScaleHandle, this, -1, nullptr, 0);
            step = 10;
        }
    }
    // Shared by all endings, so sound 38 is heard whether the shot struck, was destroyed, ran out
    // or was let go. The loop sound is stopped here and its handle cleared, so Release does not
    // stop it again.
    if (step == 10) {
        deathTimer = RetireAfter::kFrames;
        EspManager::KillByKey(0, this, 0);
        if (loopSe != 0) {
            ObjSoundStop(loopSe, 3.0f);
            loopSe = 0;
        }
        PlaySe(38, static_cast<int>(em00a0::kOwner), 1, 0);
        step = 11;
    } else if (step == 11) {
        pa::StepVanish(*this, step, deathTimer);
    }
    motion.Update();
    UpdateMatrices();
}

void em00a3::PostUpdate()
{
    if (pa::Paused())
        return;
    // Keeps a caught shot on the player's bone each frame; in flight there is no attachment to
    // update.
    if (step == 3)
        UpdateAttach();
    if (flightOn != 0 && SlowMotionManager::IsRunning() == 0) {
        flightAttack_->SetTypePower(361, 300, 120.0f);
        flightAttack_->SetSphere(0, &hitOwner, pa::RootPoint(*this, 0.0f, 0.0f, 0.3f), 0.3f);
        attacking = 1;
    }
    if (onMoveList != 0) {
        moveListTime -= timeScale;
        if (moveListTime <= 0.0f) {
            OnMoveObjList::Remove(this);
            onMoveList = 0;
        }
    }
}

em00a1* AsEm00a1(cObj* object)
{
    return object != nullptr && object->objId == em00a1::kId ? dynamic_cast<em00a1*>(object) : nullptr;
}

// Accepts both ids, as the small and the large missile are one class. Any other object, or null,
// gives null.
em00a2* AsEm00a2(cObj* object)
{
    return object != nullptr && (object->objId == em00a2::kId || object->objId == em00a2::kLargeId)
               ? dynamic_cast<em00a2*>(object)
               : nullptr;
}

em00a3* AsEm00a3(cObj* object)
{
    return object != nullptr && object->objId == em00a3::kId ? dynamic_cast<em00a3*>(object) : nullptr;
}
