#include "demodata/DemoShopScreens.h"

#include "demodata/DemoLayout.h"
#include "demodata/DemoPauseScreens.h"
#include "demodata/DemoWindowLayout.h"
#include "fixtures/HtlWriter.h"
#include "fixtures/IddWriter.h"

#include <string>

namespace demodata {

namespace {

// A timeline key's end action that holds (and ends the tally).
constexpr int kDemoKeyEndHold = 1;

// A control track over the whole timeline.
fixtures::HtlSpec ControlOnly(int frames)
{
    fixtures::HtlSpec s;
    s.endFrame = frames;
    fixtures::HtlTrackSpec t;
    t.id = 0;
    t.control = 1;
    t.keys = {{1, 1, 0, frames + 1}};
    s.tracks = {t};
    return s;
}

fixtures::HtlSpec FrameTimeline()
{
    fixtures::HtlSpec s = ControlOnly(kDemoPauseScreenFrames);
    s.mainLayout = kDemoShopPanelElement;
    fixtures::HtlTrackSpec panel;
    panel.id = 1;
    panel.elementId = kDemoShopPanelElement;
    panel.keys = {{1, 1, 0, kDemoPauseScreenFrames + 1}};
    s.tracks.push_back(panel);
    return s;
}

// The tally's key holds at its end: the tally ends there.
fixtures::HtlSpec TallyTimeline()
{
    fixtures::HtlSpec s = ControlOnly(kDemoTallyFrames);
    s.tracks[0].keys[0].end = kDemoTallyFrames;
    s.tracks[0].keys[0].endAction = kDemoKeyEndHold;
    return s;
}

fixtures::IddScene PanelScene()
{
    const cDemoScreenRect& r = kDemoShopPanel;
    const float w = r.x1 - r.x0, h = r.y1 - r.y0;
    const float x = (r.x0 + r.x1) * 0.5f - 640.0f, y = 360.0f - (r.y0 + r.y1) * 0.5f;
    fixtures::IddScene scene{kDemoShopPanelElement & 0xFFFu, {}, {}};
    scene.nodes.push_back(DemoQuadNode(1, 0, x, y, kPatChecker, w, h));
    scene.nodes.push_back(DemoQuadNode(2, 1, x, y - h * 0.5f - 10.0f, kPatChecker, w, 8.0f));
    return scene;
}

// The money display: its panel, label and flash node as specks, the digit
// groups 101-108 and the digit cells 201-208 over kDemoShopMoney.
fixtures::IddScene MoneyScene()
{
    constexpr std::uint32_t kMoneyScene = 0x005;
    constexpr int kMoneyDigits = 8;
    const cDemoScreenRect& r = kDemoShopMoney;
    const float step = (r.x1 - r.x0) / static_cast<float>(kMoneyDigits);
    const float y = 360.0f - (r.y0 + r.y1) * 0.5f;
    fixtures::IddScene scene{kMoneyScene, {}, {}};
    int index = 0;
    for (std::uint32_t part : {1u, 3u, 900u})
        scene.nodes.push_back(DemoQuadNode(part, index++, 0.0f, y, kPatChecker, 1.0f, 1.0f));
    for (int i = 0; i < kMoneyDigits; ++i) {
        const float x = r.x1 - step * (static_cast<float>(i) + 0.5f) - 640.0f;
        scene.nodes.push_back(DemoQuadNode(101u + static_cast<std::uint32_t>(i), index++, x, y, kPatChecker, 1.0f, 1.0f));
        scene.nodes.push_back(
            DemoQuadNode(201u + static_cast<std::uint32_t>(i), index++, x, y, kPatDigits, step - 4.0f, r.y1 - r.y0));
    }
    return scene;
}

} // namespace

std::vector<fixtures::DatMember> DemoShopTimelines()
{
    const fixtures::Bytes plain = fixtures::BuildHtl(ControlOnly(kDemoPauseScreenFrames));
    return {{"subscr500.htl", "htl", fixtures::BuildHtl(FrameTimeline())},
            {"subscr501.htl", "htl", plain},
            {"subscr506.htl", "htl", plain},
            {"result301.htl", "htl", fixtures::BuildHtl(TallyTimeline())}};
}

std::vector<fixtures::DatMember> DemoChapterTimelines()
{
    const fixtures::Bytes plain = fixtures::BuildHtl(ControlOnly(kDemoPauseScreenFrames));
    std::vector<fixtures::DatMember> members;
    for (const char* name :
         {"chapter100", "chapter700", "core101", "result800", "result910", "result990", "result010", "save100"})
        members.push_back({std::string(name) + ".htl", "htl", plain});
    return members;
}

std::vector<cGameFile> DemoShopLayouts()
{
    static const fixtures::IddSpec core = DemoCoreLayoutSpec();
    fixtures::IddSpec spec;
    spec.textureBank = core.textureBank;
    spec.patterns = core.patterns;
    spec.scenes = {PanelScene(), MoneyScene()};
    return {{"data/id/jp/subscr500.idd", fixtures::WriteIdd(spec).bytes}};
}

} // namespace demodata
