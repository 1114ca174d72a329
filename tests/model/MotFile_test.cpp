/*
 * Builds motion curve images in memory and checks how they are written, opened, walked and
 * evaluated. WriteMot turns a curve description into bytes, a cMotImage opens them as a MotFile,
 * and MotEval and its variants read a value by record index and frame. Where two ways of
 * evaluating are compared, a call without a cursor or MotEvalSplit on a plain cursor gives the
 * reference. Cursors and segment memos carry state from one evaluation to the next and belong to
 * the test, so the order of calls on one cursor matters. Tests that decode halves or call
 * MotFile::Make directly run InitTables first.
 */
#include "model/MotionTestSupport.h"

#include "fixtures/Corruption.h"
#include "fixtures/motion/MotionSweep.h"
#include "hw/debug/HwDebug.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using fixtures::MotCurveSpec;
using fixtures::MotKey;
using fixtures::MotSpec;
using motion_test::cMotImage;
using motion_test::OneCurve;

namespace {

// The cases follow a layout of one sign bit, six exponent bits with a bias of 47 and nine mantissa
// bits. 0x5E00 has exponent 47 and mantissa 0, which is 2^0 = 1.0; 0x5F00 adds 256/512 and gives
// 1.5.
struct HalfCase {
    std::uint16_t bits;
    float value;
};

TEST(MotHalf, DecodesSignExponentAndMantissa)
{
    motion_test::InitTables();
    // The ends of the range are here too. 0x0200 has exponent 1, so 2^(1 - 47); 0x01FF has
    // exponent 0 and reads as zero whatever its mantissa; 0x7FFF has exponent 63 and is an
    // ordinary number, 1023/512 times 2^16, not an infinity or NaN.
    const HalfCase cases[] = {{0x5E00, 1.0f}, {0x5F00, 1.5f},          {0xDE00, -1.0f},
                              {0x3E00, std::ldexp(1.0f, -16)}, {0x8000, 0.0f}, {0x01FF, 0.0f},
                              {0x0200, std::ldexp(1.0f, -46)}, {0x7FFF, std::ldexp(1023.0f / 512.0f, 16)}};
    for (const HalfCase& c : cases) {
        EXPECT_EQ(MotHalfToFloat(c.bits), c.value) << std::hex << c.bits;
        // The way back through the encoder is checked for nonzero values only: both 0x8000 and
        // 0x01FF read as zero, so a zero does not lead back to one bit pattern.
        if (c.value != 0.0f) {
            EXPECT_EQ(MotHalfToFloat(fixtures::MotFloatToHalf(c.value)), c.value) << std::hex << c.bits;
        }
    }
}

// The other tests get their images from WriteMot, so its output is held here against bytes worked
// out by hand, not against what the reader makes of them.
TEST(MotWriter, WritesTheHandComputedImage)
{
    MotSpec spec;
    spec.flags = 0x3;
    spec.frameCount = 3;
    spec.curves = {fixtures::MotConstCurve(-1, 0, 1.0f), fixtures::MotFloatCurve(0, 4, {0.0f, 2.0f})};
    MotCurveSpec step;
    step.bone = 0x0F60;
    step.channel = 0;
    step.kind = 6;
    step.spare = 0x1234;
    step.base[0] = 1.0f;
    step.scale[0] = 1.5f;
    step.keys = {MotKey{0, 1, 2, 3}, MotKey{4, 5, 6, 7}};
    spec.curves.push_back(step);
    spec.spareWords = 1;
    // The first data block starts at 64: a header of 12 bytes, three records of 12, a terminator
    // of 12 and one spare word of 4. The two floats take 8 bytes, which puts the kind 6 block at
    // 72: six halves (base and scale for value, in and out tangent), then four bytes a key, the
    // first of them the frames since the key before.
    const fixtures::Bytes expected = {
        0, 0, 0, 0, 0x03, 0, 3, 0, 12, 0, 0, 0,                       // header
        0xFF, 0xFF, 0, 0, 1, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F,         // root x = 1.0
        0, 0, 4, 1, 2, 0, 0, 0, 64, 0, 0, 0,                          // kind 1 at 64
        0x60, 0x0F, 0, 6, 2, 0, 0x34, 0x12, 72, 0, 0, 0,              // kind 6 at 72
        0xFF, 0x7F, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,                     // terminator
        0, 0, 0, 0,                                                   // spare word
        0, 0, 0, 0, 0, 0, 0, 0x40,                                    // 0.0, 2.0
        0x00, 0x5E, 0x00, 0x5F, 0, 0, 0x00, 0x5E, 0, 0, 0x00, 0x5E,   // halves 1, 1.5, 0, 1, 0, 1
        0, 1, 2, 3, 4, 5, 6, 7};                                      // steps 0 and 4
    EXPECT_EQ(fixtures::WriteMot(spec), expected);
}

TEST(MotFileView, HeaderCheckedWhenMade)
{
    motion_test::InitTables();
    fixtures::Bytes good = fixtures::WriteMot(OneCurve(fixtures::MotConstCurve(0, 0, 2.0f)));
    EXPECT_TRUE(MotFile::Make(good.data(), good.size()));
    // One curve makes two records, since the terminator behind it counts as well.
    EXPECT_EQ(MotFile::Make(good.data(), good.size()).RecordCount(), 2);
    // Must exist before the failing calls below, as their messages are what it is asked for at the
    // end.
    Hw::cDebugCapture capture;
    // One byte short of the 12-byte header.
    EXPECT_FALSE(MotFile::Make(good.data(), 11));
    EXPECT_FALSE(MotFile::Make(nullptr, 64));
    // Bytes 8 to 11 hold the offset of the record table; 0x1000 lies far past the end of this
    // small image.
    fixtures::SetLE32(good, 8, 0x1000);
    EXPECT_FALSE(MotFile::Make(good.data(), good.size()));
    EXPECT_NE(capture.Text().find("[mot]"), std::string::npos);
}

// Kind 2 keys (0, 0, out o) and (10, 1, in 0).
float HermitePair(float t, float outTangent)
{
    // Frame 0 to frame 10 is the only segment, so u = t / 10 and the value is the Hermite weight
    // of key 1, 3u^2 - 2u^3, plus outTangent times u^3 - 2u^2 + u.
    cMotImage m(OneCurve(fixtures::MotHermiteCurve(0, 0, {MotKey{0, 0, 0, outTangent}, MotKey{10, 1, 0, 0}})));
    return MotEval(m.file, 0, nullptr, t);
}

TEST(MotKeys, HermiteKnownValues)
{
    // At t 2.5, u is 0.25 and the weight is 0.1875 - 0.03125 = 0.15625. An out tangent of 1 adds
    // 0.140625, which makes 0.296875: the tangent is not multiplied by the segment's 10 frames.
    // Frames outside the keys hold the nearer end's value.
    EXPECT_EQ(HermitePair(5.0f, 0.0f), 0.5f);
    EXPECT_EQ(HermitePair(2.5f, 0.0f), 0.15625f);
    EXPECT_EQ(HermitePair(2.5f, 1.0f), 0.296875f);
    EXPECT_EQ(HermitePair(10.0f, 0.0f), 1.0f);
    EXPECT_EQ(HermitePair(50.0f, 0.0f), 1.0f);
    EXPECT_EQ(HermitePair(-3.0f, 0.0f), 0.0f);
}

// Key frames are running sums of the step bytes: steps 4 and 6 put keys 1 and 2 at frames 4 and
// 10. With flat tangents frame 7 is halfway between them and gives (20 + 30) / 2 = 25.
TEST(MotKeys, StepKindAccumulatesFrames)
{
    MotCurveSpec c;
    c.kind = 6;
    c.keys = {MotKey{0, 10, 0, 0}, MotKey{4, 20, 0, 0}, MotKey{10, 30, 0, 0}};
    fixtures::Bytes image = fixtures::WriteMot(OneCurve(c));
    // Record 0 starts at 12 and holds its block's offset 8 bytes in; the block opens with 12 bytes
    // of halves, and key 0's step comes next. If that byte were added in, every key would move by
    // 119 frames and the values below would not come out.
    image[fixtures::GetLE32(image, 12 + 8) + 12] = 0x77; // key 0's step byte is not read
    cMotImage m(image);
    EXPECT_EQ(MotEval(m.file, 0, nullptr, 0.0f), 10.0f);
    EXPECT_EQ(MotEval(m.file, 0, nullptr, 4.0f), 20.0f);
    EXPECT_EQ(MotEval(m.file, 0, nullptr, 10.0f), 30.0f);
    EXPECT_EQ(MotEval(m.file, 0, nullptr, 7.0f), 25.0f);
    EXPECT_EQ(MotEval(m.file, 0, nullptr, 11.0f), 30.0f);
}

TEST(MotKeys, PerFrameKindsBlendAndClamp)
{
    // The kinds that store one sample for each frame and no key frames. The samples are read back
    // first and the blend is checked against those, so rounding in a stored sample cannot fail it;
    // only s1 and s2 get a tolerance against the source values.
    for (const int kind : {1, 3, 5}) {
        const MotCurveSpec c =
            fixtures::MotCurveOfKind(0, 0, kind, {MotKey{0, 0.0f}, MotKey{1, 255.0f}, MotKey{2, 51.0f}});
        cMotImage m(OneCurve(c, 3));
        const float s0 = MotEval(m.file, 0, nullptr, 0.0f);
        const float s1 = MotEval(m.file, 0, nullptr, 1.0f);
        const float s2 = MotEval(m.file, 0, nullptr, 2.0f);
        EXPECT_EQ(s0, 0.0f) << kind;
        EXPECT_NEAR(s1, 255.0f, 0.01f) << kind;
        EXPECT_NEAR(s2, 51.0f, 0.01f) << kind;
        EXPECT_FLOAT_EQ(MotEval(m.file, 0, nullptr, 0.25f), 0.75f * s0 + 0.25f * s1) << kind;
        // Frame 2 is the last sample, so 2.5 has no right neighbour and holds s2 without blending.
        EXPECT_EQ(MotEval(m.file, 0, nullptr, 2.5f), s2) << kind;
        EXPECT_EQ(MotEval(m.file, 0, nullptr, 40.0f), s2) << kind;
        EXPECT_EQ(MotEval(m.file, 0, nullptr, -0.5f), s0) << kind;
        EXPECT_EQ(MotEval(m.file, 0, nullptr, -7.0f), s0) << kind;
    }
}

// Keys at frames 0, 3, 6, ... with varied values and tangents.
std::vector<MotKey> RampKeys(int n)
{
    // Key 1 is at frame 3 with value 37 % 11 = 4, key 2 at frame 6 with value 74 % 11 = 8. The
    // uneven values and tangents make it likely that an evaluation on the wrong segment gives
    // another number.
    std::vector<MotKey> keys;
    for (int k = 0; k < n; ++k)
        keys.push_back(MotKey{3 * k, float((k * 37) % 11), float(k % 3), float((k * 5) % 4)});
    return keys;
}

TEST(MotKeys, CursorsMatchCursorlessAcrossAWrapAndPeekLeavesThem)
{
    // These kinds have keys at frames of their own and so need a search, which the cursor
    // shortens.
    for (const int kind : {2, 4, 6, 7}) {
        for (const int n : {4, 10, 17}) {
            cMotImage m(OneCurve(fixtures::MotCurveOfKind(0, 0, kind, RampKeys(n)), 3 * n));
            MotKeyCursor cursor{};
            const float last = float(3 * (n - 1));
            // Forward to the end, then wrap back: the cursor lies beyond the new frame.
            for (float t = 0.0f; t <= last + 2.0f; t += 0.75f)
                ASSERT_EQ(MotEval(m.file, 0, &cursor, t), MotEval(m.file, 0, nullptr, t)) << kind << " " << n << " " << t;
            // The first look-ahead starts from a cursor still at the end of the curve. Three
            // frames is the spacing of the keys, so each later one reaches beyond the segment the
            // cursor was left on, and the cursor must still come back unchanged.
            for (float t = 0.5f; t <= 6.0f; t += 0.5f) {
                const MotKeyCursor before = cursor;
                const float peeked = MotPeek(m.file, 0, &cursor, t + 3.0f);
                EXPECT_EQ(peeked, MotEval(m.file, 0, nullptr, t + 3.0f));
                EXPECT_EQ(cursor.key, before.key);
                EXPECT_EQ(cursor.frame, before.frame);
                ASSERT_EQ(MotEval(m.file, 0, &cursor, t), MotEval(m.file, 0, nullptr, t)) << kind << " " << n << " " << t;
            }
        }
    }
}

TEST(MotKeys, EveryEvaluationThroughACursorEqualsTheCursorlessOne)
{
    // Keys at frames 0, 3, 6, ...: times forward, backward across a key from
    // just after it to just before it, repeated, and jumps.
    const std::vector<std::vector<float>> runs = {
        {0.0f, 0.5f, 1.0f, 2.9f, 3.0f, 3.5f, 4.0f, 6.0f, 6.25f, 9.0f, 10.5f, 30.0f},
        {3.5f, 2.5f},
        {6.5f, 5.5f, 3.5f, 2.5f, 0.5f, 0.0f},
        {4.0f, 3.0f, 2.5f, 2.0f},
        {9.0f, 9.0f, 8.5f, 8.5f, 9.5f, 9.5f, 6.0f, 6.0f, 5.75f},
        {10.5f, 1.5f, 7.5f, 3.0f, 27.5f, 0.25f, 2.75f},
        {-1.0f, 3.25f, -0.5f, 2.5f, 40.0f, 2.5f},
    };
    // A damaged file may repeat a key's frame: key 2 of the third set; or
    // its frames may fall, in a short curve and in one long enough for a
    // bisection without a cursor.
    std::vector<MotKey> repeated = RampKeys(6);
    // Keys 1 and 2 both lie at frame 3, a segment of length zero.
    repeated[2].frame = repeated[1].frame;
    std::vector<MotKey> falling = RampKeys(6);
    // The frames become 0, 12, 6, 2, 12, 15.
    falling[1].frame = 12;
    falling[3].frame = 2;
    std::vector<MotKey> fallingLong = RampKeys(12);
    // Keys 2, 5 and 9 move to frames 26, 20 and 12 while their neighbours keep rising, so the
    // order breaks in three places.
    for (const int k : {2, 5, 9})
        fallingLong[static_cast<std::size_t>(k)].frame = 30 - 2 * k;
    for (int kind = 0; kind < eMotKeyCount; ++kind) {
        for (const std::vector<MotKey>& keys : {RampKeys(4), RampKeys(12), repeated, falling, fallingLong}) {
            const int n = int(keys.size());
            cMotImage m(OneCurve(fixtures::MotCurveOfKind(0, 0, kind, keys), 3 * n));
            for (std::size_t r = 0; r < runs.size(); ++r) {
                // A fresh cursor for each run, kept through all of its times: every evaluation
                // starts where the one before left the cursor, which is what the runs are chosen
                // to vary.
                MotKeyCursor cursor{};
                for (const float t : runs[r]) {
                    const float free = MotEval(m.file, 0, nullptr, t);
                    // The look-ahead comes before the evaluation so that it meets the cursor of
                    // the previous time; afterwards the cursor would already fit t.
                    EXPECT_EQ(MotPeek(m.file, 0, &cursor, t), free) << "peek kind " << kind << " keys " << n << " run "
                                                                    << r << " t " << t;
                    EXPECT_EQ(MotEval(m.file, 0, &cursor, t), free) << "kind " << kind << " keys " << n << " run " << r
                                                                    << " t " << t;
                }
            }
        }
    }
}

// Key frames that fall: every way of evaluating finds the first key not
// below the frame, as a file whose frames rise to the same keys up to
// there does (same values, so the same quantisation), with a cursor walked
// up to the frame or without one, and with the look-ahead.
TEST(MotKeys, FallingKeyFramesFindTheFirstKeyNotBelowTheFrame)
{
    // With key 1 set to 30 below, the frames are 0, 30, 28, 27 and on down to 19. A bisection for
    // 27.5 that looked at key 6 (frame 24) would go right and miss key 1, the first key not below
    // it.
    std::vector<MotKey> falling;
    for (int k = 0; k < 12; ++k)
        falling.push_back(MotKey{k == 0 ? 0 : 30 - k, float((k * 37) % 11), float(k % 3), float((k * 5) % 4)});
    falling[1].frame = 30;
    // Up to frame 30 the first key not below it is key 1: the rest lie
    // after it in a file whose frames rise.
    std::vector<MotKey> rising = falling;
    // Keys 2 to 11 go to frames 32 to 41, past every time tested, so key 1 ends the segment in
    // this file too.
    for (std::size_t k = 2; k < rising.size(); ++k)
        rising[k].frame = 30 + static_cast<int>(k);
    for (const int kind : {eMotKeyHermiteU16, eMotKeyHermiteU8}) {
        cMotImage down(OneCurve(fixtures::MotCurveOfKind(0, 0, kind, falling), 60));
        cMotImage up(OneCurve(fixtures::MotCurveOfKind(0, 0, kind, rising), 60));
        // Guards the comparison: unless one file counts as falling and the other as rising, the
        // test would not set the two cases against each other.
        ASSERT_FALSE(down.file.KeysRise()) << kind;
        ASSERT_TRUE(up.file.KeysRise()) << kind;
        for (const float t : {0.5f, 4.0f, 12.25f, 19.0f, 27.5f, 30.0f}) {
            const float want = MotEval(up.file, 0, nullptr, t);
            EXPECT_EQ(MotEval(down.file, 0, nullptr, t), want) << kind << " t " << t;
            MotKeyCursor cursor{};
            // Only the cursor's movement matters here, so the values are dropped. It stops short
            // of t, leaving the last step to the look-ahead and the evaluation below.
            for (float s = 0.0f; s < t; s += 1.5f)
                MotEval(down.file, 0, &cursor, s);
            EXPECT_EQ(MotPeek(down.file, 0, &cursor, t), want) << kind << " t " << t;
            EXPECT_EQ(MotEval(down.file, 0, &cursor, t), want) << kind << " t " << t;
        }
    }
}

// The segment memo against the cursor alone, value and cursor bit for bit
// after every evaluation: keys in order, with a repeated frame and out of
// order, times stepping forward by fractions, back, jumping and wrapping,
// and after each a look-ahead on a copy of the cursor sharing the memo, as
// the rotation pairs use it.
TEST(MotKeys, ASegmentMemoGivesWhatTheCursorAloneGives)
{
    // A fixed seed gives the same keys and times on every run, so a failure can be repeated from
    // the kind, set and step it prints.
    std::uint32_t state = 12345u;
    // Gives 0 to n - 1. The low eight bits are dropped because in a generator modulo 2^32 they
    // repeat after short periods.
    const auto next = [&state](std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    // Compares bits, so 0.0 and -0.0 count as different and a NaN equals the same NaN; == would do
    // neither.
    const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    const auto sameCursor = [](const MotKeyCursor& a, const MotKeyCursor& b) {
        return a.key == b.key && a.frame == b.frame;
    };
    // Counts evaluations that left a filled memo as it was. Without it the test would also pass if
    // the memo were refilled on every call. The bound at the end, 3600, is 40 of the 200 steps for
    // three kinds over 30 sets.
    int taken = 0;
    for (int kind = 0; kind < eMotKeyCount; ++kind) {
        for (int set = 0; set < 30; ++set) {
            // Sets 10 to 19 repeat frames, sets 20 on put keys back by up to 6 frames.
            std::vector<MotKey> keys;
            // Gaps of 1 to 4 frames up to frame 39, so a set has between 10 and 40 keys.
            for (int f = 0; f < 40; f += 1 + static_cast<int>(next(4))) {
                int at = f;
                if (set >= 10 && set < 20 && next(4) == 0 && !keys.empty())
                    at = keys.back().frame;
                if (set >= 20 && next(4) == 0)
                    at = f > 6 ? f - static_cast<int>(next(7)) : 0;
                // The draws inside the braces run from left to right, so the sequence is the same
                // with every compiler. Values lie in -2 to 1.98, in tangents in -4 to 4 and out
                // tangents in -3 to 3.
                keys.push_back({at, float(next(200)) / 50.0f - 2.0f, float(next(9)) - 4.0f, float(next(7)) - 3.0f});
            }
            cMotImage m(OneCurve(fixtures::MotCurveOfKind(0, 0, kind, keys), 42));
            MotKeyCursor memoCursor{}, plainCursor{};
            MotSegmentMemo segment{};
            float t = 0.0f;
            for (int step = 0; step < 200; ++step) {
                // Six moves in ten go forward by 0.25 to 0.75, two go back by 0 to 1.5 and two
                // jump to somewhere from -2 to 42.5. Times may be negative, and past 41 they wrap
                // to 0.
                const std::uint32_t move = next(10);
                if (move < 6)
                    t += 0.25f * float(1 + next(3));
                else if (move < 8)
                    t -= 0.5f * float(next(4));
                else
                    t = float(next(90)) * 0.5f - 2.0f;
                if (t > 41.0f)
                    t = 0.0f;
                const MotFrameSplit s = MotSplitFrame(t);
                // Taken after the previous step's look-ahead, which may have refilled the memo, so
                // the comparison below sees this evaluation's change alone.
                const MotSegmentMemo before = segment;
                const float withMemo = MotEvalSplitMemo(m.file, 0, &memoCursor, &segment, s.t, s.f, s.c, s.i);
                const float plain = MotEvalSplit(m.file, 0, &plainCursor, s.t, s.f, s.c, s.i);
                ASSERT_TRUE(same(withMemo, plain) && sameCursor(memoCursor, plainCursor))
                    << "kind " << kind << " set " << set << " step " << step << " t " << t;
                // A memo that was never filled also stays the same, but its frame1 is still 0, so
                // it is not counted.
                if (std::memcmp(&before, &segment, sizeof segment) == 0 && segment.frame1 != 0)
                    ++taken;
                // The copies keep the look-ahead from moving the real cursors. The memo is not
                // copied: the next step has to give the right value from whatever segment the
                // look-ahead left in it.
                MotKeyCursor memoAhead = memoCursor, plainAhead = plainCursor;
                const float c = float(s.c + 1);
                const float aheadMemo = MotEvalSplitMemo(m.file, 0, &memoAhead, &segment, c, s.c + 1, s.c + 1, 0);
                const float aheadPlain = MotEvalSplit(m.file, 0, &plainAhead, c, s.c + 1, s.c + 1, 0);
                ASSERT_TRUE(same(aheadMemo, aheadPlain) && sameCursor(memoAhead, plainAhead))
                    << "ahead kind " << kind << " set " << set << " step " << step << " t " << t;
            }
        }
    }
    // The memo served a good share of the evaluations of the Hermite kinds.
    EXPECT_GT(taken, 3 * 30 * 40);
}

TEST(MotKeys, WholeFrameOnAKeyGivesItsDecodedValue)
{
    for (const int kind : {2, 4, 6, 7}) {
        const MotCurveSpec c = fixtures::MotCurveOfKind(0, 0, kind, RampKeys(6));
        cMotImage m(OneCurve(c, 18));
        for (std::size_t k = 0; k < c.keys.size(); ++k) {
            const float q = c.keys[k].value;
            // Built from the curve's own keys, base and scale after MotCurveOfKind has made them,
            // not from the numbers of RampKeys. Kind 2 holds the value itself; the others hold q,
            // which decodes as base[0] + scale[0] * q.
            const float expected = kind == 2 ? q : c.base[0] + c.scale[0] * q;
            EXPECT_EQ(MotEval(m.file, 0, nullptr, float(c.keys[k].frame)), expected) << kind << " key " << k;
        }
    }
}

TEST(MotKeys, BadCurvesReadAsTheChannelDefault)
{
    struct Case {
        const char* what;
        int kind;
        int channel;
        int count;
        bool badOffset;
        float expected;
    };
    // A count of -1 leaves the count as written. Channels 0 and 3 default to 0, channels 7, 8 and
    // 9 to 1, so both defaults are met.
    const Case cases[] = {
        {"kind 8", 8, 0, -1, false, 0.0f},          {"kind -1", -1, 7, -1, false, 1.0f},
        {"no keys", 2, 3, 0, false, 0.0f},          {"no samples of scale", 1, 8, 0, false, 1.0f},
        {"block past the end", 4, 0, -1, true, 0.0f}, {"too many keys", 7, 9, 5000, false, 1.0f},
    };
    for (const Case& c : cases) {
        // Begins as a sound curve of kind 2 with three keys; the overrides below then put in the
        // case's kind, count or offset.
        MotCurveSpec curve = fixtures::MotCurveOfKind(0, c.channel, 2, RampKeys(3));
        curve.kind = c.kind;
        curve.countOverride = c.count;
        curve.offsetOverride = c.badOffset;
        // 16 below 2^32: adding a block size of 16 or more in 32 bits would wrap round to a small
        // number that seems to lie inside the image.
        curve.offset = 0xFFFFFFF0u;
        cMotImage m(OneCurve(curve));
        MotKeyCursor cursor{};
        EXPECT_EQ(MotEval(m.file, 0, &cursor, 1.5f), c.expected) << c.what;
    }
}

// Constant and per-frame curves are evaluated in place past the memo: the
// value MotEvalSplit gives bit for bit and the cursor and memo untouched,
// for every split of the frame (negative, whole, fractional, past the last
// sample) and for records that read as the default or another kind's.
TEST(MotKeys, ConstantAndPerFrameCurvesInPlaceMatchTheDispatch)
{
    struct Case {
        const char* what;
        int kind;
        int count; // -1: as written
        bool badOffset;
    };
    const Case cases[] = {
        {"constant", 0, -1, false},
        {"per frame", 1, -1, false},
        {"constant, no keys", 0, 0, false},
        {"per frame, no samples", 1, 0, false},
        {"per frame, block past the end", 1, -1, true},
        {"per frame, too many samples", 1, 5000, false},
        {"constant, offset ignored", 0, -1, true},
        {"Hermite", 4, -1, false},
    };
    const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // The samples cover frames 0 to 7, so 7.0 is the last one and everything after it must hold.
    const float times[] = {-3.0f, -0.5f, 0.0f, 0.25f, 1.0f, 2.5f, 6.0f, 7.0f, 7.5f, 9.0f, 40.0f};
    for (const Case& c : cases) {
        std::vector<MotKey> keys;
        for (int f = 0; f < 8; ++f)
            keys.push_back({f, 0.3f * float(f * f) - 1.7f, 0.1f * float(f), -0.2f});
        MotCurveSpec curve = fixtures::MotCurveOfKind(0, 7, c.kind, keys);
        curve.constant = -2.375f;
        curve.countOverride = c.count;
        curve.offsetOverride = c.badOffset;
        curve.offset = 0xFFFFFFF0u;
        cMotImage m(OneCurve(curve, 8));
        for (const float t : times) {
            const MotFrameSplit s = MotSplitFrame(t);
            // Starts away from zero so that a cursor reset to its initial state would show.
            MotKeyCursor cursor{3, 5}, plainCursor{3, 5};
            MotSegmentMemo segment{};
            const float memo = MotEvalSplitMemo(m.file, 0, &cursor, &segment, s.t, s.f, s.c, s.i);
            const float plain = MotEvalSplit(m.file, 0, &plainCursor, s.t, s.f, s.c, s.i);
            EXPECT_TRUE(same(memo, plain)) << c.what << " t " << t << ": " << memo << " against " << plain;
            EXPECT_TRUE(cursor.key == plainCursor.key && cursor.frame == plainCursor.frame) << c.what << " t " << t;
            float inPlace = 0.0f;
            // A refusal is accepted for every case, as the caller can then take the general path;
            // what is checked is that a value given in place is right and that the record was one
            // that may be taken.
            if (MotEvalPlainKind(m.file, 0, s.t, s.f, s.c, s.i, &inPlace)) {
                EXPECT_TRUE(same(inPlace, plain)) << c.what << " t " << t;
                // A constant has its value in the record, so a bad offset does not rule it out; a
                // per-frame curve reads a block and must be refused when the offset or the count
                // of 5000 leads outside it.
                EXPECT_TRUE(c.kind <= 1 && c.count != 0 && !(c.kind == 1 && (c.badOffset || c.count == 5000)))
                    << c.what << " taken in place";
                EXPECT_EQ(segment.frame1, 0) << c.what;
            }
        }
        float unused = 0.0f;
        EXPECT_FALSE(MotEvalPlainKind(m.file, m.file.RecordCount(), 0.0f, 0, 0, 0, &unused)) << c.what << ": past them";
        EXPECT_FALSE(MotEvalPlainKind(m.file, -1, 0.0f, 0, 0, 0, &unused)) << c.what << ": before them";
    }
}

TEST(MotWalk, SeeksForwardAndStopsPastTheTarget)
{
    MotSpec spec;
    spec.frameCount = 2;
    // The records are in rising order of bone, then channel, which the forward walk relies on.
    // Each value names its record: bone 2, channel 7 gives 27.
    for (const auto& [bone, channel] : std::vector<std::pair<int, int>>{{-1, 0}, {0, 3}, {0, 4}, {2, 7}})
        spec.curves.push_back(fixtures::MotConstCurve(bone, channel, float(10 * bone + channel)));
    cMotImage m(spec);
    int record = 0;
    EXPECT_EQ(MotSeekCurve(m.file, &record, 0, 4), 1);
    EXPECT_EQ(record, 2);
    EXPECT_EQ(MotSeekCurve(m.file, &record, -1, 0), 0); // already past: stays
    EXPECT_EQ(record, 2);
    // Bone 1 has no curve, so the walk stops at the first record beyond it, number 3 of bone 2,
    // ready for the next target.
    EXPECT_EQ(MotSeekCurve(m.file, &record, 1, 0), 0);
    EXPECT_EQ(record, 3);
    EXPECT_EQ(MotIsCurve(m.file, record, 2, 7), 1);
    EXPECT_EQ(MotEval(m.file, record, nullptr, 0.0f), 27.0f);
    // Without a terminator the walk ends at the file's end.
    spec.terminator = false;
    cMotImage bare(spec);
    record = 0;
    // The target lies above every bone in the file, so nothing but the end can stop the walk. It
    // leaves record at 4, one past the last, and evaluating there gives the default.
    EXPECT_EQ(MotSeekCurve(bare.file, &record, 0x0F60, 0), 0);
    EXPECT_EQ(record, 4);
    EXPECT_EQ(MotEval(bare.file, record, nullptr, 0.0f), 0.0f);
}

TEST(MotWalk, Vec3SlotsStopAtTheEndOfTheCursorArray)
{
    MotSpec spec;
    motion_test::AddGroup(spec, fixtures::MotCurveOfKind(0, 0, 4, RampKeys(5)), 0, 0);
    cMotImage m(spec);
    // One slot fewer than the three components, so z has to be evaluated without a cursor and not
    // write past slots[1]. Frame 7 lies between key 2 (frame 6) and key 3 (frame 9), hence key 2
    // in both slots. All three curves are alike, so z must equal x.
    MotKeyCursor slots[2] = {};
    const MotCursors cursors{slots, 2};
    int record = 0;
    float x, y, z;
    MotEvalVec3At(&x, &y, &z, m.file, &record, cursors, 7.0f);
    EXPECT_EQ(record, 3);
    EXPECT_EQ(slots[0].key, 2u);
    EXPECT_EQ(slots[1].key, 2u);
    EXPECT_EQ(z, x);
}

TEST(MotWalk, SplitClampsHugeAndNonFiniteFrames)
{
    EXPECT_EQ(MotSplitFrame(-2.5f).f, -3);
    EXPECT_EQ(MotSplitFrame(-2.5f).c, -2);
    // The limit is 2^23, from where on a float has no fraction. Converting 1e30 to an int without
    // a clamp would be undefined behaviour.
    EXPECT_EQ(MotSplitFrame(1e30f).f, 8388608);
    EXPECT_EQ(MotSplitFrame(-1e30f).c, -8388608);
    EXPECT_EQ(MotSplitFrame(NAN).f, 0);
    EXPECT_EQ(MotSplitFrame(INFINITY).i, 0);
}

TEST(MotFileView, CorruptImagesNeverReadOutside)
{
    MotSpec spec;
    // One curve of each kind, on bones 0 to 7 to keep the records in order, so that damage can
    // reach the data of all eight.
    for (int kind = 0; kind < 8; ++kind)
        spec.curves.push_back(fixtures::MotCurveOfKind(kind, 0, kind, RampKeys(12)));
    spec.frameCount = 36;
    const fixtures::Bytes image = fixtures::WriteMot(spec);
    // Nothing is compared: the sweep has to finish without a bad read, which a crash or a memory
    // checker would show. The temporary cMotImage lives until the end of the whole statement, so
    // its file stays valid throughout the sweep.
    auto sweep = [](fixtures::Bytes copy) { fixtures::SweepMotion(cMotImage(std::move(copy)).file); };
    fixtures::ForEachTruncation(image, 7, sweep);
    fixtures::ForEachBitFlip(image, 29, 300, sweep);
}

} // namespace
