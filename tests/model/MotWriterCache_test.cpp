// The motion writer keeps its images per process: two different specs never
// share a key or an image, and what a caller gets is its own copy. A writer
// without inputs keeps its one result per call site.

#include "fixtures/FixtureCache.h"
#include "fixtures/motion/MotWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using fixtures::MotCurveSpec;
using fixtures::MotSpec;

// Holds two constant curves' worth of variety and more: a constant, two sampled curves and a keyed
// one, so that the edits below have a field of each sort to change. Curve positions matter, since
// the edits address them by index.
MotSpec Base()
{
    MotSpec spec;
    spec.frameCount = 8;
    spec.curves = {fixtures::MotConstCurve(0, 0, 0.0f), fixtures::MotFloatCurve(1, 1, {1.0f, 2.0f}),
                   fixtures::MotFloatCurve(2, 2, {3.0f}),
                   fixtures::MotHermiteCurve(3, 3, {{0, 1.0f, 0.5f, -0.5f}, {4, 2.0f, 0.0f, 0.0f}})};
    return spec;
}

// Copies the bytes instead of casting the pointer, so the offset needs no alignment. The caller
// must keep at + 4 within the image.
std::uint32_t WordAt(const fixtures::Bytes& b, std::size_t at)
{
    std::uint32_t w = 0;
    std::memcpy(&w, b.data() + at, 4);
    return w;
}

// Each entry makes one edit to a fresh Base. A new field in the spec needs an entry here, or two
// specs that differ in it alone could share a cached image unnoticed.
TEST(MotWriterCache, EveryFieldChangesTheKey)
{
    const std::vector<std::pair<const char*, std::function<void(MotSpec&)>>> changes = {
        {"flags", [](MotSpec& s) { s.flags = 1; }},
        {"frame count", [](MotSpec& s) { s.frameCount = 9; }},
        {"terminator", [](MotSpec& s) { s.terminator = false; }},
        {"terminator bone", [](MotSpec& s) { s.terminatorBone = 0x7FFE; }},
        {"spare words", [](MotSpec& s) { s.spareWords = 1; }},
        {"one curve more", [](MotSpec& s) { s.curves.push_back(fixtures::MotConstCurve(0, 0, 0.0f)); }},
        {"bone", [](MotSpec& s) { s.curves[0].bone = 5; }},
        {"channel", [](MotSpec& s) { s.curves[0].channel = 5; }},
        {"kind", [](MotSpec& s) { s.curves[3].kind = 4; }},
        {"spare", [](MotSpec& s) { s.curves[0].spare = 1; }},
        {"constant", [](MotSpec& s) { s.curves[0].constant = 1.0f; }},
        {"constant -0", [](MotSpec& s) { s.curves[0].constant = -0.0f; }},
        {"sample", [](MotSpec& s) { s.curves[1].samples[1] = 2.5f; }},
        // The same floats split differently between two curves.
        {"sample moved", [](MotSpec& s) {
             // Read end to end, the samples of curves 1 and 2 are 1, 2, 3 both before and after
             // this edit. A key made of the bare floats would collide, so it must also show where
             // each curve ends.
             s.curves[1].samples = {1.0f};
             s.curves[2].samples = {2.0f, 3.0f};
         }},
        {"key frame", [](MotSpec& s) { s.curves[3].keys[1].frame = 5; }},
        {"key value", [](MotSpec& s) { s.curves[3].keys[1].value = 3.0f; }},
        {"key in", [](MotSpec& s) { s.curves[3].keys[1].in = 1.0f; }},
        {"key out", [](MotSpec& s) { s.curves[3].keys[1].out = 1.0f; }},
        {"base", [](MotSpec& s) { s.curves[3].base[2] = 1.0f; }},
        {"scale", [](MotSpec& s) { s.curves[3].scale[1] = 2.0f; }},
        {"count override", [](MotSpec& s) { s.curves[3].countOverride = 7; }},
        {"offset override", [](MotSpec& s) { s.curves[3].offsetOverride = true; }},
        {"offset", [](MotSpec& s) {
             // The override is set as in the entry before, so this key must differ from that one
             // through the offset alone.
             s.curves[3].offsetOverride = true;
             s.curves[3].offset = 4;
         }},
    };
    // The set starts with the unedited key and keeps each later one, so an edit must differ from
    // Base and from all edits before it, not just from Base.
    std::set<std::string> keys{fixtures::MotSpecKey(Base())};
    for (const auto& [name, change] : changes) {
        MotSpec spec = Base();
        change(spec);
        EXPECT_TRUE(keys.insert(fixtures::MotSpecKey(spec)).second) << name;
    }
    // Equal specs must give equal keys. Without this check a key that was different on each call
    // would pass the loop above.
    EXPECT_EQ(fixtures::MotSpecKey(Base()), fixtures::MotSpecKey(Base()));
}

TEST(MotWriterCache, ImagesOfDifferentSpecsStayApartAndAreCopies)
{
    // The constant sits in the first record's last word (header 12 bytes).
    constexpr std::size_t kConstantAt = 12 + 8;
    MotSpec plus = Base();
    MotSpec minus = Base();
    // 0.0f and -0.0f compare equal but differ in the sign bit, so comparing the constants as
    // floats would hand one spec the other's image.
    minus.curves[0].constant = -0.0f;
    fixtures::Bytes first = fixtures::WriteMot(plus);
    const fixtures::Bytes negative = fixtures::WriteMot(minus);
    EXPECT_EQ(WordAt(first, kConstantAt), 0u);
    EXPECT_EQ(WordAt(negative, kConstantAt), 0x80000000u);

    // Saved before the edits below, which change both a byte and the length of the caller's image.
    // The next write of the same spec must show neither.
    const fixtures::Bytes kept = first;
    first[kConstantAt] = 0xAB;
    first.push_back(1);
    EXPECT_EQ(fixtures::WriteMot(plus), kept);
    EXPECT_EQ(fixtures::WriteMot(minus), negative);

    // A frame count of its own is written, not the cached one's.
    plus.frameCount = 33;
    const fixtures::Bytes longer = fixtures::WriteMot(plus);
    // The frame count is stored low byte first at offset 6: 33 | (0 << 8) gives 33.
    EXPECT_EQ(longer[6] | (longer[7] << 8), 33);
}

TEST(MotWriterCache, SampleMotionsAreCopiesPerFramesAndFlags)
{
    MotSpec taken = fixtures::SampleMotion(30, 0);
    // The key is taken as a string before the edits, so it still describes the full motion once
    // curves and keys have been removed from the copy.
    const std::string key = fixtures::MotSpecKey(taken);
    ASSERT_FALSE(taken.curves.empty());
    taken.curves.erase(taken.curves.begin());
    taken.curves[0].keys.clear();
    EXPECT_EQ(fixtures::MotSpecKey(fixtures::SampleMotion(30, 0)), key);
    // Both arguments select the result: asking for other flags or another length must not return
    // the motion made for (30, 0).
    EXPECT_EQ(fixtures::SampleMotion(30, 1).flags, 1);
    EXPECT_EQ(fixtures::SampleMotion(31, 0).frameCount, 31);
    EXPECT_NE(fixtures::MotSpecKey(fixtures::SampleMotion(31, 0)), key);
}

// Two writers without inputs, each counting its runs.
int gFirstRuns = 0, gSecondRuns = 0;

// Each lambda expression has a type of its own, which keeps this writer distinct from Second
// although both return a vector of int.
std::vector<int> First()
{
    return fixtures::MadeOnce([] {
        ++gFirstRuns;
        return std::vector<int>{1, 2, 3};
    });
}

std::vector<int> Second()
{
    return fixtures::MadeOnce([] {
        ++gSecondRuns;
        return std::vector<int>{4};
    });
}

TEST(MotWriterCache, AWriterWithoutInputsRunsOncePerCallSiteAndHandsOutCopies)
{
    std::vector<int> taken = First();
    EXPECT_EQ(taken, (std::vector<int>{1, 2, 3}));
    taken[0] = 9;
    taken.push_back(7);
    EXPECT_EQ(First(), (std::vector<int>{1, 2, 3})) << "an edited copy never reaches the next caller";
    EXPECT_EQ(Second(), (std::vector<int>{4})) << "each call site keeps its own result";
    EXPECT_EQ(First(), (std::vector<int>{1, 2, 3}));
    // First was called three times, so a count of 1 shows that the later calls were answered from
    // the kept result.
    EXPECT_EQ(gFirstRuns, 1);
    EXPECT_EQ(gSecondRuns, 1);
}

} // namespace
