// Seeds: one record of every kind from the trigger volume writer, framed
// kinds turned and moved, tubes of one and several points.

#include "SeedWriter.h"
#include "fixtures/TriggerVolumeWriter.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    const D3DXVECTOR2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    D3DXMATRIX frame;
    D3DXMatrixRotationY(&frame, 0.5f);
    frame._41 = -3;
    frame._43 = 2;
    seeds.Write("sphere", fixtures::BuildTriggerVolume(fixtures::TriggerSphere({1, 2, 3}, 2)));
    seeds.Write("cylinder", fixtures::BuildTriggerVolume(fixtures::TriggerCylinder({0, 1, 0}, 1, 0, 2)));
    seeds.Write("prism", fixtures::BuildTriggerVolume(fixtures::TriggerPrism(square, -1, 1)));
    seeds.Write("tube-one", fixtures::BuildTriggerVolume(fixtures::TriggerTube({{0, 0, 0}}, 1)));
    seeds.Write("tube", fixtures::BuildTriggerVolume(fixtures::TriggerTube({{0, 0, 0}, {4, 0, 0}, {4, 2, 4}}, 1)));
    seeds.Write("frame-cylinder", fixtures::BuildTriggerVolume(fixtures::TriggerFrameCylinder(frame, 1, 2)));
    seeds.Write("frame-prism", fixtures::BuildTriggerVolume(fixtures::TriggerFramePrism(frame, square, 2)));
    return seeds.Result();
}
