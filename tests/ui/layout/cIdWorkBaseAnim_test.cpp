// The keyed channels of a layout object over fixture nodes: the loop
// mapping, the scalar tracks' Hermite curve and clamps, the colour keys,
// the point path, the ended bits, the cell channels with their speed and
// random start, the jitter rows with delay and decay, the UV scroll, and
// keys that are not numbers or huge.

#include "WorkTestSupport.h"

#include "ui/layout/IdHermite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace {

using work_test::Bound;
using work_test::cNode;
using work_test::NodeWith;
using S = IdPlayState;
using fixtures::IddFrameKey;

constexpr std::uint32_t kKeysOn = Idd::kTrackKeysOn;
constexpr std::uint32_t kLoop = Idd::kTrackLoop;
// A track whose flags have neither this nor kLinear does not interpolate between keys: it writes a
// value only from a key it has reached, as the alpha track held at 77 below shows.
constexpr std::uint32_t kSmooth = Idd::kTrackSmooth;
constexpr std::uint32_t kLinear = Idd::kTrackLinear;
// Separate from kLinear, which shapes how the point index moves over time; this one shapes the
// line drawn between the points. The path cases mix the two, and leaving out either bit selects
// the smooth form of that part alone.
constexpr std::uint32_t kLinearPath = IdPositionBlock::kPathLinear;

// A key here is {point index, frame}, not {coordinate, frame}: {1, 40} puts the object on point 1
// at frame 40, and an index of 0.5 lies halfway from point 0 to point 1. Only block C is present,
// so the node has no other keyed block.
cNode PathNode(std::uint32_t flags, std::vector<IddFrameKey> keys, std::vector<std::array<float, 4>> points)
{
    fixtures::IddPositionBlockSpec c;
    c.flags = flags;
    c.keys = std::move(keys);
    c.points = std::move(points);
    return cNode(NodeWith({{Idd::kBlockC, c.Image()}}));
}

// The loop length is last frame minus first, here 40 - 10 = 30, and the frame read is the first
// frame plus the clock modulo 30. Clock 45 gives 15, so frame 25 and x 15; clock -5 wraps up to
// 25, so frame 35 and x 25. Clock 25 therefore reads a different frame with the loop (35) than
// without it (25).
TEST(cIdWorkBaseAnim, ALoopingTrackReadsTheClockModuloItsLength)
{
    // Keys at frames 10 and 40 along points 0 (x 0) and 1 (x 30): x is the
    // frame read minus 10.
    const struct {
        bool loop;
        float clock, x;
    } cases[] = {{true, 45, 15}, {true, 25, 25}, {true, -5, 25}, {true, 70, 10}, {false, 45, 30}, {false, 5, 0},
                 {false, 25, 15}};
    for (const auto& c : cases) {
        cNode n = PathNode(kKeysOn | kLinear | kLinearPath | (c.loop ? kLoop : 0), {{0, 10}, {1, 40}},
                           {{0, 0, 0, 0}, {30, 0, 0, 0}});
        // A fresh object for each case, so no clock or search position carries over. Bound leaves
        // it stopped, and the clock is then set by hand, which means the track is evaluated
        // without any frame being advanced.
        auto w = Bound(n.record);
        w->positionClock = c.clock;
        EXPECT_EQ(w->EvalPositionTrack(), 1);
        EXPECT_EQ(w->pathValue.x, c.x) << c.loop << " " << c.clock;
    }
}

TEST(cIdWorkBaseAnim, APathNeedsAPointAndItsPositionsStayWithinThem)
{
    // The points carry w 0, while the case without points expects w 1. Comparing w exactly
    // therefore tells a value taken from a point from the one an object has when there is no path.
    const std::array<float, 4> p0{0, 0, 0, 0}, p1{10, 20, 0, 0};
    std::vector<std::array<float, 4>> line;
    // Point i lies at x = 10 * i and the keys run from index 0 to 31 over 310 frames, so on the
    // straight forms x equals the clock: 155 / 10 is index 15.5, halfway between points 15 and 16,
    // x 155.
    for (int i = 0; i < 32; ++i)
        line.push_back({10.0f * i, 0, 0, 0});
    const struct {
        std::uint32_t flags;
        std::vector<IddFrameKey> keys;
        std::vector<std::array<float, 4>> points;
        float clock;
        // The return value expected of EvalPositionTrack: 0 when there is no point to follow, 1
        // otherwise. Key values outside the point indices still count as a path and are held to
        // its ends: index 40 over two points gives the second point, index -3 the first.
        int path;
        D3DXVECTOR4 value;
    } cases[] = {
        {kKeysOn | kLinear | kLinearPath, {{0, 0}, {1, 10}}, {}, 5, 0, {0, 0, 0, 1}},
        // A single point holds the object there whatever the key curve.
        {kKeysOn | kLinear | kLinearPath, {{0, 0}, {1, 10}}, {p1}, 5, 1, {10, 20, 0, 0}},
        {kKeysOn | kLinear, {{0, 0}, {0, 10}}, {p1}, 5, 1, {10, 20, 0, 0}},
        {kKeysOn | kLinearPath, {{0, 0}, {1, 10}}, {p1}, 5, 1, {10, 20, 0, 0}},
        {kKeysOn, {{0, 0}}, {p1}, 5, 1, {10, 20, 0, 0}},
        {kKeysOn | kLinear | kLinearPath, {{0, 0}, {1, 10}}, {p0, p1}, 5, 1, {5, 10, 0, 0}},
        {kKeysOn | kLinear, {{0, 0}, {1, 10}}, {p0, p1}, 5, 1, {5, 10, 0, 0}},     // smooth path
        {kKeysOn | kLinearPath, {{0, 0}, {1, 10}}, {p0, p1}, 5, 1, {5, 10, 0, 0}}, // smooth keys
        {kKeysOn | kLinear | kLinearPath, {{0, 0}, {40, 10}}, {p0, p1}, 10, 1, {10, 20, 0, 0}},
        {kKeysOn | kLinear | kLinearPath, {{-3, 0}, {1, 10}}, {p0, p1}, 0, 1, {0, 0, 0, 0}},
        {kKeysOn | kLinear | kLinearPath, {{0, 0}, {31, 310}}, line, 155, 1, {155, 0, 0, 0}},
        {kKeysOn | kLinear | kLinearPath, {{0, 0}, {31, 310}}, line, 310, 1, {310, 0, 0, 0}},
        // Smooth keys ease in and out: tangents of half the step.
        {kKeysOn | kLinearPath, {{0, 0}, {31, 310}}, line, 305, 1,
         {10 * IdHermite(0, 15.5f, 31, 15.5f, 305.0f / 310.0f), 0, 0, 0}},
    };
    for (const auto& c : cases) {
        cNode n = PathNode(c.flags, c.keys, c.points);
        auto w = Bound(n.record);
        w->positionClock = c.clock;
        EXPECT_EQ(w->EvalPositionTrack(), c.path) << c.points.size() << " " << c.clock;
        // A tolerance for the position, since the smooth forms pass through the Hermite
        // arithmetic.
        EXPECT_NEAR(w->pathValue.x, c.value.x, 1e-3f) << c.points.size() << " " << c.clock;
        EXPECT_NEAR(w->pathValue.y, c.value.y, 1e-3f) << c.points.size() << " " << c.clock;
        EXPECT_EQ(w->pathValue.w, c.value.w) << c.points.size();
    }
}

// The path looks up its key differently from the scalar tracks: it takes the last key at or before
// the frame, where those take the first key above it. The two rules agree while the frames ascend
// and part when they do not.
TEST(cIdWorkBaseAnim, APathKeyIsTheLastAtOrBeforeTheFrameWhereverTheClockWas)
{
    const std::vector<IddFrameKey> keys = {{0, 0}, {1, 10}, {2, 20}, {3, 30}};
    const std::vector<std::array<float, 4>> points = {{0, 0, 0, 0}, {10, 0, 0, 0}, {20, 0, 0, 0}, {30, 0, 0, 0}};
    cNode n = PathNode(kKeysOn | kLinear | kLinearPath, keys, points);
    auto w = Bound(n.record);
    // One object serves the whole list, so a search that resumed from the previous key would be
    // caught by the jumps back from 30 to 2 and from 20 to 19.5. Key n sits at frame 10 * n on the
    // point with x = 10 * n, so x has to equal the clock.
    for (float clock : {0.0f, 1.0f, 11.0f, 29.0f, 30.0f, 2.0f, 20.0f, 19.5f, 10.0f}) {
        w->positionClock = clock;
        ASSERT_EQ(w->EvalPositionTrack(), 1);
        EXPECT_EQ(w->pathValue.x, clock) << clock;
    }
    // Frames out of order: searched down from the last key.
    cNode odd = PathNode(kKeysOn | kLinear | kLinearPath, {{0, 0}, {1, 20}, {2, 10}, {3, 30}}, points);
    auto o = Bound(odd.record);
    // From the top, key 3 (frame 30) is too late and key 2 (frame 10) fits: (15 - 10) / (30 - 10)
    // = 0.25, index 2.25, x 22.5. Taking the first key above the frame would choose key 1 (frame
    // 20) and give 15 / 20 = 0.75, x 7.5.
    o->positionClock = 15;
    o->EvalPositionTrack();
    EXPECT_EQ(o->pathValue.x, 22.5f) << "key 2 (frame 10) towards key 3 (frame 30)";
}

TEST(cIdWorkBaseAnim, APathTurnsTheObjectAndGivesItsVelocity)
{
    // The w of the points (0, 2, 3) rises unevenly, so that the velocity check can tell a plain
    // difference of w from one divided by the frames between the keys.
    cNode n = PathNode(kKeysOn | kLinear | kLinearPath | IdPositionBlock::kAlongPath, {{0, 0}, {1, 10}, {2, 20}},
                       {{0, 0, 0, 0}, {10, 0, 0, 2}, {10, -10, 0, 3}});
    auto w = Bound(n.record);
    // Evaluated at two neighbouring clocks, so that the object has really moved by (1, 0) when its
    // angle is read.
    w->positionClock = 5;
    w->EvalPositionTrack();
    w->positionClock = 6;
    w->EvalPositionTrack();
    // The arguments are in the order x, y, so movement along +x gives a quarter turn and not the 0
    // that atan2(y, x) would give.
    EXPECT_FLOAT_EQ(w->pathAngle, std::atan2(1.0f, 0.0f)) << "moving along +x";
    D3DXVECTOR4 v;
    // The second argument is a key index. From key 1 to key 2 the points go from (10, 0) to (10,
    // -10) in 10 frames, hence y -1 a frame, while w is 3 - 2 = 1 undivided.
    w->GetPathVelocity(&v, 1);
    EXPECT_EQ(v, D3DXVECTOR4(0, -1, 0, 1)) << "per frame, w the plain difference";
    w->GetPathVelocity(&v, 2);
    EXPECT_EQ(v, D3DXVECTOR4(0, 0, 0, 0)) << "no key after the last";
}

// Keys only the axis with index 2, the one the tests read through rotationClocks[2] and
// rotationOffsets[2]; a key is {angle, frame}. The other two axes keep the defaults of the block.
fixtures::IddNode RotationNode(std::uint32_t flags, std::vector<IddFrameKey> keys)
{
    fixtures::IddRotationBlockSpec e;
    e.flags[2] = flags;
    e.keys[2] = std::move(keys);
    return NodeWith({{Idd::kBlockE, e.Image()}});
}

// The tangent at a key is (next value - previous value) / 2, whatever the frames between them. At
// an end the missing neighbour is the end key itself: for the first key that is (100 - 0) / 2 =
// 50, for the last (0 - 300) / 2 = -150.
TEST(cIdWorkBaseAnim, TheSmoothCurveTakesHalfTheNeighboursDifferenceAsTangents)
{
    const std::vector<IddFrameKey> keys = {{0, 0}, {100, 10}, {400, 20}, {300, 30}, {0, 40}};
    const struct {
        // The last Hermite argument is the fraction of the segment: clock 12 lies 2 of 10 frames
        // past the key at frame 10, so 0.2. On a key the result is its value exactly, and outside
        // the keys the curve is not extended: -3 gives the first value, 90 the last.
        float clock, expected;
    } cases[] = {
        {5, IdHermite(0, (100 - 0) * 0.5f, 100, (400 - 0) * 0.5f, 0.5f)},     // before the first: itself
        {12, IdHermite(100, (400 - 0) * 0.5f, 400, (300 - 100) * 0.5f, 0.2f)},
        {37.5f, IdHermite(300, (0 - 400) * 0.5f, 0, (0 - 300) * 0.5f, 0.75f)}, // after the last: itself
        {10, 100},
        {0, 0},
        {-3, 0},
        {40, 0},
        {90, 0},
    };
    cNode n(RotationNode(kKeysOn | kSmooth, keys));
    auto w = Bound(n.record);
    for (const auto& c : cases) {
        w->rotationClocks[2] = c.clock;
        w->EvalRotationTrack(2);
        // The expected value is held to 360 either way, as a smooth rotation is; exact equality
        // requires the track to use the same IdHermite arithmetic in the same order.
        EXPECT_EQ(w->rotationOffsets[2], std::clamp(c.expected, -360.0f, 360.0f)) << c.clock;
    }
}

TEST(cIdWorkBaseAnim, TheSegmentIsTheFirstKeyAboveTheFrameWhereverTheClockWas)
{
    // Keys in order: the clock goes forward, jumps back and forward again;
    // frames out of order: the first key above the frame, as read in order.
    cNode ordered(RotationNode(kKeysOn | kLinear, {{0, 0}, {10, 10}, {20, 20}, {30, 30}, {40, 40}, {50, 50}}));
    cNode unordered(RotationNode(kKeysOn | kLinear, {{0, 0}, {100, 20}, {200, 10}, {300, 30}}));
    auto w = Bound(ordered.record);
    auto u = Bound(unordered.record);
    // One bit for each channel, recorded when the node is bound. It is set for ascending frames
    // and clear for this unordered list, where a lookup relying on the order could pick another
    // segment.
    EXPECT_NE(w->framesInOrder & (1u << cIdWorkBase::kRotationZ), 0u);
    EXPECT_EQ(u->framesInOrder & (1u << cIdWorkBase::kRotationZ), 0u);
    for (float clock : {1.5f, 2.5f, 12.0f, 13.0f, 49.0f, 3.0f, 25.0f, 26.0f, 40.0f, 39.5f}) {
        w->rotationClocks[2] = clock;
        w->EvalRotationTrack(2);
        EXPECT_EQ(w->rotationOffsets[2], clock) << clock;
    }
    // At 15 the first key above is key 1 (frame 20), so the value runs from 0 to 100: 15 / 20 *
    // 100 = 75. At 25 it is key 3 (frame 30), whose predecessor in the list is key 2 (frame 10,
    // value 200): 200 + 15 / 20 * 100 = 275.
    const struct {
        float clock, value;
    } cases[] = {{15, 75}, {5, 25}, {25, 275}, {29, 295}, {12, 60}}; // 25: keys 2 (frame 10) and 3
    for (const auto& c : cases) {
        u->rotationClocks[2] = c.clock;
        u->EvalRotationTrack(2);
        EXPECT_FLOAT_EQ(u->rotationOffsets[2], c.value) << c.clock;
    }
}

TEST(cIdWorkBaseAnim, SmoothValuesAreClampedAndLinearOnesOnlyForAlpha)
{
    // Rotation past 360 and scale past its largest key from an overshooting
    // curve; a linear rotation of 400 stays; alpha is clamped in any mode.
    const float overshoot = IdHermite(350, 180, 360, 5, 0.8f);
    // Makes sure that the unclamped curve really passes 360; otherwise the check of 360 below
    // would hold without any clamp. The arguments are those of the segment from frame 10 to 20:
    // tangents (360 - 0) / 2 and (360 - 350) / 2, at clock 18.
    ASSERT_GT(overshoot, 360.0f);
    cNode rotation(RotationNode(kKeysOn | kSmooth, {{0, 0}, {350, 10}, {360, 20}, {360, 30}}));
    auto r = Bound(rotation.record);
    r->rotationClocks[2] = 18;
    r->EvalRotationTrack(2);
    EXPECT_EQ(r->rotationOffsets[2], 360.0f);
    cNode linear(RotationNode(kKeysOn | kLinear, {{0, 0}, {400, 10}}));
    auto l = Bound(linear.record);
    // Past the last key at frame 10, so the track holds that key's 400; no limit of 360 applies to
    // it.
    l->rotationClocks[2] = 20;
    l->EvalRotationTrack(2);
    EXPECT_EQ(l->rotationOffsets[2], 400.0f);

    fixtures::IddScaleBlockSpec d;
    d.flags = kKeysOn | kSmooth;
    d.keys = {{0, 0}, {1.9f, 10}, {2, 20}, {2, 30}};
    cNode scale(NodeWith({{Idd::kBlockD, d.Image()}}));
    auto s = Bound(scale.record);
    // The same guard for scale: the raw curve at frame 18 must exceed 2, the largest key, for the
    // clamp to be seen.
    ASSERT_GT(IdHermite(1.9f, 1.0f, 2.0f, 0.05f, 0.8f), 2.0f);
    s->scaleClock = 18;
    s->EvalScaleTrack();
    EXPECT_EQ(s->animatedScale.x, 2.0f) << "within the keys";
    EXPECT_EQ(s->animatedScale.y, 2.0f);
    // A second point well inside the range, where the result must be the untouched curve: tangents
    // 1.9 / 2 = 0.95 and (2 - 0) / 2 = 1, at 4 of 10 frames.
    s->scaleClock = 4;
    s->EvalScaleTrack();
    EXPECT_EQ(s->animatedScale.x, IdHermite(0, 0.95f, 1.9f, 1.0f, 0.4f));
    fixtures::IddScaleBlockSpec bad = d;
    // Key 0 is outside the segment evaluated at frame 18, but it is the previous neighbour of key
    // 1, so its NaN enters through that key's tangent. The result must still be finite and no
    // larger than the remaining keys allow.
    bad.keys[0].value = std::numeric_limits<float>::quiet_NaN();
    cNode badScale(NodeWith({{Idd::kBlockD, bad.Image()}}));
    auto b = Bound(badScale.record);
    b->scaleClock = 18;
    b->EvalScaleTrack();
    EXPECT_TRUE(std::isfinite(b->animatedScale.x)) << "a key that is no number bounds nothing";
    EXPECT_LE(b->animatedScale.x, 2.0f);

    fixtures::IddColorBlockSpec f;
    f.alphaFlags = kKeysOn | kLinear;
    f.alphaKeys = {{0, 0}, {2000, 10}};
    cNode alpha(NodeWith({{Idd::kBlockF, f.Image()}}));
    auto a = Bound(alpha.record);
    // The ceiling is 1023, not 255, in spite of the field's name. The keys rise by 200 a frame:
    // frame 5 gives 1000, while frame 6 would give 1200 and is cut to 1023.
    const struct {
        float clock, expected;
    } alphas[] = {{5, 1000}, {6, 1023}, {10, 1023}, {-1, 0}};
    for (const auto& c : alphas) {
        a->alphaClock = c.clock;
        a->EvalAlphaTrack();
        EXPECT_EQ(a->alphaByte, c.expected) << c.clock;
    }
}

TEST(cIdWorkBaseAnim, ATrackWithoutInterpolationHoldsAndASingleKeyIsConstant)
{
    fixtures::IddColorBlockSpec f;
    f.alphaFlags = kKeysOn;
    f.alphaKeys = {{10, 0}, {90, 10}};
    cNode held(NodeWith({{Idd::kBlockF, f.Image()}}));
    auto h = Bound(held.record);
    // 77 is the value of neither key, so finding it unchanged at clock 5 shows that the evaluation
    // writes nothing between the keys, not even the value of the first.
    h->alphaByte = 77;
    h->alphaClock = 5;
    h->EvalAlphaTrack();
    EXPECT_EQ(h->alphaByte, 77.0f);
    h->alphaClock = 12;
    h->EvalAlphaTrack();
    EXPECT_EQ(h->alphaByte, 90.0f);

    cNode single(RotationNode(kKeysOn | kSmooth, {{45, 20}}));
    auto one = Bound(single.record);
    // Before, on and long after the only key's frame 20: with one key there is no segment, and
    // neither the clock nor the smooth flag matters.
    for (float clock : {0.0f, 20.0f, 1000.0f}) {
        one->rotationClocks[2] = clock;
        one->EvalRotationTrack(2);
        EXPECT_EQ(one->rotationOffsets[2], 45.0f) << clock;
    }
}

// The count of usable keys ends at the first frame lower than the one before it. Frames 0, 10, 5,
// 20 leave two keys; the fourth is dropped too, although 20 is above 10.
TEST(cIdWorkBaseAnim, ColourKeysCountWhileTheirFramesDoNotGoBack)
{
    fixtures::IddColorBlockSpec f;
    f.colourFlags = kKeysOn;
    f.colourKeys = {{{0, 0, 0}, {200, 100, 50}, {255, 255, 255}, {9, 9, 9}}};
    f.colourFrames = {0, 10, 5, 20};
    cNode n(NodeWith({{Idd::kBlockF, f.Image()}}));
    auto w = Bound(n.record);
    // Clock 5 is halfway to (200, 100, 50). Clock 15 would be on the way to a later colour if the
    // third or fourth key counted, but it stays at the second.
    const struct {
        float clock;
        float rgb[3];
    } cases[] = {{-4, {0, 0, 0}}, {5, {100, 50, 25}}, {10, {200, 100, 50}}, {15, {200, 100, 50}}};
    for (const auto& c : cases) {
        w->colourClock = c.clock;
        w->EvalColorTrack();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(w->colourBytes[i], c.rgb[i]) << c.clock << " " << i;
    }
    EXPECT_TRUE(w->playState.Test(S::kColourEnded)) << "two keys: ended at frame 10";
}

// The end of a track is its last key frame in forward play and its first in reverse. Each loop
// evaluates before it advances, so the index it stores is the number of steps already taken.
TEST(cIdWorkBaseAnim, TheEndedBitFollowsTheDirectionOfPlay)
{
    fixtures::IddScaleBlockSpec d;
    d.flags = kKeysOn | kLinear;
    d.keys = {{1, 10}, {2, 40}};
    cNode n(NodeWith({{Idd::kBlockD, d.Image()}}));
    auto w = Bound(n.record);
    w->SetPlayMode(cIdWorkBase::kPlayReverse);
    // Reverse play starts the clock at the last key frame, so 40 - 10 = 30 steps lead to the first
    // key.
    ASSERT_EQ(w->scaleClock, 40.0f);
    int endedAt = -1;
    for (int frame = 0; frame < 45 && endedAt < 0; ++frame) {
        w->EvalScaleTrack();
        if (w->playState.Test(S::kScaleEnded))
            endedAt = frame;
        w->AdvanceFrame();
    }
    EXPECT_EQ(endedAt, 30) << "at the first key frame going backward";
    EXPECT_EQ(w->animatedScale.x, 1.0f);
    // Stopping first makes this a new play: the clock starts from 0 again and the ended bit from
    // the reverse run is gone. Otherwise the loop would finish before frame 40.
    w->SetPlayMode(cIdWorkBase::kStop);
    w->SetPlayMode(cIdWorkBase::kPlay);
    endedAt = -1;
    for (int frame = 0; frame < 45 && endedAt < 0; ++frame) {
        w->EvalScaleTrack();
        if (w->playState.Test(S::kScaleEnded))
            endedAt = frame;
        w->AdvanceFrame();
    }
    EXPECT_EQ(endedAt, 40) << "at the last key frame going forward";
}

// Cell channels resolve their pattern through the layout cache, so these tests need the base
// fixture's heaps, graphics layer and IdDataManager, which the other tests here do without.
class cIdWorkBaseCells : public work_test::cPatternCache {
protected:
    // The pattern id is fixed at 7 to match the pattern that SetUp registers; a node with another
    // id would find no cells there.
    cNode CellNode(std::uint8_t first, std::uint8_t count, std::uint32_t speed, std::uint32_t flags,
                   std::uint8_t range = 0)
    {
        fixtures::IddPatternBlockSpec a;
        a.patternId = 7;
        a.firstCell = first;
        a.cellCount = count;
        a.speed = speed;
        a.trackFlags = flags;
        a.randomRange = range;
        return cNode(NodeWith({{Idd::kBlockA, a.Image()}}));
    }
    void SetUp() override
    {
        // The base must run first, because AddLayout registers with the IdDataManager it starts.
        // It also seeds gRandom, which makes the random draws repeatable.
        cPatternCache::SetUp();
        // Kind 6 and number 1 are the defaults of Bound, and that is how the objects find this
        // layout of ten cells.
        AddLayout(6, 1, {work_test::Pattern(7, 10)});
    }
};

// Speed is in hundredths of a cell a frame: at 50 the channel moves half a cell, so the cell index
// rises on every second frame. Three cells make a length of 2, counted in steps between cells;
// past it, without a loop flag, the last cell stays.
TEST_F(cIdWorkBaseCells, AtSpeedFiftyEachCellShowsTwoFrames)
{
    cNode n = CellNode(2, 3, 50, IdPatternBlock::kTrackAnimate);
    auto w = Bound(n.record);
    w->SetPlayMode(cIdWorkBase::kPlay);
    std::vector<int> shown;
    for (int frame = 0; frame < 8; ++frame) {
        w->Update();
        shown.push_back(w->cellChannels[0].cell);
        w->AdvanceFrame();
    }
    EXPECT_EQ(w->channelLengths[0], 2.0f) << "cells 2, 3 and 4";
    EXPECT_EQ(shown, (std::vector<int>{2, 2, 3, 3, 4, 4, 4, 4}));
    EXPECT_TRUE(w->playState.Test(S::kCellAEnded));
    EXPECT_FALSE(w->playState.Has(S::kCellMissingA));
    w->SetPlayMode(cIdWorkBase::kStop);
    w->Update();
    EXPECT_EQ(w->cellChannels[0].cell, 2) << "stopped: the first cell";
}

TEST_F(cIdWorkBaseCells, ARandomStartDrawsWithinItsRange)
{
    const struct {
        // A range of 0 means all cells from the first to the end of the pattern: first 2 of 10
        // gives offsets 0 to 7. Otherwise the range is the number of choices, so 1 gives only 0
        // and 4 gives 0 to 3. A first cell of 12 lies past the pattern and gets offset 0.
        std::uint8_t first, range;
        int lowest, highest;
    } cases[] = {{2, 0, 0, 7}, {0, 0, 0, 9}, {2, 1, 0, 0}, {0, 4, 0, 3}, {12, 0, 0, 0}};
    for (const auto& c : cases) {
        cNode n = CellNode(c.first, 0, 100, IdPatternBlock::kTrackRandomStart, c.range);
        auto w = Bound(n.record);
        std::set<int> offsets;
        for (int i = 0; i < 400; ++i) {
            // Stop followed by play starts a new play, and with it a new draw; repeated 400 times,
            // so that each of at most ten offsets turns up.
            w->SetPlayMode(cIdWorkBase::kStop);
            w->SetPlayMode(cIdWorkBase::kPlay);
            w->Update();
            offsets.insert(w->cellChannels[0].randomOffset);
            EXPECT_EQ(w->cellChannels[0].cell, c.first + w->cellChannels[0].randomOffset);
            const int drawn = w->cellChannels[0].randomOffset;
            w->Update();
            EXPECT_EQ(w->cellChannels[0].randomOffset, drawn) << "drawn once a play";
        }
        // Lowest, highest and number of distinct values together show that the range is filled
        // without gaps.
        EXPECT_EQ(*offsets.begin(), c.lowest) << int(c.first) << " " << int(c.range);
        EXPECT_EQ(*offsets.rbegin(), c.highest) << int(c.first) << " " << int(c.range);
        EXPECT_EQ(static_cast<int>(offsets.size()), c.highest - c.lowest + 1);
    }
}

// Runs a position jitter row for `frames` frames; the frames at which it
// drew (the generator moved), its outputs and factors.
struct cJitterRun {
    std::vector<int> draws;
    std::vector<float> outputs, factors;
    // The first frame after whose update the X row is no longer marked as running; -1 when that
    // did not happen within the run.
    int stoppedAt = -1;
};

// Steps the X row and records it. A draw is recognised by the seed changing across the update, so
// nothing else may use gRandom in between. Values are stored before AdvanceFrame, so entry n
// belongs to the state after n steps.
cJitterRun RunJitter(cIdWorkBase& w, int frames)
{
    cJitterRun run;
    for (int frame = 0; frame < frames; ++frame) {
        const std::uint32_t seed = gRandom.GetSeed();
        w.UpdatePositionJitter();
        if (gRandom.GetSeed() != seed)
            run.draws.push_back(frame);
        if (run.stoppedAt < 0 && !w.playState.Test(S::kPositionJitterX))
            run.stoppedAt = frame;
        run.outputs.push_back(w.positionJitter[0]);
        run.factors.push_back(w.positionJitterFactor[0]);
        w.AdvanceFrame();
    }
    return run;
}

// Sets up the X row only, as the Y entries are 0 apart from the decay base of 1. Amplitude 8 is
// the bound on the output that the tests check. Frequency counts draws in 60 frames: 6 draws every
// 10th frame, 60 every frame.
cNode JitterNode(float frequency, std::uint16_t delay, std::uint16_t duration, float decayBase = 1.0f,
                 std::uint16_t decayDuration = 0, bool decay = false)
{
    fixtures::IddPositionBlockSpec c;
    c.flags = IdPositionBlock::kDefaultFlags | Idd::kTrackJitter | (decay ? 0x20u : 0u);
    c.jitterAmplitude = {8, 0};
    c.jitterFrequency = {frequency, 0};
    c.jitterDelay = {delay, 0};
    c.jitterDuration = {duration, 0};
    c.decayBase = {decayBase, 1, 1};
    c.decayDuration = {decayDuration, 0};
    return cNode(NodeWith({{Idd::kBlockC, c.Image()}}));
}

TEST(cIdWorkBaseAnim, AJitterRowDrawsEveryIntervalAfterItsDelay)
{
    gRandom.SetSeed(99);
    cNode endless = JitterNode(6, 0, 0);
    auto w = Bound(endless.record);
    w->SetPlayMode(cIdWorkBase::kPlay);
    const cJitterRun run = RunJitter(*w, 100);
    EXPECT_EQ(run.draws, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
    for (float v : run.outputs)
        EXPECT_LE(std::fabs(v), 8.0f);
    // Two successive draws could coincide in principle; the fixed seed keeps this comparison
    // stable.
    EXPECT_NE(run.outputs[10], run.outputs[9]);
    EXPECT_EQ(run.outputs[11], run.outputs[10]) << "held between draws";
    EXPECT_EQ(run.stoppedAt, -1) << "duration 0: for ever";

    cNode delayed = JitterNode(6, 30, 0);
    auto d = Bound(delayed.record);
    d->SetPlayMode(cIdWorkBase::kPlay);
    const cJitterRun late = RunJitter(*d, 36);
    EXPECT_EQ(late.draws, (std::vector<int>{30, 31, 32, 33, 34, 35})) << "past its span the wrap draws every frame";
    EXPECT_EQ(late.outputs[29], 0.0f);
    // 36 frames were run: the clock is 61 after frame 30, and the five frames 31 to 35 add 5 * 31
    // = 155, which makes 216.
    EXPECT_EQ(d->jitterClocks[cIdWorkBase::kJitterPositionX], 216.0f) << "61 after frame 30, then 31 more a frame";
}

// The row waits 10 frames, runs 60 at full strength, then decays for 120, so it ends at frame 10 +
// 60 + 120 = 190. In the decay the factor is 0.9 to the number of frames since frame 70.
TEST(cIdWorkBaseAnim, ADecayingRowShrinksByItsBaseEachFrameAndStopsAtItsEnd)
{
    gRandom.SetSeed(7);
    constexpr int kDelay = 10;
    cNode n = JitterNode(60, kDelay, 60, 0.9f, 120, true);
    auto w = Bound(n.record);
    w->SetPlayMode(cIdWorkBase::kPlay);
    const cJitterRun run = RunJitter(*w, 200);
    ASSERT_EQ(run.draws.front(), kDelay);
    // Drawing ends before the row does: the last draw is at frame 179 with 0.9^109, yet the factor
    // goes on shrinking until frame 189.
    EXPECT_EQ(run.draws.back(), kDelay + 60 + 109) << "0.9^110 is below the floor: no more draws";
    EXPECT_EQ(run.stoppedAt, kDelay + 180);
    for (int frame = kDelay; frame < kDelay + 180; ++frame) {
        const float expected = frame < kDelay + 60 ? 1.0f : std::pow(0.9f, static_cast<float>(frame - kDelay - 60));
        EXPECT_EQ(run.factors[frame], expected) << frame;
        EXPECT_LE(std::fabs(run.outputs[frame]), 8.0f * expected) << frame;
    }
    EXPECT_EQ(run.outputs[kDelay + 180], run.outputs[kDelay + 179]) << "the stopping frame keeps its output";
    EXPECT_EQ(run.outputs[kDelay + 181], 0.0f) << "then none";
    EXPECT_EQ(run.factors[kDelay + 181], 1.0f);

    // A negative base has no fractional powers: half-frame clocks give 0.
    cNode negative = JitterNode(60, 0, 0, -0.5f, 0, true);
    auto v = Bound(negative.record);
    v->SetPlayMode(cIdWorkBase::kPlay);
    v->SetSpeed(0.75f);
    const cJitterRun run2 = RunJitter(*v, 5);
    // The speed of 0.75 gives clocks 0, 0.75, 1.5, 2.25 and 3. The factor changes only on a draw:
    // (-0.5)^0 = 1 is held for a frame, the power 1.5 has no real value and gives 0, also held,
    // and (-0.5)^3 = -0.125.
    EXPECT_EQ(run2.factors, (std::vector<float>{1.0f, 1.0f, 0.0f, 0.0f, -0.125f})) << "clocks 0, 1.5 and 3 draw";
    EXPECT_EQ(run2.outputs[2], 0.0f);
    EXPECT_NE(run2.outputs[4], 0.0f);
}

TEST(cIdWorkBaseAnim, TheScrollOffsetStaysWithinTheTextureAtAnySpeed)
{
    const struct {
        std::int32_t speed;
        float clock;
        // The offset worked out by hand, on a texture width of 10000 units: 3 * 5000 = 15000 wraps
        // to 5000, and -3 wraps to 9997. A value of -1 marks the rows that are compared with the
        // computed expectation alone.
        std::int32_t offset;
    } cases[] = {{3, 5000, 5000}, {-3, 1, 9997}, {7, 0, 0}, {1, 9999.5f, 9999}, {0x7fffffff, 3, -1},
                 {-0x7fffffff, 2, -1}};
    for (const auto& c : cases) {
        fixtures::IddTilingBlockSpec g;
        g.scroll = {c.speed, 0};
        cNode n(NodeWith({{Idd::kBlockG, g.Image()}}));
        auto w = Bound(n.record);
        w->SetPlayMode(cIdWorkBase::kPlay);
        w->scrollClock = c.clock;
        w->UpdateScroll();
        // Float on purpose: 0x7fffffff becomes 2147483648 as a float, so times 3 the remainder is
        // 944, where integer arithmetic would give 941. fmod keeps the sign of the product, hence
        // the 10000 added to a negative one.
        const float product = std::fmod(static_cast<float>(c.speed) * c.clock, 10000.0f);
        const std::int32_t expected = static_cast<std::int32_t>(product) + (product < 0 ? 10000 : 0);
        EXPECT_EQ(w->scrollOffset[0], expected) << c.speed;
        if (c.offset >= 0) {
            EXPECT_EQ(w->scrollOffset[0], c.offset) << c.speed;
        }
    }

    fixtures::IddTilingBlockSpec g;
    g.scroll = {0x7fffffff, -0x7fffffff};
    cNode n(NodeWith({{Idd::kBlockG, g.Image()}}));
    auto w = Bound(n.record);
    w->SetPlayMode(cIdWorkBase::kPlay);
    // A million frames at the largest speeds in both directions: the clock itself has to wrap
    // below 10000, as one that kept growing would lose its fraction and in time stop advancing.
    for (int frame = 0; frame < 1000000; ++frame) {
        w->UpdateScroll();
        w->AdvanceClocks();
    }
    EXPECT_TRUE(std::isfinite(w->scrollClock));
    EXPECT_LT(w->scrollClock, 10000.0f);
    for (std::int32_t offset : w->scrollOffset) {
        EXPECT_GE(offset, 0);
        EXPECT_LT(offset, 10000);
    }
}

TEST(cIdWorkBaseAnim, KeysThatAreNotNumbersOrHugeGiveFiniteValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Finite, but close to the largest float, so that doubling it or subtracting -huge from it
    // overflows to infinity. This reaches the arithmetic by another way than keys that are already
    // NaN or infinite.
    const float huge = 3.0e38f;
    fixtures::IddPositionBlockSpec c;
    c.flags = kKeysOn | kLoop | Idd::kTrackJitter | IdPositionBlock::kAlongPath | 0x30u;
    c.keys = {{nan, 0}, {huge, 10}, {-huge, 0xffffffffu}, {inf, 30}};
    c.points = {{nan, huge, -inf, 1}, {huge, huge, huge, huge}, {-huge, 1, 2, 3}};
    c.jitterAmplitude = {inf, huge};
    // 1.0e-40 is above zero, so a test for zero does not catch it, yet dividing 60 by it overflows
    // a float.
    c.jitterFrequency = {huge, 1.0e-40f};
    c.decayBase = {-huge, nan, 1};
    c.jitterDuration = {5, 0};
    c.decayDuration = {0, 7};
    fixtures::IddScaleBlockSpec d;
    d.flags = kKeysOn | kSmooth | kLoop | Idd::kTrackJitter | 0x30u;
    d.keys = {{huge, 0}, {-huge, 1}, {nan, 2}, {huge, 0xfffffff0u}};
    d.jitterAmplitude = {huge, nan};
    d.jitterFrequency = {60, 60};
    d.decayBase = {huge, -huge};
    fixtures::IddRotationBlockSpec e;
    for (int axis = 0; axis < 3; ++axis) {
        // Axis 1 is linear and the others smooth, so the same bad keys go through both kinds of
        // interpolation.
        e.flags[axis] = kKeysOn | (axis == 1 ? kLinear : kSmooth);
        e.keys[axis] = {{huge, 0}, {nan, 5}, {-inf, 9}};
    }
    fixtures::IddColorBlockSpec f;
    f.colourFlags = kKeysOn | kLoop;
    f.colourKeys = {{{nan, inf, huge}, {-huge, 0, nan}, {1, 2, 3}, {4, 5, 6}}};
    // The frames never go back, so all four colour keys count, including those that share the
    // largest frame, with no distance between them to divide by.
    f.colourFrames = {0, 0xffffffffu, 0xffffffffu, 0xffffffffu};
    f.alphaFlags = kKeysOn | kSmooth | Idd::kTrackJitter | 0x20u;
    f.alphaKeys = {{nan, 0}, {huge, 3}, {-huge, 6}};
    f.jitterAmplitude = huge;
    f.jitterFrequency = 60;
    f.decayBase = huge;
    fixtures::IddTilingBlockSpec g;
    g.scroll = {-0x7fffffff, 0x7fffffff};
    fixtures::IddPatternBlockSpec a;
    a.speed = 0xffffffffu;
    a.trackFlags = IdPatternBlock::kTrackAnimate | IdPatternBlock::kTrackLoop;
    cNode n(NodeWith({{Idd::kBlockA, a.Image()},
                      {Idd::kBlockC, c.Image()},
                      {Idd::kBlockD, d.Image()},
                      {Idd::kBlockE, e.Image()},
                      {Idd::kBlockF, f.Image()},
                      {Idd::kBlockG, g.Image()}}));
    auto w = Bound(n.record);
    w->SetPlayMode(cIdWorkBase::kPlay);
    // Applies to the clocks as well: one step at this speed passes the end of most tracks,
    // whatever their keys.
    w->SetSpeed(1.0e30f);
    for (int frame = 0; frame < 300; ++frame) {
        // Turning round halfway makes the clocks start from the far end, including the key frames
        // near the top of the 32-bit range.
        if (frame == 150)
            w->SetPlayMode(cIdWorkBase::kPlayReverse);
        w->UpdateVisibility();
        w->Update();
        w->EvalScaleTrack();
        for (int axis = 0; axis < 3; ++axis)
            w->EvalRotationTrack(axis);
        w->EvalAlphaTrack();
        w->EvalColorTrack();
        w->EvalPositionTrack();
        w->UpdatePositionJitter();
        for (int row : {cIdWorkBase::kJitterScaleX, cIdWorkBase::kJitterScaleY, cIdWorkBase::kJitterAlpha})
            w->UpdateJitter(row);
        w->AdvanceFrame();
        // Read on each frame and not only at the end, because a NaN in one frame could be
        // overwritten in the next. The assertion stops the test at the first bad frame and prints
        // its number.
        const float values[] = {w->animatedScale.x, w->rotationOffsets[0], w->rotationOffsets[1], w->rotationOffsets[2],
                                w->alphaByte,       w->colourBytes[0],     w->colourBytes[1],     w->colourBytes[2],
                                w->pathValue.x,     w->pathValue.y,        w->pathValue.z,        w->pathValue.w,
                                w->pathAngle,       w->positionJitter[0],  w->positionJitter[1],  w->scaleJitter[0],
                                w->scaleJitter[1],  w->alphaJitter,        w->scaleJitterFactor[0], w->alphaJitterFactor};
        for (float v : values)
            ASSERT_TRUE(std::isfinite(v)) << frame;
        for (std::int32_t offset : w->scrollOffset)
            ASSERT_TRUE(offset >= 0 && offset < 10000) << frame;
    }
}

} // namespace
