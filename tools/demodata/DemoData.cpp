/*
 * Builds the demo archive's three members by arithmetic: a column skinned to a chain of three
 * bones, a checkered texture and a looping sway. DemoPack joins them under the names from the
 * header, and each builder can also be called on its own. ModelImage makes the bones first, then
 * the side's vertices, then the caps, and its indices depend on that vertex order. Weigh ties each
 * vertex to two neighbouring bones by height, and MotionSpec turns bones 1 and 2 of the same
 * chain, which bends the column.
 */
#include "demodata/DemoData.h"

#include "fixtures/DatWriter.h"
#include "fixtures/DdsWriter.h"
#include "fixtures/WtbWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/wmb/WmbWriter.h"
#include "model/MotFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace demodata {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHeight = kFigureHeight;
constexpr float kRadius = kFigureRadius;
constexpr int kSides = 24;
constexpr int kRings = 20;
constexpr int kTextureSide = 64;
constexpr int kRotationX = 3;

// Radius at height t (0..1): a column that narrows at the middle.
float RadiusAt(float t)
{
    // One whole cosine period: the radius is 0.6 at both ends and 0.6 * (0.75 - 0.25) = 0.3 at t =
    // 0.5. The slope in ModelImage is this formula's derivative, so the two must change together.
    return kRadius * (0.75f + 0.25f * std::cos(2.0f * kPi * t));
}

// Weights of the three bones at height y: bone b's joint is at y = b.
void Weigh(float y, fixtures::WmbVertex& v)
{
    const float s = std::clamp(y, 0.0f, 2.0f);
    // The cap at 1 keeps low + 1 a real bone. At y = 2 and above, low is 1 and up is 1, so the
    // vertex hangs wholly on bone 2.
    const int low = std::min(1, static_cast<int>(s));
    const float up = s - static_cast<float>(low);
    v.bones[0] = static_cast<std::uint8_t>(low);
    v.bones[1] = static_cast<std::uint8_t>(low + 1);
    v.weights[0] = static_cast<std::uint8_t>(std::lround(255.0f * (1.0f - up)));
    // Taken as the remainder, so the pair sums to exactly 255 whatever the rounding did. For y =
    // 1.25 the weights are 191 on bone 1 and 64 on bone 2.
    v.weights[1] = static_cast<std::uint8_t>(255 - v.weights[0]);
}

fixtures::WmbVertex Vertex(float x, float y, float z, float nx, float ny, float nz, float u, float v)
{
    fixtures::WmbVertex out;
    out.position[0] = x;
    out.position[1] = y;
    out.position[2] = z;
    out.normal[0] = nx;
    out.normal[1] = ny;
    out.normal[2] = nz;
    out.uv[0] = u;
    out.uv[1] = v;
    Weigh(y, out);
    return out;
}

} // namespace

// The figure's three bones are made even if `bones` is smaller. Extra bones carry no vertices, so
// they change the skeleton but not the shape.
fixtures::Bytes ModelImage(int bones, std::span<const int> ahead, bool rootAtMiddle)
{
    fixtures::WmbModel m;
    m.layoutKind = kLayoutKind;
    m.flags = fixtures::WmbFlagsFor(kLayoutKind, false, &m.uvSets);
    const float root = rootAtMiddle ? kHeight * 0.5f : 0.0f;
    for (int i = 0; i < kBones; ++i) {
        fixtures::WmbBone b;
        b.id = i;
        b.parent = i - 1;
        b.absolute[1] = i == 0 ? root : static_cast<float>(i);
        // Relative heights are differences of the absolute ones. With the root at 1.5, bone 1 gets
        // 1 - 1.5 = -0.5 and so still lands at y = 1.
        b.relative[1] = i == 0 ? root : i == 1 ? 1.0f - root : 1.0f;
        m.bones.push_back(b);
    }
    for (int i = kBones; i < bones; ++i) {
        fixtures::WmbBone b;
        b.id = i;
        b.parent = 0;
        b.absolute[1] = kHeight * 0.5f;
        b.relative[1] = kHeight * 0.5f - root;
        // Only ids from 3 up are looked for here, so an entry of `ahead` that names one of the
        // figure's own bones has no effect.
        for (int n : ahead)
            if (n == i)
                b.relative[2] = b.absolute[2] = 1.0f;
        m.bones.push_back(b);
    }
    fixtures::WmbBatch batch;
    batch.hasBones = true;
    batch.bones = {0, 1, 2};
    // The inserts below append, so the list has to start empty.
    batch.indices.clear();
    // The side: rings of kSides + 1 vertices (the seam twice for the UVs).
    for (int r = 0; r <= kRings; ++r) {
        const float t = static_cast<float>(r) / kRings;
        const float radius = RadiusAt(t);
        // The slope of the radius tilts the normal.
        const float slope = -0.25f * kRadius * 2.0f * kPi * std::sin(2.0f * kPi * t) / kHeight;
        for (int s = 0; s <= kSides; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / kSides;
            const float c = std::cos(a), d = std::sin(a);
            const float length = std::sqrt(1.0f + slope * slope);
            m.vertices.push_back(Vertex(radius * c, kHeight * t, radius * d, c / length, -slope / length, d / length,
                                        static_cast<float>(s) / kSides * 4.0f, t * 4.0f));
        }
    }
    // Each ring holds 25 vertices, so ring 2, side 3 is index 53. This holds only while the side's
    // vertices come first in the model.
    const auto at = [](int r, int s) { return static_cast<std::uint16_t>(r * (kSides + 1) + s); };
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSides; ++s) {
            // Clockwise seen from outside: the front faces of the pass's culling.
            batch.indices.insert(batch.indices.end(), {at(r, s), at(r, s + 1), at(r + 1, s)});
            batch.indices.insert(batch.indices.end(), {at(r, s + 1), at(r + 1, s + 1), at(r + 1, s)});
        }
    }
    // Caps: a centre and a ring of their own each (flat normals).
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? 0.0f : kHeight;
        const float ny = cap == 0 ? -1.0f : 1.0f;
        // Read before the centre is pushed, so it is the centre's own index: 525 for the bottom
        // cap and 550 for the top one.
        const std::uint16_t centre = static_cast<std::uint16_t>(m.vertices.size());
        m.vertices.push_back(Vertex(0.0f, y, 0.0f, 0.0f, ny, 0.0f, 0.5f, 0.5f));
        const float radius = RadiusAt(static_cast<float>(cap));
        for (int s = 0; s < kSides; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / kSides;
            m.vertices.push_back(Vertex(radius * std::cos(a), y, radius * std::sin(a), 0.0f, ny, 0.0f,
                                        0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)));
        }
        for (int s = 0; s < kSides; ++s) {
            const std::uint16_t a = static_cast<std::uint16_t>(centre + 1 + s);
            // The remainder wraps the last triangle back to the first ring vertex. Unlike the
            // side, a cap needs no doubled seam, as its UVs come from the position on the circle.
            const std::uint16_t b = static_cast<std::uint16_t>(centre + 1 + (s + 1) % kSides);
            // The bottom cap faces down, so its corners go in the opposite order to the top's to
            // keep the front face outside.
            if (cap == 0)
                batch.indices.insert(batch.indices.end(), {centre, b, a});
            else
                batch.indices.insert(batch.indices.end(), {centre, a, b});
        }
    }
    batch.vertexStart = 0;
    // The last vertex's index, not the count: 574 for the 575 vertices.
    batch.vertexEnd = static_cast<std::uint32_t>(m.vertices.size() - 1);
    // The material's ten pixel vectors: three scaled colours, the fog
    // (colour, then start and end far beyond the figure), two light slots
    // the light list fills.
    std::vector<float> constants = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.2f, 0.2f, 0.3f, 1, 1000, 0, 0, 0, 2000, 0, 0, 0};
    // The 24 values above fill six vectors, and the remaining four become zero.
    constants.resize(10 * 4, 0.0f);
    m.materials = {fixtures::WmbMaterial{static_cast<std::uint16_t>(kShaderId), {0}, constants}};
    fixtures::WmbMesh mesh;
    mesh.name = "body";
    mesh.boundsKind = 1;
    mesh.centre[1] = kHeight * 0.5f;
    // The bounds are wider than the column at rest, whose farthest point is about 1.62 from the
    // middle, so the swaying figure stays inside them.
    mesh.radius = kHeight;
    mesh.boxMax[0] = mesh.boxMax[2] = kHeight;
    mesh.boxMax[1] = kHeight * 1.5f;
    mesh.boxMin[0] = mesh.boxMin[2] = -kHeight;
    mesh.boxMin[1] = -kHeight * 0.5f;
    mesh.batches = {batch};
    m.meshes = {mesh};
    return fixtures::WriteWmb(m).bytes;
}

fixtures::Bytes TextureImage()
{
    fixtures::cDdsSpec spec;
    spec.width = spec.height = kTextureSide;
    fixtures::Bytes dds = fixtures::WriteDds(spec);
    // A8R8G8B8 checks of warm white and orange, eight to a side.
    constexpr std::size_t kPixels = 128;
    // Pixels start after the 128 bytes of DDS magic and header, row by row at four bytes each.
    // Pixel (8, 1) lies at 128 + 4 * (64 + 8) = 416 and is orange, since 1 + 0 is odd.
    for (int y = 0; y < kTextureSide; ++y) {
        for (int x = 0; x < kTextureSide; ++x) {
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            const std::uint32_t argb = light ? 0xFFF0E8D8u : 0xFFE07020u;
            fixtures::SetLE32(dds, kPixels + 4 * (std::size_t{static_cast<unsigned>(y)} * kTextureSide + x), argb);
        }
    }
    return fixtures::WtbWriter({{dds, 0}}).bytes;
}

fixtures::Bytes SolidTexture(std::uint32_t argb)
{
    fixtures::cDdsSpec spec;
    spec.width = spec.height = 4;
    fixtures::Bytes dds = fixtures::WriteDds(spec);
    // Runs to the end of the file instead of counting pixels, so everything after the header takes
    // the colour.
    for (std::size_t at = 128; at + 4 <= dds.size(); at += 4)
        fixtures::SetLE32(dds, at, argb);
    return fixtures::WtbWriter({{dds, 0}}).bytes;
}

fixtures::Bytes MotionImage() { return fixtures::WriteMot(MotionSpec()); }

fixtures::MotSpec MotionSpec()
{
    fixtures::MotSpec spec;
    spec.flags = MotLayout::kFlagLoop;
    spec.frameCount = kMotionFrames;
    // Bones 1 and 2 sway about z, a whole period a loop; bone 2 lags.
    for (int bone = 1; bone < kBones; ++bone) {
        std::vector<float> samples;
        for (int f = 0; f < kMotionFrames; ++f) {
            // Dividing by the frame count, not by one less, leaves the step from frame 59 back to
            // 0 as long as the others, so the loop has no repeated pose. Bone 1 peaks at frame 15,
            // and bone 2's lag of 0.6 radians is about 5.7 frames.
            const float phase = 2.0f * kPi * static_cast<float>(f) / kMotionFrames - 0.6f * static_cast<float>(bone - 1);
            samples.push_back(0.35f * std::sin(phase));
        }
        // The rotation group whole: x and y held at 0.
        spec.curves.push_back(fixtures::MotConstCurve(bone, kRotationX, 0.0f));
        spec.curves.push_back(fixtures::MotConstCurve(bone, kRotationX + 1, 0.0f));
        spec.curves.push_back(fixtures::MotFloatCurve(bone, kRotationX + 2, samples));
    }
    return spec;
}

fixtures::Bytes DemoPack()
{
    return fixtures::BuildDat(
        {{kModelName, "wmb", ModelImage()}, {kTextureName, "wtb", TextureImage()}, {kMotionName, "mot", MotionImage()}});
}

} // namespace demodata
