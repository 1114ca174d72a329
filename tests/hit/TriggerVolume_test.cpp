/*
 * Builds trigger volume records as raw bytes and asks whether points lie inside them, first from
 * the record alone and then through a frame tied to an owner's bone. The static tests settle which
 * surfaces count as inside, and the grid test takes those answers as its reference for attached
 * frames. A frame is initialised first, then given an owner and bone, then queried. The fake
 * owner's bones, root and flags are changed directly between calls, so an answer also shows
 * whether the query reads their current state.
 */
#include "hit/TriggerVolume.h"

#include "FakeOwner.h"
#include "fixtures/TriggerVolumeWriter.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapOs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using fixtures::Bytes;
using hit_test::cFakeOwner;
using V3 = D3DXVECTOR3;

int Inside(const Bytes& v, const V3& p) { return TriggerVolume::ContainsPoint(v.data(), v.size(), p); }

// Corners are (x, z) pairs running round the unit square; a prism's heights are passed separately.
const D3DXVECTOR2 kSquare[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

D3DXMATRIX Translation(float x, float y, float z)
{
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, x, y, z);
    return m;
}

// World to local of a frame placed at (10, 1, 0) and turned a quarter turn
// about y.
D3DXMATRIX TurnedFrame()
{
    D3DXMATRIX placement, turn, move, inverse;
    D3DXMatrixRotationY(&turn, 1.5707964f);
    D3DXMatrixTranslation(&move, 10, 1, 0);
    // Vectors are rows, so the turn acts first and the move second: local (1, 0, 0) turns to (0,
    // 0, -1) and lands at (10, 1, -1). With the factors swapped the offset would be turned too,
    // placing the frame at (0, 1, -10).
    D3DXMatrixMultiply(&placement, &turn, &move);
    D3DXMatrixInverse(&inverse, nullptr, &placement);
    return inverse;
}

// The wanted answer is the exact int the query returns, 1 for inside and 0 for outside.
struct Probe {
    const char* what;
    V3 p;
    int want;
};

void ExpectProbes(const Bytes& volume, std::initializer_list<Probe> probes)
{
    for (const Probe& c : probes)
        EXPECT_EQ(Inside(volume, c.p), c.want) << c.what;
}

TEST(TriggerVolume, StaticTestsOfEveryKind)
{
    // The sphere's surface is outside: (3, 2, 3) lies exactly 2 from the centre and misses, while
    // 1.9 away is inside.
    ExpectProbes(fixtures::BuildTriggerVolume(fixtures::TriggerSphere(V3(1, 2, 3), 2)),
                 {{"sphere centre", {1, 2, 3}, 1}, {"sphere surface", {3, 2, 3}, 0}, {"sphere inside", {2.9f, 2, 3}, 1}});
    // The cylinder is open on every side: y must lie strictly between 0 and 2, and (1, 1, 0),
    // exactly one radius from the axis, misses.
    ExpectProbes(fixtures::BuildTriggerVolume(fixtures::TriggerCylinder(V3(0, 0, 0), 1, 0, 2)),
                 {{"cylinder inside", {0.5f, 1, 0}, 1},
                  {"cylinder bottom equal to y", {0, 0, 0}, 0},
                  {"cylinder top", {0, 2, 0}, 0},
                  {"cylinder side", {1, 1, 0}, 0}});
    // A prism treats its surfaces differently: a point on the outline at x = 0 is inside, but one
    // at the bottom height is not.
    ExpectProbes(fixtures::BuildTriggerVolume(fixtures::TriggerPrism(kSquare, 0, 2)),
                 {{"prism inside", {0.5f, 1, 0.5f}, 1},
                  {"prism edge", {0, 1, 0.5f}, 1},
                  {"prism bottom", {0.5f, 0, 0.5f}, 0},
                  {"prism outside", {1.1f, 1, 0.5f}, 0}});
    // The two legs share the corner (4, 0, 0). A point must be nearer than 1 to one of them; (2,
    // 0, 2) is 2 away from both, so the space between the legs is outside.
    ExpectProbes(fixtures::BuildTriggerVolume(fixtures::TriggerTube({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, 1)),
                 {{"tube first leg", {2, 0.5f, 0}, 1},
                  {"tube second leg", {4.5f, 0, 2}, 1},
                  {"tube edge", {2, 1, 0}, 0},
                  {"tube inner corner", {2, 0, 2}, 0}});
    // Heights are measured from the frame's origin at y = 1: the point at y = 1.5 is 0.5 up and
    // inside, the one at y = 2 is exactly 1 up and outside.
    ExpectProbes(fixtures::BuildTriggerVolume(fixtures::TriggerFrameCylinder(TurnedFrame(), 1, 1)),
                 {{"frame cylinder inside", {10, 1.5f, 0.5f}, 1},
                  {"frame cylinder top", {10, 2, 0}, 0},
                  {"frame cylinder far", {0, 1, 0}, 0}});
    // The prism's x runs along world -z after the quarter turn.
    ExpectProbes(fixtures::BuildTriggerVolume(fixtures::TriggerFramePrism(TurnedFrame(), kSquare, 1)),
                 {{"frame prism inside", {10.5f, 1, -0.5f}, 1},
                  {"frame prism mirrored", {10.5f, 1, 0.5f}, 0},
                  {"frame prism above", {10.5f, 2.5f, -0.5f}, 0}});
}

TEST(TriggerVolume, TubeEdgeCases)
{
    // One point: never inside, not even at the point.
    EXPECT_EQ(Inside(fixtures::BuildTriggerVolume(fixtures::TriggerTube({{0, 0, 0}}, 1)), V3(0, 0, 0)), 0);
    // A point exactly at the bounding radius goes on to the segment tests.
    fixtures::TriggerVolumeSpec tube = fixtures::TriggerTube({{0, 0, 0}, {4, 0, 0}}, 1);
    // The second probe shows that the bound decides before the segments do: x = 4.1 is only 0.1
    // from the tube's end, but 2.1 squared is 4.41, above 4, so it is outside.
    tube.boundSq = 4; // centre (2, 0, 0)
    EXPECT_EQ(Inside(fixtures::BuildTriggerVolume(tube), V3(4, 0, 0)), 1);
    EXPECT_EQ(Inside(fixtures::BuildTriggerVolume(tube), V3(4.1f, 0, 0)), 0);
}

// Records shorter than their kind needs, and kinds above 5, are outside;
// the tests read nothing past the bytes they are given (ASan).
TEST(TriggerVolume, ShortRecordsAndUnknownKindsAreOutside)
{
    // Each volume contains the probe point used below, so a 0 for a shortened record can only come
    // from its length. The last one moves the probe (0.5, 0, 0.5) to local (0, 0, 0), a corner of
    // the square, which counts as inside.
    const std::vector<Bytes> volumes = {
        fixtures::BuildTriggerVolume(fixtures::TriggerSphere(V3(0, 0, 0), 5)),
        fixtures::BuildTriggerVolume(fixtures::TriggerCylinder(V3(0, 0, 0), 5, -5, 5)),
        fixtures::BuildTriggerVolume(fixtures::TriggerPrism(kSquare, -5, 5)),
        fixtures::BuildTriggerVolume(fixtures::TriggerTube({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 5)),
        fixtures::BuildTriggerVolume(fixtures::TriggerFrameCylinder(Translation(0, 0, 0), 5, 5)),
        fixtures::BuildTriggerVolume(fixtures::TriggerFramePrism(Translation(-0.5f, 0, -0.5f), kSquare, 5)),
    };
    // Bytes needed, in the order of the volumes above. Only the tube's size depends on its
    // content: 80 bytes and 16 for each of its 3 points make 128.
    const std::size_t need[6] = {52, 60, 88, 80 + 16 * 3, 144, 176};
    cFakeOwner owner;
    TriggerFrame frame;
    frame.Init();
    Hw::cDebugCapture capture;
    for (std::size_t k = 0; k < volumes.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(volumes[k].size(), need[k]);
        EXPECT_EQ(TriggerVolume::RequiredSize(volumes[k].data(), volumes[k].size()), need[k]);
        const V3 p(0.5f, 0, 0.5f);
        EXPECT_EQ(Inside(volumes[k], p), 1);
        // Each cut is copied into a buffer of exactly n bytes. Passing the full buffer with a
        // smaller size would let a read past n land on valid memory and go unnoticed.
        for (std::size_t n = 0; n < need[k]; ++n) {
            const Bytes cut(volumes[k].begin(), volumes[k].begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_EQ(TriggerVolume::ContainsPoint(cut.data(), n, p), 0) << n;
            EXPECT_EQ(TriggerVolume::ContainsPointInFrame(cut.data(), n, p, frame, owner.root), 0) << n;
            // Left unset on purpose of the check below: a refused record must still write an
            // identity matrix, not leave the caller's matrix as it was.
            D3DXMATRIX m;
            EXPECT_EQ(TriggerVolume::GetPlacement(cut.data(), n, &m), 0) << n;
            EXPECT_TRUE(D3DXMatrixIsIdentity(&m));
        }
    }
    // At 80 bytes the tube's fixed part is complete, so its point count can be read and the
    // refusal names the full 128 bytes.
    EXPECT_TRUE(capture.Contains("TriggerVolume: record of kind 3 refused: 80 bytes, needs 128"));
    Bytes unknown = volumes[0];
    // 200 bytes exceed the largest size in the table, 176, so the refusal below is due to the kind
    // in the first byte and not to the length.
    unknown.resize(200);
    unknown[0] = 6;
    EXPECT_EQ(Inside(unknown, V3(0, 0, 0)), 0);
    EXPECT_EQ(TriggerVolume::ContainsPoint(nullptr, 100, V3(0, 0, 0)), 0);
}

TEST(TriggerVolume, PlacementAndWorldToLocal)
{
    D3DXMATRIX m;
    const Bytes sphere = fixtures::BuildTriggerVolume(fixtures::TriggerSphere(V3(1, 2, 3), 1));
    ASSERT_EQ(TriggerVolume::GetPlacement(sphere.data(), sphere.size(), &m), 1);
    EXPECT_EQ(m, Translation(1, 2, 3));
    ASSERT_EQ(TriggerVolume::GetWorldToLocal(sphere.data(), sphere.size(), &m), 1);
    EXPECT_EQ(m, Translation(-1, -2, -3));
    // A framed record stores world to local, so here the placement is the inverted matrix and
    // GetWorldToLocal gives the stored one. For the sphere above it is the other way round: the
    // placement comes straight from the centre.
    const Bytes framed = fixtures::BuildTriggerVolume(fixtures::TriggerFrameCylinder(Translation(-4, 0, 0), 1, 1));
    ASSERT_EQ(TriggerVolume::GetPlacement(framed.data(), framed.size(), &m), 1);
    EXPECT_EQ(m, Translation(4, 0, 0));
    ASSERT_EQ(TriggerVolume::GetWorldToLocal(framed.data(), framed.size(), &m), 1);
    EXPECT_EQ(m, Translation(-4, 0, 0));
}

// Attached to an unmoved bone, the frame tests agree with the static tests
// (kinds 1 and 2 with the centre midway between bottom and top).
TEST(TriggerFrame, UnmovedFrameMatchesTheStaticTest)
{
    const std::vector<Bytes> volumes = {
        fixtures::BuildTriggerVolume(fixtures::TriggerSphere(V3(1, 0.5f, 1), 1.2f)),
        fixtures::BuildTriggerVolume(fixtures::TriggerCylinder(V3(1, 0.5f, 1), 1.2f, -0.5f, 1.5f)),
        fixtures::BuildTriggerVolume(fixtures::TriggerPrism(kSquare, -0.5f, 1.5f)),
        fixtures::BuildTriggerVolume(fixtures::TriggerTube({{0, 0, 0}, {1, 1, 1}}, 0.6f)),
        fixtures::BuildTriggerVolume(fixtures::TriggerFrameCylinder(TurnedFrame(), 1.2f, 0.8f)),
        fixtures::BuildTriggerVolume(fixtures::TriggerFramePrism(TurnedFrame(), kSquare, 0.8f)),
    };
    cFakeOwner owner;
    D3DXMATRIX turn;
    D3DXMatrixRotationX(&turn, 0.7f);
    // The bone is turned and shifted before the attach, so the answers agree only if the frame
    // takes the bone's pose at that moment into account. Unmoved means unmoved since the attach.
    D3DXMatrixMultiply(&owner.bones[2], &turn, &owner.bones[2]);
    owner.bones[2]._41 = 3;
    owner.bones[2]._42 = -2;
    for (std::size_t k = 0; k < volumes.size(); ++k) {
        SCOPED_TRACE(k);
        TriggerFrame frame;
        frame.Init();
        frame.Attach(volumes[k].data(), volumes[k].size(), &owner, 2);
        EXPECT_EQ(frame.object, &owner);
        EXPECT_EQ(frame.bone, 2);
        int inside = 0, checked = 0;
        // The uneven steps keep grid points off the prisms' flat faces, where rounding would
        // decide: y goes from -0.71 to -0.42, past the bottom at -0.5. x runs to 12 to reach the
        // frames placed at x = 10.
        for (float x = -1; x <= 12; x += 0.37f)
            for (float y = -1; y <= 2.5f; y += 0.29f)
                for (float z = -1.5f; z <= 2.5f; z += 0.31f) {
                    const V3 p(x, y, z);
                    const int want = Inside(volumes[k], p);
                    EXPECT_EQ(TriggerVolume::ContainsPointAttached(volumes[k].data(), volumes[k].size(), p, frame),
                              want)
                        << x << " " << y << " " << z;
                    inside += want;
                    ++checked;
                }
        // Agreement proves little if the grid misses the volume or lies wholly within it, so both
        // answers must occur.
        EXPECT_GT(inside, 10);
        EXPECT_LT(inside, checked);
    }
}

TEST(TriggerFrame, FollowsTheBoneAndTheRoot)
{
    const Bytes sphere = fixtures::BuildTriggerVolume(fixtures::TriggerSphere(V3(0, 0, 0), 1));
    cFakeOwner owner;
    TriggerFrame frame;
    frame.Init();
    frame.Attach(sphere.data(), sphere.size(), &owner, 1);
    // The bone moves after the attach and the frame is not attached again; the query itself has to
    // pick up the new pose.
    owner.bones[1] = Translation(5, 0, 0);
    EXPECT_EQ(TriggerVolume::ContainsPointAttached(sphere.data(), sphere.size(), V3(5, 0.5f, 0), frame), 1);
    EXPECT_EQ(TriggerVolume::ContainsPointAttached(sphere.data(), sphere.size(), V3(0, 0, 0), frame), 0);
    // Bone -1 is the object's root.
    owner.root = Translation(0, 7, 0);
    EXPECT_EQ(TriggerVolume::ContainsPointOnBone(sphere.data(), sphere.size(), V3(0, 7, 0.5f), frame, &owner, -1), 1);
    EXPECT_EQ(TriggerVolume::ContainsPointOnBone(sphere.data(), sphere.size(), V3(5, 0, 0), frame, &owner, -1), 0);
    // A missing bone or object answers outside.
    owner.present[3] = false;
    EXPECT_EQ(TriggerVolume::ContainsPointOnBone(sphere.data(), sphere.size(), V3(0, 0, 0), frame, &owner, 3), 0);
    EXPECT_EQ(TriggerVolume::ContainsPointOnBone(sphere.data(), sphere.size(), V3(0, 0, 0), frame, nullptr, 1), 0);
    // Unlike GetPlacement with a short record, a missing bone leaves the output matrix untouched,
    // so a caller keeps its last placement.
    D3DXMATRIX kept = Translation(9, 9, 9);
    EXPECT_EQ(TriggerVolume::GetBonePlacement(sphere.data(), sphere.size(), &kept, &owner, 3), 0);
    EXPECT_EQ(kept, Translation(9, 9, 9));
    // Centred on the bone: the volume sits at the bone whatever its data says.
    const Bytes far = fixtures::BuildTriggerVolume(fixtures::TriggerSphere(V3(50, 0, 0), 1));
    // The sphere's own centre is at x = 50, yet a point 0.5 from the bone at x = 5 is inside: the
    // centre plays no part here.
    frame.AttachCentred(&owner, 1);
    EXPECT_EQ(TriggerVolume::ContainsPointAttached(far.data(), far.size(), V3(5, 0, 0.5f), frame), 1);
}

TEST(TriggerFrame, CheckOwnerResetsTheFrameOfARetiredObject)
{
    cFakeOwner owner;
    TriggerFrame frame;
    frame.Init();
    EXPECT_EQ(frame.CheckOwner(), 0);
    frame.SetOwner(&owner, 4);
    // A placement other than identity makes the reset below visible.
    frame.placement = Translation(1, 2, 3);
    EXPECT_EQ(frame.CheckOwner(), 1);
    owner.retired = true;
    EXPECT_EQ(frame.CheckOwner(), 0);
    EXPECT_EQ(frame.object, nullptr);
    EXPECT_EQ(frame.bone, -1);
    EXPECT_TRUE(D3DXMatrixIsIdentity(&frame.placement));
    EXPECT_TRUE(D3DXMatrixIsIdentity(&frame.inverseBone));
}

TEST(TriggerFrame, ArraysComeFromTheDefaultHeap)
{
    Hw::cHeapSystem root;
    ASSERT_EQ(root.Create(1 << 20), 1);
    Hw::cHeap* previous = Hw::GetDefaultHeap();
    // The array is taken from the default heap, so the local heap stands in for it and the former
    // one is put back before the local heap goes out of scope.
    Hw::SetDefaultHeap(&root);
    TriggerFrame* frames = TriggerFrame::AllocArray(3);
    ASSERT_NE(frames, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frames[i].bone, -1);
        EXPECT_EQ(frames[i].object, nullptr);
    }
    Hw::Free(frames);
    EXPECT_EQ(TriggerFrame::AllocArray(0), nullptr);
    // This count times the element size overflows; the answer must be null and not a block sized
    // by the wrapped product.
    EXPECT_EQ(TriggerFrame::AllocArray(~std::size_t{0}), nullptr);
    Hw::SetDefaultHeap(previous);
}

} // namespace
