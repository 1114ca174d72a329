// The ".mes" reader on images the fixture writer makes, whole and damaged.

#include "fixtures/MesWriter.h"
#include "ui/mess/MessFile.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using fixtures::Bytes;
using fixtures::MesSpec;

// Builds a message image in memory, attaches a reader to it and checks the texts, glyph metrics,
// atlas coordinates and font values that come back. Damage is made by patching or cutting a good
// image, and it is met at two levels: a broken header or font part makes Attach refuse the file,
// while a broken text record fails only when Text asks for it.
TEST(MessFile, ReadsTheSampleFile)
{
    const MesSpec spec = fixtures::MesSampleSpec();
    const Bytes image = fixtures::BuildMes(spec);
    cMessFile f;
    ASSERT_TRUE(f.Attach(image.data(), image.size()));
    EXPECT_EQ(f.IndexBase(), 0);
    EXPECT_EQ(f.DesignSize(), 48u);
    EXPECT_EQ(f.LineHeight(), 48u);
    EXPECT_FLOAT_EQ(f.Scale(), 1.0f);
    cMessText t;
    ASSERT_TRUE(f.Text(1, &t));
    ASSERT_EQ(t.count, spec.texts[1].size());
    for (std::uint32_t i = 0; i < t.count; ++i)
        EXPECT_EQ(t.Code(i), spec.texts[1][i]);
    EXPECT_EQ(t.Code(7), 0x8002);
    // No glyph count is stored: the records that fit before the file's end.
    EXPECT_EQ(f.GlyphCount(), (image.size() - fixtures::MesLayoutOf(spec).glyphTable - 16) / 16);
    MessGlyph g;
    ASSERT_TRUE(f.Glyph('Z', &g));
    EXPECT_FLOAT_EQ(g.advance, 20.0f);
    MessGlyphUv uv;
    ASSERT_TRUE(f.GlyphUv('Z', &uv));
    // The atlas is a grid of 16 by 16 cells filled row by row: 'Z' is 90, so column 10 and row 5,
    // giving u0 = 0.625 and v1 = 6/16 = 0.375.
    EXPECT_FLOAT_EQ(uv.u0, static_cast<float>('Z' % 16) / 16.0f);
    EXPECT_FLOAT_EQ(uv.v1, static_cast<float>('Z' / 16 + 1) / 16.0f);
    EXPECT_FALSE(f.Glyph(f.GlyphCount(), &g));
    EXPECT_FALSE(f.GlyphUv(100000, &uv));
    EXPECT_EQ(f.BankSize(), spec.bank.size());
}

TEST(MessFile, FontValuesOfTheFile)
{
    MesSpec spec = fixtures::MesSampleSpec();
    spec.designSize = 0;
    spec.lineHeight = 30;
    // 9 lies above the last class and reads as 0, while 5 is the last one and keeps its own
    // spacing of 0.9.
    spec.glyphs[1].spacingClass = 9;
    spec.glyphs[2].spacingClass = 5;
    const Bytes image = fixtures::BuildMes(spec);
    cMessFile f;
    ASSERT_TRUE(f.Attach(image.data(), image.size()));
    EXPECT_FLOAT_EQ(f.Scale(), 1.0f) << "design size 0 gives scale 1";
    MessGlyph g;
    ASSERT_TRUE(f.Glyph(1, &g));
    EXPECT_EQ(g.spacingClass, 0) << "a class above 5 reads as 0";
    ASSERT_TRUE(f.Glyph(2, &g));
    EXPECT_FLOAT_EQ(MessSpacing(g.spacingClass), 0.9f);
    EXPECT_FLOAT_EQ(MessSpacing(3), 0.0f);
}

// Lengths of the first record, and whether the text is playable.
TEST(MessFile, TextLengths)
{
    struct cCase {
        std::uint32_t length;
        bool playable;
        std::uint32_t codes;
    };
    // The length counts bytes and a code takes two, so 9 gives 4 codes with the odd byte dropped,
    // and 1 holds no whole code and is refused. 100000 is already too long.
    const cCase cases[] = {{0, false, 0}, {100000, false, 0}, {100001, false, 0}, {1, false, 0},
                           {9, true, 4},  {10, true, 5}};
    MesSpec spec = fixtures::MesSampleSpec();
    spec.texts = {fixtures::MesCodes("Hello")};
    const Bytes base = fixtures::BuildMes(spec);
    for (const cCase& c : cases) {
        Bytes image = base;
        // Records start at byte 12; the length is 8 bytes into a record and the text offset 4
        // bytes into it.
        fixtures::SetLE32(image, 12 + 8, c.length);
        cMessFile f;
        ASSERT_TRUE(f.Attach(image.data(), image.size()));
        cMessText t;
        EXPECT_EQ(f.Text(0, &t), c.playable) << c.length;
        EXPECT_EQ(t.count, c.codes) << c.length;
    }
}

TEST(MessFile, RecordsStopAtTheEndOfTheFile)
{
    MesSpec spec = fixtures::MesSampleSpec();
    const Bytes image = fixtures::BuildMes(spec);
    cMessFile f;
    ASSERT_TRUE(f.Attach(image.data(), image.size()));
    cMessText t;
    EXPECT_FALSE(f.Text(f.RecordCount(), &t));
    EXPECT_FALSE(f.Text(0xFFFFFFFFu, &t));
    Bytes far = image;
    fixtures::SetLE32(far, 12 + 4, 0xFFFFFFF0u);
    ASSERT_TRUE(f.Attach(far.data(), far.size()));
    EXPECT_FALSE(f.Text(0, &t)) << "a text offset past the end";
}

TEST(MessFile, RefusesDamagedFiles)
{
    const Bytes good = fixtures::BuildMes(fixtures::MesSampleSpec());
    const fixtures::MesLayout l = fixtures::MesLayoutOf(fixtures::MesSampleSpec());
    // Each entry breaks one thing: the size falls below the 12 bytes before the first record, a
    // header or font word becomes too large for the file, or the glyph table is cut 8 bytes in,
    // inside its 16 leading bytes.
    const std::function<void(Bytes&)> damages[] = {
        [](Bytes& b) { b.resize(11); },
        [](Bytes& b) { fixtures::SetLE32(b, 0, static_cast<std::uint32_t>(b.size())); },
        [](Bytes& b) { fixtures::SetLE32(b, 0, 0xFFFFFFFFu); },
        [&](Bytes& b) { fixtures::SetLE32(b, l.font, 0xFFFFFFF0u); },
        [&](Bytes& b) { fixtures::SetLE32(b, l.font + 4, 0xFFFFFFF0u); },
        [&](Bytes& b) { fixtures::SetLE32(b, l.font + 4, static_cast<std::uint32_t>(b.size() - l.font)); },
        [&](Bytes& b) { b.resize(l.glyphTable + 8); },
    };
    for (std::size_t i = 0; i < std::size(damages); ++i) {
        Bytes b = good;
        damages[i](b);
        cMessFile f;
        EXPECT_FALSE(f.Attach(b.data(), b.size())) << "damage " << i;
        // A refusal leaves the reader empty, with no records to ask for.
        EXPECT_FALSE(f.IsAttached());
        EXPECT_EQ(f.RecordCount(), 0u);
    }
    cMessFile f;
    EXPECT_FALSE(f.Attach(nullptr, 100));
}

} // namespace
