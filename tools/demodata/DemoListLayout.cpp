/*
 * Builds four scenes of quads and appends them to the caller's layout spec, leaving the scenes
 * already there in place. The frame scene's positions come from the header's slot centre and step,
 * while the row and source scenes are laid out around their own origin. Both pattern numbers come
 * from the caller and have to be valid for the spec it passes in.
 */
#include "demodata/DemoListLayout.h"

#include "demodata/DemoWindowLayout.h"

namespace demodata {

namespace {

constexpr int kSlots = 7;
constexpr float kRowWidth = 200.0f, kRowHeight = 44.0f;

} // namespace

void AddDemoListScenes(fixtures::IddSpec& spec, std::uint16_t framePattern, std::uint16_t markPattern)
{
    fixtures::IddScene frame{static_cast<std::uint32_t>(kListFrameScene), {}, {}};
    // Runs on through the slots, arrows and bar, so the nodes' indices have no gap: slots take 0
    // to 6, the arrows 7 and 8, the bar 9.
    int index = 0;
    // Slot 0 one step above the first visible row.
    for (int slot = 0; slot < kSlots; ++slot, ++index)
        frame.nodes.push_back(DemoQuadNode(static_cast<std::uint32_t>(slot + 1), index, kListX,
                                       kListFirstY - kListStep * static_cast<float>(slot - 1), markPattern, 1.0f,
                                       1.0f));
    // 20 units past the row's right edge: 510 + 100 + 20 = 630.
    const float barX = kListX + kRowWidth / 2 + 20.0f;
    // The arrows sit three quarters of a step beyond the outer visible rows: 40 + 42 = 82 above
    // slot 1, and 40 - 266 = -226 below slot 5, whose centre is -184.
    frame.nodes.push_back(DemoQuadNode(100, index++, kListX, kListFirstY + kListStep * 0.75f, markPattern, 24.0f, 16.0f));
    frame.nodes.push_back(DemoQuadNode(101, index++, kListX, kListFirstY - kListStep * 4.75f, markPattern, 24.0f, 16.0f));
    frame.nodes.push_back(DemoQuadNode(300, index++, barX, kListFirstY, framePattern, 12.0f, 40.0f));
    fixtures::IddScene row{static_cast<std::uint32_t>(kListRowScene), {}, {}};
    row.nodes = {DemoQuadNode(1, 0, 0.0f, 0.0f, framePattern, kRowWidth, kRowHeight),
                 DemoQuadNode(2, 1, 20.0f, 0.0f, framePattern, 140.0f, 20.0f),
                 DemoQuadNode(3, 2, -kRowWidth / 2 + 20.0f, 0.0f, markPattern, 24.0f, 24.0f)};
    fixtures::IddScene cursor{static_cast<std::uint32_t>(kListCursorScene), {}, {}};
    cursor.nodes = {DemoQuadNode(1, 0, kListX, kListFirstY, markPattern, kRowWidth + 16.0f, kRowHeight + 8.0f)};
    fixtures::IddScene source{static_cast<std::uint32_t>(kListSourceScene), {}, {}};
    source.nodes = {DemoQuadNode(1, 0, 0.0f, 0.0f, framePattern, 1.0f, 1.0f),
                    DemoQuadNode(2, 1, 0.0f, 0.0f, framePattern, 1.0f, 1.0f),
                    DemoQuadNode(3, 2, 0.0f, 0.0f, markPattern, 1.0f, 1.0f)};
    for (fixtures::IddScene* s : {&frame, &row, &cursor, &source})
        spec.scenes.push_back(*s);
}

} // namespace demodata
