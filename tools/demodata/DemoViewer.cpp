/*
 * Builds the demo files for the model viewer: its room pack, the packs of the models and motions
 * it shows, and one settings text per way of starting it. DemoViewerFiles collects them, with
 * ModelPack giving several objects the same demo model and texture under their own names. The
 * settings come from two functions: one scripts pad input, the other names the view to start on.
 * ViewerRoomMembers supplies the room's light and poses separately.
 */
#include "demodata/DemoViewer.h"

#include "demodata/DemoData.h"
#include "demodata/DemoCostumeParts.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoPlayer.h"
#include "fixtures/Ef2Writer.h"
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

// The name serves as the stem of both members, so "id1200" gives "id1200.wmb" and "id1200.wtb".
// The buffers hold stems of up to 27 characters; a longer one would be cut and lose part of its
// extension.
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
    // The empty list lets a caller append the result for whichever room it is building.
    if (room != kViewerRoom)
        return {};
    // The soldier figure's pose: the soldier's standing motion, in place.
    return {{"view0000_00.evl", "evl", ViewLightFile()},
            {"id1200_000.mot", "mot", MotionImage()},
            {"em0000_000.mot", "mot", FamilyMotionImage({0x000, 60, true, 0.0f, 0, 0.0f, 0.0f})},
            // The player figures' stand and overlay poses, the body form's.
            {"pl0010_000.mot", "mot", MotionImage()},
            {"pl0010_910.mot", "mot", MotionImage()},
            {"pl0001_000.mot", "mot", MotionImage()}};
}

fixtures::Bytes OutfitCostumePack()
{
    static constexpr int kCarrierBones[] = {145, 147};
    static constexpr std::uint32_t kOutfitColour = 0xFFD03020u;
    // One bank made from a default spec fills both effect members of the pack.
    const fixtures::Bytes bank = fixtures::BuildEf2(fixtures::Ef2Spec{});
    return fixtures::BuildDat({{"pl0030.wmb", "wmb", ModelImage(kPlayerBones, kCarrierBones)},
                               {"pl0030.wtb", "wtb", CostumeTexture(kOutfitColour)},
                               {"pl0000.eff", "eff", bank},
                               {"wp0080.eff", "eff", bank}});
}

std::string ViewerSettingsText()
{
    char text[256];
    // Gives room 80, model set 1 and the pad line "90 4 10 0 0, 200 25 104000 0 0". Frames and
    // counts are decimal but button bits are hex, the last being 0x4000 and 0x100000 together. The
    // decide press covers 4 frames from 90, well before the zoom at 200. The stage letter is
    // literal text, so moving kViewerRoom to another stage means changing it here and in
    // FiguresSettingsText.
    std::snprintf(text, sizeof text, "[INIT_STAGE] a\n[INIT_ROOM] %x\n[DEV_MODEL_SET] %d\n[DEV_PAD] %d 4 %x 0 0, %d %d %x 0 0\n",
                  kViewerRoom & 0xff, kViewerModelSet, kViewerDecideAt, kViewerDecideBit, kViewerZoomFrom,
                  kViewerZoomFrames, kViewerZoomBits);
    return text;
}

// Has no pad line, unlike ViewerSettingsText; the starting figure is chosen by the view number
// instead. That number is written in hex and the model set in decimal, so the defaults give
// "[DEV_MODEL_SET] 5" and "[DEV_VIEW] 500".
std::string FiguresSettingsText(int firstView, int modelSet)
{
    char text[128];
    std::snprintf(text, sizeof text, "[INIT_STAGE] a\n[INIT_ROOM] %x\n[DEV_MODEL_SET] %d\n[DEV_VIEW] %x\n",
                  kViewerRoom & 0xff, modelSet, firstView);
    return text;
}

std::vector<cGameFile> DemoViewerFiles()
{
    const std::string settings = ViewerSettingsText();
    const std::string figures = FiguresSettingsText();
    const std::string ring = FiguresSettingsText(kFiguresRingView);
    // The three player-side texts must pass their model set, since the default is the enemies' set
    // 5; the ring's text above relies on that default.
    const std::string player = FiguresSettingsText(kPlayerFigureView, kPlayerFiguresModelSet);
    const std::string outfit = FiguresSettingsText(kOutfitFigureView, kPlayerFiguresModelSet);
    const std::string body = FiguresSettingsText(kBodyFigureView, kPlayerFiguresModelSet);
    // The motions in id1210.dat are named after id1200, the statue they belong to, not after their
    // pack.
    return {{kViewerRoomPath, DemoRoomPack(kViewerRoom)},
            {"data/id/id1200.dat", ModelPack("id1200")},
            {"data/id/id1210.dat",
             fixtures::BuildDat({{"id1200_000.mot", "mot", MotionImage()}, {"id1200_001.mot", "mot", MotionImage()}})},
            {"data/ef/ef0000.dat", ModelPack("ef0000")},
            {kViewerSettingsName, Bytes(settings.begin(), settings.end())},
            {kFiguresSettingsName, Bytes(figures.begin(), figures.end())},
            {kFiguresRingSettingsName, Bytes(ring.begin(), ring.end())},
            {kOutfitPackPath, OutfitCostumePack()},
            {kPiecePackPath, ModelPack("wp0030")},
            {kPlayerFiguresSettingsName, Bytes(player.begin(), player.end())},
            {kOutfitFiguresSettingsName, Bytes(outfit.begin(), outfit.end())},
            {kBodyFiguresSettingsName, Bytes(body.begin(), body.end())}};
}

} // namespace demodata
