#include "demodata/DemoViewer.h"

#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "fixtures/EvlWriter.h"
#include "fixtures/LitWriter.h"

#include <cstdio>

namespace demodata {

using fixtures::Bytes;
using fixtures::DatMember;

namespace {

// View light 0: one point light before the figure, in set 0.
Bytes ViewLightFile()
{
    fixtures::LightDefSpec light;
    light.position[0] = 0.0f;
    light.position[1] = 1.5f;
    light.position[2] = 2.0f;
    light.colour[0] = 1.0f;
    light.colour[1] = 0.9f;
    light.colour[2] = 0.7f;
    light.colour[3] = 1.0f;
    light.range = 20.0f;
    fixtures::CutLightSpec spec;
    spec.definitions = {light};
    spec.sets = {{1, 0, 0, 0, 0, 0}};
    return fixtures::BuildCutSceneLights(spec);
}

Bytes ModelPack(const char* name)
{
    char wmb[32], wtb[32];
    std::snprintf(wmb, sizeof wmb, "%s.wmb", name);
    std::snprintf(wtb, sizeof wtb, "%s.wtb", name);
    return fixtures::BuildDat({{wmb, "wmb", ModelImage()}, {wtb, "wtb", TextureImage()}});
}

} // namespace

std::vector<DatMember> ViewerRoomMembers(int room)
{
    if (room != kViewerRoom)
        return {};
    // The soldier figure's pose: the soldier's standing motion, in place.
    return {{"view0000_00.evl", "evl", ViewLightFile()},
            {"id1200_000.mot", "mot", MotionImage()},
            {"em0000_000.mot", "mot", FamilyMotionImage({0x000, 60, true, 0.0f, 0, 0.0f, 0.0f})}};
}

std::string ViewerSettingsText()
{
    char text[256];
    std::snprintf(text, sizeof text, "[INIT_STAGE] a\n[INIT_ROOM] %x\n[DEV_MODEL_SET] %d\n[DEV_PAD] %d 4 %x 0 0, %d %d %x 0 0\n",
                  kViewerRoom & 0xff, kViewerModelSet, kViewerDecideAt, kViewerDecideBit, kViewerZoomFrom,
                  kViewerZoomFrames, kViewerZoomBits);
    return text;
}

std::string FiguresSettingsText(int firstView)
{
    char text[128];
    std::snprintf(text, sizeof text, "[INIT_STAGE] a\n[INIT_ROOM] %x\n[DEV_MODEL_SET] %d\n[DEV_VIEW] %x\n",
                  kViewerRoom & 0xff, kFiguresModelSet, firstView);
    return text;
}

std::vector<cGameFile> DemoViewerFiles()
{
    const std::string settings = ViewerSettingsText();
    const std::string figures = FiguresSettingsText();
    const std::string ring = FiguresSettingsText(kFiguresRingView);
    return {{kViewerRoomPath, DemoRoomPack(kViewerRoom)},
            {"data/id/id1200.dat", ModelPack("id1200")},
            {"data/id/id1210.dat",
             fixtures::BuildDat({{"id1200_000.mot", "mot", MotionImage()}, {"id1200_001.mot", "mot", MotionImage()}})},
            {"data/ef/ef0000.dat", ModelPack("ef0000")},
            {kViewerSettingsName, Bytes(settings.begin(), settings.end())},
            {kFiguresSettingsName, Bytes(figures.begin(), figures.end())},
            {kFiguresRingSettingsName, Bytes(ring.begin(), ring.end())}};
}

} // namespace demodata
