// The limbs' own attack patterns: chosen by the limb while it rests on
// motion 2, 6 or 10 (by the player's distance from bone 10) or set by the
// body; the faces play the pattern's motion and the shots leave from bone
// 400 of the face on the player's side while the first face's sequence
// raises flag 6. Every launch does nothing without the player, both faces
// or the face's bone 400.

#include "enemy/em0600.h"
#include "enemy/em0600/Em0600Shared.h"
#include "enemy/em060c.h"

#include "effectobj/et0002.h"
#include "effectobj/et0003.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"

#include <cmath>

namespace em0601Patterns {

constexpr float kPi = 3.1415927f, kFortyDegrees = 0.6981317f;
constexpr std::uint32_t kEm0609 = 0x20609, kEm020b = 0x2020b;
// Pattern 1-7: the cue and whether the faces pick type 1 or 2 (else 3;
// pattern 7 always 1).
struct cPatternRow {
    int cue;
    bool either;
};
// Indexed by the pattern number itself, so row 0 is a filler that UpdatePattern's 1-7 check keeps
// from being read. A new pattern needs a row here, a wider check there and a case in
// LaunchPattern.
constexpr cPatternRow kPatterns[8] = {{-1, false}, {76, true}, {77, false}, {78, false},
                                      {80, true},  {79, true}, {81, false}, {76, false}};

D3DXVECTOR3 V3(const D3DXVECTOR4& v)
{
    return D3DXVECTOR3(v.x, v.y, v.z);
}

// Row-vector product with the upper 3x3 of m, so a translation in m has no effect on the
// direction.
D3DXVECTOR3 Apply(const D3DXMATRIX& m, const D3DXVECTOR3& v)
{
    return D3DXVECTOR3(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                       v.x * m._13 + v.y * m._23 + v.z * m._33);
}

// A vector too short to divide by comes back unchanged, where em0600Shared::Normalised would give
// zero.
D3DXVECTOR3 Unit(const D3DXVECTOR3& v)
{
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return l > 1e-6f ? D3DXVECTOR3(v.x / l, v.y / l, v.z / l) : v;
}

} // namespace em0601Patterns

namespace pt = em0601Patterns;

// Works on squared distances: 100, 225 and 900 stand for 10, 15 and 30 units. A pattern is just
// recorded here, with patternState 2 as the signal for UpdatePattern to start it; the cooldown set
// beside each choice holds off the next one.
void em0601::ChoosePattern()
{
    if (gPlayer == nullptr || patternCooldown > 0.0f)
        return;
    const int m = motionNumber;
    if (m != 2 && m != 6 && m != 10)
        return;
    const cModelNode* b = GetBone(kBone);
    if (b == nullptr)
        return;
    const D3DXVECTOR4& c = gPlayer->centre;
    const float dx = b->world._41 - c.x, dy = b->world._42 - c.y, dz = b->world._43 - c.z;
    const float d2 = dx * dx + dy * dy + dz * dz;
    if (m == 10) {
        // This range overlaps the next and the later test wins: at distance 12, d2 is 144, so
        // pattern 7 is set first and then replaced by 4. Pattern 7 is left for distances of 10 or
        // less.
        if (d2 < 225.0f) {
            patternState = 2;
            pattern = 7;
            patternCooldown = 180.0f;
        }
        if (d2 > 100.0f && d2 < 900.0f) {
            pattern = 4;
            patternCooldown = 180.0f;
            patternState = 2;
        }
        return;
    }
    if (d2 < 100.0f) {
        // Up close, about half the draws play a motion of the limb itself (4 from rest 2, 8 from
        // rest 6) and start no pattern, with the longer cooldown of 300.
        if (random.RangeFloat(0.0f, 1.0f) > 0.5f) {
            PlayMotion(m == 2 ? 4 : 8);
            patternCooldown = 300.0f;
        } else {
            patternState = 2;
            pattern = 7;
            patternCooldown = 180.0f;
        }
    }
    // A d2 of exactly 100, or of 900 and more, matches no branch: nothing is chosen and no
    // cooldown starts, so the next call tests again.
    if (d2 > 100.0f && d2 < 900.0f) {
        pattern = m == 2 ? 1 : 5;
        patternCooldown = 180.0f;
        patternState = 2;
    }
}

// Runs patternState: 0 steps on to 1, which idles; 2 starts a pattern; 3 fires it; 4 sends the
// faces a pair of motions; 5 waits. The end of face 0's typed motion brings any state from 2 up
// back to 0. Face 0 alone times this, so without it state 3 neither fires nor ends.
void em0601::UpdatePattern()
{
    em060c* a = Face(0);
    em060c* b = Face(1);
    switch (patternState) {
    case 0: patternState = 1; break;
    case 2:
        // Guards the table index. A number outside 1-7 skips the cue and the face motion but still
        // reaches state 3, where LaunchPattern ignores it.
        if (pattern >= 1 && pattern <= 7) {
            const pt::cPatternRow& row = pt::kPatterns[pattern];
            int type = 3;
            if (pattern == 7)
                type = 1;
            else if (row.either)
                type = random.RangeFloat(0.0f, 1.0f) > 0.5f ? 1 : 2;
            PushFaces(Em0600Commands::kFaceMotion, type);
            PlaySe(row.cue, static_cast<int>(em0600::kOwner), 0, 0);
            lastLaunchCue = row.cue;
            lastPattern = pattern;
        }
        patternState = 3;
        [[fallthrough]];
    case 3:
        // Launches on each update that finds the flag set, so the number of shots follows from how
        // long the flag stays up.
        if (a != nullptr && a->seqFlag6.load(std::memory_order_acquire) != 0)
            LaunchPattern(pattern);
        break;
    case 4: {
        // One draw serves both faces, so they get different motions: 6 and 7, or 7 and 6.
        const bool first = random.RangeFloat(0.0f, 1.0f) > 0.5f;
        if (a != nullptr)
            ObjCommandQueue::Push(a, Em0600Commands::kFaceMotion, first ? 6 : 7);
        if (b != nullptr)
            ObjCommandQueue::Push(b, Em0600Commands::kFaceMotion, first ? 7 : 6);
        patternState = 5;
        break;
    }
    default: break;
    }
    if (a != nullptr && a->typedEnded.load(std::memory_order_acquire) != 0 && patternState >= 2) {
        patternState = 0;
        pattern = 0;
    }
}

// Turns the muzzle direction d toward the target by at most maxAngle and applies that turn to d
// scaled to the speed. With a cap of 40 degrees, a target 60 degrees off the axis gives a shot 40
// degrees off it. The length is scale, or half of it with halve set.
D3DXVECTOR4 em0601::ShotVelocity(const D3DXVECTOR3& d, const D3DXVECTOR3& from, const D3DXVECTOR3& target,
                                  const D3DXVECTOR3& up, float maxAngle, float scale, bool halve)
{
    D3DXMATRIX r;
    MatrixTurnToward(&r, pt::Unit(d), pt::Unit(D3DXVECTOR3(target.x - from.x, target.y - from.y, target.z - from.z)),
                     up, 1.0f, maxAngle);
    D3DXVECTOR3 v = pt::Unit(d);
    const float k = scale * (halve ? 0.5f : 1.0f);
    v = D3DXVECTOR3(v.x * k, v.y * k, v.z * k);
    const D3DXVECTOR3 out = pt::Apply(r, v);
    return D3DXVECTOR4(out.x, out.y, out.z, 0.0f);
}

// The sign of the dot product of the bone's z axis with the offset to the player. LaunchPattern
// takes the result as the side, so 0, which also covers a missing player or bone, means the second
// face.
int em0601::IsPlayerInFront()
{
    const cModelNode* b = GetBone(kBone);
    if (gPlayer == nullptr || b == nullptr)
        return 0;
    const D3DXMATRIX& m = b->world;
    const D3DXVECTOR4& c = gPlayer->centre;
    return (c.x - m._41) * m._31 + (c.y - m._42) * m._32 + (c.z - m._43) * m._33 > 0.0f ? 1 : 0;
}

namespace em0601Patterns {

// The launch's source on the chosen face: its bone 400's origin and +z
// axis; false without the player, both faces or the bone.
struct cSource {
    D3DXVECTOR4 p;
    D3DXVECTOR3 d, u;
};

// Has to succeed before PlayerBoneTwo or PlayerUp is called: those use gPlayer unchecked and rely
// on the test made here. out is left unwritten on failure.
bool SourceOf(em0601& limb, int side, cSource* out)
{
    em060c* a = limb.subObjectA();
    em060c* b = limb.subObjectB();
    if (gPlayer == nullptr || a == nullptr || b == nullptr)
        return false;
    const cModelNode* muzzle = (side == 1 ? a : b)->GetBone(em0601::kCrawlerBone);
    if (muzzle == nullptr)
        return false;
    const D3DXMATRIX& m = muzzle->world;
    out->p = D3DXVECTOR4(m._41, m._42, m._43, 1.0f);
    out->d = D3DXVECTOR3(m._31, m._32, m._33);
    out->u = D3DXVECTOR3(m._21, m._22, m._23);
    return true;
}

D3DXVECTOR3 PlayerBoneTwo()
{
    const cModelNode* pb = gPlayer->GetBone(2);
    return pb != nullptr ? D3DXVECTOR3(pb->world._41, pb->world._42, pb->world._43) : V3(gPlayer->centre);
}

D3DXVECTOR3 PlayerUp()
{
    const cModelNode* pb = gPlayer->GetBone(2);
    return pb != nullptr ? D3DXVECTOR3(pb->world._21, pb->world._22, pb->world._23) : D3DXVECTOR3(0.0f, 1.0f, 0.0f);
}

void Shot(em0601& limb, const cSource& s, int type, const D3DXVECTOR4& v, int cue)
{
    ObjSpawnInfo spawn;
    spawn.position = s.p;
    // The cue and the count below follow even when no et0002 comes back, so launches counts
    // firings rather than objects made.
    if (auto* e = dynamic_cast<et0002*>(ObjManager::Create(et0002::kId, &spawn, -1)))
        e->Start(s.p, v, type);
    limb.PlaySe(cue, static_cast<int>(em0600::kOwner), 0, 0);
    ++limb.launches;
}

// An object upright on the face's up axis, its yaw from the muzzle's
// direction in that frame.
void Upright(em0601& limb, const cSource& s, std::uint32_t id, int variant, int cue)
{
    D3DXMATRIX r;
    // The limit of pi lets the world's up axis turn all the way onto the face's, even when the
    // face hangs upside down.
    MatrixTurnToward(&r, D3DXVECTOR3(0.0f, 1.0f, 0.0f), Unit(s.u), D3DXVECTOR3(0.0f, 0.0f, 1.0f), 1.0f, kPi);
    // Into R's frame: the transpose of a rotation is its inverse.
    const D3DXVECTOR3& d = s.d;
    const D3DXVECTOR3 local(d.x * r._11 + d.y * r._12 + d.z * r._13, d.x * r._21 + d.y * r._22 + d.z * r._23,
                            d.x * r._31 + d.y * r._32 + d.z * r._33);
    ObjSpawnInfo spawn;
    spawn.variant = variant;
    spawn.rotation = r;
    spawn.position = s.p;
    // A muzzle direction along the frame's z gives yaw 0 and one along its x gives pi/2; the part
    // along the up axis drops out, which keeps the object upright.
    spawn.angles[1] = std::atan2(local.x, local.z);
    ObjManager::Create(id, &spawn, -1);
    limb.PlaySe(cue, static_cast<int>(em0600::kOwner), 0, 0);
    ++limb.launches;
}

} // namespace em0601Patterns

void em0601::FireShotA(int side)
{
    pt::cSource s;
    if (pt::SourceOf(*this, side, &s))
        pt::Shot(*this, s, 42,
                 ShotVelocity(s.d, pt::V3(s.p), pt::PlayerBoneTwo(), pt::PlayerUp(), pt::kFortyDegrees, 1.0f,
                              !em0600Shared::Strong()),
                 24);
}

void em0601::FireShotB(int side)
{
    pt::cSource s;
    if (pt::SourceOf(*this, side, &s))
        pt::Shot(*this, s, 43,
                 ShotVelocity(s.d, pt::V3(s.p), pt::PlayerBoneTwo(), pt::PlayerUp(), pt::kFortyDegrees, 1.0f,
                              !em0600Shared::Strong()),
                 31);
}

// Aims at the player's position rather than bone 2, and hands the velocity over after creation,
// once the object is known to be an et0003.
void em0601::FireEt0003Shot(int side)
{
    pt::cSource s;
    if (!pt::SourceOf(*this, side, &s))
        return;
    ObjSpawnInfo spawn;
    spawn.variant = 44;
    spawn.position = s.p;
    if (auto* e = dynamic_cast<et0003*>(ObjManager::Create(et0003::kId, &spawn, -1)))
        e->SetVector(ShotVelocity(s.d, pt::V3(s.p), pt::V3(gPlayer->Position()), pt::PlayerUp(), pt::kFortyDegrees,
                                  1.0f, !em0600Shared::Strong()));
    PlaySe(33, static_cast<int>(em0600::kOwner), 0, 0);
    ++launches;
}

void em0601::FireScatterShot(int side)
{
    pt::cSource s;
    if (!pt::SourceOf(*this, side, &s))
        return;
    D3DXVECTOR3 t = pt::PlayerBoneTwo();
    // Shifts the aim point by up to 4 units on each axis. The limit of pi below then lets the shot
    // head straight for that shifted point, at speed 0.2 on every difficulty.
    t.x += 4.0f * random.RangeFloat(-1.0f, 1.0f);
    t.y += 4.0f * random.RangeFloat(-1.0f, 1.0f);
    t.z += 4.0f * random.RangeFloat(-1.0f, 1.0f);
    pt::Shot(*this, s, 44, ShotVelocity(s.d, pt::V3(s.p), t, pt::PlayerUp(), pt::kPi, 0.2f, false), 35);
}

void em0601::SpawnBlastObject(int side)
{
    pt::cSource s;
    if (pt::SourceOf(*this, side, &s))
        pt::Upright(*this, s, et0003::kId, 5, 28);
}

void em0601::LaunchSeeker(int side)
{
    pt::cSource s;
    if (pt::SourceOf(*this, side, &s))
        pt::Upright(*this, s, pt::kEm0609, 0, 26);
}

// The four objects leave from one point with variants 0-3 and the player's turn, and count as a
// single launch. No cue is played here; the pattern's sound is the one UpdatePattern plays at its
// start.
void em0601::SpawnCrawlers(int side)
{
    pt::cSource s;
    if (!pt::SourceOf(*this, side, &s))
        return;
    for (int v = 0; v < 4; ++v) {
        ObjSpawnInfo spawn;
        spawn.position = s.p;
        spawn.rotation = gPlayer->RotationMatrix();
        spawn.variant = v;
        spawn.spawnWordA = 1;
        ObjManager::Create(pt::kEm020b, &spawn, -1);
    }
    ++launches;
}

void em0601::LaunchPattern(int n)
{
    // Worked out afresh on each call, so the firing face can change during a burst if the player
    // crosses the bone's plane.
    const int side = IsPlayerInFront();
    switch (n) {
    case 1: FireShotA(side); break;
    case 2: LaunchSeeker(side); break;
    case 3: SpawnBlastObject(side); break;
    case 4: FireEt0003Shot(side); break;
    case 5: FireShotB(side); break;
    case 6: FireScatterShot(side); break;
    case 7: SpawnCrawlers(side); break;
    default: break;
    }
}
