// The layout support functions: special texture codes over the frame
// targets, centred coordinates, the Hermite curve and its tangents, node
// records restored from the file, the clock wrap, the timing pair, root
// placement, corners and the draw-kind tests.

#include "WorkTestSupport.h"

#include "file/archive/ByteLoad.h"
#include "render/FrameTargets.h"
#include "ui/layout/IdCentred.h"
#include "ui/layout/IdHermite.h"
#include "ui/layout/IdSpecialTexture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

using work_test::Bound;
using work_test::cNode;
using work_test::NodeWith;

TEST(IdSpecialTexture, CodesFrom252To287NameTheFrameTargets)
{
    cFrameTargets& t = FrameTargets();
    // The frame targets are shared by the whole program, so the pointer is saved here and put back
    // at the end. Failed EXPECT checks do not leave the test, so the restore is still reached.
    cTargetTexture* const previous = t.previousScreen;
    t.previousScreen = nullptr;
    // The layer codes are offsets: 256 + i is layer target i and 272 + i is float layer target i,
    // with i from 0 to 15, so 271 and 272 lie on either side of the switch.
    const struct {
        std::uint16_t code;
        int found;
        const cTextureBank* bank;
    } cases[] = {
        {0, 0, nullptr},
        {251, 0, nullptr},
        {252, 1, &t.screenCopyA.View()},
        {253, 1, &t.prevScreen.View()},
        {254, 1, nullptr}, // no previous-frame target yet
        {255, 1, &t.screenCopy.View()},
        {256, 1, &t.layerTargets[0].View()},
        {271, 1, &t.layerTargets[15].View()},
        {272, 1, &t.layerFloatTargets[0].View()},
        {287, 1, &t.layerFloatTargets[15].View()},
        {288, 0, nullptr},
        {0xffff, 0, nullptr},
    };
    for (const auto& c : cases) {
        // The pointer starts at an address that is no target's, so for code 254 a null that was
        // written can be told from a value left alone. That code is found and still gives null, so
        // a caller has to test the bank as well as the result.
        const cTextureBank* bank = reinterpret_cast<const cTextureBank*>(&cases);
        EXPECT_EQ(IdFindSpecialTexture(c.code, &bank), c.found) << c.code;
        if (c.found != 0) {
            EXPECT_EQ(bank, c.bank) << c.code;
        }
    }
    t.previousScreen = &t.prevScreenAlt;
    const cTextureBank* bank = nullptr;
    EXPECT_EQ(IdFindSpecialTexture(254, &bank), 1);
    EXPECT_EQ(bank, &t.prevScreenAlt.View()) << "whichever target graphics start-up set";
    EXPECT_EQ(PrevFrameTarget(), &t.prevScreenAlt);
    // Both accessors check their index and give null outside 0 to 15.
    EXPECT_EQ(OffscreenTargetsA(16), nullptr);
    EXPECT_EQ(OffscreenTargetsB(-1), nullptr);
    t.previousScreen = previous;
}

TEST(IdCentred, CentredSpaceHasItsOriginAtTheScreenCentreAndYUp)
{
    // x loses 640, and y is taken from 360, which turns it over: (740, 260) becomes (740 - 640,
    // 360 - 260) = (100, 100). These values are exact in a float, so the way back can be compared
    // for equality.
    const struct {
        D3DXVECTOR2 layout, centred;
    } cases[] = {{{0, 0}, {-640, 360}}, {{640, 360}, {0, 0}}, {{1280, 720}, {640, -360}}, {{740, 260}, {100, 100}}};
    for (const auto& c : cases) {
        D3DXVECTOR2 to, back;
        IdToCentred(&to, &c.layout);
        IdFromCentred(&back, &to);
        EXPECT_EQ(to.x, c.centred.x);
        EXPECT_EQ(to.y, c.centred.y);
        EXPECT_EQ(back.x, c.layout.x);
        EXPECT_EQ(back.y, c.layout.y);
        EXPECT_EQ(IdToCentredX(c.layout.x), c.centred.x);
        EXPECT_EQ(IdFromCentredY(c.centred.y), c.layout.y);
    }
}

TEST(IdHermite, TheCurveMeetsItsEndsAndItsTangentsClampAtTheArrayEnds)
{
    // At 0 and 1 the tangents' weights are zero, so the ends come out exactly whatever m is.
    for (float m : {0.0f, 7.0f, -300.0f}) {
        EXPECT_EQ(IdHermite(3.0f, m, 9.0f, -m, 0.0f), 3.0f);
        EXPECT_EQ(IdHermite(3.0f, m, 9.0f, -m, 1.0f), 9.0f);
    }
    // With equal tangents their parts cancel half way (0.125 * 5 - 0.125 * 5), leaving the mean of
    // 0 and 10.
    EXPECT_EQ(IdHermite(0.0f, 5.0f, 10.0f, 5.0f, 0.5f), 5.0f);
    // (x, y) pairs with x 1, 4, 9, 16.
    const float points[] = {1, 0, 4, 0, 9, 0, 16, 0};
    float m0 = 0.0f, m1 = 0.0f;
    // The last three arguments are the segment's first point, the step to the next and the point
    // count. Each tangent is half the distance between its neighbours. The uneven x values make a
    // wrongly chosen neighbour show in the result.
    IdHermiteTangentsX(&m0, &m1, points, 0, 1, 4);
    EXPECT_EQ(m0, 0.5f * (4 - 1)) << "the point itself before the first";
    EXPECT_EQ(m1, 0.5f * (9 - 1));
    IdHermiteTangentsX(&m0, &m1, points, 2, 1, 4);
    EXPECT_EQ(m0, 0.5f * (16 - 4));
    EXPECT_EQ(m1, 0.5f * (16 - 9)) << "point 3 after the last";
    // With a step of 2 the segment runs from point 0 to point 2. The next would be point 4,
    // outside the array, so point 2 stands in for it, and point 3's 16 is not used.
    IdHermiteTangentsX(&m0, &m1, points, 0, 2, 4);
    EXPECT_EQ(m0, 0.5f * (9 - 1));
    EXPECT_EQ(m1, 0.5f * (9 - 1));
    D3DXVECTOR4 t0, t1;
    // Each tangent is half the difference of the points on either side: for x, (4 - 0) / 2 = 2 at
    // the second point and (10 - 1) / 2 = 4.5 at the third.
    CatmullRomTangents(&t0, &t1, {0, 0, 0, 0}, {1, 2, 3, 4}, {4, 4, 4, 4}, {10, 0, 6, 8});
    EXPECT_EQ(t0, D3DXVECTOR4(2, 2, 2, 2));
    EXPECT_EQ(t1, D3DXVECTOR4(4.5f, -1, 1.5f, 2));
}

TEST(IdNodeRecord, RestoringBlocksCopiesOnlyTheBlocksTheFileHas)
{
    fixtures::IddPositionBlockSpec position;
    position.base = {10, 20, 0, 0};
    // Only block C comes from the file. The record still has room for block F, which is what lets
    // the test change it and see it kept.
    cNode n(NodeWith({{Idd::kBlockC, position.Image()}}));
    IdNodeRecord& r = n.record;
    std::uint8_t* c = r.Block(Idd::kBlockC);
    std::uint8_t* f = r.Block(Idd::kBlockF);
    ByteLoad::StoreLEF32(c + IdPositionBlock::kBase, 99.0f);
    ByteLoad::StoreLEF32(f + IdColorBlock::kBase, 7.0f);
    ByteLoad::StoreLE32(r.Header() + Idd::kNodeNumberAt, 55);
    std::uint8_t copy[IdNodeRecord::kNodeSize];
    // The fill pattern makes bytes that were not written visible. The buffer has to be a whole
    // node in size, because blocks are written at their usual offsets in it.
    std::memset(copy, 0xee, sizeof copy);
    r.RestoreBlocksInto(copy);
    EXPECT_EQ(ByteLoad::LEF32(copy + IdNodeRecord::BlockAt(Idd::kBlockC) + IdPositionBlock::kBase), 10.0f);
    EXPECT_EQ(copy[IdNodeRecord::BlockAt(Idd::kBlockF)], 0xee) << "no colour block in the file: untouched";
    EXPECT_EQ(copy[0], 0xee) << "nor the header";
    // Now in place: the 99 in block C goes back to the file's 10, while the colour and the node
    // number set above stay, having no file block to come from.
    r.RestoreBlocks();
    EXPECT_EQ(ByteLoad::LEF32(c + IdPositionBlock::kBase), 10.0f);
    EXPECT_EQ(ByteLoad::LEF32(f + IdColorBlock::kBase), 7.0f) << "changed at run time, kept";
    EXPECT_EQ(ByteLoad::LE32(r.Header() + Idd::kNodeNumberAt), 55u);
    EXPECT_EQ(r.FileBlock(Idd::kBlockF), nullptr);
    EXPECT_EQ(r.FileBlock(8), nullptr);
}

TEST(cIdWorkBase, WrapClockMovesLoopingClocksBackAndClampsTheOthers)
{
    cNode n(NodeWith({}));
    auto w = Bound(n.record);
    // These limits serve only the rows with loop 0, which clamp to -5 and 60 and pay no heed to
    // the bound.
    w->animStart = -5.0f;
    w->animEnd = 60.0f;
    // A looping clock past its bound becomes the remainder by the period plus the bound, with the
    // clock's sign: 41 leaves 11 over 30, and 40 + 11 = 51. A clock exactly at the bound is left
    // alone. A period of 0 cannot be divided by, so the clock stops at the bound.
    const struct {
        float clock, bound, period;
        int loop;
        float expected;
    } cases[] = {
        {31, 30, 30, 1, 31},    {41, 40, 30, 1, 51},   {40, 40, 30, 1, 40},   {-41, 40, 30, 1, -51},
        {70, 40, 0, 1, 40},     {-70, 40, 0, 1, -40},  {12000, 0, 10000, 1, 2000},
        {70, 40, 30, 0, 60},    {-9, 40, 30, 0, -5},   {20, 40, 30, 0, 20},
    };
    for (const auto& c : cases) {
        float clock = c.clock;
        w->WrapClock(&clock, c.bound, c.period, c.loop);
        EXPECT_EQ(clock, c.expected) << c.clock << " " << c.bound << " " << c.period << " " << c.loop;
    }
}

TEST(cIdWorkBase, TheTimingPairKeepsTheLargestDurationAndNeverGoesNegative)
{
    cIdWorkBase w;
    w.BeginTiming();
    w.EndTimingB();
    EXPECT_GE(w.timing.durationB, 0.0f);
    EXPECT_EQ(w.timing.largestB, w.timing.durationB);
    w.timing.largestB = 5.0f;
    // A start later than the present gives a negative span; it is stored as 0 and the largest
    // value stays at 5.
    w.timing.start = 1.0e9f; // a timer that went back
    w.EndTimingB();
    EXPECT_EQ(w.timing.durationB, 0.0f);
    EXPECT_EQ(w.timing.largestB, 5.0f);
    // A start of -100 makes the span at least 100 without waiting for real time to pass.
    w.timing.start = -100.0f;
    w.EndTimingA();
    EXPECT_GE(w.timing.durationA, 100.0f);
    EXPECT_EQ(w.timing.largestA, w.timing.durationA);
    EXPECT_EQ(w.timing.largestB, 5.0f) << "A and B apart";
}

TEST(cIdWorkBase, ARootIsPlacedAtTheScreenCentreAndItsCornersFollowTheLocalMatrix)
{
    cNode n(NodeWith({}));
    auto w = Bound(n.record);
    w->position = D3DXVECTOR4(10, -20, 0, 1);
    w->PlaceRoot();
    // A root is moved by the half screen size: 10 + 640 = 650 and -20 + 360 = 340, with y not
    // turned over, and its z becomes -5000. The child below has a parent and keeps its position,
    // or the offset would be added twice.
    EXPECT_EQ(w->position, D3DXVECTOR4(650, 340, -5000, 1));
    cIdWorkBase child;
    child.parent = w.get();
    child.position = D3DXVECTOR4(1, 2, 3, 1);
    child.PlaceRoot();
    EXPECT_EQ(child.position, D3DXVECTOR4(1, 2, 3, 1)) << "children go through their parent";

    // The quad reaches 0.5 each way from its pivot. Corner 0 is its (-0.5, 0.5) point: -0.5 * 100
    // + 640 = 590 and 0.5 * -50 + 360 = 335.
    D3DXMatrixScaling(&w->localMatrix, 100, -50, 1);
    w->localMatrix._41 = 640;
    w->localMatrix._42 = 360;
    w->BuildCorners();
    EXPECT_EQ(w->corners[0], D3DXVECTOR4(590, 335, 0, 1));
    EXPECT_EQ(w->corners[3], D3DXVECTOR4(690, 385, 0, 1));
    EXPECT_EQ(w->prevCorners[0], D3DXVECTOR4(0, 0, 0, 1));
    // The offset is added before the matrix, so x becomes (-0.5 + 0.5) * 100 + 640 = 640. Each
    // build first keeps the old corners as the previous ones, so a second build in one frame would
    // lose the last frame's.
    w->alignmentOffset[0] = 0.5f;
    w->BuildCorners();
    EXPECT_EQ(w->corners[0], D3DXVECTOR4(640, 335, 0, 1)) << "the alignment moves the quad off its pivot";
    EXPECT_EQ(w->prevCorners[0], D3DXVECTOR4(590, 335, 0, 1));
}

TEST(cIdWorkBase, TheTilingBlockChoosesTiledOrSegmentedDrawing)
{
    // A repeat other than 1 or a scroll other than 0 makes a node tiled, and more than one segment
    // makes it segmented. Where several hold, tiling wins over segments and segments over the
    // outline, as rows three and four show.
    const struct {
        std::array<float, 2> repeat;
        std::array<std::int32_t, 2> scroll;
        std::uint32_t segments, outline;
        int tiled, segmented;
        std::uint32_t kind;
    } cases[] = {
        {{1, 1}, {0, 0}, 1, 0, 0, 0, cIdWorkBase::kDrawQuad},
        {{1, 1.5f}, {0, 0}, 1, 0, 1, 0, cIdWorkBase::kDrawTiled},
        {{1, 1}, {0, -3}, 4, 0, 1, 1, cIdWorkBase::kDrawTiled},
        {{1, 1}, {0, 0}, 2, 1, 0, 1, cIdWorkBase::kDrawSegments},
        {{1, 1}, {0, 0}, 0, 1, 0, 0, cIdWorkBase::kDrawOutlined},
    };
    for (const auto& c : cases) {
        fixtures::IddTilingBlockSpec g;
        g.repeat = c.repeat;
        g.scroll = c.scroll;
        g.segments = c.segments;
        cNode n(NodeWith({{Idd::kBlockG, g.Image()}}));
        auto w = Bound(n.record);
        w->SetOutlineMode(c.outline);
        EXPECT_EQ(w->IsShownNodeTiled(), c.tiled);
        EXPECT_EQ(w->HasShownNodeSegments(), c.segmented);
        // The draw kind is chosen here, so the outline mode has to be set before. The mode itself
        // is kept even when another kind wins.
        w->AdvanceFrame();
        EXPECT_EQ(w->drawKind, c.kind);
        EXPECT_EQ(w->GetOutlineMode(), c.outline);
    }
}

} // namespace
