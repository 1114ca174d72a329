// Seeds: sample motions of the fixture writer over frame counts and header
// flags (loop, camera tracks, camera values), and single curves of each kind.

#include "SeedWriter.h"
#include "fixtures/motion/MotWriter.h"

#include <string>

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    for (const int frames : {1, 2, 31})
        for (const std::uint8_t flags : {0x0, 0x1, 0x7})
            seeds.Write("sample-" + std::to_string(frames) + "-" + std::to_string(flags),
                        fixtures::WriteMot(fixtures::SampleMotion(frames, flags)));
    for (int kind = 0; kind < 8; ++kind) {
        fixtures::MotSpec spec;
        spec.frameCount = 12;
        spec.curves = {fixtures::MotCurveOfKind(0, 0, kind, {{0, 1.0f, 0, 0}, {5, 2.0f, 1, 1}, {11, 0.5f, 0, 0}})};
        seeds.Write("kind-" + std::to_string(kind), fixtures::WriteMot(spec));
    }
    return seeds.Result();
}
