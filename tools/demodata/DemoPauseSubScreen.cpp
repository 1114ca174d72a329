/*
 * Builds the pause screen's scenes and the one label picture they draw from. Backdrop, labels and
 * specks are quads of a single pattern that differ in the cell they select, so the order of the
 * label texts ties the picture to the scenes. The two ordinary scenes are flat lists of nodes,
 * while the restricted one links its nodes into groups by their positions in the list.
 */
#include "demodata/DemoPauseSubScreen.h"

#include "demodata/DemoPauseScreens.h"
#include "demodata/DemoWindowLayout.h"

#include <string>

namespace demodata {

namespace {

// Twice the rows' size: a part takes its cell with its size, at half the
// cell's texels. The last cell is the panel alone (the backdrop).
constexpr int kLabelWidth = 512, kLabelHeight = 80, kLabelPixels = 52;
// The position in this list is the cell number. The first four must stay in the order of the
// entries, and the two cell constants below must follow any change.
const std::vector<std::string> kLabelTexts = {"RESUME", "OPTIONS", "QUIT", "RESTART", "", "SKIP"};
constexpr int kBackdropCell = 4, kSkipCell = 5;
constexpr std::uint32_t kBackdropPart = 999;

float MidX(const cDemoScreenRect& r)
{
    return (r.x0 + r.x1) * 0.5f - 640.0f;
}

float MidY(const cDemoScreenRect& r)
{
    return 360.0f - (r.y0 + r.y1) * 0.5f;
}

// Makes a quad centred on the rectangle, then sets its block A to a pattern block that starts at
// the wanted cell. The size is passed apart from the rectangle, so a speck can share its row's
// centre.
fixtures::IddNode CellQuad(std::uint32_t part, int index, const cDemoScreenRect& r, float w, float h, int cell)
{
    fixtures::IddNode n = DemoQuadNode(part, index, MidX(r), MidY(r), kDemoPauseLabelPattern, w, h);
    fixtures::IddPatternBlockSpec cells{kDemoPauseLabelPattern};
    cells.firstCell = static_cast<std::uint8_t>(cell);
    n.blocks[Idd::kBlockA] = cells.Image();
    return n;
}

// Gives nine nodes: the backdrop at index 0, then a label and a row speck per entry. Entry 2 gets
// parts 30 and 102 at indices 5 and 6, centred at 0, -40.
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

// The restricted screen: the backdrop, then per entry its group at the
// origin and, under it, the label, the row and the mark.
fixtures::IddScene RestrictedScene()
{
    fixtures::IddScene scene{kDemoPauseRestrictedScene, {}, {}};
    const cDemoScreenRect& back = kDemoPauseRestrictedBackdrop;
    scene.nodes.push_back(CellQuad(kBackdropPart, 0, back, back.x1 - back.x0, back.y1 - back.y0, kBackdropCell));
    struct cEntry {
        std::uint32_t icon, row, mark;
        int cell;
    };
    constexpr cEntry kEntries[] = {{10, 800, 700, 0}, {40, 801, 701, kSkipCell}};
    for (int n = 0; n < 2; ++n) {
        const cEntry& e = kEntries[n];
        const cDemoScreenRect r = DemoPauseEntryRow(n);
        // The links below are positions in the node list, so the group's own is taken before it is
        // added: 1 for the first entry, 5 for the second.
        const int group = static_cast<int>(scene.nodes.size());
        // A rectangle without area at the screen's centre comes out as 0, 0, so the group adds no
        // offset to its children.
        fixtures::IddNode icon = CellQuad(e.icon, group, {640.0f, 360.0f, 640.0f, 360.0f}, 0.0f, 0.0f, kBackdropCell);
        icon.firstChild = static_cast<std::int16_t>(group + 1);
        scene.nodes.push_back(icon);
        const fixtures::IddNode children[] = {CellQuad(e.icon + 1, group + 1, r, r.x1 - r.x0, r.y1 - r.y0, e.cell),
                                              CellQuad(e.row, group + 2, r, 1.0f, 1.0f, kBackdropCell),
                                              CellQuad(e.mark, group + 3, r, 1.0f, 1.0f, kBackdropCell)};
        for (int c = 0; c < 3; ++c) {
            fixtures::IddNode child = children[c];
            child.parent = static_cast<std::int16_t>(group);
            // Child c lies at group + 1 + c, and -1 ends the chain on either side. For group 5 the
            // middle child is node 7, with 6 before it and 8 after it.
            child.prev = static_cast<std::int16_t>(c > 0 ? group + c : -1);
            child.next = static_cast<std::int16_t>(c < 2 ? group + c + 2 : -1);
            child.childIndex = static_cast<std::uint32_t>(c);
            scene.nodes.push_back(child);
        }
    }
    return scene;
}

} // namespace

fixtures::Bytes DemoPauseLabelTexture()
{
    return DemoLabelTexture(kLabelTexts, kLabelWidth, kLabelHeight, kLabelPixels, kDemoPauseEntryArgb);
}

// Count and total both come from the text list, which keeps the cells in step with the picture
// when a label is added.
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
    scenes.push_back(RestrictedScene());
    return scenes;
}

} // namespace demodata
