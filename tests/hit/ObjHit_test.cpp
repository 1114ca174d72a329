/*
 * Checks how overlapping volumes push their owners apart and how the list behind this keeps its
 * endpoints sorted on each axis. A volume is set up on an owner's root, which lists it; a push
 * then moves both the owner's position and the volume's world points. PushApart is called directly
 * to test the rules of one pair, while HitPhasePost and ResolvePushes run a whole frame, which
 * applies further conditions and can push a pair twice. The sorting tests move the owners, let
 * ResolvePushes repair the lists and compare them with a slow model of the same placing rule. The
 * list and the game flags are global, so the fixture resets them after a test.
 */
#include "FakeOwner.h"

#include "hit/HitPhases.h"
#include "hit/ObjHitList.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using hit_test::cFakeVolumeOwner;
using V4 = D3DXVECTOR4;

constexpr std::uint32_t kPushable = cHitVolumeOwner::kFlagPushable;

class ObjHitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ObjHitList::Startup();
        a.flags = b.flags = c.flags = kPushable;
    }
    void TearDown() override
    {
        // One test switches hit checks off through this global bit; cleared here, it cannot stop
        // the pushes of a later test.
        GameFlags::ClearBits(2, GameFlags::kEventSoundSync);
        ObjHitList::Shutdown();
    }

    // An upright capsule of height 1 on the owner's root, placed at x, z.
    static void Place(cFakeVolumeOwner& owner, float x, float y, float z)
    {
        // Root and position must agree: the shape follows the root matrix, while a push is
        // measured on position.
        D3DXMatrixTranslation(&owner.root, x, y, z);
        owner.position = V4(x, y, z, 1);
    }

    cFakeVolumeOwner a, b, c;
};

void ExpectMoved(const cFakeVolumeOwner& o, const V4& from, const V4& by)
{
    EXPECT_NEAR(o.position.x - from.x, by.x, 1e-6f);
    EXPECT_NEAR(o.position.y - from.y, by.y, 1e-6f);
    EXPECT_NEAR(o.position.z - from.z, by.z, 1e-6f);
}

using PairSetup = std::function<void(cObjHit&, cObjHit&, cFakeVolumeOwner&, cFakeVolumeOwner&)>;

// Two capsules of radius 0.5 with axes 0.8 apart on x (depth 0.2), set up,
// then either pushed once or run through a frame's resolution; how far each
// owner moved along x.
struct PairMoves {
    float a;
    float b;
};
// Builds a fresh pair on each call, so one case leaves no moved owner behind for the next. The
// volumes are declared after their owners and are therefore destroyed before them.
PairMoves RunPair(const PairSetup& setup, bool frame)
{
    cFakeVolumeOwner oa, ob;
    oa.flags = ob.flags = kPushable;
    D3DXMatrixTranslation(&ob.root, 0.8f, 0.0f, 0.0f);
    ob.position = V4(0.8f, 0, 0, 1);
    cObjHit va, vb;
    // A result of 1 means that the volume was listed, which the frame variant depends on.
    EXPECT_EQ(va.SetUprightCapsule(V4(0, 0, 0, 1), 0.5f, 1.0f, -1, &oa, 0, 0), 1);
    EXPECT_EQ(vb.SetUprightCapsule(V4(0, 0, 0, 1), 0.5f, 1.0f, -1, &ob, 0, 0), 1);
    setup(va, vb, oa, ob);
    // Read after setup, because a setup may itself move an owner; the result then holds the push
    // alone.
    const float fromA = oa.position.x, fromB = ob.position.x;
    if (frame)
        HitPhasePost();
    else
        va.PushApart(vb);
    // The shapes go along with their owners.
    EXPECT_NEAR(va.world[0].x, oa.position.x, 1e-6f);
    EXPECT_NEAR(vb.world[0].x, ob.position.x, 1e-6f);
    // The two axes overlap in height, so the push has to stay horizontal.
    EXPECT_EQ(oa.position.y, 0.0f);
    return {oa.position.x - fromA, ob.position.x - fromB};
}

TEST_F(ObjHitTest, PairRules)
{
    struct Case {
        const char* name;
        PairSetup setup;
        PairMoves once;
        // A frame: every pushable volume starts one push, so B, whose range
        // holds A, pushes back after A's push (0.016 more for equal weights).
        PairMoves frame;
    };
    // Outlives the setups that store its address in an owner.
    cFakeVolumeOwner parent;
    const PairMoves none{0.0f, 0.0f};
    // One push between movable volumes closes a fifth of the depth, 0.2 * 0.2 = 0.04, shared by
    // weight: 0.02 each when equal. In a frame the second push finds a depth of 0.16 and adds 0.16
    // * 0.2 / 2 = 0.016, giving 0.036.
    const PairMoves even{-0.02f, 0.02f};
    // With one side immovable the other takes the full 0.2 at once, so a frame's second push finds
    // nothing left. With weights 300 and 100 the heavier moves by the lighter's share, 0.04 * 100
    // / 400 = 0.01, and the lighter by 0.03. A refusal flag looks at the other volume's class, not
    // at its own, and either side can refuse. PushApart itself checks that the other volume is
    // active, but leaves the caller's activity and the owners' pushable flags to the frame.
    const Case cases[] = {
        {"equal weights: half the depth, softened", [](auto&, auto&, auto&, auto&) {}, even, {-0.036f, 0.036f}},
        {"A immovable: B by the full depth", [](cObjHit& va, auto&, auto&, auto&) { va.flags = cObjHit::kImmovable; },
         {0.0f, 0.2f}, {0.0f, 0.2f}},
        {"B immovable", [](auto&, cObjHit& vb, auto&, auto&) { vb.flags = cObjHit::kImmovable; }, {-0.2f, 0.0f},
         {-0.2f, 0.0f}},
        {"both immovable",
         [](cObjHit& va, cObjHit& vb, auto&, auto&) { va.flags = vb.flags = cObjHit::kImmovable; }, none, none},
        {"weights 300 and 100", [](cObjHit& va, auto&, auto&, auto&) { va.weight = 300.0f; }, {-0.01f, 0.03f},
         {-0.018f, 0.054f}},
        {"same owner", [](auto&, cObjHit& vb, auto& oa, auto&) { vb.pushOwner = &oa; }, none, none},
        {"B attached to A", [](auto&, auto&, auto& oa, auto& ob) { ob.parent = &oa; }, none, none},
        {"A attached to B", [](auto&, auto&, auto& oa, auto& ob) { oa.parent = &ob; }, none, none},
        {"both on one parent", [&](auto&, auto&, auto& oa, auto& ob) { oa.parent = ob.parent = &parent; }, none,
         none},
        {"A refuses class 0", [](cObjHit& va, auto&, auto&, auto&) { va.flags = cObjHit::kNoClass0; }, none, none},
        {"A refuses class 0, B is class 1",
         [](cObjHit& va, cObjHit& vb, auto&, auto&) { va.flags = cObjHit::kNoClass0, vb.volumeClass = 1; }, even,
         {-0.036f, 0.036f}},
        {"B refuses class 1, A is class 1",
         [](cObjHit& va, cObjHit& vb, auto&, auto&) { vb.flags = cObjHit::kNoClass1, va.volumeClass = 1; }, none,
         none},
        {"A refuses class 2, B is class 2",
         [](cObjHit& va, cObjHit& vb, auto&, auto&) { va.flags = cObjHit::kNoClass2, vb.volumeClass = 2; }, none,
         none},
        // Owner flag 2 and A's own activity are the frame's rules.
        {"A's owner not pushable", [](auto&, auto&, auto& oa, auto&) { oa.flags = 0; }, even, none},
        {"B's owner not pushable", [](auto&, auto&, auto&, auto& ob) { ob.flags = 0; }, even, none},
        {"A inactive", [](cObjHit& va, auto&, auto&, auto&) { va.Deactivate(); }, even, none},
        {"B inactive", [](auto&, cObjHit& vb, auto&, auto&) { vb.Deactivate(); }, none, none},
        {"touching is apart",
         [](auto&, cObjHit& vb, auto&, auto& ob) {
             // Radii of 0.5 and 0.5 reach exactly 1.0, so the depth is 0, which must not count as
             // an overlap.
             D3DXMatrixTranslation(&ob.root, 1.0f, 0.0f, 0.0f);
             ob.position.x = 1.0f;
             // The shape was set up at 0.8; without this refresh the direct push would still see
             // it there.
             vb.UpdateWorld();
         },
         none, none},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (bool frame : {false, true}) {
            SCOPED_TRACE(frame ? "frame" : "one push");
            const PairMoves want = frame ? k.frame : k.once;
            const PairMoves got = RunPair(k.setup, frame);
            EXPECT_NEAR(got.a, want.a, 1e-6f);
            EXPECT_NEAR(got.b, want.b, 1e-6f);
            EXPECT_EQ(ObjHitList::Count(), 0) << "volumes leave the list when destroyed";
        }
    }
}

TEST_F(ObjHitTest, StraightAboveGoesSideways)
{
    // Depth 0.5 gives each side 0.5 * 0.2 / 2 = 0.05. With no horizontal direction between the
    // axes the push goes along the diagonal of x and z, so each component is 0.05 divided by the
    // root of 2.
    const float s = 0.05f / std::sqrt(2.0f);
    struct Case {
        const char* name;
        float bx, by;
        V4 moveA;
    };
    // When the axes meet the distance is 0 and the depth is the full sum of the radii, 1.0, hence
    // 0.1 for each side.
    const Case cases[] = {
        // Closest points (0, 1, 0) and (0, 1.5, 0): depth 0.5.
        {"B above A", 0.0f, 1.5f, V4(-s, 0, -s, 0)},
        // The axes meet: no direction at all.
        {"the same axis", 0.0f, 0.0f, V4(-0.1f / std::sqrt(2.0f), 0, -0.1f / std::sqrt(2.0f), 0)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Place(a, 0, 0, 0);
        Place(b, k.bx, k.by, 0);
        cObjHit va, vb;
        va.SetUprightCapsule(V4(0, 0, 0, 1), 0.5f, 1.0f, -1, &a, 0, 0);
        vb.SetUprightCapsule(V4(0, 0, 0, 1), 0.5f, 1.0f, -1, &b, 0, 0);
        const V4 fromA = a.position, fromB = b.position;
        ASSERT_EQ(va.PushApart(vb), 1);
        ExpectMoved(a, fromA, k.moveA);
        ExpectMoved(b, fromB, V4(-k.moveA.x, 0, -k.moveA.z, 0));
    }
}

// A wide volume over two narrow ones pushes only the first in x order; the
// narrow ones find nothing in their own x ranges.
TEST_F(ObjHitTest, OnePushPerVolume)
{
    Place(a, 0, 0, 0);
    Place(b, -0.5f, 0, 0);
    Place(c, 0.5f, 0, 0);
    cObjHit va, vb, vc;
    va.SetUprightCapsule(V4(0, 0, 0, 1), 1.0f, 1.0f, -1, &a, 0, 0);
    vb.SetUprightCapsule(V4(0, 0, 0, 1), 0.2f, 1.0f, -1, &b, 0, 0);
    vc.SetUprightCapsule(V4(0, 0, 0, 1), 0.2f, 1.0f, -1, &c, 0, 0);
    // On x, A spans -1 to 1, B -0.7 to -0.3 and C 0.3 to 0.7. A meets B first and its one push is
    // spent, so C stays put although it overlaps A too.
    HitPhasePost();
    EXPECT_EQ(a.pushes, 1);
    EXPECT_EQ(b.pushes, 1);
    EXPECT_EQ(c.pushes, 0);
    EXPECT_LT(b.position.x, -0.5f);
    EXPECT_GT(a.position.x, 0.0f);

    // No pushes while hit checks are off.
    GameFlags::SetBits(2, GameFlags::kEventSoundSync);
    HitPhasePost();
    EXPECT_EQ(a.pushes, 1);
}

// A push moves the shape as a whole, also when its base sits off the bone.
TEST_F(ObjHitTest, PushMovesAnOffsetShapeRigidly)
{
    Place(a, 0, 0, 0);
    Place(b, 0.8f, 0, 0);
    cObjHit va, vb;
    va.SetUprightCapsule(V4(0, 0.7f, 0, 1), 0.5f, 1.0f, -1, &a, 0, 0);
    vb.SetUprightCapsule(V4(0, 0.7f, 0, 1), 0.5f, 1.0f, -1, &b, 0, 0);
    // The push has to be added to the world points. Placing the base at the owner's position
    // instead would drop it from y = 0.7 to 0.
    ASSERT_EQ(va.PushApart(vb), 1);
    EXPECT_NEAR(va.world[0].x, -0.02f, 1e-6f);
    EXPECT_NEAR(va.world[0].y, 0.7f, 1e-6f);
    EXPECT_NEAR(va.world[1].y, 1.7f, 1e-6f);
    EXPECT_NEAR(va.worldRef.y, 0.7f, 1e-6f);
}

TEST_F(ObjHitTest, RegistrationSortingAndDrops)
{
    std::vector<std::unique_ptr<cObjHit>> volumes;
    std::vector<std::unique_ptr<cFakeVolumeOwner>> owners;
    // The remainders by 101 and 97 do not repeat as a pair within these 257 volumes, so two of
    // them differ by at least 3 on x or z, more than the radii's sum of 1.
    for (int i = 0; i < ObjHitList::kCapacity + 1; ++i) {
        owners.push_back(std::make_unique<cFakeVolumeOwner>());
        // Scattered, far apart: nothing pushes.
        Place(*owners.back(), static_cast<float>((i * 37) % 101) * 3.0f, static_cast<float>(i % 3),
              static_cast<float>((i * 53) % 97) * 3.0f);
        volumes.push_back(std::make_unique<cObjHit>());
    }
    for (int i = 0; i < ObjHitList::kCapacity; ++i)
        ASSERT_EQ(volumes[i]->SetUprightCapsule(V4(0, 0, 0, 1), 0.5f, 1.0f, -1, owners[i].get(), 0, 0), 1);
    // The 257th is active but never resolved.
    EXPECT_EQ(volumes.back()->SetUprightCapsule(V4(0, 0, 0, 1), 0.5f, 1.0f, -1, owners.back().get(), 0, 0), 0);
    EXPECT_EQ(volumes.back()->IsActive(), 1);
    // Setting a registered volume up again does not list it twice.
    EXPECT_EQ(volumes[0]->SetUprightCapsule(V4(0, 0, 0, 1), 0.5f, 1.0f, -1, owners[0].get(), 0, 0), 1);
    EXPECT_EQ(ObjHitList::Count(), ObjHitList::kCapacity);

    // A volume has two endpoints on an axis, so a list holds twice as many entries as there are
    // volumes. An endpoint also stores its own place, which must follow each move in the list.
    const auto expectSorted = [](int pairs) {
        SCOPED_TRACE(pairs);
        for (int axis = 0; axis < ObjHitList::kAxes; ++axis) {
            ASSERT_EQ(ObjHitList::AxisCount(axis), 2 * pairs);
            for (int i = 0; i < 2 * pairs; ++i) {
                const cObjHitEndpoint* e = ObjHitList::AxisAt(axis, i);
                ASSERT_EQ(e->index, i);
                if (i > 0) {
                    ASSERT_LE(ObjHitList::AxisAt(axis, i - 1)->value, e->value);
                }
            }
        }
    };
    expectSorted(ObjHitList::kCapacity);
    // Every owner moves; the lists are repaired in the next resolution.
    for (int i = 0; i < ObjHitList::kCapacity; ++i)
        Place(*owners[i], owners[i]->root._43, 0, owners[i]->root._41);
    // The placing above swapped x and z and set y to 0, so two lists are thoroughly out of order
    // and the third is full of ties.
    ObjHitList::ResolvePushes();
    expectSorted(ObjHitList::kCapacity);

    // Three reasons to be dropped, on neighbours 3, 4 and 5: dead, retired and without an owner.
    // Volume 6 then moves up to index 3, so the order of the rest is kept.
    owners[3]->flags = cHitVolumeOwner::kFlagDead;
    owners[4]->retired = true;
    volumes[5]->pushOwner = nullptr;
    HitPhaseRetire();
    EXPECT_EQ(ObjHitList::Count(), ObjHitList::kCapacity - 3);
    EXPECT_EQ(ObjHitList::At(3), volumes[6].get());
    expectSorted(ObjHitList::kCapacity - 3);
    // Erasing destroys volume 10 alone, and the count falls at once, with no compaction call in
    // between.
    volumes.erase(volumes.begin() + 10);
    EXPECT_EQ(ObjHitList::Count(), ObjHitList::kCapacity - 4);
    expectSorted(ObjHitList::kCapacity - 4);
}

// The placing rule of SortEndpoints, one endpoint at a time, on a copy of an
// axis list: the order ResolvePushes must reach however it sorts.
std::vector<const cObjHitEndpoint*> PlacedOneByOne(int axis, const std::vector<float>& newValues)
{
    struct Entry {
        const cObjHitEndpoint* e;
        float v;
    };
    // Starts from the old values; an entry gets its new one when its turn comes, so earlier
    // endpoints are placed among neighbours that still hold old values.
    std::vector<Entry> list;
    for (int i = 0; i < ObjHitList::AxisCount(axis); ++i)
        list.push_back({ObjHitList::AxisAt(axis, i), ObjHitList::AxisAt(axis, i)->value});
    // Runs through newValues in the order the caller filled it: by volume in list order, low end
    // before high end.
    int next = 0;
    for (int i = 0; i < ObjHitList::Count(); ++i)
        for (int end = 2 * axis; end <= 2 * axis + 1; ++end) {
            const cObjHitEndpoint* e = &ObjHitList::At(i)->ends[end];
            std::size_t k = 0;
            while (list[k].e != e)
                ++k;
            list[k].v = newValues[next++];
            // Moves down past greater values but stops behind an equal one, while the loop after
            // it moves up past equal ones too, so an endpoint lands behind its ties from either
            // side. Comparisons with NaN are false, so a NaN stays where it is and nothing passes
            // it.
            for (; k > 0 && list[k - 1].v > list[k].v; --k)
                std::swap(list[k - 1], list[k]);
            for (; k + 1 < list.size() && list[k + 1].v <= list[k].v; ++k)
                std::swap(list[k + 1], list[k]);
        }
    std::vector<const cObjHitEndpoint*> order;
    for (const Entry& x : list)
        order.push_back(x.e);
    return order;
}

TEST_F(ObjHitTest, FrameSortKeepsThePlacingOrder)
{
    constexpr int kCount = 12;
    const float nan = std::nanf("");
    // Each frame puts volume i at move(frame, i); three frames a case.
    const struct {
        const char* name;
        std::function<V4(int, int)> move;
    } cases[] = {
        {"one floor: equal y, x shuffled", [](int f, int i) { return V4(static_cast<float>((i * (5 + f)) % 13) * 3.0f, 0, 0, 1); }},
        {"all on one spot", [](int, int) { return V4(1, 2, 3, 1); }},
        {"pairs tie on every axis", [](int f, int i) { return V4(static_cast<float>(i / 2 + f) * 4.0f, 0, static_cast<float>(i / 2), 1); }},
        {"a NaN, then none", [nan](int f, int i) { return V4(f == 1 && i == 4 ? nan : static_cast<float>(i * 7 % 11) * 3.0f, 0, static_cast<float>(f), 1); }},
        {"reversed each frame", [](int f, int i) { return V4(static_cast<float>(f % 2 == 0 ? i : kCount - i) * 3.0f, static_cast<float>(i % 2), 0, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<cFakeVolumeOwner>> owners;
        std::vector<std::unique_ptr<cObjHit>> volumes;
        for (int i = 0; i < kCount; ++i) {
            owners.push_back(std::make_unique<cFakeVolumeOwner>());
            owners.back()->flags = kPushable;
            Place(*owners.back(), static_cast<float>(i) * 3.0f, 0, 0);
            volumes.push_back(std::make_unique<cObjHit>());
            ASSERT_EQ(volumes.back()->SetUprightCapsule(V4(0, 0, 0, 1), 0.5f, 1.0f, -1, owners.back().get(), 0, 0), 1);
        }
        // Registered in another order than the lists hold them.
        volumes[2].reset();
        volumes[2] = std::make_unique<cObjHit>();
        volumes[2]->SetUprightCapsule(V4(0, 0, 0, 1), 0.5f, 1.0f, -1, owners[2].get(), 0, 0);
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(frame);
            // Placing the owners afresh also undoes the pushes of the previous frame.
            for (int i = 0; i < kCount; ++i) {
                const V4 p = c.move(frame, i);
                Place(*owners[i], p.x, p.y, p.z);
            }
            std::vector<std::vector<const cObjHitEndpoint*>> want;
            for (int axis = 0; axis < ObjHitList::kAxes; ++axis) {
                std::vector<float> values;
                for (int i = 0; i < ObjHitList::Count(); ++i) {
                    cObjHit* v = ObjHitList::At(i);
                    // EndValue has to see this frame's position, so the world points are refreshed
                    // first.
                    v->UpdateWorld();
                    values.push_back(v->EndValue(2 * axis));
                    values.push_back(v->EndValue(2 * axis + 1));
                }
                // Must be worked out before ResolvePushes, which rearranges the lists this
                // prediction starts from.
                want.push_back(PlacedOneByOne(axis, values));
            }
            ObjHitList::ResolvePushes();
            // The expected order comes from the points before any push, so it must hold even where
            // overlapping volumes have since been moved.
            for (int axis = 0; axis < ObjHitList::kAxes; ++axis) {
                ASSERT_EQ(ObjHitList::AxisCount(axis), 2 * kCount);
                for (int i = 0; i < 2 * kCount; ++i) {
                    EXPECT_EQ(ObjHitList::AxisAt(axis, i), want[axis][i]) << "axis " << axis << " place " << i;
                    EXPECT_EQ(ObjHitList::AxisAt(axis, i)->index, i);
                }
            }
        }
        // Destroying the volumes empties the list, so the next case starts with its own twelve.
        volumes.clear();
        EXPECT_EQ(ObjHitList::Count(), 0);
    }
}

} // namespace
