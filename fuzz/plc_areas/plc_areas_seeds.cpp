// Seeds: packs holding place area files from the writers: spheres of equal
// and different priorities, a cycling area with an effect, framed volumes.

#include "SeedWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/PlcWriter.h"
#include "fixtures/TriggerVolumeWriter.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    using namespace fixtures;
    PlcAreaSpec a;
    a.number = 2;
    a.kind = 1;
    a.volume = BuildTriggerVolume(TriggerSphere({0, 0, 0}, 3));
    PlcAreaSpec b = a;
    b.number = 5;
    b.priority = 1;
    b.volume = BuildTriggerVolume(TriggerCylinder({0, 0, 0}, 2, -1, 1));
    PlcAreaSpec c = a;
    c.kind = 2;
    c.phaseA = 3;
    c.phaseB = 2;
    c.ease = 1;
    c.levelA = 1;
    c.effectRoom = -1;
    D3DXMATRIX frame;
    D3DXMatrixRotationY(&frame, 0.4f);
    PlcAreaSpec d = a;
    d.volume = BuildTriggerVolume(TriggerFrameCylinder(frame, 1, 2));
    seeds.Write("two", BuildDat({{"room.plc", "plc", BuildPlc({a, b})}}));
    seeds.Write("cycling", BuildDat({{"room.plc", "plc", BuildPlc({c, d})}}));
    seeds.Write(
        "with-others", BuildDat({{"room.obi", "obi", {0, 1, 2, 3}}, {"room.plc", "plc", BuildPlc({a, c})}}));
    return seeds.Result();
}
