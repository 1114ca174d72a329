// Shape evaluation: levels and nearest points of the four kinds, read from
// the bytes the fixture writer lays out.

#include "fixtures/RoomSoundWriter.h"
#include "sound/area/SoundAreaShape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace fixtures;

// One row of the table test: the shape, where the listener stands, and the level and point that
// Evaluate must give for it.
struct ShapeCase {
    std::string name;
    SoundShapeSpec shape;
    D3DXVECTOR3 listener;
    float level;
    D3DXVECTOR3 nearest;
};

// The shape's bytes go into the caller's buffer, so they stay alive while the shape read from them
// is evaluated. A failed Read is reported with EXPECT, since the ASSERT macros need a void
// function.
float Eval(const SoundShapeSpec& spec, const D3DXVECTOR3& l, D3DXVECTOR4* p, Bytes* keep)
{
    *keep = BuildSoundShape(spec);
    cSoundAreaShape s;
    EXPECT_TRUE(s.Read(keep->data(), keep->size()));
    return s.Evaluate(l, p);
}

TEST(SoundAreaShape, LevelsAndNearestPoints)
{
    const D3DXVECTOR3 o(0, 0, 0);
    // Between the radii the level is (outer - distance) / (outer - inner): with 10 and 2 at
    // distance 6, 4 / 8 = 0.5, and the point lies on the inner edge. A listener inside the inner
    // region is its own nearest point. Radii 5 and 4.95 give no ramp: 1 at distance 5, 0 at 5.01.
    // The cylinder's end bands ramp too: y = 9.5 under a top at 10 with a band of 2 gives 0.5 / 2
    // = 0.25.
    const std::vector<ShapeCase> cases = {
        {"point, radii within 0.1, at the outer radius", SoundPath({o}, 5.0f, 4.95f), {5, 0, 0}, 1.0f, {4.95f, 0, 0}},
        {"point, radii within 0.1, past the outer radius", SoundPath({o}, 5.0f, 4.95f), {5.01f, 0, 0}, 0.0f,
         {4.95f, 0, 0}},
        {"point, linear between the radii", SoundPath({o}, 10, 2), {0, 6, 0}, 0.5f, {0, 2, 0}},
        {"point, inner radius 0 keeps the point", SoundPath({o}, 10, 0), {0, 0, 5}, 0.5f, {0, 0, 0}},
        {"point, inside the inner radius", SoundPath({o}, 10, 4), {1, 1, 0}, 1.0f, {1, 1, 0}},
        {"path, nearest segment", SoundPath({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 10, 0), {12, 0, 5}, 0.8f,
         {10, 0, 5}},
        {"path, ties keep the earlier segment", SoundPath({{-5, 0, 0}, {0, 0, 0}, {5, 0, 0}}, 10, 0), {0, 4, 0}, 0.6f,
         {0, 0, 0}},
        {"strip of two points is a segment", SoundStrip({{0, 0, 0}, {10, 0, 0}}, 10, 0), {5, 3, 0}, 0.7f, {5, 0, 0}},
        {"strip, nearest triangle face", SoundStrip({{0, 0, 0}, {10, 0, 0}, {0, 0, 10}, {10, 0, 10}}, 10, 0),
         {8, 5, 8}, 0.5f, {8, 0, 8}},
        {"prism pair, inside the inner region", SoundPrismPair(0, 0, 2, -1, 1, 6, -5, 5), {1, 0, -1}, 1.0f, {1, 0, -1}},
        {"prism pair, halfway to the outer edge", SoundPrismPair(0, 0, 2, -1, 1, 6, -5, 5), {4, 0, 0}, 0.5f,
         {2, 0, 0}},
        {"prism pair, above the inner region", SoundPrismPair(0, 0, 2, -1, 1, 6, -5, 5), {4, 3, 0}, 0.5f, {2, 1, 0}},
        {"prism pair, outside the outer prism", SoundPrismPair(0, 0, 2, -1, 1, 6, -5, 5), {7, 0, 0}, 0.0f,
         {2, 0, 0}},
        {"cylinder, between the bands inside", SoundCylinder(o, 10, 2, 10, 2, 2), {1, 5, 0}, 1.0f, {1, 5, 0}},
        {"cylinder, bottom band", SoundCylinder(o, 10, 2, 10, 2, 2), {0, 1, 0}, 0.5f, {0, 2, 0}},
        {"cylinder, top band", SoundCylinder(o, 10, 2, 10, 2, 2), {0, 9.5f, 0}, 0.25f, {0, 8, 0}},
        {"cylinder, between the radii", SoundCylinder(o, 10, 2, 10, 2, 2), {6, 5, 0}, 0.5f, {2, 5, 0}},
        {"cylinder, outside the outer radius", SoundCylinder(o, 10, 2, 10, 2, 2), {0, 5, 12}, 0.0f, {0, 5, 2}},
        {"cylinder, below the base", SoundCylinder(o, 10, 2, 10, 2, 2), {0, -1, 0}, 0.0f, {0, 2, 0}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes;
        // Starts with values that no row expects, w included, so the checks below pass only if
        // Evaluate wrote the point.
        D3DXVECTOR4 p(-1, -1, -1, 0);
        EXPECT_NEAR(Eval(c.shape, c.listener, &p, &bytes), c.level, 1e-4f);
        EXPECT_NEAR(p.x, c.nearest.x, 1e-4f);
        EXPECT_NEAR(p.y, c.nearest.y, 1e-4f);
        EXPECT_NEAR(p.z, c.nearest.z, 1e-4f);
        EXPECT_EQ(p.w, 1.0f);
    }
}

TEST(SoundAreaShape, OtherKindsAndEmptyPathsGiveLevelZeroAtTheOrigin)
{
    for (std::uint32_t kind : {0u, 7u}) {
        SoundShapeSpec s;
        s.kind = kind;
        // The listener is about 1.7 from the origin, far within this radius, so a level of 0 can't
        // come from distance.
        s.outer = 100;
        Bytes bytes;
        D3DXVECTOR4 p(5, 5, 5, 0);
        EXPECT_EQ(Eval(s, D3DXVECTOR3(1, 1, 1), &p, &bytes), 0.0f) << kind;
        EXPECT_EQ(p, D3DXVECTOR4(0, 0, 0, 1)) << kind;
    }
}

TEST(SoundAreaShape, ShapesThatOverrunTheirBytesAreRefused)
{
    SoundShapeSpec path = SoundPath({{0, 0, 0}, {1, 0, 0}}, 5, 0);
    // The count claims three points while the bytes hold two.
    path.countOverride = 3;
    SoundShapeSpec negative = path;
    // All bits set: -1 if taken as signed, and a huge count otherwise.
    negative.countOverride = 0xFFFFFFFF;
    const D3DXVECTOR3 o(0, 0, 0);
    for (const SoundShapeSpec& s : {path, negative, SoundPrismPair(0, 0, 1, 0, 1, 2, 0, 1), SoundCylinder(o, 1, 0, 1, 0, 0)}) {
        Bytes b = BuildSoundShape(s);
        cSoundAreaShape shape;
        // A negative countOverride leaves the true count in the bytes, so just the prism pair and
        // the cylinder are whole.
        const bool whole = s.countOverride < 0;
        EXPECT_EQ(shape.Read(b.data(), b.size()), whole) << s.kind;
        // One byte less must refuse the whole shapes as well.
        EXPECT_FALSE(shape.Read(b.data(), b.size() - 1)) << s.kind;
    }
}

} // namespace
