// Seeds: the demo's soldier and family packs (of the family, the members
// the soldier reads); the soldier with few bones and one mesh; the family
// pack without motions; and each alone; and the family pack whose strikes
// carry windows of every kind, windows on bones out of range and
// overlapping windows. Only the first wears the demo's texture: the others
// a 4 x 4 one, whose mip chain the instrumented build makes in a few
// microseconds, not a millisecond.

#include "PackSplit.h"
#include "SeedWriter.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoEnemyAttacks.h"
#include "fixtures/DatWriter.h"
#include "fixtures/DdsWriter.h"
#include "fixtures/motion/ExpWriter.h"
#include "fixtures/WtbWriter.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    using em0000fuzz::JoinPacks;
    // The family pack as the soldier reads it: the player's halves of the
    // linked actions (half its bytes) only the player reads.
    const fixtures::Bytes family = demodata::SoldierFamilyPack();
    seeds.Write("demo", JoinPacks(demodata::SoldierPack(), family));
    const fixtures::Bytes texture = fixtures::WtbWriter({{fixtures::WriteDds(fixtures::cDdsSpec{}), 0}}).bytes;
    const fixtures::Bytes soldier = demodata::SmallTextureSoldierPack();
    seeds.Write("few_bones", JoinPacks(fixtures::BuildDat({{"em0000.wmb", "wmb", demodata::SoldierModelImage(5, 1)},
                                                           {"em0000.wtb", "wtb", texture}}),
                                       family));
    seeds.Write("no_motions", JoinPacks(soldier, fixtures::BuildDat({{"em0000.eff", "eff", fixtures::Bytes(8, 0)}})));
    seeds.Write("soldier_only", JoinPacks(soldier, {}));
    seeds.Write("family_only", JoinPacks({}, family));

    const auto strikes = [&](const char* name, const std::vector<fixtures::SeqWindowSpec>& windows) {
        fixtures::SeqSpec seq = demodata::StrikeSequence();
        seq.windows = windows;
        seeds.Write(name, JoinPacks(soldier, demodata::FamilyPackWith(demodata::EnemyMotionRows(),
                                                                       demodata::StrikeMembers(seq))));
    };
    const auto window = [](int kind, int bone, float from, float to, int shape) {
        fixtures::SeqWindowSpec w;
        w.start = from;
        w.end = to;
        w.kind = static_cast<std::int16_t>(kind);
        w.bone = static_cast<std::int16_t>(bone);
        w.shape = static_cast<std::uint8_t>(shape);
        w.direction = static_cast<std::uint8_t>(kind % 9);
        w.size[0] = w.size[1] = w.size[2] = 0.5f;
        return w;
    };
    std::vector<fixtures::SeqWindowSpec> kinds;
    for (int kind = 0; kind <= 18; ++kind)
        kinds.push_back(window(kind, demodata::kStrikeBone, 2.0f * float(kind), 2.0f * float(kind) + 3.0f, kind % 3));
    strikes("strike_every_kind", kinds);
    strikes("strike_bones_out_of_range", {window(1, 49, 0, 30, 0), window(3, 200, 5, 35, 1), window(6, -1, 10, 20, 2),
                                          window(14, 32767, 0, 40, 0), window(-7, -32768, 0, 40, 1)});
    std::vector<fixtures::SeqWindowSpec> overlapping;
    for (int i = 0; i < 8; ++i)
        overlapping.push_back(window(1 + i, demodata::kStrikeBone - i, 0.0f, 40.0f, i % 3));
    strikes("strike_overlapping", overlapping);
    return seeds.Result();
}
