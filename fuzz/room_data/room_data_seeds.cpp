// Seeds: the sample track member, a rail track member, camera key lists and
// a camera motion, each behind its kind byte.

#include "SeedWriter.h"
#include "fixtures/CamWriter.h"
#include "fixtures/CutWriter.h"
#include "fixtures/motion/MotWriter.h"

using namespace fixtures;

namespace {

Bytes Kind(std::uint8_t kind, const Bytes& member)
{
    Bytes out{kind};
    out.insert(out.end(), member.begin(), member.end());
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("cut_sample", Kind(0, BuildCut(SampleCutRecords())));
    seeds.Write("cut_old", Kind(0, BuildCut(SampleCutRecords(), 2.0f)));
    CutRecordSpec rail;
    rail.kind = 0;
    rail.keyListId = 0;
    rail.railId = 0;
    rail.flags = 0x00400000 | 0x08000000;
    seeds.Write("cut_rail", Kind(0, BuildCut({rail})));
    seeds.Write("cam_keys", Kind(1, BuildCam(SampleCamKeys(5))));
    MotSpec spec;
    spec.frameCount = 8;
    for (int c = 0; c < 5; ++c)
        spec.curves.push_back(MotFloatCurve(3936, c, {1, 2, 3, 4, 5, 6, 7, 8}));
    for (int c = 0; c < 3; ++c)
        spec.curves.push_back(MotConstCurve(3937, c, float(c)));
    Bytes mot = WriteMot(spec);
    SetTag(mot, "mot");
    seeds.Write("mot_camera", Kind(1, mot));
    return seeds.Result();
}
