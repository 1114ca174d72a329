// What em0400 launches: thrown parts (em0401, the homing missile's large
// form) from the leg bones 200-209 on the player's side, bombs (et0003
// variant 14) from 211-217, rocks (et0003 variant 15) round the arena, the
// aimed shot (et0002 type 37) and the homing volley (type 39). The
// sequence's second flag word drives most of them (HandleSeqFlagsB).

#include "enemy/em0400.h"

#include "effectobj/et0002.h"
#include "effectobj/et0003.h"
#include "enemy/em00a0.h"
#include "esp/EspCallEffect.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "state/GameProgress.h"

#include <cmath>

namespace em0400Throws {

constexpr float kHalfPi = 1.5707964f, kPi = 3.1415927f;
constexpr int kFirstLaunchBone = 200, kLaunchEffect = 60, kLaunchCue = 75;
// Bone 214 is skipped, so index 3 gives 215.
constexpr int kBombBones[6] = {211, 212, 213, 215, 216, 217};
constexpr int kBombVariant = 14, kRockVariant = 15;
constexpr float kBombFrames = 120.0f, kBombRise = 0.46f, kBombScatter = 10.0f;
constexpr float kRockRadius = 30.5f, kRockBelow = 10.0f, kRockNearSq = 10000.0f;
constexpr int kMuzzleBone = 99, kAimBone = 2, kShotType = 37, kHomingType = 39;
constexpr int kHomingCue = 135;
constexpr float kHomingInterval = 5.0f;
// Index 1-9's bones; any other index 201.
constexpr int kIndexBones[10] = {201, 203, 205, 207, 209, 200, 202, 204, 206, 208};

// Any value other than 3 and 4, higher ones included, counts as not hard.
bool Hard(int d)
{
    return d == 3 || d == 4;
}

// Row vector times the upper 3x3. The translation row is left out and w is 0, so the result is a
// direction or an offset. Any scale in the matrix stays in it.
D3DXVECTOR4 Turned(const D3DXMATRIX& m, float x, float y, float z)
{
    return D3DXVECTOR4(x * m._11 + y * m._21 + z * m._31, x * m._12 + y * m._22 + z * m._32,
                       x * m._13 + y * m._23 + z * m._33, 0.0f);
}

// The translation row with w = 1; an offset from Turned has w = 0, so adding one still gives a
// point.
D3DXVECTOR4 PointOf(const D3DXMATRIX& m)
{
    return D3DXVECTOR4(m._41, m._42, m._43, 1.0f);
}

} // namespace em0400Throws

namespace th = em0400Throws;

// Indices 0 to 4 are the odd bones 201 to 209, and 5 to 9 the even bones 200 to 208; index 6 gives
// 202. The range check keeps a bad index from reading outside the table.
int em0400::ThrownPartBone(int index)
{
    return index >= 1 && index <= 9 ? th::kIndexBones[index] : th::kIndexBones[0];
}

// Must agree with the rule in ThrownPartsOfFlags, which goes by the place within a side instead of
// the index. Index 7 passes at difficulty 2 but not at 1; index 8 needs a hard one.
bool em0400::ThrownPartAllowed(int index, int difficulty)
{
    if (th::Hard(difficulty))
        return true;
    if (difficulty == 2)
        return index == 0 || index == 1 || index == 2 || index == 5 || index == 6 || index == 7;
    return index == 0 || index == 1 || index == 5 || index == 6;
}

// flagsB counts its flags from the top bit, the result counts indices from the bottom bit. With
// 0xE0000000 (flags 0 to 2) on the negative side, difficulty 1 gives 0x3 and difficulty 2 gives
// 0x7; on the positive side the same word gives 0.
std::uint32_t em0400::ThrownPartsOfFlags(std::uint32_t flagsB, bool negativeSide, int difficulty)
{
    // Flags 0-4 serve the negative side (indices 0-4), 5-9 the positive
    // (indices 5-9); the third of each side from difficulty 2, the last two
    // on the hard ones.
    std::uint32_t out = 0;
    const int first = negativeSide ? 0 : 5;
    for (int k = 0; k < 5; ++k) {
        const int flag = first + k;
        if ((flagsB & (0x80000000u >> flag)) == 0)
            continue;
        const bool allowed = k < 2 || (k == 2 && difficulty >= 2 && difficulty <= 4) || (k >= 3 && th::Hard(difficulty));
        if (allowed)
            out |= 1u << flag;
    }
    return out;
}

// Without a player every flag is passed over, flag 20 included. Flags 0-9 are thrown parts chosen
// by the player's side, 10-15 map one to one to the bombs 0-5, and 21 fires a homing pair when the
// cooldown has run out.
void em0400::HandleSeqFlagsB()
{
    if (gPlayer == nullptr)
        return;
    const D3DXMATRIX& inv = InverseRotationMatrix();
    const D3DXVECTOR4 c = gPlayer->centre - Position();
    // Only the local x is worked out: the inverse rotation brings the world offset into the body's
    // axes, and the sign of x tells the player's side. Exactly 0 counts as positive.
    const float x = c.x * inv._11 + c.y * inv._21 + c.z * inv._31;
    const bool negative = x < 0.0f;
    const cSeqPlayer& seq = motion.seq;
    std::uint32_t word = 0;
    for (int b = 0; b < 10; ++b)
        if (seq.TestFlagB(b) != 0)
            word |= 0x80000000u >> b;
    // The difficulty rule is already applied here, so the loop calls LaunchFromBone directly and
    // not LaunchThrownPart.
    const std::uint32_t launch = ThrownPartsOfFlags(word, negative, gGameProgress.difficulty);
    for (int i = 0; i < 10; ++i)
        if ((launch & (1u << i)) != 0)
            LaunchFromBone(ThrownPartBone(i));
    for (int k = 0; k < 6; ++k)
        if (seq.TestFlagB(10 + k) != 0)
            LobBomb(k);
    if (seq.TestFlagB(20) != 0)
        partFlags |= 1u << 31;
    if (seq.TestFlagB(21) != 0 && homingShotCooldown <= 0.0f) {
        // Set before the shots, so the cooldown starts even if a muzzle bone or a shot object is
        // missing.
        homingShotCooldown = th::kHomingInterval;
        ShootHomingShot(negative ? 0 : 1);
        ShootHomingShot(negative ? 2 : 3);
        PlaySe(th::kHomingCue, static_cast<int>(kOwner), 1, 0);
    }
}

void em0400::LaunchThrownPart(int index)
{
    if (!ThrownPartAllowed(index, gGameProgress.difficulty))
        return;
    LaunchFromBone(ThrownPartBone(index));
}

// The part leaves along the bone's local y axis from the bone's world position. If the bone is
// missing or no part is made, the count, the slots, the effect and the sound are left alone.
void em0400::LaunchFromBone(int b)
{
    const cModelNode* bone = GetBone(b);
    if (bone == nullptr)
        return;
    const D3DXMATRIX& m = bone->world;
    const float v = th::Hard(gGameProgress.difficulty) ? 1.0f : 0.8f;
    // Bones 206 to 209 throw at 0.7 of the speed: 0.56 instead of 0.8, or 0.7 instead of 1.0 on
    // the hard difficulties.
    const float up = b >= 206 && b <= 209 ? 0.7f * v : v;
    const D3DXVECTOR4 velocity = th::Turned(m, 0.0f, up, 0.0f);
    const D3DXVECTOR4 start = th::PointOf(m);
    ObjSpawnInfo record;
    record.position = start;
    record.angles[0] = -th::kHalfPi;
    record.angles[1] = WrapAngle(Angles().y + ((b & 1) != 0 ? -th::kHalfPi : th::kHalfPi));
    // Made as the walker makes its launched parts (a test world installs
    // its own maker there).
    em00a2* part = AsEm00a2(em00a0::MakePart(em00a2::kLargeId, record));
    if (part == nullptr)
        return;
    // Just made: nothing else runs it yet, so it is set up in place.
    part->Launch(start, velocity);
    // Tested before the count goes up, so it compares the number of parts launched earlier.
    if (launchCount >= kLaunchNoEffectFrom)
        part->noCombo = 1;
    ++launchCount;
    // The first free slot keeps it; a full list forgets its oldest.
    std::size_t slot = 0;
    for (std::size_t i = 0; i < kThrownSlots; ++i)
        if (cObj* o = thrown[i].Get(); o == nullptr || o->IsRetired()) {
            // An empty handle and a retired object both count as free; the break keeps the lowest
            // such slot.
            slot = i;
            break;
        }
    thrown[slot].Set(part);
    // The effect number follows the bone: 203 plays effect 63.
    EspManager::CallEffectOnObject(kOwner, th::kLaunchEffect + (b - th::kFirstLaunchBone), &timeScaleHandle, this,
                                   static_cast<int>(0x80000000u), nullptr, 0);
    PlaySe(th::kLaunchCue, static_cast<int>(kOwner), 1, 0);
}

// Spreads the horizontal distance over 120 frames and ignores the height difference, since the
// rise is fixed. A target 60 away in x and -12 in z gives (0.5, 0.46, -0.1).
D3DXVECTOR4 em0400::BombVelocity(const D3DXVECTOR4& from, const D3DXVECTOR4& target)
{
    return D3DXVECTOR4((target.x - from.x) / th::kBombFrames, th::kBombRise, (target.z - from.z) / th::kBombFrames,
                       0.0f);
}

cObj* em0400::LobBomb(int index)
{
    if (gPlayer == nullptr)
        return nullptr;
    // An index outside 1-5 falls back to bone 211, which is also index 0's.
    const int b = index >= 1 && index <= 5 ? th::kBombBones[index] : th::kBombBones[0];
    const cModelNode* bone = GetBone(b);
    if (bone == nullptr)
        return nullptr;
    const D3DXMATRIX& m = bone->world;
    ObjSpawnInfo record;
    record.position = th::PointOf(m) + th::Turned(m, 0.0f, 0.8f, -9.0f);
    record.variant = th::kBombVariant;
    auto* bomb = dynamic_cast<et0003*>(ObjManager::Create(et0003::kId, &record, -1));
    // The cast gives null both when nothing was created and when the object is of another type, so
    // this one test covers both.
    if (bomb == nullptr)
        return nullptr;
    D3DXVECTOR4 target = gPlayer->centre;
    // Each axis is drawn separately, so the aim points fill a square reaching 10 to either side of
    // the player, not a circle.
    target.x += th::kBombScatter * random.RangeFloat(-1.0f, 1.0f);
    target.z += th::kBombScatter * random.RangeFloat(-1.0f, 1.0f);
    bomb->SetVector(BombVelocity(Position(), target));
    ++bombsLobbed;
    return bomb;
}

D3DXVECTOR4 em0400::RubblePoint(float theta, float enemyHeight)
{
    return D3DXVECTOR4(ArenaCentre.x + th::kRockRadius * std::sin(theta), enemyHeight - th::kRockBelow,
                       ArenaCentre.z + th::kRockRadius * std::cos(theta), 1.0f);
}

cObj* em0400::DropRubble()
{
    // The distance is squared, so rocks fall only when the player is at least 100 away.
    if (gPlayer == nullptr || playerFrontDistSq < th::kRockNearSq)
        return nullptr;
    const float theta = th::kPi * random.RangeFloat(-1.0f, 1.0f);
    ObjSpawnInfo record;
    record.position = RubblePoint(theta, Position().y);
    record.angles[0] = -th::kHalfPi;
    record.angles[1] = theta;
    record.angles[2] = 0.0f;
    // The matrix is built from the same angles as the record's, so the two must be changed
    // together.
    MatrixRotationEuler(&record.rotation, D3DXVECTOR3(-th::kHalfPi, theta, 0.0f), 5);
    record.variant = th::kRockVariant;
    cObj* rock = ObjManager::Create(et0003::kId, &record, -1);
    if (rock != nullptr)
        ++rocksDropped;
    return rock;
}

void em0400::ShootAtPlayer()
{
    // Counted before any check, so shotRequests also includes requests that fire nothing;
    // shotsFired counts the started ones.
    ++shotRequests;
    const cModelNode* muzzleBone = GetBone(th::kMuzzleBone);
    if (gPlayer == nullptr || muzzleBone == nullptr)
        return;
    const D3DXVECTOR4 muzzle = th::PointOf(muzzleBone->world) + th::Turned(RotationMatrix(), 0.0f, -2.0f, 0.0f);
    auto* shot = dynamic_cast<et0002*>(ObjManager::Create(et0002::kId, nullptr, -1));
    if (shot == nullptr)
        return;
    const cModelNode* aim = gPlayer->GetBone(th::kAimBone);
    if (aim == nullptr)
        return;
    const float a = GetAngleToPos(th::PointOf(aim->world));
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, a);
    D3DXMATRIX m;
    // With row vectors the left matrix acts first: the shot is turned by the yaw to the player,
    // then by the body's own rotation.
    D3DXMatrixMultiply(&m, &turn, &RotationMatrix());
    const float s = th::Hard(gGameProgress.difficulty) ? 1.5f : 1.0f;
    shot->Start(muzzle, th::Turned(m, 0.0f, -0.05f, s), th::kShotType);
    ++shotsFired;
}

void em0400::ShootHomingShot(int kind)
{
    struct cMuzzle {
        int bone;
        float x;
        int effect;
    };
    static constexpr cMuzzle kMuzzles[4] = {{132, 1.0f, 47}, {134, -1.0f, 54}, {136, 1.0f, 48}, {138, -1.0f, 55}};
    // A kind outside 1-3 uses the first row, so the table is never read out of range.
    const cMuzzle& mz = kMuzzles[kind >= 1 && kind <= 3 ? kind : 0];
    const cModelNode* bone = GetBone(mz.bone);
    if (gPlayer == nullptr || bone == nullptr)
        return;
    auto* shot = dynamic_cast<et0002*>(ObjManager::Create(et0002::kId, nullptr, -1));
    if (shot == nullptr)
        return;
    D3DXVECTOR4 d = th::Turned(bone->world, mz.x, 0.0f, 0.0f);
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The direction is normalised first, so a scaled bone does not change the speed: a bone scaled
    // by 2 gives length 2, k = 1 and still a speed of 2.
    const float speed = th::Hard(gGameProgress.difficulty) ? 2.5f : 2.0f;
    // A degenerate bone matrix gives a still shot rather than a NaN one.
    const float k = len > 1.0e-6f ? speed / len : 0.0f;
    d = D3DXVECTOR4(d.x * k, d.y * k, d.z * k, 0.0f);
    shot->Start(th::PointOf(bone->world), d, th::kHomingType);
    shot->SetHoming(15.0f, 0.3f, 15.0f);
    EspManager::CallEffectOnObject(kOwner, mz.effect, &timeScaleHandle, this, static_cast<int>(0x80000000u), nullptr,
                                   0);
    ++homingShots;
}
