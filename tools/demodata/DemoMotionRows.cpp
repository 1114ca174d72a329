/*
 * Builds motions from the shared sample curves and packs them as archive members. Both builders
 * first strip the sample's own root curves; one leaves the root out, the other puts a steady
 * forward travel in its place. The bytes they return can be handed to the member helper together
 * with a sequence.
 */
#include "demodata/DemoMotionRows.h"

#include "fixtures/FixtureCache.h"
#include "fixtures/motion/MotWriter.h"
#include "model/MotFile.h"

#include <cstdio>

namespace demodata {

namespace {
// Only a tag that names the cache below, so it needs no definition.
struct cBareMotions;
} // namespace

fixtures::Bytes BareMotion(int frames, bool loop)
{
    // The key holds both inputs of the lambda. A further parameter that changes the motion has to
    // join the key, or calls that differ only in it would share one result.
    return fixtures::ProcessCache<fixtures::Bytes, cBareMotions>().Get(
        fixtures::cCacheKey().Add(frames).Add(loop).Take(), [frames, loop] {
            fixtures::MotSpec spec = fixtures::SampleMotion(frames, 0);
            std::erase_if(spec.curves, [](const fixtures::MotCurveSpec& c) { return c.bone < 0; });
            spec.frameCount = static_cast<std::uint16_t>(frames);
            spec.flags = loop ? MotLayout::kFlagLoop : 0;
            return fixtures::WriteMot(spec);
        });
}

fixtures::Bytes MovingMotion(int frames, float forward)
{
    fixtures::MotSpec spec = fixtures::SampleMotion(frames, 0);
    std::erase_if(spec.curves, [](const fixtures::MotCurveSpec& c) { return c.bone < 0; });
    spec.frameCount = static_cast<std::uint16_t>(frames);
    spec.flags = MotLayout::kFlagLoop;
    std::vector<float> z;
    // Frame f stands at forward * f, so the travel starts at 0 and the last frame is one step
    // short of frames * forward: 3 frames at 0.5 give 0, 0.5 and 1.
    for (int f = 0; f < frames; ++f)
        z.push_back(forward * static_cast<float>(f));
    // The root's records come first (the reader walks them in bone order).
    spec.curves.insert(spec.curves.begin(), {fixtures::MotConstCurve(-1, 0, 0.0f), fixtures::MotConstCurve(-1, 1, 0.0f),
                                             fixtures::MotFloatCurve(-1, 2, z)});
    return fixtures::WriteMot(spec);
}

void AddMotionMembers(std::vector<fixtures::DatMember>& members, int number, const fixtures::Bytes& motion,
                      const fixtures::Bytes& seq, int sequences)
{
    char name[32];
    // The number is written as at least three hex digits: 26 gives "pl0010_01a.mot", and two
    // sequences add "pl0010_01a_0.seq" and "pl0010_01a_1.seq" with the same bytes.
    std::snprintf(name, sizeof(name), "pl0010_%03x.mot", static_cast<unsigned>(number));
    members.push_back({name, "mot", motion});
    for (int s = 0; s < sequences; ++s) {
        std::snprintf(name, sizeof(name), "pl0010_%03x_%d.seq", static_cast<unsigned>(number), s);
        members.push_back({name, "seq", seq});
    }
}

} // namespace demodata
