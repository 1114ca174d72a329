/*
 * Lays out the continue, marker, quit and item screens as scenes of quads. Rectangles are given in
 * screen space and turned into centred layout coordinates by RectNode; bare places are quads of
 * size 1. DemoGameOverLayouts writes two layout files of its own, while AddDemoGameOverScenes
 * appends to a core spec that the caller goes on to write.
 */
#include "demodata/DemoGameOverScreens.h"

#include "demodata/DemoLayout.h"
#include "demodata/DemoWindowLayout.h"

#include <initializer_list>

namespace demodata {

namespace {

// The row's height is in screen space: markers 40 high centred on 160 span 140 to 180 and clear
// the continue panel, whose top is at 200.
constexpr float kMarkerSize = 40.0f, kMarkerStep = 60.0f, kMarkerRowY = 160.0f;

// A quad of the rectangle (screen space, y down) in layout space.
fixtures::IddNode RectNode(std::uint32_t part, int index, const cDemoScreenRect& r, std::uint16_t pattern)
{
    // The layout's origin is the middle of the 1280 x 720 screen with y up, and a quad is placed
    // by its centre. The continue panel, 340 to 940 by 200 to 320, becomes centre (0, 100) and
    // size 600 x 120.
    return DemoQuadNode(part, index, (r.x0 + r.x1) * 0.5f - 640.0f, 360.0f - (r.y0 + r.y1) * 0.5f, pattern,
                        r.x1 - r.x0, r.y1 - r.y0);
}

fixtures::IddScene ContinueScene()
{
    fixtures::IddScene scene{0, {}, {}};
    int index = 0;
    scene.nodes.push_back(RectNode(1, index++, kDemoContinuePanel, kPatChecker));
    scene.nodes.push_back(RectNode(20, index++, kDemoContinueFirstItem, kPatChecker));
    scene.nodes.push_back(RectNode(21, index++, kDemoContinueSecondItem, kPatChecker));
    // Part 62 is the middle of the row, so places 60 to 64 fall at x -120, -60, 0, 60 and 120.
    for (std::uint32_t place = 60; place <= 64; ++place)
        scene.nodes.push_back(DemoQuadNode(place, index++, kMarkerStep * (static_cast<float>(place) - 62.0f),
                                           360.0f - kMarkerRowY, kPatChecker, 1.0f, 1.0f));
    const cDemoScreenRect& first = kDemoContinueFirstItem;
    // Part 30 must share the centre of part 20, here (-130, 0), so both are worked out from the
    // same rectangle.
    scene.nodes.push_back(DemoQuadNode(30, index++, (first.x0 + first.x1) * 0.5f - 640.0f,
                                       360.0f - (first.y0 + first.y1) * 0.5f, kPatChecker, 1.0f, 1.0f));
    for (std::uint32_t part : {22u, 100u})
        scene.nodes.push_back(DemoQuadNode(part, index++, 0.0f, 0.0f, kPatChecker, 1.0f, 1.0f));
    return scene;
}

fixtures::IddScene MarkerScene()
{
    fixtures::IddScene scene{1, {}, {}};
    scene.nodes.push_back(DemoQuadNode(1, 0, 0.0f, 0.0f, kPatChecker, kMarkerSize, kMarkerSize));
    return scene;
}

} // namespace

std::vector<cGameFile> DemoGameOverLayouts()
{
    static const fixtures::IddSpec core = DemoCoreLayoutSpec();
    fixtures::IddSpec spec;
    // The patterns and the texture bank are taken from the core layout together, since kPatChecker
    // is a number within those patterns.
    spec.textureBank = core.textureBank;
    spec.patterns = core.patterns;
    spec.scenes = {ContinueScene(), MarkerScene()};
    fixtures::IddSpec second = spec;
    // Only the scenes are replaced; the copy keeps the bank and the patterns that its speck draws
    // with.
    second.scenes = {{0, {DemoQuadNode(1, 0, 0.0f, 0.0f, kPatChecker, 1.0f, 1.0f)}, {}}};
    return {{"data/id/jp/result400.idd", fixtures::WriteIdd(spec).bytes},
            {"data/id/jp/result401.idd", fixtures::WriteIdd(second).bytes}};
}

// Appends without looking for scenes 9 and 61, so a second call on the same spec would add them
// again.
void AddDemoGameOverScenes(fixtures::IddSpec& coreSpec, std::uint16_t pattern)
{
    coreSpec.scenes.push_back({9, {RectNode(1, 0, kDemoQuitPanel, pattern)}, {}});
    fixtures::IddScene item{61, {}, {}};
    // The two items sit 100 to either side of the middle, at screen x 540 and 740, on the panel's
    // centre line (layout y -240).
    item.nodes = {RectNode(1, 0, kDemoItemPanel, pattern),
                  DemoQuadNode(10, 1, -100.0f, 360.0f - (kDemoItemPanel.y0 + kDemoItemPanel.y1) * 0.5f, pattern,
                               1.0f, 1.0f),
                  DemoQuadNode(11, 2, 100.0f, 360.0f - (kDemoItemPanel.y0 + kDemoItemPanel.y1) * 0.5f, pattern,
                               1.0f, 1.0f)};
    coreSpec.scenes.push_back(item);
}

} // namespace demodata
