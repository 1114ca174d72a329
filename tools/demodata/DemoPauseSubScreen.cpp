#include "demodata/DemoPauseSubScreen.h"

#include "demodata/DemoPauseScreens.h"
#include "demodata/DemoWindowLayout.h"

#include <string>

namespace demodata {

namespace {

// Twice the rows' size: a part takes its cell with its size, at half the
// cell's texels. The last cell is the panel alone (the backdrop).
constexpr int kLabelWidth = 512, kLabelHeight = 80, kLabelPixels = 52;
const std::vector<std::string> kLabelTexts = {"RESUME", "OPTIONS", "QUIT", "RESTART", ""};
constexpr int kBackdropCell = 4;
constexpr std::uint32_t kBackdropPart = 999;

float MidX(const cDemoScreenRect& r)
{
    return (r.x0 + r.x1) * 0.5f - 640.0f;
}

float MidY(const cDemoScreenRect& r)
{
    return 360.0f - (r.y0 + r.y1) * 0.5f;
}

fixtures::IddNode CellQuad(std::uint32_t part, int index, const cDemoScreenRect& r, float w, float h, int cell)
{
    fixtures::IddNode n = DemoQuadNode(part, index, MidX(r), MidY(r), kDemoPauseLabelPattern, w, h);
    fixtures::IddPatternBlockSpec cells{kDemoPauseLabelPattern};
    cells.firstCell = static_cast<std::uint8_t>(cell);
    n.blocks[Idd::kBlockA] = cells.Image();
    return n;
}

fixtures::IddScene Scene(std::uint32_t id)
{
    fixtures::IddScene scene{id, {}, {}};
    int index = 0;
    scene.nodes.push_back(CellQuad(kBackdropPart, index++, kDemoPauseBackdrop, kDemoPauseBackdrop.x1 - kDemoPauseBackdrop.x0,
                                   kDemoPauseBackdrop.y1 - kDemoPauseBackdrop.y0, kBackdropCell));
    for (int n = 0; n < kDemoPauseEntries; ++n) {
        const cDemoScreenRect r = DemoPauseEntryRow(n);
        scene.nodes.push_back(CellQuad(10u + 10u * static_cast<std::uint32_t>(n), index++, r, r.x1 - r.x0, r.y1 - r.y0, n));
        scene.nodes.push_back(CellQuad(100u + static_cast<std::uint32_t>(n), index++, r, 1.0f, 1.0f, kBackdropCell));
    }
    return scene;
}

} // namespace

fixtures::Bytes DemoPauseLabelTexture()
{
    return DemoLabelTexture(kLabelTexts, kLabelWidth, kLabelHeight, kLabelPixels, kDemoPauseEntryArgb);
}

fixtures::IddPattern DemoPauseLabelCells(int texture)
{
    const int count = static_cast<int>(kLabelTexts.size());
    return DemoLabelPattern(kDemoPauseLabelPattern, count, 0, count, 1.0f, texture);
}

std::vector<fixtures::IddScene> DemoPauseScreenScenes()
{
    std::vector<fixtures::IddScene> scenes;
    for (std::uint32_t id : kDemoPauseScreenScenes)
        scenes.push_back(Scene(id));
    return scenes;
}

} // namespace demodata
