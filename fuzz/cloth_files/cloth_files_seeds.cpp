// Seeds: the chain model's cloth with and without sides and quads, with
// spheres and winds of both kinds, under each setting.

#include "ClothInput.h"
#include "SeedWriter.h"
#include "fixtures/ClothWriter.h"

#include <string>

// Writes 36 seeds: four cloth shapes, each under nine settings bytes. The three file parts are
// built once per shape, and only the settings byte changes between its seeds.
int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    fixtures::ClhSphere body;
    body.offsetA[1] = -1.5f;
    fixtures::ClhSphere between{1, 9, 0.5f, 0.3f, {}, {}};
    fixtures::ClwSource flow, gust;
    gust.kind = 0;
    gust.bone = 0;
    gust.pause = 5;
    for (int shape = 0; shape < 4; ++shape) {
        cloth_input::Parts p;
        // The two low bits of shape run through their four pairings: shape 2 clears the first and
        // sets the second.
        fixtures::ClpSpec spec = fixtures::ChainCloth(3, 4, 1, shape & 1, shape & 2);
        if (shape == 3) {
            // These fixed indices need a spec with at least 11 points.
            spec.points[1].follow = 2;
            spec.points[5].follow = 0x2006;
            spec.points[6].side = 0x8000 | spec.points[10].own;
        }
        p.clp = fixtures::WriteClp(spec);
        p.clh = fixtures::WriteClh({body, between});
        p.clw = fixtures::WriteClw({flow, gust});
        // Bits combine: 0x15 is ground, plane lock 2 and follow model; 0x2A is plane lock 1,
        // forced links and follow strength.
        for (int settings : {0x00, 0x01, 0x03, 0x0C, 0x15, 0x2A, 0x40, 0x80, 0xFF}) {
            p.settings = static_cast<std::uint8_t>(settings);
            // The name shows the settings in decimal, so 0x15 ends in 21.
            seeds.Write("shape-" + std::to_string(shape) + "-settings-" + std::to_string(settings),
                        cloth_input::Join(p));
        }
    }
    return seeds.Result();
}
