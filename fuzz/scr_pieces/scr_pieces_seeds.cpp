// Seeds: room packs with background piece files from the writer: still and
// turning pieces of several groups with a collision member, a file of kind
// 2, and one whose second piece has a model cut short.

#include "SeedWriter.h"
#include "fixtures/ColWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/ScrWriter.h"
#include "fixtures/DdsWriter.h"
#include "fixtures/WtbWriter.h"
#include "fixtures/wmb/WmbWriter.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    using namespace fixtures;
    WmbModel m;
    m.flags = WmbFlagsFor(0, false, &m.uvSets);
    m.materials = {WmbMaterial{0, {0}, {}}};
    WmbMesh mesh;
    mesh.name = "piece";
    mesh.boundsKind = 1;
    mesh.radius = 1.0f;
    m.meshes = {mesh};
    const Bytes wmb = WriteWmb(m).bytes;
    ScrSpec spec;
    spec.textures = WtbWriter({{WriteDds(cDdsSpec{}), 0}}).bytes;
    ScrPieceSpec a;
    a.name = "a_wall";
    a.model = wmb;
    a.flags = 0x20000000u;
    a.meshGroup = 3;
    ScrPieceSpec b = a;
    b.name = "b_turn";
    b.flags = 0x80000000u | 0x40000000u;
    b.turnPerFrame[1] = 0.01f;
    b.group = 1;
    b.visibilityGroup = 0xFFFF;
    b.fade = 50;
    spec.pieces = {a, b};
    const Bytes col = BuildColContainer({BuildColBlock(ColFloor(2))});
    seeds.Write("two", BuildDat({{"room", "scr", BuildScr(spec)}, {"room", "col", col}}));
    ScrSpec kind2 = spec;
    kind2.kind = 2;
    seeds.Write("kind2", BuildDat({{"room", "scr", BuildScr(kind2)}, {"room", "col", col}}));
    ScrSpec cut = spec;
    cut.pieces[1].model.resize(40);
    seeds.Write("cut", BuildDat({{"room", "scr", BuildScr(cut)}}));
    return seeds.Result();
}
