/*
 * Builds small splines, tone tables and tone maps and checks them end to end: a curve passes
 * through its points, a filter set turns into a rising table of levels from 0 to 1, and that table
 * ends up as grey texels in one of two textures. Table runs the builder on a filter set and a
 * luminance, and FakeTexture stands in for video memory so that the written bytes can be read
 * back. The freeze-exposure bit lives in a global flag word, so the tests that depend on it clear
 * it first, and the one that sets it clears it again.
 */
#include "render/filter/ToneTable.h"

#include "FilterFixtures.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "render/filter/cCubicSpline.h"
#include "render/filter/cToneMap.h"
#include "render/filter/cToneMapTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using filtertest::Defaults;

namespace {

TEST(cCubicSpline, PassesThroughItsPointsAndIsNatural)
{
    const float v[] = {0, 2, 1, 5, 4};
    cCubicSpline s;
    // Build has to succeed before the evaluations mean anything, hence ASSERT here and EXPECT in
    // the loop.
    ASSERT_TRUE(s.Build(v, 5));
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(s.Eval(static_cast<float>(i)), v[i], 1e-5f) << i;
    }
    // Collinear points give the line itself.
    const float line[] = {1, 3, 5, 7};
    ASSERT_TRUE(s.Build(line, 4));
    // The points lie on 1 + 2x, so 1.5 gives 4 between two points and 3.5 gives 8 beyond the last
    // one at x = 3.
    EXPECT_NEAR(s.Eval(1.5f), 4.0f, 1e-5f);
    EXPECT_NEAR(s.Eval(3.5f), 8.0f, 1e-5f); // past the end: last segment extended
    // One point is refused, and the refusal also drops the line built before: that line would give
    // 2 at 0.5, not the 0 expected next.
    EXPECT_FALSE(s.Build(line, 1));
    EXPECT_EQ(s.Eval(0.5f), 0.0f);
    EXPECT_EQ(s.Eval(NAN), 0.0f);
}

// Each entry starts at the fill value, so with the default of -1, which is outside the valid range
// 0..1, an entry the builder did not write can be told from a written one.
std::vector<float> Table(const cFilterParam& set, float lum, float fill = -1.0f)
{
    std::vector<float> out(ToneTable::kEntries, fill);
    ToneTable::BuildToneTable(set, out.data(), lum);
    return out;
}

// Walks the table up to the first negative entry, checks that no value falls below the one before
// it, and requires the last written value to be exactly 1. A table with nothing written fails at
// the ASSERT, before t[last] would be read at index -1.
void ExpectMonotoneToOne(const std::vector<float>& t, const char* name)
{
    int last = -1;
    for (int i = 0; i < ToneTable::kEntries; ++i) {
        if (t[i] < 0.0f) {
            break; // not written
        }
        EXPECT_LE(t[i], 1.0f) << name << " " << i;
        if (i > 0) {
            EXPECT_GE(t[i], t[i - 1]) << name << " " << i;
        }
        last = i;
    }
    ASSERT_GE(last, 0) << name;
    EXPECT_EQ(t[last], 1.0f) << name;
}

TEST(ToneTable, CurvesGiveMonotoneTablesEndingAtOne)
{
    GameFlags::ClearBits(ToneTable::kFlagWord, ToneTable::kFreezeExposure);
    cFilterParam identity = Defaults();
    cFilterParam empty = Defaults();
    empty.toneCurveCount = 0;
    cFilterParam full = Defaults();
    full.toneCurveCount = 8;
    for (int i = 0; i < 8; ++i) {
        // The points run from (20, 10) to (195, 206) in steps of 25 and 28, so they rise strictly
        // and stay within a byte.
        full.toneCurve[i] = {static_cast<std::uint8_t>(20 + 25 * i), static_cast<std::uint8_t>(10 + 28 * i)};
    }
    struct Case {
        const char* name;
        const cFilterParam* set;
    } cases[] = {{"default", &identity}, {"no points", &empty}, {"eight points", &full}};
    for (const Case& c : cases) {
        const std::vector<float> t = Table(*c.set, 0.0f);
        ExpectMonotoneToOne(t, c.name);
    }
    // The default curve is near the identity in its middle.
    const std::vector<float> t = Table(identity, 0.0f);
    EXPECT_NEAR(t[128], 128.0f / 256.0f, 0.02f);
    EXPECT_EQ(t[255], 1.0f);
}

TEST(ToneTable, ExposureShiftsTheCurve)
{
    GameFlags::ClearBits(ToneTable::kFlagWord, ToneTable::kFreezeExposure);
    cFilterParam set = Defaults();
    set.exposureKey = 0.0f;
    set.exposureScale = 10.0f;
    const std::vector<float> neutral = Table(set, 0.0f);
    // With key 0 and scale 10, luminance 2 moves the curve by 2 * 10 = 20 levels, while luminance
    // 0 does not move it.
    const std::vector<float> bright = Table(set, 2.0f); // shift +20: darker at 128
    EXPECT_LT(bright[128], neutral[128]);
    GameFlags::SetBits(ToneTable::kFlagWord, ToneTable::kFreezeExposure);
    // While frozen, the luminance of 2 has no effect, so the table must equal the one for
    // luminance 0 exactly and not just nearly.
    const std::vector<float> frozen = Table(set, 2.0f);
    GameFlags::ClearBits(ToneTable::kFlagWord, ToneTable::kFreezeExposure);
    EXPECT_EQ(frozen, neutral);
}

TEST(ToneTable, ExtremeExposureStaysInsideTheTable)
{
    GameFlags::ClearBits(ToneTable::kFlagWord, ToneTable::kFreezeExposure);
    // Overflowing shifts, and shifts of a few hundred levels that push the
    // samples past either end; the table (exactly 256 entries) is never
    // written outside and holds only 0..1.
    const struct {
        float scale, lum;
    } cases[] = {{1.0e30f, 1.0e9f}, {1.0e30f, -1.0e9f}, {1.0e30f, INFINITY}, {1.0e30f, NAN},
                 {1.0f, 300.0f},    {1.0f, -300.0f}};
    for (const auto& c : cases) {
        cFilterParam set = Defaults();
        set.exposureScale = c.scale;
        // The fill of 0.5 is itself within 0..1, so entries left unwritten by a large shift pass;
        // what the loop catches is a written value out of range or NaN, which fails both
        // comparisons.
        const std::vector<float> t = Table(set, c.lum, 0.5f);
        for (float v : t) {
            EXPECT_GE(v, 0.0f) << c.scale << " " << c.lum;
            EXPECT_LE(v, 1.0f) << c.scale << " " << c.lum;
        }
    }
}

// A texture of w x h texels with padded rows; records uploads.
class FakeTexture : public cToneMapTexture {
public:
    // The buffer is pitch * h bytes filled with 0xCD, so a byte that was not written keeps a
    // recognisable value.
    FakeTexture(int w, int h, std::size_t pitch) : w_(w), h_(h), pitch_(pitch), bytes_(pitch * h, 0xCD) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    std::size_t Pitch() const override { return pitch_; }
    bool WriteRow(int row, const void* data, std::size_t bytes) override
    {
        // A row outside the texture or longer than the pitch is refused before the copy, which
        // would otherwise run into the next row or past the buffer.
        if (row < 0 || row >= h_ || bytes > pitch_) {
            return false;
        }
        std::memcpy(&bytes_[row * pitch_], data, bytes);
        return true;
    }
    bool Upload() override
    {
        ++uploads;
        return true;
    }
    // Grey level of texel i, or -1 when its bytes are not a grey texel.
    int Grey(int i) const
    {
        // Texel i is found by row and column, four bytes per texel. With w = 64 and pitch 272,
        // texel 70 is row 1, column 6, at byte 272 + 24 = 296.
        const std::uint8_t* p = &bytes_[(i / w_) * pitch_ + (i % w_) * 4];
        return p[0] == p[1] && p[1] == p[2] && p[3] == 255 ? p[0] : -1;
    }
    // First byte after the row's texels. It exists only when the pitch is larger than w * 4.
    std::uint8_t Pad(int row) const { return bytes_[row * pitch_ + w_ * 4]; }
    int uploads = 0;

private:
    int w_, h_;
    std::size_t pitch_;
    std::vector<std::uint8_t> bytes_;
};

TEST(cToneMap, AllTexelsReachTheTextureAtItsPitch)
{
    // 64 x 4 gives the 256 texels of the table, and 16 padding bytes make the pitch 272, so a
    // writer that assumed tightly packed rows would put row 1 in the wrong place.
    FakeTexture a(64, 4, 64 * 4 + 16);
    FakeTexture b(64, 4, 64 * 4 + 16);
    cToneMap map;
    ASSERT_TRUE(map.InitToneMap(&a, &b));
    EXPECT_EQ(a.uploads, 1);
    EXPECT_EQ(b.uploads, 1);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(a.Grey(i), i) << i;
        ASSERT_EQ(b.Grey(i), i) << i;
    }
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(a.Pad(row), 0xCD); // padding untouched
    }
}

TEST(cToneMap, UploadsAlternateBetweenTheTwoBuffers)
{
    FakeTexture a(256, 1, 1024);
    FakeTexture b(256, 1, 1024);
    cToneMap map;
    ASSERT_TRUE(map.InitToneMap(&a, &b));
    EXPECT_EQ(map.BufferIndex(), 0);
    // 0.5 * 255 = 127.5, and the texel is expected to be 127: the fraction is cut off, not
    // rounded.
    std::vector<float> one(256, 0.5f);
    std::vector<float> two(256, 2.0f); // clamped to 1
    std::vector<float> three(256, -1.0f);
    // Buffer 0 is current after the initialisation, so the first table goes to b, which then
    // becomes current; a still holds its starting ramp, where texel 7 is 7.
    map.SetToneMapTable(one.data());
    EXPECT_EQ(map.Current(), &b);
    EXPECT_EQ(b.Grey(7), 127);
    EXPECT_EQ(a.Grey(7), 7);
    map.SetToneMapTable(two.data());
    EXPECT_EQ(map.Current(), &a);
    EXPECT_EQ(a.Grey(7), 255);
    EXPECT_EQ(b.Grey(7), 127); // the previous frame's table is kept
    map.SetToneMapTable(three.data());
    EXPECT_EQ(map.Current(), &b);
    EXPECT_EQ(b.Grey(7), 0);
    EXPECT_EQ(a.Grey(7), 255);
}

TEST(cToneMap, TexturesTooSmallAreRefused)
{
    Hw::cDebugCapture capture;
    // Each bad texture fails for one reason: small has 128 texels instead of 256, and narrow has
    // 256 but its pitch of 768 is less than the 1024 bytes they need.
    FakeTexture small(128, 1, 512);
    FakeTexture narrow(256, 1, 768);
    FakeTexture good(256, 1, 1024);
    cToneMap map;
    EXPECT_FALSE(map.InitToneMap(&small, &good));
    EXPECT_FALSE(map.InitToneMap(&good, &narrow));
    EXPECT_FALSE(map.InitToneMap(&good, nullptr));
    std::vector<float> t(256, 0.5f);
    // After a failed initialisation there is no buffer to write, so setting a table reports
    // failure too.
    EXPECT_FALSE(map.SetToneMapTable(t.data()));
    // good was passed in all three calls, once first and twice with a bad partner, so both
    // textures must be checked before either is uploaded.
    EXPECT_EQ(good.uploads, 0);
    EXPECT_TRUE(capture.Contains("[cToneMap]"));
}

} // namespace
