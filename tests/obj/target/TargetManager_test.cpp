// The target list: capacity and removal, the searches' winners, windows,
// the low-angle rule and sight tests through a wall, the cooldown, the
// player's lock-on preference, and searches on five workers while objects
// come and go.

#include "obj/TargetManager.h"

#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/cColck.h"
#include "hw/math/HwAngle.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwCriticalSection.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "obj/ObjPlayerHooks.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/cGameObj.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr std::uint32_t kPlainId = 0x20001;
constexpr std::uint32_t kLockable = cObj::kFlagTargetable | cObj::kFlagAlwaysLockable;

struct TargetTest : ::testing::Test {
    Hw::cHeapSystem heap;
    fixtures::Bytes wall = fixtures::BuildColBlock(fixtures::ColWall());
    std::vector<cGameObj*> objects;
    cGameObj* searcher = nullptr;

    void SetUp() override
    {
        ASSERT_EQ(heap.Create(64 << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
        ColckList::Startup();
        ASSERT_EQ(ThreadStartup(kHwThreadCount), 1);
        // A wall at x = 0 over y and z 0..2, facing +x.
        ASSERT_NE(ColMeshManager::Register(wall.data(), wall.size(), nullptr, 0), nullptr);
        TargetManager::Init();
        gPlayerRecord.Reset();
        searcher = Make(D3DXVECTOR3(0, 0, 0), 0);
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        gPlayerRecord.Reset();
        TargetManager::Shutdown();
        for (cGameObj* o : objects)
            o->Destroy(true);
        ThreadShutdown();
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        heap.Destroy();
    }

    // An object at p with the flags and 10 hit points, listed when asked.
    cGameObj* Make(const D3DXVECTOR3& p, std::uint32_t flags, bool list = false)
    {
        cGameObj* o = ObjNew<cGameObj>(&heap);
        if (o == nullptr) {
            ADD_FAILURE() << "no room";
            return nullptr;
        }
        o->Position() = D3DXVECTOR4(p, 1.0f);
        o->centre = o->Position();
        o->flags.fetch_or(flags);
        o->hp = 10;
        o->objId = kPlainId;
        objects.push_back(o);
        if (list) {
            EXPECT_EQ(TargetManager::Add(o), 1);
        }
        return o;
    }
    cGameObj* Target(const D3DXVECTOR3& p, std::uint32_t flags = kLockable)
    {
        return Make(p, flags, true);
    }
};

TEST_F(TargetTest, TheListHoldsFiveHundredTwelveAndRemovesWhatItAccepted)
{
    std::vector<cGameObj*> listed;
    for (int i = 0; i < TargetManager::kCapacity; ++i)
        listed.push_back(Target(D3DXVECTOR3(0, 0, 1), kLockable));
    cGameObj* extra = Make(D3DXVECTOR3(0, 0, 1), kLockable);
    EXPECT_EQ(TargetManager::Add(extra), 0) << "the 513th";
    EXPECT_EQ(TargetManager::Add(nullptr), 0);

    // Removal leaves a hole until the update compacts the list.
    TargetManager::Remove(listed[5]);
    EXPECT_EQ(TargetManager::Entry(5), nullptr);
    EXPECT_EQ(TargetManager::Count(), TargetManager::kCapacity);
    EXPECT_EQ(TargetManager::Add(extra), 0) << "a hole is no room";
    TargetManager::Update();
    EXPECT_EQ(TargetManager::Count(), TargetManager::kCapacity - 1);
    EXPECT_EQ(TargetManager::Entry(5), listed[6]) << "order kept";
    EXPECT_EQ(TargetManager::Add(extra), 1);

    // An entry is removed whatever flags the object carries now, and a
    // retired object is neither added nor kept.
    listed[0]->flags.fetch_and(~cObj::kFlagGameObj);
    TargetManager::Remove(listed[0]);
    EXPECT_EQ(TargetManager::Entry(0), nullptr);
    listed[1]->state.fetch_or(cObj::kStateRetired);
    TargetManager::Update();
    EXPECT_EQ(TargetManager::Count(), TargetManager::kCapacity - 2);
    EXPECT_EQ(TargetManager::Add(listed[1]), 0);
    TargetManager::Remove(listed[0]);
    EXPECT_EQ(TargetManager::Count(), TargetManager::kCapacity - 2) << "removing an unlisted object does nothing";
}

TEST_F(TargetTest, SearchesPickTheLaterOfEqualCandidatesAndKeepTheirWindows)
{
    cGameObj* first = Target(D3DXVECTOR3(3, 0, 0));
    cGameObj* second = Target(D3DXVECTOR3(-3, 0, 0));
    cGameObj* far = Target(D3DXVECTOR3(0, 0, 9));
    cGameObj* excluded = Target(D3DXVECTOR3(0, 0, -1));
    excluded->lockOnExclusion = 1;
    Target(D3DXVECTOR3(0, 0, 1))->hp = 0;
    cGameObj* plain = Target(D3DXVECTOR3(0, 0, 1), cObj::kFlagTargetable);
    // The search on the records the serial point takes answers alike.
    TargetManager::Update();
    using Search = cGameObj* (*)(cGameObj*, float, const cObj*, const cObj*, int);
    for (const Search find : {&TargetManager::FindNearest, &TargetManager::FindNearestSeen}) {
        EXPECT_EQ(find(searcher, 5, nullptr, nullptr, 0), second) << "equal distance: the later";
        EXPECT_EQ(find(searcher, 5, second, nullptr, 0), first);
        EXPECT_EQ(find(searcher, 0.5f, nullptr, nullptr, 0), nullptr) << "3 is beyond radius 2 + 0.5";
        EXPECT_EQ(find(searcher, 5, nullptr, nullptr, 1), plain)
            << "any: the targetable one that is not always lockable";
    }

    // Headings are measured in the searcher's frame: turned a quarter to
    // the right, +x lies straight ahead.
    EXPECT_EQ(TargetManager::FindInCone(searcher, 0, 0.1f, 20, nullptr, 0, 0, 0), far);
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, kPi / 2);
    searcher->SetRotationMatrix(turn);
    searcher->RebuildInverseRotation();
    EXPECT_EQ(TargetManager::FindInCone(searcher, 0, 0.1f, 20, nullptr, 0, 0, 0), first);
    EXPECT_EQ(TargetManager::FindInCone(searcher, 0, 0.1f, 20, first, 0, 0, 0), nullptr) << "excluded object";
    first->objId = 0x20010;
    EXPECT_EQ(TargetManager::FindInCone(searcher, 0, 0.1f, 20, nullptr, 0, 0, 0x20010), nullptr) << "excluded id";
    EXPECT_EQ(TargetManager::FindInCone(searcher, kPi, 0.1f, 20, nullptr, 0, 0, 0), second);
}

TEST_F(TargetTest, AnObjectWithoutBonesIsAimedAtItsPositionOrThroughItsRoot)
{
    // Position 30 units out; the root's matrix puts the lock-on offset 1
    // unit ahead, 2 units up.
    cGameObj* o = Target(D3DXVECTOR3(0, 0, 30));
    D3DXMatrixTranslation(&o->Root().world, 0, 2, 0);
    o->lockOnOffset = D3DXVECTOR4(0, 0, 1, 1);
    ASSERT_EQ(o->GetBoneCount(), 0);
    D3DXVECTOR4 aim;
    for (const int bone : {0, 5, 4095}) {
        o->lockOnBone = bone;
        o->GetTargetPos(&aim);
        EXPECT_EQ(aim, o->Position()) << bone;
        EXPECT_EQ(TargetManager::FindNearest(searcher, 5, nullptr, nullptr, 0), nullptr) << bone;
    }
    o->lockOnBone = -1;
    o->GetTargetPos(&aim);
    EXPECT_EQ(aim, D3DXVECTOR4(0, 2, 1, 1)) << "the root's matrix";
    EXPECT_EQ(TargetManager::FindNearest(searcher, 5, nullptr, nullptr, 0), o);
    o->subAimBone = -1;
    EXPECT_EQ(o->GetSubTargetPos(&aim), 1);
    o->subAimBone = 3;
    EXPECT_EQ(o->GetSubTargetPos(&aim), 0);
    EXPECT_EQ(aim, o->Position());
}

TEST_F(TargetTest, CandidatesFarBelowNeedToBeAlwaysLockable)
{
    // 40 degrees below the searcher, 5 ahead.
    const float drop = -5.0f * std::tan(40.0f * kPi / 180.0f);
    cGameObj* low = Target(D3DXVECTOR3(0, drop, 5), cObj::kFlagTargetable);
    EXPECT_EQ(TargetManager::FindInCone(searcher, 0, kPi, 20, nullptr, 1, 0, 0), nullptr);
    EXPECT_EQ(TargetManager::FindFromObject(searcher, 0, kPi, 100, nullptr, 1, 0), nullptr);
    low->flags.fetch_or(cObj::kFlagAlwaysLockable);
    EXPECT_EQ(TargetManager::FindInCone(searcher, 0, kPi, 20, nullptr, 1, 0, 0), low);
    EXPECT_EQ(TargetManager::FindFromObject(searcher, 0, kPi, 100, nullptr, 1, 0), low);
    low->Position().y = -5.0f * std::tan(25.0f * kPi / 180.0f);
    low->flags.fetch_and(~cObj::kFlagAlwaysLockable);
    EXPECT_EQ(TargetManager::FindInCone(searcher, 0, kPi, 20, nullptr, 1, 0, 0), low) << "25 degrees is allowed";

    // A window of pi takes a candidate straight behind.
    cGameObj* behind = Target(D3DXVECTOR3(0, 0, -5));
    EXPECT_EQ(TargetManager::FindInCone(searcher, 0, kPi, 20, low, 1, 0, 0), behind);
    EXPECT_EQ(TargetManager::FindInCone(searcher, 0, kPi - 0.01f, 20, low, 1, 0, 0), nullptr);
}

// The winners of the exact tests alone, in list order, for candidates in
// the searcher's unturned frame at the origin: the cone search's (window
// shrinking to the best angle) and the search from the object's (distance
// shrinking).
cGameObj* ExactCone(const std::vector<cGameObj*>& list, float heading, float window, float range)
{
    cGameObj* best = nullptr;
    for (cGameObj* o : list) {
        const D3DXVECTOR4& p = o->Position();
        const float d2 = p.x * p.x + p.y * p.y + p.z * p.z;
        const float reach = o->aimFloatA + range;
        if (!(d2 <= reach * reach))
            continue;
        const float angle = std::fabs(WrapAngle(heading - std::atan2(p.x, p.z)));
        if (angle > window)
            continue;
        window = angle;
        best = o;
    }
    return best;
}

cGameObj* ExactFromObject(const std::vector<cGameObj*>& list, float heading, float window, float maxDistance)
{
    cGameObj* best = nullptr;
    for (cGameObj* o : list) {
        const D3DXVECTOR4& p = o->Position();
        const float distance = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (std::fabs(WrapAngle(heading - std::atan2(p.x, p.z))) > window || !(o->aimFloatA + distance < maxDistance))
            continue;
        maxDistance = distance;
        best = o;
    }
    return best;
}

TEST_F(TargetTest, ConeSearchesPickWhatTheirExactAnglesPickAtTheWindowsEdges)
{
    // Headings near the wrap and beyond a turn, windows from narrow to a
    // half turn; candidates just inside and outside the window's edges,
    // alone, one just past or short of an earlier one's angle (the window
    // shrinks to the best angle; the offsets reach within the margin the
    // searches first compare angles by), and scattered ones.
    const float offsets[] = {-0.03f, -0.011f, -0.009f, -0.005f, -3e-4f, -1e-4f, -3e-5f, -1e-6f, 0.0f,
                             1e-6f,  3e-5f,   1e-4f,   3e-4f,   0.005f, 0.009f, 0.011f, 0.03f};
    constexpr int kScattered = 24;
    std::vector<cGameObj*> pool;
    for (int i = 0; i < kScattered; ++i)
        pool.push_back(Make(D3DXVECTOR3(1, 0, 1), kLockable));
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    auto place = [](cGameObj* o, float angle, float r, float y = 0.0f) {
        o->Position() = D3DXVECTOR4(r * std::sin(angle), y, r * std::cos(angle), 1);
    };
    int found = 0;
    auto check = [&](std::size_t count, float heading, float window) {
        TargetManager::Reset();
        const std::vector<cGameObj*> list(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(count));
        for (cGameObj* o : list)
            ASSERT_EQ(TargetManager::Add(o), 1);
        for (const float range : {4.0f, 20.0f}) {
            cGameObj* cone = ExactCone(list, heading, window, range);
            EXPECT_EQ(TargetManager::FindInCone(searcher, heading, window, range, nullptr, 0, 0, 0), cone);
            cGameObj* fromObject = ExactFromObject(list, heading, window, range);
            EXPECT_EQ(TargetManager::FindFromObject(searcher, heading, window, range, nullptr, 0, 0), fromObject);
            found += (cone != nullptr) + (fromObject != nullptr);
        }
    };
    for (const float heading : {0.0f, 0.7f, -2.9f, 3.13f, kPi, -kPi, 6.2f, 7.0f}) {
        for (const float window : {0.01f, 0.05f, 0.785f, 2.95f, kPi}) {
            for (const float side : {-1.0f, 1.0f}) {
                for (const float off : offsets) {
                    SCOPED_TRACE(testing::Message() << "heading " << heading << " window " << window << " at "
                                                    << side << " x (window + " << off << ")");
                    place(pool[0], heading + side * (window + off), 3.0f);
                    check(1, heading, window);
                    place(pool[0], heading + 0.5f * window, 3.0f);
                    place(pool[1], heading + side * (0.5f * window + off), 2.5f);
                    check(2, heading, window);
                }
            }
            SCOPED_TRACE(testing::Message() << "heading " << heading << " window " << window << " scattered");
            for (cGameObj* o : pool)
                place(o, heading + (next() - 0.5f) * 2.2f * window, 1.0f + 12.0f * next(), 0.5f * next());
            check(pool.size(), heading, window);
        }
    }
    EXPECT_GT(found, 1000) << "the cases find candidates";
}

// The candidate as the searcher's frame sees it: the aim point and the
// searcher's position through the searcher's inverse.
D3DXVECTOR3 Seen(cGameObj* searcher, cGameObj* o)
{
    const D3DXMATRIX& inverse = searcher->InverseRotationMatrix();
    D3DXVECTOR3 at, from;
    const D3DXVECTOR4& a = o->Position();
    const D3DXVECTOR4& b = searcher->Position();
    const D3DXVECTOR3 p(a.x, a.y, a.z), origin(b.x, b.y, b.z);
    D3DXVec3TransformCoord(&at, &p, &inverse);
    D3DXVec3TransformCoord(&from, &origin, &inverse);
    return at - from;
}

// The exact range tests: the squared distance against the candidate's
// radius plus the range, and (from the object) the radius plus the
// distance nearer than the range.
bool ExactInRange(cGameObj* searcher, cGameObj* o, float range)
{
    const float reach = o->aimFloatA + range;
    const D3DXVECTOR3 seen = Seen(searcher, o);
    return D3DXVec3LengthSq(&seen) <= reach * reach;
}

bool ExactNearer(cGameObj* searcher, cGameObj* o, float range)
{
    const D3DXVECTOR3 seen = Seen(searcher, o);
    return o->aimFloatA + D3DXVec3Length(&seen) < range;
}

TEST_F(TargetTest, RangeTestsTakeWhatTheExactDistanceTakesInAnyFrame)
{
    // Rigid frames far out (where rounding reaches tenths of a unit), frames
    // that scale a little (within and past what counts as rigid) or much,
    // and a projective one; a negative radius. In each, along several
    // directions, the last point each exact test takes and its neighbours,
    // with the candidate alone, at each place of a group of four, after
    // one, and beside a hole (the searches take groups of four at once).
    struct cFrameCase {
        const char* name;
        D3DXVECTOR3 position;
        D3DXVECTOR3 turn; // yaw, pitch, roll
        float scale;
        D3DXVECTOR3 shift;
        float projective;
    };
    const cFrameCase frames[] = {
        {"identity", {0, 0, 0}, {0, 0, 0}, 1.0f, {0, 0, 0}, 0.0f},
        {"turned", {1e4f, -300, 2e4f}, {0.7f, 0.3f, -0.2f}, 1.0f, {0, 0, 0}, 0.0f},
        {"turned and shifted", {-50, 7, 80}, {2.1f, 0, 0.4f}, 1.0f, {3e3f, -2e3f, 1e3f}, 0.0f},
        {"far out", {3e6f, 1e5f, -3e6f}, {-1.3f, 0.1f, 0}, 1.0f, {0, 0, 0}, 0.0f},
        {"scaled within the tolerance", {20, 0, -20}, {0.5f, 0, 0}, 1.0004f, {0, 0, 0}, 0.0f},
        {"scaled past the tolerance", {20, 0, -20}, {0.5f, 0, 0}, 1.002f, {0, 0, 0}, 0.0f},
        {"scaled up", {5, 1, 5}, {1, 0.2f, 0}, 2.0f, {0, 0, 0}, 0.0f},
        {"scaled down", {5, 1, 5}, {1, 0.2f, 0}, 0.5f, {0, 0, 0}, 0.0f},
        {"projective", {0, 0, 0}, {0.3f, 0, 0}, 1.0f, {0, 0, 0}, 0.02f},
    };
    const D3DXVECTOR3 directions[] = {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {0.267f, -0.535f, 0.802f}, {-0.3f, 0.1f, -0.949f}};
    // The list's layouts: o the candidate, f a filler out of every range,
    // _ a hole.
    const char* const layouts[] = {"o", "offf", "foff", "ffof", "fffo", "ffffo", "_off"};
    cGameObj* o = Target(D3DXVECTOR3(0, 0, 0));
    std::vector<cGameObj*> fillers;
    for (int i = 0; i < 5; ++i)
        fillers.push_back(Make(D3DXVECTOR3(0, 0, 0), kLockable));
    auto list = [&](const char* layout) {
        TargetManager::Reset();
        std::size_t next = 0;
        for (const char* c = layout; *c != '\0'; ++c) {
            cGameObj* entry = *c == 'o' ? o : fillers[next++];
            ASSERT_EQ(TargetManager::Add(entry), 1);
            if (*c == '_')
                TargetManager::Remove(entry);
        }
    };
    int taken = 0, refused = 0;
    for (const cFrameCase& f : frames) {
        D3DXMATRIX turn, scale, shift, m;
        D3DXMatrixRotationYawPitchRoll(&turn, f.turn.x, f.turn.y, f.turn.z);
        D3DXMatrixScaling(&scale, f.scale, f.scale, f.scale);
        D3DXMatrixTranslation(&shift, f.shift.x, f.shift.y, f.shift.z);
        D3DXMatrixMultiply(&m, &turn, &scale);
        D3DXMatrixMultiply(&m, &m, &shift);
        m._34 = f.projective;
        searcher->SetRotationMatrix(m);
        searcher->RebuildInverseRotation();
        searcher->Position() = D3DXVECTOR4(f.position, 1.0f);
        for (cGameObj* filler : fillers)
            filler->Position() = D3DXVECTOR4(f.position + D3DXVECTOR3(1e5f, 0, 0), 1.0f);
        for (const float radius : {2.0f, -10.0f}) {
            o->aimFloatA = radius;
            for (const D3DXVECTOR3& dir : directions) {
                for (const bool nearer : {false, true}) {
                    SCOPED_TRACE(testing::Message() << f.name << ", radius " << radius << ", direction " << dir.x
                                                    << " " << dir.y << " " << dir.z
                                                    << (nearer ? ", nearer than" : ", within"));
                    constexpr float kRange = 4.0f;
                    auto placeAt = [&](float t) {
                        o->Position() = D3DXVECTOR4(f.position + dir * t, 1.0f);
                        return nearer ? ExactNearer(searcher, o, kRange) : ExactInRange(searcher, o, kRange);
                    };
                    // Bisection for the last distance taken along the direction.
                    float in = 0.0f, out = 1000.0f;
                    ASSERT_TRUE(placeAt(in));
                    ASSERT_FALSE(placeAt(out));
                    for (int i = 0; i < 200; ++i) {
                        const float mid = in + 0.5f * (out - in);
                        if (mid == in || mid == out)
                            break;
                        (placeAt(mid) ? in : out) = mid;
                    }
                    float t = in;
                    for (int i = 0; i < 3; ++i)
                        t = std::nextafter(t, 0.0f);
                    for (int i = 0; i < 7; ++i, t = std::nextafter(t, 1000.0f)) {
                        const bool exact = placeAt(t);
                        const D3DXVECTOR3 seen = Seen(searcher, o);
                        const bool cone = exact && std::fabs(WrapAngle(0.0f - std::atan2(seen.x, seen.z))) <= kPi &&
                                          -std::atan2(seen.y, std::sqrt(seen.x * seen.x + seen.z * seen.z)) <= kPi;
                        (exact ? taken : refused) += 1;
                        for (const char* layout : layouts) {
                            list(layout);
                            if (nearer) {
                                EXPECT_EQ(TargetManager::FindFromObject(searcher, 0, kPi, kRange, nullptr, 0, 0) == o,
                                          exact)
                                    << t << " " << layout;
                                continue;
                            }
                            EXPECT_EQ(TargetManager::FindNearest(searcher, kRange, nullptr, nullptr, 0) == o, exact)
                                << t << " " << layout;
                            EXPECT_EQ(TargetManager::AnyInRange(searcher, kRange) == 1, exact) << t << " " << layout;
                            EXPECT_EQ(TargetManager::FindInCone(searcher, 0, kPi, kRange, nullptr, 0, 0, 0) == o, cone)
                                << t << " " << layout;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(taken, 200);
    EXPECT_GT(refused, 200);
}

TEST_F(TargetTest, SightIsTestedOnlyFromFiveUnitsOrTwentyFiveFromTheObject)
{
    // The searcher on the +x side of the wall, each candidate behind it on
    // the line through (0, 1, 1); heading -pi/2 points at -x.
    const struct {
        float distance;
        bool cone;
        bool fromObject;
    } cases[] = {{4, true, true}, {6, false, true}, {24, false, true}, {26, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        TargetManager::Reset();
        searcher->Position() = D3DXVECTOR4(c.distance / 2, 1, 1, 1);
        cGameObj* hidden = Target(D3DXVECTOR3(-c.distance / 2, 1, 1), cObj::kFlagTargetable);
        EXPECT_EQ(TargetManager::FindInCone(searcher, -kPi / 2, 0.1f, 40, nullptr, 1, 1, 0) == hidden, c.cone);
        EXPECT_EQ(TargetManager::FindFromObject(searcher, -kPi / 2, 0.1f, 100, nullptr, 1, 1) == hidden,
                  c.fromObject);
        // Always lockable and no sight switch: seen through the wall.
        hidden->flags.fetch_or(cObj::kFlagAlwaysLockable);
        EXPECT_EQ(TargetManager::FindInCone(searcher, -kPi / 2, 0.1f, 40, nullptr, 1, 0, 0), hidden);
        EXPECT_EQ(TargetManager::FindInCone(searcher, -kPi / 2, 0.1f, 40, nullptr, 1, 1, 0) == hidden, c.cone);
    }
}

TEST_F(TargetTest, TheCooldownLastsThreeHundredFramesAndTheCounterCounts)
{
    EXPECT_EQ(TargetManager::TryCooldown(), 1);
    int refused = 0;
    while (TargetManager::TryCooldown() == 0 && refused < 1000) {
        ++refused;
        TargetManager::Update();
    }
    EXPECT_EQ(refused, 300);
    TargetManager::IncrementCounter();
    TargetManager::IncrementCounter();
    EXPECT_EQ(TargetManager::GetCounter(), 2);
    TargetManager::ClearCounter();
    EXPECT_EQ(TargetManager::GetCounter(), 0);
}

TEST_F(TargetTest, ThePlayersNearestEnemyPrefersItsLockOnTarget)
{
    cGameObj* player = Make(D3DXVECTOR3(0, 0, 0), 0);
    gPlayer = player;
    cGameObj* near = Target(D3DXVECTOR3(2, 0, 0));
    cGameObj* far = Target(D3DXVECTOR3(50, 0, 0));
    cGameObj* notCandidate = Target(D3DXVECTOR3(1, 0, 0));
    near->enemyCandidate = far->enemyCandidate = 1;
    static_cast<void>(notCandidate);
    EXPECT_EQ(TargetManager::FindNearestEnemy(10, 0), near);
    gPlayerRecord.lockOnTargets[1] = far;
    EXPECT_EQ(TargetManager::FindNearestEnemy(10, 0), far) << "locked on: returned at once, even out of range";
    gPlayerRecord.lockOnTargets[1] = nullptr;

    // Some bosses count whatever their flags; others need to be targetable
    // when any is set.
    cGameObj* boss = Target(D3DXVECTOR3(1, 0, 0), 0);
    boss->enemyCandidate = 1;
    EXPECT_EQ(TargetManager::FindNearestEnemy(10, 1), near);
    boss->objId = 0x20300;
    EXPECT_EQ(TargetManager::FindNearestEnemy(10, 1), boss);
    gPlayer = nullptr;
    EXPECT_EQ(TargetManager::FindNearestEnemy(10, 1), nullptr) << "no player";
}

TEST_F(TargetTest, FiveWorkersSearchWhileObjectsComeAndGo)
{
    // The searchers on their query slots; objects added, retired and
    // compacted meanwhile. Objects stay allocated until the end.
    std::vector<cGameObj*> pool;
    for (int i = 0; i < 2000; ++i)
        pool.push_back(Make(D3DXVECTOR3(static_cast<float>(i % 17) - 8.0f, 1, static_cast<float>(i % 13) - 6.0f),
                            i % 3 == 0 ? kLockable : cObj::kFlagTargetable));
    const int violationsBefore = HwCriticalSection::OrderViolationCount();
    std::atomic<bool> stop{false};
    std::atomic<long> found{0};
    std::atomic<int> searching{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 5; ++w) {
        workers.emplace_back([&, w] {
            Hw::SetThreadSlot(Hw::kThreadSlotMoveJob + w);
            cGameObj* me = searcher;
            bool counted = false;
            while (!stop.load()) {
                long hits = 0;
                hits += TargetManager::FindInCone(me, 0.3f * static_cast<float>(w), 1.0f, 20, nullptr, 1, 1, 0) != nullptr;
                hits += TargetManager::FindNearest(me, 20, nullptr, nullptr, 1) != nullptr;
                hits += TargetManager::CountNearPlayer(30);
                found.fetch_add(hits);
                if (!counted) {
                    counted = true;
                    searching.fetch_add(1);
                }
            }
        });
    }
    // The list changes only once every searcher runs.
    while (searching.load() < 5)
        std::this_thread::yield();
    std::size_t next = 0;
    for (int round = 0; round < 200 && next < pool.size(); ++round) {
        for (int k = 0; k < 10 && next < pool.size(); ++k)
            TargetManager::Add(pool[next++]);
        for (int k = 0; k < 6; ++k)
            if (cGameObj* o = TargetManager::Entry(k * 7 % TargetManager::kCapacity))
                o->state.fetch_or(cObj::kStateRetired);
        TargetManager::Update();
    }
    // The searchers find the objects left listed (within a generous bound).
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (found.load() == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    stop.store(true);
    for (std::thread& t : workers)
        t.join();
    EXPECT_GT(found.load(), 0);
    for (int i = 0; i < TargetManager::Count(); ++i)
        ASSERT_FALSE(TargetManager::Entry(i)->IsRetired());
    EXPECT_EQ(HwCriticalSection::OrderViolationCount(), violationsBefore);
}

// The player's marks the enemies queue on their workers reach the
// player's hook once, together, at the next Update; none without a mark.
TEST_F(TargetTest, QueuedPlayerMarksReachThePlayersHookAtTheNextUpdate)
{
    static std::vector<std::uint32_t> handed;
    handed.clear();
    const cObjPlayerHooks before = ObjPlayerHooks();
    cObjPlayerHooks hooks = before;
    hooks.enemyMarks = [](std::uint32_t marks) { handed.push_back(marks); };
    SetObjPlayerHooks(hooks);
    std::vector<std::thread> workers;
    for (std::uint32_t m : {TargetManager::kPlayerMarkRepelled, TargetManager::kPlayerMarkDeflect,
                            TargetManager::kPlayerMarkRepelled})
        workers.emplace_back([m] { TargetManager::QueuePlayerMarks(m); });
    for (std::thread& t : workers)
        t.join();
    EXPECT_TRUE(handed.empty()) << "nothing before the serial point";
    TargetManager::Update();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], TargetManager::kPlayerMarkRepelled | TargetManager::kPlayerMarkDeflect);
    TargetManager::Update();
    EXPECT_EQ(handed.size(), 1u) << "handed over once";
    SetObjPlayerHooks(before);
}

// The paired finishers' kills and combo, queued by several enemies on
// their workers, reach the player's hook summed at the next Update, once.
TEST_F(TargetTest, QueuedPairedFinishesReachThePlayersHookSummed)
{
    static std::vector<std::pair<int, int>> handed;
    handed.clear();
    const cObjPlayerHooks before = ObjPlayerHooks();
    cObjPlayerHooks hooks = before;
    hooks.pairedFinishes = [](int kills, int combo) { handed.emplace_back(kills, combo); };
    SetObjPlayerHooks(hooks);
    std::vector<std::thread> workers;
    for (int n = 0; n < 6; ++n)
        workers.emplace_back([n] { TargetManager::QueuePairedFinish(n % 2, 10); });
    for (std::thread& t : workers)
        t.join();
    EXPECT_TRUE(handed.empty()) << "nothing before the serial point";
    TargetManager::Update();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], std::make_pair(3, 60));
    TargetManager::Update();
    EXPECT_EQ(handed.size(), 1u) << "handed over once";
    SetObjPlayerHooks(before);
}

} // namespace

namespace {

// An em0020-family member whose flag the test raises.
class cAirMember : public cGameObj, public cTargetFamilyMember {
public:
    std::uint32_t GetFamilyFlag() override { return airborne.load(); }
    std::atomic<std::uint32_t> airborne{0};
};

// The airborne members are counted once at the serial point: the workers'
// counts between two Updates agree, and equal a walk of the list then.
TEST_F(TargetTest, TheAirborneFamilyIsCountedAtTheUpdateAndReadTheSameOnEveryWorker)
{
    std::vector<cAirMember*> members;
    for (int i = 0; i < 6; ++i) {
        cAirMember* m = ObjNew<cAirMember>(&heap);
        ASSERT_NE(m, nullptr);
        m->objId = i < 5 ? 0x20020 + static_cast<std::uint32_t>(i) : 0x2002F; // the last is outside the family
        m->hp = 10;
        m->flags.fetch_or(kLockable | cObj::kFlagActive);
        m->airborne = i % 2 == 0 ? 1u : 0u;
        objects.push_back(m);
        ASSERT_EQ(TargetManager::Add(m), 1);
        members.push_back(m);
    }
    EXPECT_EQ(TargetManager::CountAirborneFamily(), 0) << "nothing before the first Update";
    TargetManager::Update();
    EXPECT_EQ(TargetManager::CountAirborneFamily(), 3) << "members 0, 2 and 4";
    members[1]->airborne = 1;
    std::atomic<int> disagreed{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 5; ++w)
        workers.emplace_back([&] {
            for (int n = 0; n < 200; ++n)
                disagreed += TargetManager::CountEm0020Flagged() != 3 ? 1 : 0;
        });
    for (std::thread& t : workers)
        t.join();
    EXPECT_EQ(disagreed.load(), 0) << "a flag raised between Updates counts at the next";
    TargetManager::Update();
    EXPECT_EQ(TargetManager::CountAirborneFamily(), 4);
}

// An em0000-family member: active, no flag, no ring predicate.
class cFootMember : public cGameObj, public cTargetFamilyMember {};

// The near counts, the seen records and the nearest searches asked from the
// object phases read what the last Update saw: five members on five workers
// count and search while each dies and walks away on its own worker, and
// every answer is the one of the Update.
TEST_F(TargetTest, NearCountsOnFiveWorkersReadTheUpdateWhileTheCountedDieAndMove)
{
    cGameObj* player = Make(D3DXVECTOR3(0, 0, 0), 0);
    gPlayer = player;
    std::vector<cFootMember*> members;
    for (int i = 0; i < 7; ++i) {
        cFootMember* m = ObjNew<cFootMember>(&heap);
        ASSERT_NE(m, nullptr);
        const float at = i < 5 ? 2.0f : 8.0f; // the last two stand outside the range
        m->Position() = D3DXVECTOR4(at * std::cos(static_cast<float>(i)), 0, at * std::sin(static_cast<float>(i)), 1);
        m->centre = m->Position();
        m->objId = 0x20000 + static_cast<std::uint32_t>(i % 3);
        m->hp = 10;
        m->flags.fetch_or(kLockable | cObj::kFlagActive);
        m->enemyCandidate = i >= 5 ? 1 : 0; // the player's nearest enemy: the nearer of the two outside
        objects.push_back(m);
        ASSERT_EQ(TargetManager::Add(m), 1);
        members.push_back(m);
    }
    TargetManager::Update();
    constexpr float kRange = 5.0f;
    // A range of ids counts what its ids count one by one.
    struct cIds {
        std::uint32_t first, last;
        float range;
    };
    for (const cIds& c : {cIds{0x20000, 0x20000, kRange}, cIds{0x20001, 0x20002, kRange},
                          cIds{0x20000, 0x20002, kRange}, cIds{0x20002, 0x20001, kRange},
                          cIds{0x20000, 0x20002, 20.0f}, cIds{0x20003, 0x20010, 20.0f}}) {
        int each = 0;
        for (std::uint32_t id = c.first; id <= c.last; ++id)
            each += TargetManager::CountIdNearPlayer(id, c.range);
        EXPECT_EQ(TargetManager::CountIdsNearPlayer(c.first, c.last, c.range), each)
            << std::hex << c.first << "-" << c.last << " within " << c.range;
    }
    ASSERT_EQ(TargetManager::CountIdsNearPlayer(0x20000, 0x20002, 20.0f), 7);
    cGameObj* const nearestEnemy = TargetManager::FindNearestEnemy(20.0f, 0);
    ASSERT_NE(nearestEnemy, nullptr);
    ASSERT_EQ(TargetManager::FindNearestEnemySeen(20.0f, 0), nearestEnemy);
    const D3DXVECTOR4 origin(0, 0, 0, 1), along(1, 0, 0, 0);
    cGameObj* const ahead = TargetManager::FindInDirection(origin, along, 1.4f, 20.0f, nullptr, 0);
    ASSERT_NE(ahead, nullptr);
    D3DXVECTOR4 aheadAim;
    ahead->GetTargetPos(&aheadAim);
    D3DXVECTOR4 aim;
    ASSERT_EQ(TargetManager::FindInDirectionSeen(origin, along, 1.4f, 20.0f, nullptr, 0, &aim), ahead);
    ASSERT_EQ(aim, aheadAim);
    // A searcher of each worker standing still (not listed) and the member
    // nearest it now.
    std::vector<cGameObj*> searchers;
    std::vector<cGameObj*> nearest;
    for (int w = 0; w < 5; ++w) {
        const float turn = static_cast<float>(w) + 0.4f;
        searchers.push_back(Make(D3DXVECTOR3(3.0f * std::cos(turn), 0, 3.0f * std::sin(turn)), 0));
        nearest.push_back(TargetManager::FindNearest(searchers.back(), 30, nullptr, nullptr, 0));
        ASSERT_EQ(TargetManager::FindNearestSeen(searchers.back(), 30, nullptr, nullptr, 0), nearest.back());
    }
    std::vector<float> startX;
    for (cFootMember* m : members)
        startX.push_back(m->Position().x);
    std::atomic<int> wrong{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 5; ++w)
        workers.emplace_back([&, w] {
            Hw::SetThreadSlot(Hw::kThreadSlotMoveJob + w);
            cFootMember& self = *members[static_cast<std::size_t>(w)];
            for (int n = 0; n < 100; ++n) {
                wrong += TargetManager::CountEm0000NearPlayer(kRange) != 5 ? 1 : 0;
                wrong += TargetManager::CountNearPlayer(kRange) != 5 ? 1 : 0;
                wrong += TargetManager::CountIdNearPlayer(0x20001, kRange) != 2 ? 1 : 0;
                wrong += TargetManager::CountIdsNearPlayer(0x20001, 0x20002, kRange) != 3 ? 1 : 0;
                TargetManager::cSeenTarget seen;
                const std::size_t next = static_cast<std::size_t>((w + 1) % 5);
                wrong += TargetManager::Seen(members[next], &seen) == 0 || seen.hp != 10 || seen.position.x != startX[next]
                             ? 1
                             : 0;
                const std::size_t me = static_cast<std::size_t>(w);
                wrong += TargetManager::FindNearestSeen(searchers[me], 30, nullptr, nullptr, 0) != nearest[me] ? 1 : 0;
                wrong += TargetManager::FindNearestEnemySeen(20.0f, 0) != nearestEnemy ? 1 : 0;
                D3DXVECTOR4 seenAim;
                wrong += TargetManager::FindInDirectionSeen(origin, along, 1.4f, 20.0f, nullptr, 0, &seenAim) != ahead ||
                                 seenAim != aheadAim
                             ? 1
                             : 0;
                // Its own death and walk, on its own worker.
                self.hp = n % 2 == 0 ? 0 : 10;
                self.Position().x += 1.0f;
                self.centre = self.Position();
            }
            self.hp = 0;
        });
    for (std::thread& t : workers)
        t.join();
    EXPECT_EQ(wrong.load(), 0) << "a count between two Updates read another's words as they changed";
    TargetManager::Update();
    EXPECT_EQ(TargetManager::CountEm0000NearPlayer(kRange), 0) << "the dead are counted out at the next Update";
    EXPECT_EQ(TargetManager::CountNearPlayer(kRange), 0);
    EXPECT_EQ(TargetManager::CountNearPlayer(20.0f), 2) << "the two outside still live";
}

} // namespace
