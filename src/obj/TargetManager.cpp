#include "obj/TargetManager.h"

#include "hit/ColQueryThread.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwFloat4.h"
#include "hw/math/HwGeometry.h"
#include "hw/thread/HwCriticalSection.h"
#include "hw/thread/HwReadMostlyLock.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/ObjPlayerHooks.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/cEnemyObj.h"
#include "obj/cGameObj.h"
#include "platform/math/D3DXMathInline.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <limits>
#include <type_traits>

using namespace ObjMath;

namespace {

constexpr float kNearestStart = 1e16f;
constexpr float kLowAngleLimit = 0.5235988f;
constexpr float kSightFreeSq = TargetManager::kSightFreeDistance * TargetManager::kSightFreeDistance;
constexpr float kUnderMatrixHeight = 0.5f;
constexpr float kUnderMatrixRadiusSq = 1.0f;
constexpr float kUnderMatrixStart = -2.0f;
constexpr float kTimedDamageMargin = 15.0f;
constexpr float kTimedDamage = 1e8f;
constexpr std::uint32_t kEm0000First = 0x20000, kEm0000Last = 0x2000D;
constexpr std::uint32_t kEm0020First = 0x20020, kEm0020End = 0x2002F;
constexpr std::uint32_t kEm0073 = 0x20073;
constexpr std::uint32_t kEm0080 = 0x20080;
constexpr std::uint32_t kAlwaysCandidate = 0x200B0;
constexpr std::uint32_t kSpawnWordCandidate = 0x200C0;
// Enemies found by FindNearestEnemy whether or not they are targetable.
constexpr std::uint32_t kUntargetableEnemies[] = {0x200B0, 0x200C0, 0x200D0, 0x200E0, 0x20100,
                                                  0x20200, 0x20300, 0x20400, 0x20600, 0x50180};

// A notification of the members near the player, made on a worker and
// applied at the next Update (the serial point): its value and distance.
struct cNotice {
    int value;
    float distance;
};
constexpr int kNotices = 32;

struct cList {
    cGameObj* entries[TargetManager::kCapacity] = {};
    int count = 0;
    cNotice notices[kNotices] = {};
    int noticeCount = 0;
    HwCriticalSection lock;
    int counter = 0;
    float cooldown = 0.0f;
    TimeScaleHandle scale;
    bool started = false;
};

// The player's marks queued by the enemies' workers.
std::atomic<std::uint32_t> gPlayerMarks{0};
std::atomic<int> gSlowKills{0}, gFinishKills{0}, gWp0129Kills{0};
std::atomic<int> gPairedKills{0}, gPairedCombo{0};
std::mutex gRumbleLock;
float gRumbleStrength = 0.0f;
int gRumbleFrames = 0;
// The em0000-family members with their flag raised, counted at the serial
// point: every member reads the same count in a frame, whatever order the
// workers run them in (their updates clear and raise the flags).
std::atomic<int> gEm0000Flagged{0};
std::atomic<int> gEm0020Flagged{0};

// The em0000-family members as the serial point saw them, by column: their
// centres and ring predicates. Written only there, read by the workers.
struct cFamilySnapshot {
    static constexpr int kCapacity = TargetManager::kCapacity;
    float x[kCapacity], y[kCapacity], z[kCapacity];
    std::uint8_t predicate[kCapacity];
    int count = 0;
};

cFamilySnapshot& Family()
{
    static cFamilySnapshot* snapshot = new cFamilySnapshot;
    return *snapshot;
}

cList& L()
{
    static cList* list = new cList;
    return *list;
}

// The live targets with hit points, their ids, serials and places, and the
// player's centre, as Update saw them: the objects that ask during the
// object phases count on it while the others move. Update writes it under
// the lock's exclusive hold, the readers share it (a reader never waits in
// the object phases, where no Update runs).
// The words of a candidate FindNearestEnemy tests.
struct cEnemyWords {
    std::uint32_t id, candidate, spawnWord, flags;
    std::int32_t hp;
    int active;
};
struct cNearRecord {
    cGameObj* object;
    std::uint32_t id;
    std::uint32_t serial;
    TargetManager::cSeenTarget seen;
    float radius;
    bool alwaysLockable;
    bool excluded;
    cEnemyWords enemy;
};
struct cNearSnapshot {
    cNearRecord records[TargetManager::kCapacity];
    int count = 0;
    bool hasCentre = false;
    D3DXVECTOR4 centre;
};
cNearSnapshot gNear;
// Written at the serial point, read by the workers through the pass.
Hw::cReadMostlyLock gNearLock;

// The em0073 members as the serial point saw them: role word, free, and a
// leader's empty slots.
struct cGroupRecord {
    cGameObj* object;
    std::uint32_t serial;
    std::uint32_t role;
    bool free;
    std::uint32_t freeSlots;
};
struct cGroupSnapshot {
    static constexpr int kCapacity = 64;
    cGroupRecord records[kCapacity];
    int count = 0;
};
cGroupSnapshot gGroups;

void ClearState(cList& l)
{
    std::memset(l.entries, 0, sizeof l.entries);
    l.count = 0;
    l.counter = 0;
    l.cooldown = 0.0f;
    l.noticeCount = 0;
    std::lock_guard<Hw::cReadMostlyLock> hold(gNearLock);
    gNear.count = 0;
    gNear.hasCentre = false;
    gGroups.count = 0;
}

// The entries as they are now, copied under the lock; the walks run on it.
struct cCopy {
    cGameObj* entries[TargetManager::kCapacity];
    int count = 0;

    cCopy()
    {
        cList& l = L();
        if (!l.started)
            return;
        HwLockGuard hold(l.lock);
        count = l.count;
        std::memcpy(entries, l.entries, sizeof(cGameObj*) * static_cast<std::size_t>(count));
    }
    cGameObj** begin() { return entries; }
    cGameObj** end() { return entries + count; }
};

std::uint32_t FlagsOf(const cGameObj* o)
{
    return o->flags.load(std::memory_order_relaxed);
}

bool Live(const cGameObj* o)
{
    return o != nullptr && !o->IsRetired() && (FlagsOf(o) & cObj::kFlagDisabled) == 0;
}

bool AlwaysLockable(const cGameObj* o)
{
    return (FlagsOf(o) & cObj::kFlagAlwaysLockable) != 0;
}

bool TargetableAndLockable(const cGameObj* o)
{
    const std::uint32_t f = FlagsOf(o);
    return (f & cObj::kFlagTargetable) != 0 && (f & cObj::kFlagAlwaysLockable) != 0;
}

// The flags a search tests (mask) and needs among them (value): not
// disabled, targetable and, unless any, always lockable.
struct cNeeded {
    std::uint32_t value, mask;
    explicit cNeeded(int any)
        : value(cObj::kFlagTargetable | (any != 0 ? 0u : cObj::kFlagAlwaysLockable)),
          mask(cObj::kFlagDisabled | value)
    {
    }
};

// Live with the needed flags; the flags are read once.
bool Flagged(const cGameObj* o, cNeeded needed)
{
    if (o == nullptr || (o->state.load(std::memory_order_relaxed) & cObj::kStateRetired) != 0)
        return false;
    return (FlagsOf(o) & needed.mask) == needed.value;
}

// Flagged for the search, with hit points.
bool Eligible(const cGameObj* o, int any)
{
    return Flagged(o, cNeeded(any)) && o->hp > 0;
}

// The searcher's origin and frame: bone 0 (or the position), measured in the
// searcher's base frame. The inverse is a copy: a walk reads it for every
// candidate, and a local copy stays where the candidates' stores cannot
// reach it.
struct cFrame {
    D3DXVECTOR3 origin;
    D3DXVECTOR3 local;
    D3DXMATRIX inverse;

    explicit cFrame(cGameObj& searcher)
    {
        const cModelNode* bone = searcher.GetBone(0);
        origin = bone != nullptr ? D3DXVECTOR3(bone->world._41, bone->world._42, bone->world._43)
                                 : Hw::Xyz(searcher.Position());
        inverse = searcher.InverseRotationMatrix();
        local = Vec3TransformCoordInline(origin, inverse);
        slack_ = RigidSlack();
        origin_ = Lanes{origin.x, origin.y, origin.z, 0.0f};
    }

    // p lies clearly farther than reach from the origin, measured in the
    // frame: the exact test (distanceSq of cSeen <= Square(reach)) cannot
    // take it. Only for a rigid inverse, where the world distance bounds the
    // frame's; the margins lie far above the rounding of either distance, so
    // this only skips work. NaNs are never beyond.
    bool Beyond(const D3DXVECTOR4& p, float reach) const
    {
        Lanes at;
        __builtin_memcpy(&at, &p, sizeof at);
        const Lanes w = at - origin_;
        const Lanes sq = w * w;
        return sq[0] + sq[1] + sq[2] > LimitSq(std::fabs(reach));
    }

    // Beyond for the positions of four objects at once, lane by lane the
    // same arithmetic: bit k set when o[k]'s position lies beyond reach[k].
    unsigned BeyondBits(cGameObj* const* o, Hw::Float4 reach) const
    {
        Lanes w[4];
        for (int k = 0; k < 4; ++k) {
            __builtin_memcpy(&w[k], &o[k]->Position(), sizeof w[k]);
            w[k] -= origin_;
            w[k] *= w[k];
        }
        const Hw::Float4 sq = Hw::SumXyz4(w[0], w[1], w[2], w[3]);
        constexpr Hw::Mask4 kMagnitude = {0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff};
        const Hw::Float4 size = reinterpret_cast<Hw::Float4>(reinterpret_cast<Hw::Mask4>(reach) & kMagnitude);
        return Hw::LaneBits(sq > LimitSq(size));
    }

private:
    // The squared distance beyond which a point at size (|reach|) lies
    // clearly out, for one reach or four.
    template <typename T>
    T LimitSq(T size) const
    {
        // Bounds the frame's shrinking of a distance (at most 0.15% for
        // the tolerance below) and the rounding relative to the distance.
        constexpr float kScale = 1.01f;
        const T limit = (size + slack_) * kScale;
        return limit * limit;
    }

    // The rounding of both transforms that does not shrink with the
    // distance, bounded from the magnitudes of the origin and the inverse's
    // translation, far above its worst case; infinite (no bound) unless the
    // inverse is affine with rows orthonormal to within the tolerance.
    float RigidSlack() const
    {
        constexpr float kTolerance = 1e-3f;
        constexpr float kPerUnit = 1.0f / 16384.0f;
        constexpr float kFloor = 1e-20f;
        constexpr float kNone = std::numeric_limits<float>::infinity();
        const D3DXMATRIX& m = inverse;
        if (m._14 != 0.0f || m._24 != 0.0f || m._34 != 0.0f || m._44 != 1.0f)
            return kNone;
        for (int i = 0; i < 3; ++i) {
            for (int j = i; j < 3; ++j) {
                const float dot = m.m[i][0] * m.m[j][0] + m.m[i][1] * m.m[j][1] + m.m[i][2] * m.m[j][2];
                if (!(std::fabs(dot - (i == j ? 1.0f : 0.0f)) <= kTolerance))
                    return kNone;
            }
        }
        const float magnitude = std::fabs(origin.x) + std::fabs(origin.y) + std::fabs(origin.z) + std::fabs(m._41) +
                                std::fabs(m._42) + std::fabs(m._43);
        const float slack = kPerUnit * magnitude + kFloor;
        return std::isfinite(slack) ? slack : kNone;
    }

    using Lanes = float __attribute__((vector_size(16)));
    float slack_;
    Lanes origin_;
};

bool InRange(const cGameObj* candidate, float distanceSq, float range)
{
    return distanceSq <= Square(candidate->aimFloatA + range);
}

// A candidate seen from a searcher frame.
struct cSeen {
    D3DXVECTOR4 target;
    D3DXVECTOR3 d;
    float distanceSq;

    cSeen() = default;
    cSeen(const cFrame& frame, cGameObj& candidate)
    {
        candidate.GetTargetPos(&target);
        From(frame);
    }
    // Sees the candidate when it lies within range (its radius added) of the
    // frame; false, without the transform, where the frame shows it beyond.
    bool Within(const cFrame& frame, cGameObj& candidate, float range)
    {
        // The frame tests the aim point where it lies; only a point it does
        // not show beyond is copied.
        const float reach = candidate.aimFloatA + range;
        if (const cModelNode* node = candidate.AimNode(candidate.lockOnBone)) {
            target = cGameObj::AimThrough(*node, candidate.lockOnOffset);
            if (frame.Beyond(target, reach))
                return false;
        } else {
            if (frame.Beyond(candidate.Position(), reach))
                return false;
            target = candidate.Position();
        }
        From(frame);
        return InRange(&candidate, distanceSq, range);
    }
    float Heading() const { return std::atan2(d.x, d.z); }
    float Horizontal() const { return std::sqrt(d.x * d.x + d.z * d.z); }
    float Pitch() const { return -std::atan2(d.y, Horizontal()); }

private:
    void From(const cFrame& frame)
    {
        d = Vec3TransformCoordInline(Hw::Xyz(target), frame.inverse) - frame.local;
        distanceSq = d.x * d.x + d.y * d.y + d.z * d.z;
    }
};

float AngleDifference(float heading, float candidate)
{
    return std::fabs(WrapAngle(heading - candidate));
}

// A cheap cosine test run before the exact heading (atan2): it skips only
// directions that lie outside the window by a margin far above the rounding
// of either test, so a search finds what the exact test alone finds. Open
// (skips nothing) for headings beyond one turn, whose wrap loses precision,
// and for windows near or past a half turn.
class cConeGate {
public:
    explicit cConeGate(float heading) : usable_(std::fabs(heading) <= Hw::kTwoPi)
    {
        if (usable_) {
            sin_ = std::sin(heading);
            cos_ = std::cos(heading);
        }
    }
    void SetWindow(float window)
    {
        constexpr float kAngleMargin = 0.01f;
        constexpr float kCosineMargin = 1e-4f;
        constexpr float kWidest = 3.0f;
        open_ = !(usable_ && window >= 0.0f && window + kAngleMargin < kWidest);
        if (!open_) {
            limit_ = CosineBelow(window + kAngleMargin) - kCosineMargin;
            limitSq_ = limit_ * limit_;
        }
    }
    // The horizontal direction of d lies clearly outside the window:
    // along < limit * |d.xz|, compared squared by the signs.
    bool Outside(const D3DXVECTOR3& d) const
    {
        if (open_)
            return false;
        const float along = d.x * sin_ + d.z * cos_;
        const float acrossSq = d.x * d.x + d.z * d.z;
        if (limit_ >= 0.0f)
            return along < 0.0f || along * along < limitSq_ * acrossSq;
        return along < 0.0f && along * along > limitSq_ * acrossSq;
    }

private:
    // Taylor's polynomial of degree 6, at most the cosine everywhere; at
    // the windows used the two differ by far less than the margins.
    static float CosineBelow(float x)
    {
        const float x2 = x * x;
        return 1.0f - x2 * 0.5f * (1.0f - x2 * (1.0f / 12.0f) * (1.0f - x2 * (1.0f / 30.0f)));
    }

    bool usable_;
    bool open_ = true;
    float sin_ = 0.0f, cos_ = 1.0f, limit_ = 0.0f, limitSq_ = 0.0f;
};

// Candidates' angles from a heading (AngleDifference of the heading and the
// candidate's heading), compared as the exact angles compare without always
// computing them: a fast arctangent places an angle within kSlack, and the
// exact angles are computed only when two lie within the slack of each
// other. Exact throughout for headings beyond one turn.
class cAngleOrder {
public:
    struct cAngle {
        float value;
        bool exact;
        D3DXVECTOR3 d;
    };

    // bound: the exact angle a candidate must not exceed at first.
    cAngleOrder(float heading, float bound)
        : heading_(heading), usable_(std::fabs(heading) <= Hw::kTwoPi), best_{bound, true, {}}
    {
    }
    cAngle Of(const D3DXVECTOR3& d) const
    {
        if (usable_ && (d.x != 0.0f || d.z != 0.0f)) {
            // As WrapAngle, one turn at most: |heading - fast| <= 3 pi.
            float t = heading_ - Hw::FastAtan2(d.x, d.z);
            t = t > Hw::kPi ? t - Hw::kTwoPi : (t < -Hw::kPi ? t + Hw::kTwoPi : t);
            const float a = std::fabs(t);
            if (std::isfinite(a))
                return {a, false, d};
        }
        return {Exact(d), true, d};
    }
    // The exact angle of a lies above the best's; either may become exact.
    bool Above(cAngle& a)
    {
        if (!a.exact || !best_.exact) {
            const float slack = (a.exact ? 0.0f : kSlack) + (best_.exact ? 0.0f : kSlack);
            if (a.value > best_.value + slack)
                return true;
            if (a.value + slack < best_.value)
                return false;
            MakeExact(a);
            MakeExact(best_);
        }
        return a.value > best_.value;
    }
    void Take(const cAngle& a) { best_ = a; }
    // At least the best's exact angle.
    float Bound() const { return best_.exact ? best_.value : best_.value + kSlack; }

private:
    // Far above the arctangent's error and the rounding of the wrap, which
    // moves an angle by at most its own difference (|wrap| is 1-Lipschitz).
    static constexpr float kSlack = 5.0f * Hw::kFastAtan2Error;

    float Exact(const D3DXVECTOR3& d) const { return AngleDifference(heading_, std::atan2(d.x, d.z)); }
    void MakeExact(cAngle& a) const
    {
        if (!a.exact)
            a = {Exact(a.d), true, a.d};
    }

    float heading_;
    bool usable_;
    cAngle best_;
};

bool TooLow(const cGameObj* candidate, const cSeen& seen)
{
    return !AlwaysLockable(candidate) && seen.Pitch() > kLowAngleLimit;
}

// A hit of background collision between the two points hides the candidate.
bool Hidden(const D3DXVECTOR3& from, const D3DXVECTOR4& to)
{
    return ColQueryThreadTestSegment(D3DXVECTOR4(from, 1.0f), to, TargetManager::kSightMask, 0, nullptr) != 0;
}

const D3DXVECTOR4* PlayerCentre()
{
    const cGameObj* player = gPlayer;
    return player != nullptr ? &player->centre : nullptr;
}

cEnemyWords EnemyWordsOf(cGameObj* o)
{
    return {o->objId, o->enemyCandidate, o->spawnWordA, FlagsOf(o), o->hp, o->IsActive()};
}

bool Usual(cGameObj* o)
{
    return Live(o) && o->hp > 0 && o->IsActive() != 0;
}

cTargetFamilyMember* MemberOf(cGameObj* o, std::uint32_t first, std::uint32_t last)
{
    if (!Usual(o) || o->objId < first || o->objId > last)
        return nullptr;
    return dynamic_cast<cTargetFamilyMember*>(o);
}

// The best candidate within the window of the direction: walk(visit) calls
// visit(object, aim point, radius, hit points) for each candidate.
template <typename Walk>
cGameObj* BestInDirection(const D3DXVECTOR4& origin, const D3DXVECTOR4& direction, float window, float range,
                          const cObj* excluded, int any, bool sight, Walk walk)
{
    cGameObj* best = nullptr;
    float bestAngle = window;
    const D3DXVECTOR3 dir = Hw::Xyz(direction);
    const cNeeded needed(any);
    walk([&](cGameObj* o, const D3DXVECTOR4& target, float radius, std::int32_t hp) {
        if (!Flagged(o, needed) || hp <= 0 || o == excluded)
            return;
        D3DXVECTOR3 offset = Hw::Xyz(target) - Hw::Xyz(origin);
        const float distanceSq = D3DXVec3LengthSq(&offset);
        if (!(distanceSq <= Square(radius + range)))
            return;
        Vec3Normalize(&offset, &offset);
        float dot = D3DXVec3Dot(&dir, &offset);
        dot = dot > 1.0f ? 1.0f : (dot < -1.0f ? -1.0f : dot);
        const float angle = std::acos(dot);
        if (angle > bestAngle)
            return;
        if (sight && !AlwaysLockable(o) && distanceSq >= kSightFreeSq && Hidden(Hw::Xyz(origin), target))
            return;
        best = o;
        bestAngle = angle;
    });
    return best;
}

cGameObj* FindInDirectionWith(const D3DXVECTOR4& origin, const D3DXVECTOR4& direction, float window, float range,
                              const cObj* excluded, int any, bool sight)
{
    cCopy copy;
    return BestInDirection(origin, direction, window, range, excluded, any, sight, [&](auto visit) {
        for (cGameObj* o : copy) {
            if (o == nullptr)
                continue;
            D3DXVECTOR4 target;
            o->GetTargetPos(&target);
            visit(o, target, o->aimFloatA, o->hp);
        }
    });
}

// Within range of the frame and not farther than the best so far, which
// it becomes.
bool Nearer(cGameObj& o, const cFrame& frame, float range, float& bestSq)
{
    cSeen seen;
    if (!seen.Within(frame, o, range) || seen.distanceSq > bestSq)
        return false;
    bestSq = seen.distanceSq;
    return true;
}

// f(list) under the lock once the list is started, else none.
template <typename R, typename F>
R Locked(R none, F f)
{
    cList& l = L();
    if (!l.started)
        return none;
    HwLockGuard hold(l.lock);
    return f(l);
}

// The candidate's aim point is its position, known without a bone look-up.
bool AimsAtPosition(const cGameObj& o)
{
    return o.lockOnBone >= 0 && o.GetBoneCount() == 0;
}

// A search without a reach: every candidate is tested in full.
struct cNoReach {};

// The reach of a search that takes candidates within range, their radius
// added (cSeen::Within).
auto WithinReach(float range)
{
    return [range](const cGameObj& o) { return o.aimFloatA + range; };
}

// A search from the searcher's frame over the copy: better(candidate,
// frame, bound) tests a candidate against the bound so far and, taking it,
// moves the bound; the last candidate taken wins. With a reach, better
// takes no candidate farther from the frame than reach(candidate): one aimed
// at by its position that the frame shows beyond it is passed over before
// any other test (most candidates of a search end there), four at a time.
template <typename Better, typename Reach = cNoReach>
cGameObj* BestSeen(cGameObj* searcher, float bound, const Better& better, Reach reach = {})
{
    if (searcher == nullptr)
        return nullptr;
    cCopy copy;
    const cFrame frame(*searcher);
    cGameObj* best = nullptr;
    // One candidate; a hole is passed over.
    const auto one = [&](cGameObj* o) {
        if (o == nullptr)
            return;
        if constexpr (!std::is_same_v<Reach, cNoReach>) {
            if (AimsAtPosition(*o) && frame.Beyond(o->Position(), reach(*o)))
                return;
        }
        if (better(*o, frame, bound))
            best = o;
    };
    cGameObj** it = copy.begin();
    if constexpr (!std::is_same_v<Reach, cNoReach>) {
        // Four at a time, the reach tested side by side; a group with a
        // hole goes one by one.
        for (; copy.end() - it >= 4; it += 4) {
            if (it[0] == nullptr || it[1] == nullptr || it[2] == nullptr || it[3] == nullptr) {
                for (int k = 0; k < 4; ++k)
                    one(it[k]);
                continue;
            }
            const Hw::Float4 reaches = {reach(*it[0]), reach(*it[1]), reach(*it[2]), reach(*it[3])};
            const unsigned beyond = frame.BeyondBits(it, reaches);
            for (int k = 0; k < 4; ++k)
                if (((beyond & (1u << k)) == 0 || !AimsAtPosition(*it[k])) && better(*it[k], frame, bound))
                    best = it[k];
        }
    }
    for (; it != copy.end(); ++it)
        one(*it);
    return best;
}

template <typename Test>
int CountWhere(Test test)
{
    cCopy copy;
    int n = 0;
    for (cGameObj* o : copy)
        if (test(o))
            ++n;
    return n;
}


// The notices queued since the last call, applied.
void ApplyNotices()
{
    cNotice notices[kNotices];
    const int n = Locked(0, [&](cList& l) {
        const int count = l.noticeCount;
        std::copy(l.notices, l.notices + count, notices);
        l.noticeCount = 0;
        return count;
    });
    const D3DXVECTOR4* centre = PlayerCentre();
    if (n == 0 || centre == nullptr)
        return;
    for (int i = 0; i < n; ++i)
        CountWhere([&](cGameObj* o) {
            cTargetFamilyMember* m = MemberOf(o, kEm0000First, kEm0000Last);
            if (m == nullptr || Hw::DistanceSq(*centre, o->centre) > Square(notices[i].distance))
                return false;
            m->OnFamilyNotify(notices[i].value);
            return true;
        });
}

} // namespace

// ---- upkeep

void TargetManager::Init()
{
    cList& l = L();
    l.lock.Init();
    l.lock.SetRank(kLockRankTargetList);
    ClearState(l);
    l.started = true;
}

void TargetManager::Shutdown()
{
    cList& l = L();
    if (!l.started)
        return;
    ClearState(l);
    gEm0000Flagged.store(0, std::memory_order_relaxed);
    gEm0020Flagged.store(0, std::memory_order_relaxed);
    Family().count = 0;
    l.started = false;
    l.lock.Delete();
}

void TargetManager::Reset()
{
    ClearState(L());
    gPlayerMarks.store(0, std::memory_order_relaxed);
    gEm0000Flagged.store(0, std::memory_order_relaxed);
    gEm0020Flagged.store(0, std::memory_order_relaxed);
    Family().count = 0;
    gSlowKills.store(0, std::memory_order_relaxed);
    gFinishKills.store(0, std::memory_order_relaxed);
    gWp0129Kills.store(0, std::memory_order_relaxed);
    gPairedKills.store(0, std::memory_order_relaxed);
    gPairedCombo.store(0, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> hold(gRumbleLock);
        gRumbleStrength = 0.0f;
        gRumbleFrames = 0;
    }
}

int TargetManager::Add(cGameObj* object)
{
    if (object == nullptr)
        return 0;
    return Locked(0, [object](cList& l) {
        if (l.count >= kCapacity || object->IsRetired())
            return 0;
        l.entries[l.count++] = object;
        return 1;
    });
}

void TargetManager::Remove(const cObj* object)
{
    if (object == nullptr)
        return;
    Locked(0, [object](cList& l) {
        for (int i = 0; i < l.count; ++i) {
            if (static_cast<const cObj*>(l.entries[i]) == object) {
                l.entries[i] = nullptr;
                break;
            }
        }
        return 0;
    });
}

namespace {

// The flagged count and the family's centres and predicates, taken at the
// serial point.
void PublishEm0000Family()
{
    cFamilySnapshot& f = Family();
    int flagged = 0;
    f.count = 0;
    cCopy copy;
    for (cGameObj* o : copy) {
        cTargetFamilyMember* m = MemberOf(o, kEm0000First, kEm0000Last);
        if (m == nullptr)
            continue;
        flagged += m->GetFamilyFlag() != 0 ? 1 : 0;
        f.x[f.count] = o->centre.x;
        f.y[f.count] = o->centre.y;
        f.z[f.count] = o->centre.z;
        f.predicate[f.count] = m->TestFamilyPredicate() != 0 ? 1 : 0;
        ++f.count;
    }
    gEm0000Flagged.store(flagged, std::memory_order_relaxed);
}

void PublishEm0020Family()
{
    int flagged = 0;
    cCopy copy;
    for (cGameObj* o : copy) {
        cTargetFamilyMember* m = MemberOf(o, kEm0020First, kEm0020End - 1);
        flagged += m != nullptr && m->GetFamilyFlag() != 0 ? 1 : 0;
    }
    gEm0020Flagged.store(flagged, std::memory_order_relaxed);
}


void PublishNearRecords()
{
    cCopy copy;
    std::lock_guard<Hw::cReadMostlyLock> hold(gNearLock);
    gNear.count = 0;
    gGroups.count = 0;
    const D3DXVECTOR4* centre = PlayerCentre();
    gNear.hasCentre = centre != nullptr;
    if (centre != nullptr)
        gNear.centre = *centre;
    for (cGameObj* o : copy) {
        if (!Live(o))
            continue;
        cNearRecord& r = gNear.records[gNear.count++];
        const D3DXMATRIX& m = o->RotationMatrix();
        r = {o, o->objId, o->serial, {}, o->aimFloatA, AlwaysLockable(o), o->lockOnExclusion != 0, EnemyWordsOf(o)};
        r.seen.position = o->Position();
        o->GetTargetPos(&r.seen.aim);
        if (const cModelNode* bone = o->GetBone(0))
            r.seen.body = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
        else
            r.seen.body = D3DXVECTOR4(r.seen.position.x, r.seen.position.y + 1.0f, r.seen.position.z, 1.0f);
        r.seen.up = D3DXVECTOR3(m._21, m._22, m._23);
        r.seen.front = D3DXVECTOR3(m._31, m._32, m._33);
        r.seen.hp = o->hp;
        cTargetFamilyMember* member = MemberOf(o, kEm0073, kEm0073);
        if (member != nullptr && o->hp > 0 && gGroups.count < cGroupSnapshot::kCapacity)
            gGroups.records[gGroups.count++] = {o, o->serial, member->GetRoleWord(), member->IsRoleFree() != 0,
                                                member->GetFreeSlots()};
    }
}

template <typename Test>
int CountNearRecords(Test test, float range)
{
    std::shared_lock<Hw::cReadMostlyLock> hold(gNearLock);
    if (!gNear.hasCentre)
        return 0;
    int n = 0;
    for (int i = 0; i < gNear.count; ++i) {
        const cNearRecord& r = gNear.records[i];
        n += r.seen.hp > 0 && test(r) && Hw::DistanceSq(gNear.centre, r.seen.position) <= Square(range) ? 1 : 0;
    }
    return n;
}

} // namespace

void TargetManager::Update()
{
    Locked(0, [](cList& l) {
        if (l.cooldown > 0.0f)
            l.cooldown -= l.scale.GetScale();
        for (int i = 0; i < l.count; ++i)
            if (l.entries[i] != nullptr && l.entries[i]->IsRetired())
                l.entries[i] = nullptr;
        return 0;
    });
    Compact();
    ApplyNotices();
    PublishEm0000Family();
    PublishEm0020Family();
    PublishNearRecords();
    if (const std::uint32_t marks = gPlayerMarks.exchange(0, std::memory_order_acq_rel); marks != 0)
        if (ObjPlayerHooks().enemyMarks != nullptr)
            ObjPlayerHooks().enemyMarks(marks);
    // Stored only for a kill: the count shares a line with the slow-motion
    // words every object's dispatch reads on the workers.
    if (const int slowKills = gSlowKills.exchange(0, std::memory_order_acq_rel); slowKills != 0)
        gSlowMotionKillCount += slowKills;
    const int finishes = gFinishKills.exchange(0, std::memory_order_acq_rel);
    const int wp0129 = gWp0129Kills.exchange(0, std::memory_order_acq_rel);
    if ((finishes != 0 || wp0129 != 0) && ObjPlayerHooks().enemyKills != nullptr)
        ObjPlayerHooks().enemyKills(finishes, wp0129);
    const int pairedKills = gPairedKills.exchange(0, std::memory_order_acq_rel);
    const int pairedCombo = gPairedCombo.exchange(0, std::memory_order_acq_rel);
    if ((pairedKills != 0 || pairedCombo != 0) && ObjPlayerHooks().pairedFinishes != nullptr)
        ObjPlayerHooks().pairedFinishes(pairedKills, pairedCombo);
    float strength = 0.0f;
    int frames = 0;
    {
        std::lock_guard<std::mutex> hold(gRumbleLock);
        std::swap(strength, gRumbleStrength);
        std::swap(frames, gRumbleFrames);
    }
    if (strength > 0.0f)
        SetPadVibration(0, strength, strength, frames, 0);
}

void TargetManager::QueuePadRumble(float strength, int frames)
{
    std::lock_guard<std::mutex> hold(gRumbleLock);
    if (strength > gRumbleStrength || (strength == gRumbleStrength && frames > gRumbleFrames)) {
        gRumbleStrength = strength;
        gRumbleFrames = frames;
    }
}

float TargetManager::PendingPadRumble(int* frames)
{
    std::lock_guard<std::mutex> hold(gRumbleLock);
    if (frames != nullptr)
        *frames = gRumbleFrames;
    return gRumbleStrength;
}

void TargetManager::QueuePairedFinish(int kills, int comboCount)
{
    gPairedKills.fetch_add(kills, std::memory_order_acq_rel);
    gPairedCombo.fetch_add(comboCount, std::memory_order_acq_rel);
}

void TargetManager::QueueKillTally(int slowMotionKills, int finishKills, int wp0129Kills)
{
    gSlowKills.fetch_add(slowMotionKills, std::memory_order_acq_rel);
    gFinishKills.fetch_add(finishKills, std::memory_order_acq_rel);
    gWp0129Kills.fetch_add(wp0129Kills, std::memory_order_acq_rel);
}

void TargetManager::QueuePlayerMarks(std::uint32_t marks)
{
    gPlayerMarks.fetch_or(marks, std::memory_order_acq_rel);
}

std::uint32_t TargetManager::PendingPlayerMarks()
{
    return gPlayerMarks.load(std::memory_order_acquire);
}

void TargetManager::Compact()
{
    Locked(0, [](cList& l) {
        int kept = 0;
        for (int i = 0; i < l.count; ++i)
            if (l.entries[i] != nullptr)
                l.entries[kept++] = l.entries[i];
        for (int i = kept; i < l.count; ++i)
            l.entries[i] = nullptr;
        l.count = kept;
        return 0;
    });
}

int TargetManager::Count()
{
    return Locked(0, [](cList& l) { return l.count; });
}

cGameObj* TargetManager::Entry(int i)
{
    return Locked<cGameObj*>(nullptr, [i](cList& l) { return i >= 0 && i < l.count ? l.entries[i] : nullptr; });
}

void TargetManager::IncrementCounter()
{
    Locked(0, [](cList& l) { return ++l.counter; });
}

int TargetManager::GetCounter()
{
    return Locked(0, [](cList& l) { return l.counter; });
}

void TargetManager::ClearCounter()
{
    Locked(0, [](cList& l) { return l.counter = 0; });
}

int TargetManager::TryCooldown()
{
    return Locked(0, [](cList& l) {
        if (l.cooldown > 0.0f)
            return 0;
        l.cooldown = kCooldownFrames;
        return 1;
    });
}

float TargetManager::GetCooldown()
{
    return Locked(0.0f, [](cList& l) { return l.cooldown; });
}

// ---- searches

cGameObj* TargetManager::FindNearest(cGameObj* searcher, float range, const cObj* excludedA, const cObj* excludedB,
                                     int any)
{
    return BestSeen(searcher, kNearestStart, [&](cGameObj& o, const cFrame& frame, float& bestSq) {
        if (!Eligible(&o, any) || o.lockOnExclusion != 0 || &o == excludedA || &o == excludedB)
            return false;
        return Nearer(o, frame, range, bestSq);
    }, WithinReach(range));
}

// FindNearest's test on the records: the candidate's flags and retirement
// as they are now (atomic words), the rest as Update saw it, measured in
// the searcher's frame as cSeen measures.
cGameObj* TargetManager::FindNearestSeen(cGameObj* searcher, float range, const cObj* excludedA,
                                         const cObj* excludedB, int any)
{
    if (searcher == nullptr)
        return nullptr;
    const cFrame frame(*searcher);
    const cNeeded needed(any);
    cGameObj* best = nullptr;
    float bestSq = kNearestStart;
    std::shared_lock<Hw::cReadMostlyLock> hold(gNearLock);
    for (int i = 0; i < gNear.count; ++i) {
        const cNearRecord& r = gNear.records[i];
        cGameObj* o = r.object;
        if (r.seen.hp <= 0 || r.excluded || o == excludedA || o == excludedB || !Flagged(o, needed))
            continue;
        const D3DXVECTOR3 d = Vec3TransformCoordInline(Hw::Xyz(r.seen.aim), frame.inverse) - frame.local;
        const float distanceSq = d.x * d.x + d.y * d.y + d.z * d.z;
        if (distanceSq > Square(r.radius + range) || distanceSq > bestSq)
            continue;
        best = o;
        bestSq = distanceSq;
    }
    return best;
}

cGameObj* TargetManager::FindInCone(cGameObj* searcher, float heading, float window, float range,
                                    const cObj* excluded, int any, int sight, std::uint32_t excludedId)
{
    cConeGate gate(heading);
    gate.SetWindow(window);
    cAngleOrder order(heading, window);
    const cNeeded needed(any);
    return BestSeen(searcher, window, [&gate, &order, range, excluded, needed, sight, excludedId](
                                          cGameObj& o, const cFrame& frame, float&) {
        // The hit points after the range: most candidates end there.
        if (!Flagged(&o, needed) || &o == excluded || o.objId == excludedId)
            return false;
        cSeen seen;
        if (!seen.Within(frame, o, range) || o.hp <= 0 || gate.Outside(seen.d) || TooLow(&o, seen))
            return false;
        cAngleOrder::cAngle angle = order.Of(seen.d);
        if (order.Above(angle))
            return false;
        const bool free = (sight == 0 && AlwaysLockable(&o)) || seen.distanceSq < kSightFreeSq;
        if (!free && Hidden(frame.origin, seen.target))
            return false;
        order.Take(angle);
        gate.SetWindow(order.Bound());
        return true;
    }, WithinReach(range));
}

cGameObj* TargetManager::FindFromObject(cGameObj* searcher, float heading, float window, float maxDistance,
                                        const cObj* excluded, int any, int sight)
{
    cConeGate gate(heading);
    gate.SetWindow(window);
    return BestSeen(searcher, maxDistance, [&](cGameObj& o, const cFrame& frame, float& bestDistance) {
        if (!Eligible(&o, any) || &o == excluded)
            return false;
        const cSeen seen(frame, o);
        const float distance = std::sqrt(seen.distanceSq);
        if (!(o.aimFloatA + distance < bestDistance) || gate.Outside(seen.d))
            return false;
        if (AngleDifference(heading, seen.Heading()) > window || TooLow(&o, seen))
            return false;
        // From the object the sight test starts at 25 units (not squared).
        const bool free = (sight == 0 && AlwaysLockable(&o)) || distance < kSightFreeSq;
        if (!free && Hidden(frame.origin, seen.target))
            return false;
        bestDistance = distance;
        return true;
    }, [maxDistance](const cGameObj& o) {
        // Nearer than maxDistance with its radius added: within it less the radius.
        return maxDistance - o.aimFloatA;
    });
}

cGameObj* TargetManager::FindInView(cGameObj* searcher, float heading, float lowestPitch, float highestPitch,
                                    float window, float range, float heightLimit, const cObj* excluded, int any)
{
    cConeGate gate(heading);
    gate.SetWindow(window);
    return BestSeen(searcher, window, [&](cGameObj& o, const cFrame& frame, float& bestAngle) {
        if (!Eligible(&o, any) || &o == excluded)
            return false;
        const cSeen seen(frame, o);
        if (Square(seen.Horizontal()) > Square(o.aimFloatA + range) || seen.d.y > heightLimit ||
            gate.Outside(seen.d))
            return false;
        const float pitch = seen.Pitch();
        if (pitch < lowestPitch || pitch > highestPitch)
            return false;
        const float angle = AngleDifference(heading, seen.Heading());
        if (angle > bestAngle)
            return false;
        bestAngle = angle;
        gate.SetWindow(angle);
        return true;
    });
}

cGameObj* TargetManager::FindInDirection(const D3DXVECTOR4& origin, const D3DXVECTOR4& direction, float window,
                                         float range, const cObj* excluded, int any)
{
    return FindInDirectionWith(origin, direction, window, range, excluded, any, true);
}

cGameObj* TargetManager::FindInDirectionNoSight(const D3DXVECTOR4& origin, const D3DXVECTOR4& direction,
                                                float window, float range, const cObj* excluded, int any)
{
    return FindInDirectionWith(origin, direction, window, range, excluded, any, false);
}

cGameObj* TargetManager::FindInDirectionSeen(const D3DXVECTOR4& origin, const D3DXVECTOR4& direction, float window,
                                             float range, const cObj* excluded, int any, D3DXVECTOR4* aim)
{
    std::shared_lock<Hw::cReadMostlyLock> hold(gNearLock);
    cGameObj* best = BestInDirection(origin, direction, window, range, excluded, any, true, [&](auto visit) {
        for (int i = 0; i < gNear.count; ++i) {
            const cNearRecord& r = gNear.records[i];
            visit(r.object, r.seen.aim, r.radius, r.seen.hp);
        }
    });
    for (int i = 0; best != nullptr && aim != nullptr && i < gNear.count; ++i)
        if (gNear.records[i].object == best) {
            *aim = gNear.records[i].seen.aim;
            break;
        }
    return best;
}

cGameObj* TargetManager::FindFarthestByFilter4(cGameObj* searcher, float range)
{
    return BestSeen(searcher, 0.0f, [&](cGameObj& o, const cFrame& frame, float& bestSq) {
        if (!Live(&o) || o.hp <= 0 || !TargetableAndLockable(&o) || o.GetTargetFilterD() == 0)
            return false;
        cSeen seen;
        if (!seen.Within(frame, o, range) || seen.distanceSq < bestSq)
            return false;
        bestSq = seen.distanceSq;
        return true;
    }, WithinReach(range));
}

namespace {

// The nearest live, targetable and always-lockable object within range
// whose target-filter getter answers nonzero.
cGameObj* NearestFiltered(cGameObj* searcher, float range, std::uint32_t (cGameObj::*filter)())
{
    return BestSeen(searcher, Square(range), [&](cGameObj& o, const cFrame& frame, float& bestSq) {
        if (!Live(&o) || o.hp <= 0 || !TargetableAndLockable(&o) || (o.*filter)() == 0)
            return false;
        return Nearer(o, frame, range, bestSq);
    }, WithinReach(range));
}

} // namespace

cGameObj* TargetManager::FindNearestByFilter3(cGameObj* searcher, float range)
{
    return NearestFiltered(searcher, range, &cGameObj::GetTargetFilterC);
}

cGameObj* TargetManager::FindNearestByFilter4(cGameObj* searcher, float range)
{
    return NearestFiltered(searcher, range, &cGameObj::GetTargetFilterD);
}

cGameObj* TargetManager::FindNearestCatchable(const D3DXVECTOR4& point, float range)
{
    cCopy copy;
    cGameObj* best = nullptr;
    float bestSq = Square(range);
    for (cGameObj* o : copy) {
        if (!Usual(o) || !TargetableAndLockable(o) || o->IsTargetable() == 0 || o->CanBeCaught() == 0)
            continue;
        D3DXVECTOR4 target;
        o->GetTargetPos(&target);
        const float distanceSq = Hw::DistanceSq(point, target);
        if (distanceSq > bestSq || Hidden(Hw::Xyz(point), target))
            continue;
        best = o;
        bestSq = distanceSq;
    }
    return best;
}

cGameObj* TargetManager::FindNearestById(std::uint32_t id, float range, const D3DXVECTOR4& point, int liveOnly,
                                         const cObj* excluded)
{
    cCopy copy;
    cGameObj* best = nullptr;
    float bestSq = Square(range);
    for (cGameObj* o : copy) {
        if (!Live(o) || o == excluded || o->objId != id || (liveOnly != 0 && o->hp <= 0))
            continue;
        const float distanceSq = Hw::DistanceSq(point, o->Position());
        if (distanceSq <= bestSq) {
            best = o;
            bestSq = distanceSq;
        }
    }
    return best;
}

cGameObj* TargetManager::FindNearestByIdNearPlayer(std::uint32_t id, float range, int liveOnly)
{
    const D3DXVECTOR4* centre = PlayerCentre();
    return centre != nullptr ? FindNearestById(id, range, *centre, liveOnly, nullptr) : nullptr;
}

namespace {

// A live object is an enemy FindNearestEnemy takes: a candidate (of the
// spawn word's id while its word is clear, of the always-taken id, or with
// hit points and active), and targetable when any asks it and its id is
// not among those found regardless.
bool TakenEnemy(const cEnemyWords& w, int any)
{
    if (w.candidate == 0)
        return false;
    if (w.id == kSpawnWordCandidate) {
        if (w.spawnWord != 0)
            return false;
    } else if (w.id != kAlwaysCandidate && (w.hp <= 0 || w.active == 0)) {
        return false;
    }
    bool untargetable = false;
    for (std::uint32_t u : kUntargetableEnemies)
        untargetable = untargetable || u == w.id;
    return untargetable || any == 0 || (w.flags & cObj::kFlagTargetable) != 0;
}

} // namespace

cGameObj* TargetManager::FindNearestEnemy(float range, int any)
{
    const D3DXVECTOR4* centre = PlayerCentre();
    if (centre == nullptr)
        return nullptr;
    cCopy copy;
    cGameObj* best = nullptr;
    float bestSq = Square(range);
    for (cGameObj* o : copy) {
        if (!Live(o) || !TakenEnemy(EnemyWordsOf(o), any))
            continue;
        if (gPlayerRecord.IsLockOnTarget(o) != 0)
            return o;
        const float distanceSq = Hw::DistanceSq(*centre, o->Position());
        if (distanceSq <= bestSq) {
            best = o;
            bestSq = distanceSq;
        }
    }
    return best;
}

cGameObj* TargetManager::FindNearestEnemySeen(float range, int any)
{
    std::shared_lock<Hw::cReadMostlyLock> hold(gNearLock);
    if (!gNear.hasCentre)
        return nullptr;
    cGameObj* best = nullptr;
    float bestSq = Square(range);
    for (int i = 0; i < gNear.count; ++i) {
        const cNearRecord& r = gNear.records[i];
        if (!Live(r.object) || !TakenEnemy(r.enemy, any))
            continue;
        if (gPlayerRecord.IsLockOnTarget(r.object) != 0)
            return r.object;
        const float distanceSq = Hw::DistanceSq(gNear.centre, r.seen.position);
        if (distanceSq <= bestSq) {
            best = r.object;
            bestSq = distanceSq;
        }
    }
    return best;
}

cGameObj* TargetManager::FindUnderMatrix(const cModelNode* node)
{
    if (node == nullptr)
        return nullptr;
    D3DXMATRIX inverse;
    D3DXMatrixInverse(&inverse, nullptr, &node->world);
    cCopy copy;
    cGameObj* best = nullptr;
    float bestY = kUnderMatrixStart;
    for (cGameObj* o : copy) {
        if (!Live(o) || o->hp <= 0 || !AlwaysLockable(o) || o->IsActive() == 0 || o->IsTargetCandidate() == 0)
            continue;
        const cModelNode* bone = o->GetBone(0);
        if (bone == nullptr)
            continue;
        const D3DXVECTOR3 p = Through(D3DXVECTOR3(bone->world._41, bone->world._42, bone->world._43), inverse);
        if (p.y <= kUnderMatrixHeight && p.x * p.x + p.z * p.z <= kUnderMatrixRadiusSq && p.y >= bestY) {
            best = o;
            bestY = p.y;
        }
    }
    return best;
}

// ---- counts and tests

int TargetManager::AnyInRange(cGameObj* searcher, float range)
{
    if (searcher == nullptr)
        return 0;
    const cFrame frame(*searcher);
    return CountWhere([&](cGameObj* o) {
               if (!Live(o) || o->aliveLink == 0 || !AlwaysLockable(o))
                   return false;
               cSeen seen;
               return seen.Within(frame, *o, range);
           }) != 0
               ? 1
               : 0;
}

// Both counts read the records Update published: they are asked from the
// object phases, while the counted objects move and take damage.
int TargetManager::CountNearPlayer(float range)
{
    return CountNearRecords([&](const cNearRecord& r) { return r.alwaysLockable; }, range);
}

int TargetManager::CountIdNearPlayer(std::uint32_t id, float range)
{
    return CountIdsNearPlayer(id, id, range);
}

int TargetManager::CountIdsNearPlayer(std::uint32_t first, std::uint32_t last, float range)
{
    return CountNearRecords([&](const cNearRecord& r) { return r.id >= first && r.id <= last; }, range);
}

int TargetManager::CountIdBelowNearPlayer(std::uint32_t id, std::uint32_t limit, float range)
{
    return CountNearRecords([&](const cNearRecord& r) { return r.id == id && r.serial < limit; }, range);
}

int TargetManager::Seen(const cObj* object, cSeenTarget* out)
{
    if (object == nullptr)
        return 0;
    std::shared_lock<Hw::cReadMostlyLock> hold(gNearLock);
    for (int i = 0; i < gNear.count; ++i) {
        const cNearRecord& r = gNear.records[i];
        if (r.serial == object->serial && r.id == object->objId) {
            *out = r.seen;
            return 1;
        }
    }
    return 0;
}

cGameObj* TargetManager::MarkNearTargets(const D3DXVECTOR4& point, float range)
{
    CountWhere([&](cGameObj* o) {
        if (!Live(o) || o->IsActive() == 0 || !TargetableAndLockable(o))
            return false;
        D3DXVECTOR4 target;
        o->GetTargetPos(&target);
        if (Hw::DistanceSq(point, target) > Square(range))
            return false;
        o->nearMark = 1;
        return true;
    });
    cGameObj* player = gPlayer;
    if (player != nullptr && Hw::DistanceSq(point, player->centre) <= Square(range))
        player->nearMark = 1;
    return player;
}

int TargetManager::AddDamageNearPlayer()
{
    const D3DXVECTOR4* centre = PlayerCentre();
    if (centre == nullptr)
        return 0;
    return CountWhere([&](cGameObj* o) {
        if (o == nullptr || (FlagsOf(o) & cObj::kFlagEnemy) == 0 || (FlagsOf(o) & cObj::kFlagDisabled) != 0 ||
            o->hp <= 0)
            return false;
        auto* enemy = static_cast<cEnemyObj*>(o);
        if (enemy->CanEnterTimedState() == 0 || enemy->GetTimedStateWord() != 0)
            return false;
        if (Hw::DistanceSq(*centre, o->Position()) > Square(o->aimFloatA + kTimedDamageMargin))
            return false;
        enemy->AddDamageTotal(kTimedDamage);
        return true;
    });
}

// ---- enemy family queries

int TargetManager::CountEm0000Flagged()
{
    return gEm0000Flagged.load(std::memory_order_relaxed);
}

// On the family's centres Update took: the members ask from their phases
// while the others move and die on their workers.
int TargetManager::CountEm0000NearPlayer(float distance)
{
    const D3DXVECTOR4* centre = PlayerCentre();
    if (centre == nullptr)
        return 0;
    const cFamilySnapshot& f = Family();
    const float limitSq = Square(distance);
    int n = 0;
    for (int i = 0; i < f.count; ++i) {
        const float dx = f.x[i] - centre->x, dy = f.y[i] - centre->y, dz = f.z[i] - centre->z;
        n += dx * dx + dy * dy + dz * dz <= limitSq ? 1 : 0;
    }
    return n;
}

int TargetManager::CountEm0000InRing(float nearDistance, float farDistance)
{
    const D3DXVECTOR4* centre = PlayerCentre();
    if (centre == nullptr)
        return 0;
    const cFamilySnapshot& f = Family();
    const float nearSq = nearDistance >= 0.0f ? Square(nearDistance) : 0.0f, farSq = Square(farDistance);
    if (farDistance < 0.0f)
        return 0;
    int n = 0;
    for (int i = 0; i < f.count; ++i) {
        const float dx = f.x[i] - centre->x, dy = f.y[i] - centre->y, dz = f.z[i] - centre->z;
        const float d = dx * dx + dy * dy + dz * dz;
        n += d >= nearSq && d <= farSq && f.predicate[i] != 0 ? 1 : 0;
    }
    return n;
}

void TargetManager::NotifyEm0000NearPlayer(float distance, int value)
{
    const int queued = Locked(1, [=](cList& l) {
        // The same value twice in a frame: the wider notice covers both.
        for (int i = 0; i < l.noticeCount; ++i)
            if (l.notices[i].value == value) {
                l.notices[i].distance = std::max(l.notices[i].distance, distance);
                return 1;
            }
        if (l.noticeCount >= kNotices)
            return 0;
        l.notices[l.noticeCount++] = {value, distance};
        return 1;
    });
    if (queued == 0)
        HwDebugPrint("[TargetManager] %d notices this frame: value %d dropped\n", kNotices, value);
}

int TargetManager::CountAirborneFamily()
{
    return gEm0020Flagged.load(std::memory_order_relaxed);
}

int TargetManager::CountCloserTargets(cObj* a, cObj* b)
{
    return ObjManager::CountCloserTargets(a, b);
}

int TargetManager::CountReadyById(std::uint32_t id)
{
    return ObjManager::CountSnapshotReadyById(id);
}

int TargetManager::ClaimWaitA(float frames)
{
    return ObjManager::ClaimWaitA(frames);
}

int TargetManager::ClaimWaitB()
{
    return ObjManager::ClaimWaitB();
}

int TargetManager::ClaimWaitC()
{
    return ObjManager::ClaimWaitC();
}

int TargetManager::TryBecomeLeader(cGameObj* member)
{
    std::shared_lock<Hw::cReadMostlyLock> hold(gNearLock);
    const cGroupSnapshot& g = gGroups;
    int free = 0;
    const cGroupRecord* first = nullptr;
    for (int i = 0; i < g.count; ++i) {
        const cGroupRecord& r = g.records[i];
        if (r.role != 0)
            return 0;
        if (r.free) {
            ++free;
            if (first == nullptr || r.serial < first->serial)
                first = &r;
        }
    }
    auto* m = member != nullptr ? dynamic_cast<cTargetFamilyMember*>(member) : nullptr;
    if (m == nullptr || first == nullptr || first->object != member || free - 1 < 2)
        return 0;
    m->SetRole(1, 0);
    return 1;
}

cGameObj* TargetManager::GroupMember(std::uint32_t serial)
{
    std::shared_lock<Hw::cReadMostlyLock> hold(gNearLock);
    for (int i = 0; i < gGroups.count; ++i)
        if (gGroups.records[i].serial == serial)
            return gGroups.records[i].object;
    return nullptr;
}

int TargetManager::JoinLeader(cGameObj* member, cGameObj** leader)
{
    std::shared_lock<Hw::cReadMostlyLock> hold(gNearLock);
    const cGroupSnapshot& g = gGroups;
    int rank = -1;
    for (int i = 0, k = 0; i < g.count && rank < 0; ++i) {
        if (g.records[i].object == member)
            rank = g.records[i].free && g.records[i].role == 0 ? k : -2;
        k += g.records[i].free && g.records[i].role == 0 ? 1 : 0;
    }
    if (rank < 0)
        return 0;
    for (int i = 0; i < g.count; ++i) {
        const cGroupRecord& r = g.records[i];
        if (r.role == 0 || r.object == member)
            continue;
        for (int slot = 0, k = 0; slot < 2; ++slot) {
            if ((r.freeSlots & (1u << slot)) == 0)
                continue;
            if (k++ == rank) {
                *leader = r.object;
                return slot + 1;
            }
        }
        return 0;
    }
    return 0;
}

int TargetManager::Em0073PassOn(cGameObj* member)
{
    cCopy copy;
    for (cGameObj* o : copy) {
        if (o == member)
            continue;
        cTargetFamilyMember* m = MemberOf(o, kEm0073, kEm0073);
        if (m != nullptr && m->IsRoleFree() != 0 && m->AcceptHandOver(member) != 0)
            return 1;
    }
    return 0;
}

void TargetManager::SetFamilyCloneCount(std::int32_t family, std::int32_t count)
{
    // No hit points or activity are read here (the members change them on
    // their workers): each member tests its own as it applies the command.
    cCopy copy;
    for (cGameObj* o : copy) {
        if (!Live(o) || o->objId != kEm0080)
            continue;
        auto* m = dynamic_cast<cTargetFamilyMember*>(o);
        if (m != nullptr && m->GetFamilyKey() == family)
            ObjCommandQueue::Push(o, kEm0080CloneCountCommand, count);
    }
}
