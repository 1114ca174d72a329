// The object queries: objects found by id, index, distance, direction and
// sight, and one operation applied to every match. Each walks its lists in
// list order under the manager lock; "first" is first in that order.

#include "obj/ObjManager.h"

#include "hit/ColQueryThread.h"
#include "hw/math/HwFloat4.h"
#include "hw/math/HwMatrix.h"
#include "hw/thread/HwCriticalSection.h"
#include "obj/ObjFlags.h"
#include "obj/ObjQueryTarget.h"
#include "obj/Player.h"
#include "obj/PlayerCore.h"
#include "obj/cGameObj.h"
#include "obj/cObjList.h"
#include "model/node/cModelNode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace {

constexpr float kPi = 3.14159265f;
using ObjFlags::kFlagEnemyWeapon;
using ObjFlags::kFlagWeaponSet;
// The mask includes the game-object bit, so an object that passes HasAll with it can be cast to
// cGameObj without a further test. FindAimTarget, FindFlingTarget and FindTargetNearPlayer depend
// on that.
constexpr std::uint32_t kTargetFlags = cObj::kFlagGameObj | cObj::kFlagTargetable | cObj::kFlagAlwaysLockable;
// The upper half of an id is its kind: 0x30128 and 0x30129 both give 0x30000 under this mask.
// CountReady makes the same split with a shift by 16.
constexpr std::uint32_t kKindMask = 0xFFFF0000;
constexpr float kFacingOverrideAt = 90000.0f;

using Lists = std::initializer_list<eObjList>;
// An initializer_list does not own its elements. At namespace scope its array lives as long as the
// program, so copying one of these into cSighting copies a view that stays valid.
constexpr Lists kMain = {kObjListMain};
constexpr Lists kMainOverflow = {kObjListMain, kObjListOverflow};

// f answers true to stop the walk.
template <typename F>
void Walk(Lists lists, F&& f)
{
    // Before the manager is started f is not called at all, so the searches built on this answer
    // null and the counts answer 0.
    if (!ObjManager::IsStarted())
        return;
    // The lock is held for the whole walk, calls to f included, so whatever a callback does to an
    // object happens under it. It is released before the query returns; the caller gets a plain
    // pointer and no ownership.
    HwLockGuard hold(ObjManager::Lock());
    for (eObjList which : lists) {
        cObjListBase& list = ObjManager::List(which);
        // The step to n->next comes after f has returned, so f must leave the current node linked
        // in its list.
        for (cObjListBase::cNode* n = list.Begin(); n != list.End(); n = n->next)
            if (f(*cObjListBase::ObjOf(n)))
                return;
    }
}

// Every object of the lists.
template <typename F>
void ForEach(Lists lists, F&& f)
{
    // Answering false each time keeps the walk going, so a return inside a ForEach callback means
    // "skip this object" and not "stop".
    Walk(lists, [&](cObj& o) {
        f(o);
        return false;
    });
}

// The match is called once per object in list order and not again after it first answers true.
// FindByIdIndex and GetBounceAnchor rely on this, because their matches change captured variables
// as they run.
template <typename Match>
cObj* First(Lists lists, Match&& match)
{
    cObj* found = nullptr;
    Walk(lists, [&](cObj& o) {
        if (!match(o))
            return false;
        found = &o;
        return true;
    });
    return found;
}

// Every bit of the mask must be set, not just one of them. With mask 6, flags 7 pass and flags 4
// do not.
bool HasAll(const cObj& o, std::uint32_t mask)
{
    return (o.flags.load() & mask) == mask;
}

// A game object, or null.
cGameObj* GameObj(cObj& o)
{
    // The flag is what makes the static_cast valid: hp, freeze, ground and attachment fields
    // belong to cGameObj, so code that needs them goes through here or tests the same bit first.
    return (o.flags.load() & cObj::kFlagGameObj) != 0 ? static_cast<cGameObj*>(&o) : nullptr;
}

// A game object that is active, or null.
cGameObj* ActiveGameObj(cObj& o)
{
    cGameObj* g = GameObj(o);
    return g != nullptr && g->IsActive() != 0 ? g : nullptr;
}

// An object that is not a game object has no hp to read and counts as not alive.
bool Alive(cObj& o)
{
    const cGameObj* g = GameObj(o);
    return g != nullptr && g->hp > 0;
}

bool InRange(std::uint32_t id, std::uint32_t lowest, std::uint32_t highest)
{
    return id >= lowest && id <= highest;
}

// The square root is left out, so callers compare the result with a squared limit: a radius of 5
// becomes 25. The w components play no part.
float Distance2(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// Vectors are rows here, so a matrix keeps its translation in the fourth row. The w of 1 marks the
// result as a point.
D3DXVECTOR4 Translation(const D3DXMATRIX& m)
{
    return D3DXVECTOR4(m._41, m._42, m._43, 1.0f);
}

// The world position of a bone; the object's position without it.
D3DXVECTOR4 BonePoint(cObj& o, int bone)
{
    const cModelNode* node = o.GetBone(bone);
    return node != nullptr ? Translation(node->world) : o.Position();
}

// A point through a matrix (rows are vectors).
D3DXVECTOR4 Through(const D3DXMATRIX& m, float x, float y, float z)
{
    const D3DXVECTOR3 in(x, y, z);
    D3DXVECTOR3 out;
    // TransformCoord treats the input as a point with w 1, so the matrix's translation is applied.
    // A direction passed through here would be shifted as well as turned.
    D3DXVec3TransformCoord(&out, &in, &m);
    return D3DXVECTOR4(out.x, out.y, out.z, 1.0f);
}

// The second row is where the matrix sends the local y axis.
D3DXVECTOR3 UpAxis(const cObj& o)
{
    const D3DXMATRIX& m = o.RotationMatrix();
    return D3DXVECTOR3(m._21, m._22, m._23);
}

// The dot product of two unit up axes is the cosine of the angle between them: 1 when they agree,
// 0 at a right angle, -1 when opposed. The callers' thresholds of 0.7 and 0.5 therefore allow
// about 45.6 and 60 degrees of tilt.
float UpAgreement(const cObj& a, const cObj& b)
{
    const D3DXVECTOR3 ua = UpAxis(a);
    const D3DXVECTOR3 ub = UpAxis(b);
    return ua.x * ub.x + ua.y * ub.y + ua.z * ub.z;
}

// Brings an angle into -pi to pi by whole turns, so that a difference of two headings measures the
// short way round. For example 6.0 becomes about -0.283.
float WrapPi(float a)
{
    while (a > kPi)
        a -= 2.0f * kPi;
    while (a < -kPi)
        a += 2.0f * kPi;
    return a;
}

// How far the heading from one point to another lies from a heading.
float HeadingOff(const D3DXVECTOR4& from, const D3DXVECTOR4& to, float heading)
{
    // Headings are measured from +z towards +x: a point straight along +z has heading 0, one along
    // +x has pi/2. Height is ignored. The result lies between 0 and pi, so heading 3.0 against a
    // point at heading -3.0 gives about 0.283 and not 6.0. When both points coincide atan2 gives 0
    // and the result depends on the heading alone.
    return std::fabs(WrapPi(heading - std::atan2(to.x - from.x, to.z - from.z)));
}

// The player record can replace the player's own yaw: once its facingOverride reaches the
// threshold, alternativeFacing is used instead. The grab, bounce and debris searches all take
// their facing from here, so they agree on it within a frame.
float PlayerFacing(cGameObj& player)
{
    const cPlayerCore& core = PlayerCore();
    return core.facingOverride >= kFacingOverrideAt ? core.alternativeFacing : player.Angles().y;
}

// The frame the player aims in: its pending angles, then a turn, then its
// rotation matrix.
D3DXMATRIX AimFrame(cGameObj& player, const D3DXMATRIX& turn)
{
    const D3DXVECTOR4& a = player.Angles();
    D3DXMATRIX angles;
    // With row vectors the leftmost matrix acts first, so the order of the two products matters:
    // the angles, then the caller's turn, then the rotation matrix. Swapping them would apply the
    // pitch or yaw about a different axis.
    MatrixRotationEuler(&angles, D3DXVECTOR3(a.x, a.y, a.z), player.Root().order);
    D3DXMATRIX turned;
    D3DXMatrixMultiply(&turned, &angles, &turn);
    D3DXMATRIX frame;
    D3DXMatrixMultiply(&frame, &turned, &player.RotationMatrix());
    return frame;
}

// A point relative to an origin, in a frame's axes (x sideways, y up, z
// forward).
D3DXVECTOR3 InFrame(const D3DXMATRIX& frame, const D3DXVECTOR4& origin, const D3DXVECTOR4& point)
{
    // Each component is the dot product of the offset with one row of the frame. For a pure
    // rotation this equals going through the inverse, without computing one, so the frame has to
    // be free of scale for the limits tested on the result to be true distances.
    const D3DXVECTOR3 d(point.x - origin.x, point.y - origin.y, point.z - origin.z);
    return D3DXVECTOR3(d.x * frame._11 + d.y * frame._12 + d.z * frame._13,
                       d.x * frame._21 + d.y * frame._22 + d.z * frame._23,
                       d.x * frame._31 + d.y * frame._32 + d.z * frame._33);
}

bool Within(float v, float lowest, float highest)
{
    return v >= lowest && v <= highest;
}

// p is in the aim frame. Mode 1 takes targets high overhead: at least 60 degrees above forward, 2
// to 10 up and at most 2 ahead. So (0, 3, 1) passes at about 1.25 radians, while (0, 3, 2) fails
// at about 0.98. Any other mode takes a box 4 wide, 4 high and 20 deep in front.
bool AimAccepts(int mode, const D3DXVECTOR3& p)
{
    if (!Within(p.x, -2.0f, 2.0f))
        return false;
    if (mode == 1)
        return std::atan2(p.y, p.z) >= 1.0471976f && Within(p.y, 2.0f, 10.0f) && Within(p.z, 0.0f, 2.0f);
    return Within(p.y, -2.0f, 2.0f) && Within(p.z, 0.0f, 20.0f);
}

D3DXVECTOR4 AimPoint(cGameObj& o)
{
    const cModelNode* node = o.GetBone(o.lockOnBone);
    if (node == nullptr)
        return o.Position();
    // The offset is given in the bone's own space, so it turns and moves with the bone. Without
    // the bone the offset is dropped too and the object's position stands in.
    return Through(node->world, o.lockOnOffset.x, o.lockOnOffset.y, o.lockOnOffset.z);
}

// Nearest of the matches to the player; strictly nearer replaces.
template <typename Match>
cObj* NearestToPlayer(Match&& match)
{
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return nullptr;
    cObj* best = nullptr;
    float bestDistance = 1000000.0f;
    ForEach(kMain, [&](cObj& o) {
        // The id is the sole condition on an object here; whether it is active or alive is not
        // asked. Because a nearer object must be strictly nearer, the earlier one in the list wins
        // a tie.
        if (!match(o.objId))
            return;
        const float d = std::sqrt(Distance2(o.Position(), player->Position()));
        if (d < bestDistance) {
            bestDistance = d;
            best = &o;
        }
    });
    return best;
}

// The object whose collision the grounded player stands on: named by the
// player's own ground record, or by the player record's mesh owner (set
// where no player character keeps one). Only live listed objects answer.
template <typename Match>
cObj* OnPlayerGround(Match&& match)
{
    if (gPlayer == nullptr)
        return nullptr;
    // Both records serve as addresses to compare with and are not followed. The object returned is
    // one met on the walk, so a record naming something no longer listed simply matches nothing.
    const cObj* standing = gPlayer->groundFlag != 0 ? gPlayer->groundObject : nullptr;
    const cColMeshOwner* under = PlayerIsGrounded() != 0 ? PlayerCore().groundOwner : nullptr;
    if (standing == nullptr && under == nullptr)
        return nullptr;
    return First(kMain, [&](cObj& o) {
        cGameObj* g = ActiveGameObj(o);
        return g != nullptr && match(o.objId) && (&o == standing || (under != nullptr && &g->colOwner == under));
    });
}

// The conditions of one sight search. Just the first idCount ids are compared, so the 0 that fills
// the second place in FindSightedObjectB matches nothing. targetHeight is a height in the target's
// own space, scaled and turned with it.
struct cSighting {
    std::uint32_t ids[2];
    int idCount;
    float targetHeight;
    bool upTest;
    Lists lists;
};

// Finds the object closest to the heading that the viewer can see, not the nearest one. The
// heading is relative to the viewer: eye and target are both carried into its root space before
// the angle is taken, so 0 means along the viewer's own z axis however it stands.
cObj* FindSighted(cObj* viewer, float heading, cObj* excluded, const cSighting& how)
{
    if (viewer == nullptr)
        return nullptr;
    const D3DXVECTOR4 eye = BonePoint(*viewer, 0);
    D3DXMATRIX toViewer;
    D3DXMatrixInverse(&toViewer, nullptr, &viewer->Root().world);
    const D3DXVECTOR4 eyeLocal = Through(toViewer, eye.x, eye.y, eye.z);
    cObj* best = nullptr;
    float bestOff = kPi;
    ForEach(how.lists, [&](cObj& o) {
        if (&o == viewer || &o == excluded || ActiveGameObj(o) == nullptr)
            return;
        bool idMatch = false;
        for (int i = 0; i < how.idCount; ++i)
            idMatch = idMatch || o.objId == how.ids[i];
        // Rejects targets whose up axis leans more than about 45 degrees from the viewer's, such
        // as one standing on a wall while the viewer is on the floor.
        if (!idMatch || (how.upTest && UpAgreement(o, *viewer) < 0.7f))
            return;
        const D3DXVECTOR4 target = Through(o.Root().world, 0.0f, how.targetHeight, 0.0f);
        const D3DXVECTOR4 local = Through(toViewer, target.x, target.y, target.z);
        // The height difference is taken in the viewer's space, so the band of 3 units either way
        // follows the viewer's up and not the world's.
        if (!Within(local.y - eyeLocal.y, -3.0f, 3.0f))
            return;
        const float off = HeadingOff(eyeLocal, local, heading);
        // The limit is 10 degrees to either side. Since an equal angle gets past this test, the
        // later of two tied objects in list order is kept.
        if (off > 0.17453292f || off > bestOff)
            return;
        D3DXVECTOR3 d(target.x - eye.x, target.y - eye.y, target.z - eye.z);
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // Both ends of the segment are pulled in by half a unit, so collision within that distance
        // of the eye or the target point does not hide the target. When the two points coincide
        // there is no direction to divide by, and d stays zero.
        if (length > 0.0f)
            d = D3DXVECTOR3(d.x / length * 0.5f, d.y / length * 0.5f, d.z / length * 0.5f);
        const D3DXVECTOR4 a(eye.x + d.x, eye.y + d.y, eye.z + d.z, 1.0f);
        const D3DXVECTOR4 b(target.x - d.x, target.y - d.y, target.z - d.z, 1.0f);
        // The segment test comes last, so it runs just for objects that would already beat the
        // current best. A non-zero answer means the line is blocked, and bestOff must not be
        // narrowed until that is known, or a hidden object would shut out a visible one.
        if (ColQueryThreadTestSegment(a, b, 0, 0, nullptr) != 0)
            return;
        bestOff = off;
        best = &o;
    });
    return best;
}

// Shared by the two grab searches. bone0 chooses which point of the object is measured, its bone 0
// or its position. With facingTest false the angle limit is not looked at. The winner is marked
// once, after the walk, so candidates that were beaten on the way get no mark.
cObj* FindGrab(cObj* excluded, float angleLimit, float distanceLimit, bool (*match)(std::uint32_t), bool bone0,
               bool facingTest)
{
    cGameObj* player = gPlayer;
    if (player == nullptr || PlayerIsGrounded() == 0)
        return nullptr;
    const float facing = PlayerFacing(*player);
    cObj* best = nullptr;
    float bestDistance2 = distanceLimit * distanceLimit;
    ForEach(kMain, [&](cObj& o) {
        if (&o == excluded || ActiveGameObj(o) == nullptr || !match(o.objId))
            return;
        const D3DXVECTOR4 point = bone0 ? BonePoint(o, 0) : o.Position();
        if (facingTest && HeadingOff(player->Position(), point, facing) > angleLimit)
            return;
        if (UpAgreement(o, *player) < 0.5f)
            return;
        // The direction is judged from the player's position but the reach from its centre, so the
        // two tests start at different points. An object exactly at the distance limit is
        // accepted, and of two equally near the later one wins.
        const float d2 = Distance2(point, player->centre);
        if (d2 <= bestDistance2) {
            bestDistance2 = d2;
            best = &o;
        }
    });
    if (best != nullptr)
        if (cObjQueryTarget* t = ObjQueryTargetOf(*best))
            t->MarkSelected();
    return best;
}

// The same ids as IsDebrisPieceId further down; FindGrabTarget and FindNextDebris choose among the
// same objects as long as the two sets agree.
bool IsGrabId(std::uint32_t id)
{
    return id == 0x50135 || id == 0x5013C || id == 0x5013D || InRange(id, 0x5055A, 0x5055C) ||
           InRange(id, 0x5056D, 0x5056F);
}

bool IsGrabIdB(std::uint32_t id)
{
    return id == 0x50523;
}

bool IsPlatformId(std::uint32_t id)
{
    return id == 0x50370 || id == 0x50371;
}

// A list of exceptions: a mode not named here, negative ones included, allows a bounce.
// IsAnchorMode works the other way round and names what it accepts; each mode it accepts passes
// here too.
bool IsBounceMode(std::int32_t mode)
{
    return mode != 17 && mode != 18 && mode != 35 && mode != 37;
}

bool IsAnchorMode(std::int32_t mode)
{
    return mode == 19 || mode == 20 || (mode >= 51 && mode <= 53) || (mode >= 55 && mode <= 57);
}

template <std::size_t N>
bool OneOf(std::uint32_t v, const std::uint32_t (&set)[N])
{
    for (std::uint32_t s : set)
        if (s == v)
            return true;
    return false;
}

// Disable (non-zero) or Enable on the matches of the main and overflow lists.
template <typename Match>
void SetDisabledWhere(int disable, Match&& match)
{
    ForEach(kMainOverflow, [&](cObj& o) {
        if (!match(o))
            return;
        if (disable != 0)
            o.Disable();
        else
            o.Enable();
    });
}

// Applies to active game objects of the main list; the overflow list, which SetDisabledWhere does
// cover, is left alone here.
template <typename Match>
void FreezeWhere(float frames, Match&& match)
{
    ForEach(kMain, [&](cObj& o) {
        cGameObj* g = ActiveGameObj(o);
        if (g != nullptr && match(o.objId, o.variant))
            g->SetFreeze(frames);
    });
}

} // namespace

// cObj and cObjQueryTarget are separate bases, so the cast has to look at the object's real class.
// It gives null for an object that does not implement the query face, which is why callers test
// the result before using it.
cObjQueryTarget* ObjQueryTargetOf(cObj& object)
{
    return dynamic_cast<cObjQueryTarget*>(&object);
}

// With livingOnly set, an object that is not a game object is not counted, since it has no hp.
// With three listed, one of them at hp 0, the answer is 3 for livingOnly 0 and 2 otherwise.
int ObjManager::CountById(std::uint32_t id, int livingOnly)
{
    int count = 0;
    ForEach(kMainOverflow, [&](cObj& o) {
        if (o.objId == id && (livingOnly == 0 || Alive(o)))
            ++count;
    });
    return count;
}

cObj* ObjManager::FindByIdIndex(std::uint32_t id, int n)
{
    int seen = 0;
    // The index counts from 0, so n = 2 gives the third object with the id. seen moves on for
    // matching ids alone, because && skips the right side when the id differs. A negative n, or
    // one past the last match, gives null.
    return First(kMainOverflow, [&](cObj& o) { return o.objId == id && seen++ == n; });
}

cObj* ObjManager::FindActiveById(std::uint32_t id)
{
    return First(kMainOverflow, [&](cObj& o) { return o.objId == id && o.IsActive() != 0; });
}

cObj* ObjManager::FindBySerial(std::uint32_t serial)
{
    // Scroll pieces keep their construction serials, which may repeat the
    // manager's: their list is left out (they offer nothing).
    static constexpr Lists kCreated = {kObjListMain, kObjListThird, kObjListSpecial, kObjListEvent,
                                       kObjListOverflow};
    // A retired object can still be in a list, so it is passed over here and its serial no longer
    // answers.
    return First(kCreated, [&](cObj& o) { return o.serial == serial && !o.IsRetired(); });
}

namespace {

// The ready enemy weapons of the main list whose id passes the test.
template <typename IdTest>
int CountReadyWeapons(IdTest idTest)
{
    int count = 0;
    ForEach(kMain, [&](cObj& o) {
        // The flag and id tests come before the dynamic_cast, so the costlier cast is made just
        // for weapons that could count.
        if (HasAll(o, kFlagEnemyWeapon) && idTest(o.objId))
            if (cObjQueryTarget* t = ObjQueryTargetOf(o); t != nullptr && t->IsWeaponReady() != 0)
                ++count;
    });
    return count;
}

} // namespace

int ObjManager::CountReadyById(std::uint32_t id)
{
    return CountReadyWeapons([id](std::uint32_t objId) { return objId == id; });
}

int ObjManager::CountReady(int kind)
{
    // Shifting by 16 leaves the kind: 0x30128 gives 3, so kind 3 counts ready weapons whose ids
    // run from 0x30000 to 0x3FFFF.
    return CountReadyWeapons([kind](std::uint32_t objId) { return static_cast<int>(objId >> 16) == kind; });
}

// One best and one shrinking limit run through both walks, so an object of the third list has to
// be at least as near as the best of the first two and wins a tie. The debug bit takes the main
// and overflow lists out of the search but leaves the third.
cObj* ObjManager::FindNearestInIdRange(const D3DXVECTOR4& point, float radius, std::uint32_t lowest,
                                       std::uint32_t highest)
{
    cObj* best = nullptr;
    float bestDistance2 = radius * radius;
    const auto test = [&](cObj& o) {
        if (!InRange(o.objId, lowest, highest) || o.IsActive() == 0)
            return;
        const float d2 = Distance2(o.Position(), point);
        if (d2 <= bestDistance2) {
            bestDistance2 = d2;
            best = &o;
        }
    };
    if (!ObjFlags::DebugBit(ObjFlags::kDebugHideMain))
        ForEach(kMainOverflow, test);
    ForEach({kObjListThird}, test);
    return best;
}

// Answers the first match within the radius, which need not be the nearest. The distance is taken
// from the object's centre, while FindNearestInIdRange uses its position.
cObj* ObjManager::FindByIdNear(std::uint32_t id, const D3DXVECTOR4& point, float radius)
{
    return First(kMain, [&](cObj& o) {
        return o.objId == id && o.IsActive() != 0 && Distance2(o.centre, point) <= radius * radius;
    });
}

cObj* ObjManager::FindNearestObjToPlayer(std::uint32_t id, float radius)
{
    const cObj* player = gPlayer;
    if (player == nullptr)
        return nullptr;
    const D3DXVECTOR4 at = player->centre;
    cObj* best = nullptr;
    float bestDistance2 = radius * radius;
    ForEach(kMain, [&](cObj& o) {
        if (o.objId != id || o.IsActive() == 0 || o.IsRetired())
            return;
        // The hp test applies just to objects that are game objects; others pass. This differs
        // from Alive, which turns them away.
        if (const auto* g = dynamic_cast<const cGameObj*>(&o); g != nullptr && g->hp <= 0)
            return;
        if (const float d2 = Distance2(o.centre, at); d2 <= bestDistance2) {
            bestDistance2 = d2;
            best = &o;
        }
    });
    return best;
}

int ObjManager::ExistsByIdNear(std::uint32_t id, const D3DXVECTOR4& point, float radius)
{
    return FindByIdNear(id, point, radius) != nullptr ? 1 : 0;
}

namespace {

// The targets as the last snapshot saw them, by column: the count runs for
// every enemy of a frame, and its loop has no branch to take.
struct cTargetSnapshot {
    // The columns run in parallel: entry i of objects, x, y and z describes one target, and
    // entries below count are valid. readyIds has its own count and its index has nothing to do
    // with the others.
    static constexpr int kCapacity = ObjManager::kMainListCapacity;
    const cObj* objects[kCapacity];
    float x[kCapacity], y[kCapacity], z[kCapacity];
    int count = 0;
    // The ids of the ready enemy weapons, as the serial point saw them.
    std::uint32_t readyIds[kCapacity];
    int readyCount = 0;
    // Where each snapshotted object stands in it: open addressing on the
    // object's address, -1 for an empty slot.
    static constexpr int kSlots = 2 * kCapacity;
    // Each slot holds an index into the columns, so the capacity must fit a signed 16-bit number.
    // The number of slots must be a power of two, because Hash and both probe loops wrap with a
    // mask in place of a remainder.
    std::int16_t slotIndex[kSlots];
    // The player's rotation at the serial point: the drops made while the
    // player's worker turns it read this copy.
    const cObj* player = nullptr;
    // Meaningful just while player is non-null, as are the ground fields below. The functions that
    // hand them out compare player with the caller's pointer first.
    D3DXMATRIX playerRotation;
    // And its ground record, which an item made on a worker copies.
    cObj* playerGroundObject = nullptr;
    const cHitScr* playerGroundMesh = nullptr;
    D3DXVECTOR4 playerGroundNormal{0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t playerGroundFace = 0, playerGroundMeshNumber = 0;

    cTargetSnapshot() { Clear(); }
    // Column entries and the player's copies keep their old contents; zero counts and a null
    // player put them out of reach. The slots do need wiping, since Index takes any non-negative
    // slot as occupied.
    void Clear()
    {
        count = 0;
        readyCount = 0;
        player = nullptr;
        // Every byte 0xff: each slot -1.
        std::memset(slotIndex, 0xff, sizeof slotIndex);
    }

    static unsigned Hash(const cObj* o)
    {
        // The shift drops the lowest four address bits, which alignment tends to make alike, and
        // the mask keeps the result between 0 and kSlots - 1.
        return static_cast<unsigned>((reinterpret_cast<std::uintptr_t>(o) >> 4) * 2654435761u) & (kSlots - 1);
    }
    // A taken slot sends the entry on to the next, wrapping at the end of the table. Nothing
    // checks for the same object twice, so it must be indexed once per snapshot; SnapshotTargets
    // does so because it meets each listed object once.
    void Index(const cObj* o, int i)
    {
        unsigned h = Hash(o);
        while (slotIndex[h] >= 0)
            h = (h + 1) & (kSlots - 1);
        slotIndex[h] = static_cast<std::int16_t>(i);
    }
    // The object's place in the snapshot, or -1 (the table is never more
    // than half full, so the walk meets an empty slot).
    int Find(const cObj* o) const
    {
        for (unsigned h = Hash(o);; h = (h + 1) & (kSlots - 1)) {
            const int i = slotIndex[h];
            if (i < 0 || i >= count)
                return -1;
            if (objects[i] == o)
                return i;
        }
    }
};

cTargetSnapshot& Snapshot()
{
    // Allocated on first use and kept until the process ends, so it is not destroyed ahead of a
    // late reader. The readers below take no lock, so Clear and SnapshotTargets must run while no
    // worker is reading.
    static cTargetSnapshot* snapshot = new cTargetSnapshot;
    return *snapshot;
}

} // namespace

void ObjManager::ClearTargetSnapshot()
{
    Snapshot().Clear();
}

void ObjManager::SnapshotTargets()
{
    cTargetSnapshot& s = Snapshot();
    s.Clear();
    // Clear has just set player to null, so without a player the rotation and ground copies stay
    // unavailable.
    if (gPlayer != nullptr) {
        s.player = gPlayer;
        s.playerRotation = gPlayer->RotationMatrix();
        s.playerGroundObject = gPlayer->groundObject;
        s.playerGroundMesh = gPlayer->groundMesh;
        s.playerGroundNormal = gPlayer->groundNormal;
        s.playerGroundFace = gPlayer->groundFace;
        s.playerGroundMeshNumber = gPlayer->groundMeshNumber;
    }
    ForEach(kMain, [&](cObj& o) {
        // This test stands apart from the target test below: a ready weapon is recorded even when
        // it is not itself a living target. Each column group stops at its own capacity.
        if (s.readyCount < cTargetSnapshot::kCapacity && HasAll(o, kFlagEnemyWeapon))
            if (cObjQueryTarget* t = ObjQueryTargetOf(o); t != nullptr && t->IsWeaponReady() != 0)
                s.readyIds[s.readyCount++] = o.objId;
        if (s.count >= cTargetSnapshot::kCapacity || !HasAll(o, kTargetFlags) || !Alive(o))
            return;
        // Positions are copied by value, so every count made until the next snapshot sees the same
        // targets in the same places, however the objects move meanwhile.
        const D3DXVECTOR4& p = o.Position();
        s.objects[s.count] = &o;
        s.x[s.count] = p.x;
        s.y[s.count] = p.y;
        s.z[s.count] = p.z;
        // The index is stored before count moves on, so the slot names the row just written.
        s.Index(&o, s.count);
        ++s.count;
    });
}

const D3DXMATRIX* ObjManager::SnapshotPlayerRotation(const cObj* player)
{
    const cTargetSnapshot& s = Snapshot();
    // The pointer leads into the shared snapshot: its contents change with the next
    // SnapshotTargets, so a caller that needs the rotation for longer has to copy it.
    return player != nullptr && s.player == player ? &s.playerRotation : nullptr;
}

// On a player other than the one in the snapshot this answers 0 and leaves the target untouched.
// Otherwise it sets groundFlag to 1 and fills the whole ground record, so the fields come from one
// moment and belong together.
int ObjManager::CopySnapshotPlayerGround(const cObj* player, cGameObj& into)
{
    const cTargetSnapshot& s = Snapshot();
    if (player == nullptr || s.player != player)
        return 0;
    into.groundFlag = 1;
    into.groundObject = s.playerGroundObject;
    into.groundMesh = s.playerGroundMesh;
    into.groundNormal = s.playerGroundNormal;
    into.groundFace = s.playerGroundFace;
    into.groundMeshNumber = s.playerGroundMeshNumber;
    return 1;
}

// Counts the snapshotted targets that are at least as near to b as a is, without a and b
// themselves. If a is 5 from b the limit is 25; targets at 3, 5 and 6 give two hits, and the one
// at 5 comes off again if it is a itself. The positions of a and b are current ones, those of the
// targets are from the snapshot.
int ObjManager::CountCloserTargets(cObj* a, cObj* b)
{
    if (a == nullptr || b == nullptr)
        return 0;
    const cTargetSnapshot& s = Snapshot();
    const D3DXVECTOR4 at = b->Position();
    const float limit = Distance2(at, a->Position());
    const float ax = at.x, ay = at.y, az = at.z;
    const float* xs = s.x;
    const float* ys = s.y;
    const float* zs = s.z;
    const int n = s.count;
    const auto closer = [=](int i) {
        const float dx = xs[i] - ax, dy = ys[i] - ay, dz = zs[i] - az;
        return dx * dx + dy * dy + dz * dz <= limit ? 1 : 0;
    };
    // One straight pass (it vectorises), then the two themselves taken off
    // where the snapshot saw them.
    int count = 0;
    for (int i = 0; i < n; ++i)
        count += closer(i);
    // Either may be missing from the snapshot, when it was not a living target then. What is taken
    // off is closer(i) and not a flat 1: a may have moved since, so its recorded place can lie
    // outside the limit and not have been counted. The ib != ia test stops a single object passed
    // as both from coming off twice.
    const int ia = s.Find(a), ib = s.Find(b);
    if (ia >= 0)
        count -= closer(ia);
    if (ib >= 0 && ib != ia)
        count -= closer(ib);
    return count;
}

// Reads the ids recorded by the last SnapshotTargets without walking a list or locking, where
// CountReadyById asks each weapon for its present state.
int ObjManager::CountSnapshotReadyById(std::uint32_t id)
{
    const cTargetSnapshot& s = Snapshot();
    int count = 0;
    for (int i = 0; i < s.readyCount; ++i)
        count += s.readyIds[i] == id ? 1 : 0;
    return count;
}

// Free means attached to nothing: attachParent is null. The answer is the first such weapon in
// list order, wherever it lies.
cObj* ObjManager::FindFreeEnemyWeapon()
{
    return First(kMain, [](cObj& o) {
        const cGameObj* g = GameObj(o);
        return HasAll(o, kFlagEnemyWeapon) && g != nullptr && g->attachParent == nullptr;
    });
}

int ObjManager::HasTwoNewerDroppedWeapons(std::uint32_t serial)
{
    int count = 0;
    // The walk ends as soon as two are found. The comparison is strict, so the weapon whose serial
    // is passed in does not count itself.
    Walk(kMain, [&](cObj& o) {
        if (HasAll(o, kFlagEnemyWeapon) && o.serial > serial)
            if (cObjQueryTarget* t = ObjQueryTargetOf(o); t != nullptr && t->IsWeaponThrown() != 0)
                ++count;
        return count >= 2;
    });
    return count >= 2 ? 1 : 0;
}

void ObjManager::SetKindDisabled(std::uint32_t id, int disable)
{
    // Both sides are masked, so any id of the kind will do as the argument: 0x30128 switches every
    // object whose id begins with 0x3.
    SetDisabledWhere(disable, [=](const cObj& o) { return (o.objId & kKindMask) == (id & kKindMask); });
}

void ObjManager::DisableAll()
{
    SetDisabledWhere(1, [](const cObj&) { return true; });
}

void ObjManager::EnableAll()
{
    SetDisabledWhere(0, [](const cObj&) { return true; });
}

void ObjManager::SetIdDisabled(std::uint32_t id, int disable)
{
    SetDisabledWhere(disable, [=](const cObj& o) { return o.objId == id; });
}

void ObjManager::DisableEnemyWeapons()
{
    SetDisabledWhere(1, [](const cObj& o) { return HasAll(o, kFlagWeaponSet); });
}

void ObjManager::EnableEnemyWeapons()
{
    SetDisabledWhere(0, [](const cObj& o) { return HasAll(o, kFlagWeaponSet); });
}

cObj* ObjManager::FindTargetNearPlayer()
{
    if (gPlayer == nullptr)
        return nullptr;
    return First(kMain, [](cObj& o) {
        // The order of the tests matters: the flags prove this is a game object before it is cast
        // and asked.
        return HasAll(o, kTargetFlags) && Alive(o) && static_cast<cGameObj&>(o).IsNearPlayer() != 0;
    });
}

cObj* ObjManager::FindAimTarget(int mode, float pitch, cObj* preferred)
{
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return nullptr;
    D3DXMATRIX turn;
    D3DXMatrixRotationX(&turn, pitch);
    const D3DXMATRIX frame = AimFrame(*player, turn);
    const D3DXVECTOR4& at = player->Position();
    // The second row of the frame is its up axis, so the eye is one unit above the player's
    // position in the tilted aim frame, not one unit up in the world.
    const D3DXVECTOR4 eye(at.x + frame._21, at.y + frame._22, at.z + frame._23, 1.0f);
    cObj* best = nullptr;
    float bestDistance2 = 10000.0f;
    Walk(kMain, [&](cObj& o) {
        if (!HasAll(o, kTargetFlags) || !Alive(o))
            return false;
        auto& g = static_cast<cGameObj&>(o);
        if (g.IsTargetable() == 0)
            return false;
        const D3DXVECTOR4 point = AimPoint(g);
        if (!AimAccepts(mode, InFrame(frame, eye, point)))
            return false;
        // Without a preferred object the first acceptable target in list order ends the search.
        // With one, it wins as soon as it is reached, whatever its distance; if it is not
        // acceptable, the nearest acceptable target within 100 units of the eye is the answer.
        if (preferred == nullptr || &o == preferred) {
            best = &o;
            return true;
        }
        const float d2 = Distance2(point, eye);
        if (d2 <= bestDistance2) {
            bestDistance2 = d2;
            best = &o;
        }
        return false;
    });
    return best;
}

cObj* ObjManager::FindFlingTarget(float yaw)
{
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return nullptr;
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, yaw);
    const D3DXMATRIX frame = AimFrame(*player, turn);
    return First(kMain, [&](cObj& o) {
        if (!HasAll(o, kTargetFlags) || !Alive(o))
            return false;
        auto& g = static_cast<cGameObj&>(o);
        if (g.IsTargetable() == 0 || g.CanBeFlung() == 0)
            return false;
        const D3DXVECTOR3 p = InFrame(frame, player->Position(), BonePoint(o, 0));
        const float sideways = std::sqrt(p.x * p.x + p.y * p.y);
        // A cone of 30 degrees about forward, cut by a box 2.4 wide, 2.4 high and 10 deep. At (1,
        // 0, 1.5) the angle is about 0.59 and the target is refused; at (1, 0, 3) it is about 0.32
        // and passes. Beyond roughly 2.94 ahead the whole box lies inside the cone. The first
        // match in list order is taken, not the nearest.
        return std::atan2(sideways, p.z) <= 0.5235988f && Within(p.y, -1.2f, 1.2f) && Within(p.z, 0.0f, 10.0f) &&
               Within(p.x, -1.2f, 1.2f);
    });
}

cObj* ObjManager::FindNearestPartner()
{
    // 0x10105 lies inside the range but is left out, and has a search of its own in
    // FindNearestPl0105.
    return NearestToPlayer([](std::uint32_t id) { return InRange(id, 0x10101, 0x1010E) && id != 0x10105; });
}

cObj* ObjManager::FindNearestPl0105()
{
    return NearestToPlayer([](std::uint32_t id) { return id == 0x10105; });
}

cObj* ObjManager::FindGimmickUnderPlayer()
{
    return OnPlayerGround([](std::uint32_t id) { return InRange(id, 0x50110, 0x50114); });
}

cObj* ObjManager::FindPlatformUnderPlayer()
{
    return OnPlayerGround(IsPlatformId);
}

cObj* ObjManager::FindSightedObjectA(cObj* viewer, float heading, cObj* excluded)
{
    return FindSighted(viewer, heading, excluded, {{0x5011A, 0x57F04}, 2, 2.5f, false, kMainOverflow});
}

cObj* ObjManager::FindSightedObjectB(cObj* viewer, float heading)
{
    return FindSighted(viewer, heading, nullptr, {{0x50119, 0}, 1, 0.5f, true, kMain});
}

void ObjManager::NotifyNearbyGm0111(const D3DXVECTOR4& point, float margin, cObj* excluded, int mode)
{
    const auto reach = [&](std::uint32_t id) {
        if (id == 0x50114)
            return margin + 5.0f;
        if (mode != 1 && (id == 0x50111 || id == 0x50112))
            return margin + 10.0f;
        return -1.0f;
    };
    ForEach(kMain, [&](cObj& o) {
        const float r = reach(o.objId);
        // reach answers -1 for an id that gets no notice, and the sign has to be tested before r
        // is squared, since -1 squared would let in anything within one unit. With margin 2,
        // 0x50114 is notified within 7, and 0x50111 and 0x50112 within 12 unless mode is 1.
        if (&o == excluded || r < 0.0f || ActiveGameObj(o) == nullptr || Distance2(o.Position(), point) > r * r)
            return;
        if (cObjQueryTarget* t = ObjQueryTargetOf(o))
            t->OnNearbyNotice();
    });
}

cObj* ObjManager::FindGrabTarget(cObj* excluded, float angleLimit, float distanceLimit)
{
    return FindGrab(excluded, angleLimit, distanceLimit, IsGrabId, false, true);
}

cObj* ObjManager::FindGrabTargetB(cObj* excluded, float angleLimit, float distanceLimit)
{
    // The facing test is off here, so angleLimit has no effect; objects are measured at bone 0
    // instead of their position.
    return FindGrab(excluded, angleLimit, distanceLimit, IsGrabIdB, true, false);
}

cObj* ObjManager::RequestBounceTarget(float angleLimit, float distanceLimit)
{
    cGameObj* player = gPlayer;
    if (player == nullptr || PlayerIsGrounded() == 0)
        return nullptr;
    const float facing = PlayerFacing(*player);
    cObj* best = nullptr;
    int bestBone = 0;
    D3DXVECTOR4 bestPoint;
    float bestDistance2 = distanceLimit * distanceLimit;
    // Tries one bone of an object as a bounce point and keeps it if it is the best so far. above
    // lifts the point along world y. nearest is a lower bound on the distance, so with a
    // distanceLimit under 10 the ids 0x50241 to 0x50243 can give nothing.
    const auto offer = [&](cObj& o, int bone, float above, float nearest) {
        const cModelNode* node = o.GetBone(bone);
        if (node == nullptr)
            return;
        const D3DXVECTOR4 p(node->world._41, node->world._42 + above, node->world._43, 1.0f);
        const float d2 = Distance2(p, player->Position());
        if (HeadingOff(player->Position(), p, facing) > angleLimit || d2 < nearest * nearest || d2 > bestDistance2)
            return;
        bestDistance2 = d2;
        best = &o;
        bestBone = bone;
        bestPoint = p;
    };
    ForEach(kMain, [&](cObj& o) {
        if (ActiveGameObj(o) == nullptr)
            return;
        if (InRange(o.objId, 0x50241, 0x50243)) {
            cObjQueryTarget* t = ObjQueryTargetOf(o);
            if (t != nullptr && IsBounceMode(t->GetGimmickMode()))
                offer(o, 0, 4.5f, 10.0f);
        } else if (o.objId == 0x50244) {
            // This object offers two points. They compete like separate objects, and bestBone
            // remembers which one won.
            offer(o, 2, 1.3f, 5.0f);
            offer(o, 3, 1.1f, 5.0f);
        }
    });
    if (best == nullptr)
        return nullptr;
    // bestPoint has a value just when an offer was accepted, so it is read after the null test on
    // best. Unlike FindBounceTarget, this function asks the player for the bounce itself.
    PlayerRequestBounce(bestPoint, 0);
    if (cObjQueryTarget* t = ObjQueryTargetOf(*best)) {
        t->MarkInUse(0);
        // The winning bone, 2 or 3, is handed over as the mode. This is why bestBone is kept next
        // to the point.
        if (best->objId == 0x50244)
            t->SetGimmickMode(bestBone);
    }
    return best;
}

// Finds and marks the next object but does not request the bounce; that is left to the caller.
// from is left out, so the object the player is coming from is not chosen again.
cObj* ObjManager::FindBounceTarget(cObj* from, float angleLimit, float distanceLimit)
{
    cGameObj* player = gPlayer;
    if (player == nullptr || PlayerIsGrounded() == 0)
        return nullptr;
    const float facing = PlayerFacing(*player);
    const D3DXVECTOR4 centre = player->Position();
    cObj* best = nullptr;
    float bestDistance2 = distanceLimit * distanceLimit;
    ForEach(kMain, [&](cObj& o) {
        if (&o == from || o.objId != 0x50523 || ActiveGameObj(o) == nullptr)
            return;
        const D3DXVECTOR4 p = BonePoint(o, 0);
        const float d2 = Distance2(p, centre);
        if (d2 > bestDistance2 || HeadingOff(centre, p, facing) > angleLimit)
            return;
        bestDistance2 = d2;
        best = &o;
    });
    if (best != nullptr)
        if (cObjQueryTarget* t = ObjQueryTargetOf(*best))
            t->MarkInUse(0);
    return best;
}

namespace {

// The ids of the flying debris class.
bool IsDebrisPieceId(std::uint32_t id)
{
    return id == 0x50135 || id == 0x5013c || id == 0x5013d || InRange(id, 0x5055a, 0x5055c) ||
           InRange(id, 0x5056d, 0x5056f);
}

bool IsDebrisPiece(const cObj& o)
{
    // The game-object flag matters as much as the id: the up test in FindNextDebris casts each
    // piece to cGameObj without asking again.
    return IsDebrisPieceId(o.objId) && (o.flags.load() & cObj::kFlagGameObj) != 0;
}

// The debris pieces of the main list in its order, each with its query
// face, kept by the list's watch under the manager lock. Built by a walk
// at the first search (and again after an overflow or a shutdown). Ids and
// the game-object flag are fixed before an object is listed.
struct cDebrisEntry {
    // Neither pointer is owned. The entry has to be gone before the object is, which
    // DebrisUnlinking sees to. face keeps the result of the dynamic_cast and may be null.
    cObj* obj;
    cObjQueryTarget* face;
};

// The first count entries stand in the same order as the pieces in the list, and the tie rule of
// FindNextDebris depends on that order. While built is false the entries mean nothing and must not
// be read.
struct cDebrisIndex {
    static constexpr int kCapacity = ObjManager::kMainListCapacity;
    bool built = false;
    int count = 0;
    cDebrisEntry entries[kCapacity];

    int Find(const cObj* o) const
    {
        for (int i = 0; i < count; ++i)
            if (entries[i].obj == o)
                return i;
        return -1;
    }
    // Needs a free place and at between 0 and count. With three entries and at = 1, the two at 1
    // and 2 move up to 2 and 3. The ranges overlap, so this has to be memmove and not memcpy.
    void InsertAt(int at, cObj* o)
    {
        std::memmove(&entries[at + 1], &entries[at], sizeof(cDebrisEntry) * static_cast<std::size_t>(count - at));
        entries[at] = {o, ObjQueryTargetOf(*o)};
        ++count;
    }
    void Drop()
    {
        built = false;
        count = 0;
    }
    void Build(const cObjListBase& list)
    {
        Drop();
        for (cObjListBase::cNode* n = list.Begin(); n != list.End(); n = n->next) {
            cObj* o = cObjListBase::ObjOf(n);
            if (!IsDebrisPiece(*o))
                continue;
            // Too many pieces leave the index unbuilt and not cut short, since a partial one would
            // hide pieces. The search then walks the list itself.
            if (count == kCapacity)
                return Drop();
            InsertAt(count, o);
        }
        built = true;
    }
};

cDebrisIndex gDebrisIndex;

// Runs once the node is in the list, as it reads node->next to find its place. While the index is
// unbuilt there is nothing to keep up, because the next Build will meet the object on its walk.
void DebrisLinked(cObjListBase& list, cFixedList::cNode* node)
{
    cDebrisIndex& index = gDebrisIndex;
    cObj* o = cObjListBase::ObjOf(node);
    if (!index.built || !IsDebrisPiece(*o))
        return;
    if (index.count == cDebrisIndex::kCapacity)
        return index.Drop();
    // Before the next piece of the list, or last.
    int at = index.count;
    // With pieces P1 and P2 indexed at 0 and 1 and the new one linked between them, the walk meets
    // P2 first and the new entry goes in at 1, pushing P2 to 2. Other objects on the way are
    // stepped over.
    for (cObjListBase::cNode* n = node->next; n != list.End(); n = n->next) {
        const cObj* next = cObjListBase::ObjOf(n);
        if (IsDebrisPiece(*next)) {
            at = index.Find(next);
            break;
        }
    }
    // The next piece is listed but not indexed, so the two no longer agree. Dropping the index
    // makes the next search rebuild it from the list.
    if (at < 0)
        return index.Drop();
    index.InsertAt(at, o);
}

void DebrisUnlinking(cObjListBase& list, cFixedList::cNode* node)
{
    static_cast<void>(list);
    cDebrisIndex& index = gDebrisIndex;
    if (!index.built)
        return;
    // The lookup is by address alone, so an object that is not a debris piece is simply not found.
    const int at = index.Find(cObjListBase::ObjOf(node));
    if (at < 0)
        return;
    // count goes down first so that count - at is the number of entries behind the gap. With four
    // entries and at = 1 it becomes 3, and two entries move down.
    --index.count;
    std::memmove(&index.entries[at], &index.entries[at + 1],
                 sizeof(cDebrisEntry) * static_cast<std::size_t>(index.count - at));
}

void DebrisCleared(cObjListBase& list)
{
    static_cast<void>(list);
    gDebrisIndex.Drop();
}

// The address of this object serves as a mark: the list is known to report to this index when its
// watch is exactly this one.
const cObjListWatch kDebrisWatch = {DebrisLinked, DebrisUnlinking, DebrisCleared};

} // namespace

cObj* ObjManager::FindNextDebris(cObj* asker, float angleLimit, float distanceLimit)
{
    cGameObj* player = gPlayer;
    if (player == nullptr || !IsStarted())
        return nullptr;
    const float facing = PlayerFacing(*player);
    // The askers of a frame share the facing and pass one limit: the last
    // sines and cosines are kept (by the bits, so each is the same value).
    thread_local float lastFacing = 0.0f, lastSin = 0.0f, lastCos = 1.0f;
    // The starting values are true pairs, cosine 1 for a limit of 0 and likewise sine 0 and cosine
    // 1 for a facing of 0, so a first call with zero needs no computing. Being thread_local, they
    // are not shared between workers.
    thread_local float lastLimit = 0.0f, lastLeast = 1.0f;
    if (std::memcmp(&lastFacing, &facing, sizeof(float)) != 0) {
        lastSin = std::sin(facing);
        lastCos = std::cos(facing);
        lastFacing = facing;
    }
    if (std::memcmp(&lastLimit, &angleLimit, sizeof(float)) != 0) {
        lastLeast = std::cos(angleLimit);
        lastLimit = angleLimit;
    }
    const float fx = lastSin, fz = lastCos;
    const float least = lastLeast;
    // The up axes from the world matrices (their scale divided out).
    const D3DXMATRIX& own = player->Root().world;
    const float ownLength2 = own._21 * own._21 + own._22 * own._22 + own._23 * own._23;
    const D3DXVECTOR4 at = player->Position();
    cObj* best = nullptr;
    cObjQueryTarget* bestFace = nullptr;
    float bestDistance2 = distanceLimit * distanceLimit;
    {
        HwLockGuard hold(Lock());
        cObjListBase& list = List(kObjListMain);
        cDebrisIndex& index = gDebrisIndex;
        // The first search installs the watch. Links and unlinks made while it was not in place
        // went unreported, so whatever the index holds cannot be relied on and is dropped before
        // the build.
        if (list.Watch() != &kDebrisWatch) {
            list.SetWatch(&kDebrisWatch);
            index.Drop();
        }
        if (!index.built)
            index.Build(list);
        // Ties go to the later piece in list order. The nearest piece by
        // place alone is the answer when it is active (every active piece
        // passing is one of those pieces): the first pass asks only it, the
        // second, when it is not, asks each one.
        const float reach2 = bestDistance2;
        // The squared distance of a piece.
        const auto distance2 = [&](cObj& o) {
            const D3DXVECTOR4& p = o.Position();
            const float dx = p.x - at.x, dy = p.y - at.y, dz = p.z - at.z;
            return dx * dx + dy * dy + dz * dz;
        };
        // Within the angle of the facing, cos(off) >= cos(limit), and of the
        // player's up axis.
        const auto faces = [&](cObj& o) {
            const D3DXVECTOR4& p = o.Position();
            const float dx = p.x - at.x, dz = p.z - at.z;
            // The left side is the flat distance times the cosine of the angle off the facing, so
            // no atan2 is needed. With facing 0 and a limit of 60 degrees, least is 0.5: an offset
            // of dx 0, dz 4 gives 4 against 2 and passes, dx 4, dz 1 gives 1 against about 2.06
            // and fails.
            if (dx * fx + dz * fz < least * Hw::Sqrt1(dx * dx + dz * dz))
                return false;
            const D3DXMATRIX& m = static_cast<cGameObj&>(o).Root().world;
            const float up = m._21 * own._21 + m._22 * own._22 + m._23 * own._23;
            const float length2 = m._21 * m._21 + m._22 * m._22 + m._23 * m._23;
            // The dot product carries the scale of both matrices, so it is compared with least
            // times the product of both axis lengths. The caller's angle limit serves here as
            // well, where FindGrab uses a fixed 0.5.
            return !(up < least * Hw::Sqrt1(length2 * ownLength2));
        };
        // The distance first: most pieces end there.
        const auto placed = [&](cObj& o, float limit2, float& d2) {
            d2 = distance2(o);
            return !(d2 > limit2) && faces(o);
        };
        if (index.built) {
            const cDebrisEntry* entries = index.entries;
            const int count = index.count;
            // For the second pass: whether each piece's facing and up tests
            // passed, failed (or it is the asker), or were not reached.
            enum : std::uint8_t { kFar, kPlaced, kOff };
            // The first pass writes one entry for each i below count, so the array needs no
            // initial value. kFar means too far at the time: the limit may already have shrunk, so
            // such a piece can still be within the full reach.
            std::uint8_t seen[cDebrisIndex::kCapacity];
            int found = -1;
            for (int i = 0; i < count; ++i) {
                cObj& o = *entries[i].obj;
                const float d2 = distance2(o);
                if (&o == asker || d2 > bestDistance2) {
                    seen[i] = &o == asker ? kOff : kFar;
                    continue;
                }
                if (!faces(o)) {
                    seen[i] = kOff;
                    continue;
                }
                seen[i] = kPlaced;
                bestDistance2 = d2;
                found = i;
            }
            // The nearest piece in place is not active, so the limit goes back to the full reach
            // and everything not ruled out is asked. Say A, B and C have squared distances 9, 4
            // and 6 and B is inactive: the first pass ends on B with C marked kFar, and the second
            // takes A, passes over B and ends on C.
            if (found >= 0 && entries[found].obj->IsActive() == 0) {
                found = -1;
                bestDistance2 = reach2;
                for (int i = 0; i < count; ++i) {
                    if (seen[i] == kOff)
                        continue;
                    cObj& o = *entries[i].obj;
                    const float d2 = distance2(o);
                    if (d2 > bestDistance2)
                        continue;
                    // A piece marked kPlaced has passed the facing and up tests already; one
                    // marked kFar has not been through them yet, so they are made now.
                    if ((seen[i] == kPlaced || faces(o)) && o.IsActive() != 0) {
                        bestDistance2 = d2;
                        found = i;
                    }
                }
            }
            if (found >= 0) {
                best = entries[found].obj;
                bestFace = entries[found].face;
            }
        } else {
            // No index could be kept: the whole list.
            for (int pass = 0; pass < 2; ++pass) {
                // The same two steps without the index: pass 0 ignores whether a piece is active,
                // and pass 1 runs just when the piece it found is not.
                const bool askEach = pass == 1;
                for (cObjListBase::cNode* n = list.Begin(); n != list.End(); n = n->next) {
                    cObj* o = cObjListBase::ObjOf(n);
                    float d2;
                    if (o == asker || !IsDebrisPiece(*o) || !placed(*o, bestDistance2, d2) ||
                        (askEach && o->IsActive() == 0))
                        continue;
                    bestDistance2 = d2;
                    best = o;
                }
                if (best == nullptr || askEach || best->IsActive() != 0)
                    break;
                // The inactive piece must be forgotten and the limit widened again, or pass 1
                // would see nothing beyond its distance.
                best = nullptr;
                bestDistance2 = reach2;
            }
            if (best != nullptr)
                bestFace = ObjQueryTargetOf(*best);
        }
    }
    // The lock's block has closed by now, so the mark is made without holding it, using the face
    // copied out of the entry.
    if (bestFace != nullptr)
        bestFace->MarkSelected();
    return best;
}

// -1 means there is no usable index: the manager is not started, the watch is not installed, or
// the index is dropped or not yet built. 0 means it is built and the list holds no debris.
int ObjManager::DebrisIndexCount()
{
    if (!IsStarted())
        return -1;
    HwLockGuard hold(Lock());
    return List(kObjListMain).Watch() == &kDebrisWatch && gDebrisIndex.built ? gDebrisIndex.count : -1;
}

int ObjManager::GetBounceAnchor(D3DXVECTOR4* out, int selector)
{
    if (out == nullptr)
        return 0;
    *out = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    static constexpr std::uint32_t kWordsA[] = {2, 5, 8, 11, 14, 17};
    static constexpr std::uint32_t kWordsB[] = {3, 6, 8, 11, 15, 18};
    static constexpr std::uint32_t kWordsC[] = {4, 7, 10, 13, 16, 19};
    int bone = 2;
    // Besides answering, this sets bone for the object it accepts. First stops at that object, so
    // the value left in bone belongs to the one found.
    const auto matches = [&](cObj& o) {
        if (selector == 6) {
            cObjQueryTarget* t = InRange(o.objId, 0x50241, 0x50243) ? ObjQueryTargetOf(o) : nullptr;
            bone = 0;
            return t != nullptr && IsAnchorMode(t->GetGimmickMode());
        }
        if (o.objId != 0x50244)
            return false;
        // The word its placement's parameter fills (gm0244's own code).
        const std::uint32_t w = o.spawnWordA;
        // The selector picks both the set of words and the bone. A word of 7 is in kWordsC, so it
        // answers selector 5 with bone 3 and selectors 2 and 3 with bone 2. Selectors without a
        // case of their own use kWordsA and bone 2.
        switch (selector) {
        case 1: bone = 3; return OneOf(w, kWordsA);
        case 4: bone = 2; return OneOf(w, kWordsB);
        case 5: bone = 3; return OneOf(w, kWordsC);
        case 2:
        case 3: bone = 2; return OneOf(w, kWordsC);
        default: bone = 2; return OneOf(w, kWordsA);
        }
    };
    cObj* found = First(kMain, [&](cObj& o) { return ActiveGameObj(o) != nullptr && matches(o); });
    const cModelNode* node = found != nullptr ? found->GetBone(bone) : nullptr;
    // When nothing matches or the bone is missing the answer is 0, and out holds the origin
    // written at the start.
    if (node == nullptr)
        return 0;
    *out = Translation(node->world);
    return 1;
}

cObj* ObjManager::RequestHangTarget(cObj* excluded, float angleLimit, float distanceLimit)
{
    if (gPlayer == nullptr || PlayerIsGrounded() == 0)
        return nullptr;
    float best = distanceLimit;
    D3DXVECTOR4 point(0.0f, 0.0f, 0.0f, 1.0f);
    cObj* answered = nullptr;
    ForEach(kMain, [&](cObj& o) {
        if (&o == excluded || (o.objId != 0x5055E && o.objId != 0x5055F && o.objId != 0x5056C))
            return;
        if (ActiveGameObj(o) == nullptr)
            return;
        cObjQueryTarget* t = ObjQueryTargetOf(o);
        // best and point are lent to each object in turn, so what one test leaves in them is what
        // the next one gets. The last object to accept becomes the answer, and point must be the
        // one it wrote.
        if (t != nullptr && t->TestHangTarget(angleLimit, &best, &point) != 0)
            answered = &o;
    });
    if (answered == nullptr)
        return nullptr;
    PlayerRequestBounce(point, 0);
    // No null test is needed: answered is set just after the same cast gave a non-null target.
    ObjQueryTargetOf(*answered)->MarkInUse(answered->objId == 0x5055E ? 0 : 1);
    return answered;
}

void ObjManager::RetireAllGm0244()
{
    ForEach(kMain, [](cObj& o) {
        // Retire is called in the middle of the walk and under the lock, so the object has to stay
        // linked until the walk has moved on.
        if (o.objId == 0x50244 && GameObj(o) != nullptr && !o.IsRetired())
            o.Retire();
    });
}

cObj* ObjManager::FindPlatformByHeading(const D3DXVECTOR4& point, float heading)
{
    cObj* best = nullptr;
    float bestOff = kPi;
    ForEach(kMain, [&](cObj& o) {
        if (!IsPlatformId(o.objId) || ActiveGameObj(o) == nullptr)
            return;
        cObjQueryTarget* t = ObjQueryTargetOf(o);
        if (t == nullptr || t->IsBusy() != 0)
            return;
        const float off = HeadingOff(point, o.Position(), heading);
        // Strictly smaller, so the earlier of two equal platforms is kept. Distance plays no part:
        // a far platform near the heading beats a close one off to the side.
        if (off < bestOff) {
            bestOff = off;
            best = &o;
        }
    });
    return best;
}

void ObjManager::NotifyPlatforms(cObj* excluded)
{
    ForEach(kMain, [&](cObj& o) {
        if (&o == excluded || !IsPlatformId(o.objId) || ActiveGameObj(o) == nullptr)
            return;
        if (cObjQueryTarget* t = ObjQueryTargetOf(o))
            t->OnPlatformNotice();
    });
}

int ObjManager::HasFiveItemsReady()
{
    int count = 0;
    ForEach(kMain, [&](cObj& o) {
        // The ids are hexadecimal: 0x9012A to 0x9012F lie between the two groups and are not
        // counted.
        if ((o.objId != 0x90129 && !InRange(o.objId, 0x90130, 0x90133)) || ActiveGameObj(o) == nullptr)
            return;
        if (cObjQueryTarget* t = ObjQueryTargetOf(o); t != nullptr && t->IsItemReady() != 0)
            ++count;
    });
    return count > 4 ? 1 : 0;
}

int ObjManager::ExistsWp0128()
{
    return First(kMain, [](cObj& o) { return o.objId == 0x30128 && ActiveGameObj(o) != nullptr; }) != nullptr ? 1
                                                                                                             : 0;
}

// The paired props of either id group (et0062 and et0072 alike).
constexpr std::uint32_t PairedFirstId(std::uint32_t id)
{
    // Ids from 0x60070 to 0x6007F fold onto the group 0x10 lower, so 0x60072 is treated as
    // 0x60062. Any other id comes back unchanged.
    return id >= 0x60070 && id < 0x60080 ? id - 0x10 : id;
}

void ObjManager::FreezeEt0062(float frames)
{
    FreezeWhere(frames, [](std::uint32_t id, std::int32_t variant) {
        return PairedFirstId(id) == 0x60062 && variant >= 2 && variant <= 5;
    });
}

void ObjManager::FreezePairedProps(float frames)
{
    FreezeWhere(frames, [](std::uint32_t id, std::int32_t variant) {
        const std::uint32_t first = PairedFirstId(id);
        // Variant 1 of 0x60062 belongs here and variants 2 to 5 to FreezeEt0062, so no object is
        // frozen by both functions.
        return (first == 0x60062 && variant == 1) || (first == 0x60063 && variant == 2) ||
               (first == 0x60064 && variant == 1);
    });
}
