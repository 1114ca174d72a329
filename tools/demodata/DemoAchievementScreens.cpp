/*
 * Builds the layout and timeline files of the achievement screens out of plain quads. Screen
 * rectangles become centred quads, PanelScene gathers them into a scene, and Layout writes the
 * scenes with the core layout's textures and patterns. The timelines are built separately and meet
 * the layouts only through matching names.
 */
#include "demodata/DemoAchievementScreens.h"

#include "demodata/DemoLayout.h"
#include "demodata/DemoWindowLayout.h"
#include "fixtures/IddWriter.h"

#include <initializer_list>

namespace demodata {

namespace {

// A quad of the rectangle (screen space, y down) in layout space.
fixtures::IddNode RectNode(std::uint32_t part, int index, const cDemoScreenRect& r)
{
    // Layout space has its origin at the centre of 1280 x 720 with y up. The list panel, 20 to 220
    // by 20 to 700, gets centre (-520, 0) and size 200 x 680.
    return DemoQuadNode(part, index, (r.x0 + r.x1) * 0.5f - 640.0f, 360.0f - (r.y0 + r.y1) * 0.5f, kPatChecker,
                        r.x1 - r.x0, r.y1 - r.y0);
}

// Part 1 over the rectangle, the other parts as specks.
fixtures::IddScene PanelScene(std::uint32_t id, const cDemoScreenRect& r, std::initializer_list<std::uint32_t> specks)
{
    fixtures::IddScene scene{id, {}, {}};
    // The node index runs on across the scene: the panel takes 0, the specks 1 onwards in list
    // order.
    int index = 0;
    scene.nodes.push_back(RectNode(1, index++, r));
    for (std::uint32_t part : specks)
        scene.nodes.push_back(DemoQuadNode(part, index++, 0.0f, 0.0f, kPatChecker, 1.0f, 1.0f));
    return scene;
}

std::vector<std::uint8_t> Layout(std::vector<fixtures::IddScene> scenes)
{
    // Built on the first call and kept; each layout then copies its bank and patterns.
    static const fixtures::IddSpec core = DemoCoreLayoutSpec();
    fixtures::IddSpec spec;
    spec.textureBank = core.textureBank;
    spec.patterns = core.patterns;
    spec.scenes = std::move(scenes);
    return fixtures::WriteIdd(spec).bytes;
}

} // namespace

std::vector<cGameFile> DemoAchievementLayouts()
{
    return {{"data/id/jp/subscr050.idd", Layout({PanelScene(10, kDemoAchievementList, {})})},
            {"data/id/jp/subscr051.idd",
             Layout({PanelScene(10, kDemoAchievementDetail, {10, 11, 100, 101})})},
            {"data/id/jp/subscr039.idd",
             Layout({PanelScene(110, kDemoAchievementCounts,
                                {10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22, 23, 24, 25})})},
            {"data/id/jp/subscr075.idd", Layout({PanelScene(0, {0.0f, 0.0f, 1.0f, 1.0f}, {})})}};
}

std::vector<fixtures::DatMember> DemoAchievementTimelines()
{
    return {{"subscr050.htl", "htl",
             fixtures::BuildHtl(DemoOneTrackTimeline(kDemoAchievementListElement, kDemoAchievementListElement))},
            {"subscr051.htl", "htl",
             fixtures::BuildHtl(DemoOneTrackTimeline(kDemoAchievementDetailElement, kDemoAchievementDetailElement))}};
}

} // namespace demodata
