/*
 * Adds the difficulty screen's scene of three quads to a layout and supplies the timeline that
 * refers to the same element number.
 */
#include "demodata/DemoDifficultyScreen.h"

#include "demodata/DemoWindowLayout.h"

namespace demodata {

namespace {

constexpr std::uint32_t kDifficultyScene = 10;

// A quad of the rectangle (screen space, y down) in layout space.
fixtures::IddNode RectNode(std::uint32_t part, int index, const cDemoScreenRect& r, std::uint16_t pattern)
{
    // Layout space has its origin at the centre of the 1280 x 720 screen, with y up. The panel's
    // centre (640, 645) becomes (0, -285), its size 400 x 90.
    return DemoQuadNode(part, index, (r.x0 + r.x1) * 0.5f - 640.0f, 360.0f - (r.y0 + r.y1) * 0.5f, pattern,
                        r.x1 - r.x0, r.y1 - r.y0);
}

} // namespace

void AddDemoDifficultyScene(fixtures::IddSpec& spec, std::uint16_t pattern)
{
    fixtures::IddScene scene{kDifficultyScene, {}, {}};
    scene.nodes = {RectNode(1, 0, kDemoDifficultyPanel, pattern), RectNode(100, 1, kDemoDifficultyLeftArrow, pattern),
                   RectNode(101, 2, kDemoDifficultyRightArrow, pattern)};
    spec.scenes.push_back(scene);
}

fixtures::DatMember DemoDifficultyTimeline()
{
    return {"core101.htl", "htl", fixtures::BuildHtl(DemoOneTrackTimeline(kDemoDifficultyElement, kDemoDifficultyElement))};
}

} // namespace demodata
