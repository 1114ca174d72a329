/*
 * Builds the layout file save000.idd in memory. Small builders make the scenes as flat lists of
 * quad nodes, and DemoSaveLayouts gathers four of them, gives them the core layout's textures and
 * patterns, and serialises the result. The list rows and the time digits take their places from
 * the header's top-left screen rectangle, converted to centred coordinates with y up, so a change
 * to that rectangle moves them too.
 */
#include "demodata/DemoSaveScreens.h"

#include "demodata/DemoLayout.h"
#include "demodata/DemoWindowLayout.h"
#include "fixtures/IddWriter.h"

#include <initializer_list>

namespace demodata {

namespace {

constexpr int kSaveSlots = 7;
constexpr float kSaveDigitWidth = 24.0f, kSaveDigitHeight = 36.0f;
// The rows' centre (centred coordinates, y up): the first visible row's.
constexpr float kSaveRowX = 0.0f;
// The rectangle's middle is (142 + 178) / 2 = 160 pixels down the screen, which is 360 - 160 = 200
// above its centre.
constexpr float kSaveFirstRowY = 360.0f - (kDemoSaveTimeRect.y0 + kDemoSaveTimeRect.y1) * 0.5f;

fixtures::IddScene SaveSpeckScene(std::uint32_t id, std::initializer_list<std::uint32_t> parts)
{
    fixtures::IddScene scene{id, {}, {}};
    int index = 0;
    for (std::uint32_t part : parts)
        scene.nodes.push_back(DemoQuadNode(part, index++, 0.0f, 0.0f, kPatChecker, 1.0f, 1.0f));
    return scene;
}

// Slots run downwards in steps of 95: slot 0 lies at y 295, slot 1 at 200 and slot 6 at -275.
fixtures::IddScene SaveListScene()
{
    fixtures::IddScene scene{0x004, {}, {}};
    // Slot 0 one step above the first visible row.
    for (int slot = 0; slot < kSaveSlots; ++slot)
        scene.nodes.push_back(DemoQuadNode(static_cast<std::uint32_t>(slot + 1), slot, kSaveRowX,
                                           kSaveFirstRowY - kDemoSaveRowStep * static_cast<float>(slot - 1),
                                           kPatChecker, 1.0f, 1.0f));
    return scene;
}

fixtures::IddNode SaveTintedDigit(std::uint32_t part, int index, float x)
{
    fixtures::IddNode n = DemoQuadNode(part, index, x, 0.0f, kPatDigits, kSaveDigitWidth, kSaveDigitHeight);
    fixtures::IddColorBlockSpec tint;
    // Splits the 0xRRGGBB tint into channels kept on a 0 to 255 scale: 0xFF30FF gives 255, 48,
    // 255, with alpha at 255.
    tint.base = {static_cast<float>((kDemoSaveTimeTint >> 16) & 0xFF), static_cast<float>((kDemoSaveTimeTint >> 8) & 0xFF),
                 static_cast<float>(kDemoSaveTimeTint & 0xFF), 255.0f};
    n.blocks[Idd::kBlockF] = tint.Image();
    return n;
}

fixtures::IddScene SaveRowScene()
{
    fixtures::IddScene scene{0x003, {}, {}};
    // Counts on through all the blocks below, so a node's index equals its position in the list.
    int index = 0;
    // Part 1, the root the row's slot moves, with the rest below it.
    scene.nodes.push_back(DemoQuadNode(1, index++, 0.0f, 0.0f, kPatChecker, 1.0f, 1.0f));
    // The slot number, white, at the row's left.
    scene.nodes.push_back(DemoQuadNode(30, index++, -380.0f, 0.0f, kPatDigits, kSaveDigitWidth, kSaveDigitHeight));
    scene.nodes.push_back(DemoQuadNode(31, index++, -352.0f, 0.0f, kPatDigits, kSaveDigitWidth, kSaveDigitHeight));
    // hh mm ss: a pair of digits each, a gap between pairs.
    const float left = kDemoSaveTimeRect.x0 - 640.0f + kSaveDigitWidth * 0.5f;
    const std::uint32_t timeParts[6] = {110, 120, 130, 140, 150, 160};
    // i / 2 is an integer division that adds 8 for each finished pair: the first centres are 112
    // and 140, then 176.
    for (int i = 0; i < 6; ++i)
        scene.nodes.push_back(SaveTintedDigit(timeParts[i], index++, left + 28.0f * static_cast<float>(i) + 8.0f * static_cast<float>(i / 2)));
    for (std::uint32_t part : {3u, 10u, 11u, 20u, 50u, 60u, 200u, 700u})
        scene.nodes.push_back(DemoQuadNode(part, index++, -300.0f, 0.0f, kPatChecker, 1.0f, 1.0f));
    for (std::uint32_t part = 210; part <= 280; part += 10)
        scene.nodes.push_back(DemoQuadNode(part, index++, -300.0f, 0.0f, kPatDigits, 1.0f, 1.0f));
    // The empty slot's placeholders.
    scene.nodes.push_back(DemoQuadNode(190, index++, -200.0f, 0.0f, kPatChecker, 160.0f, 30.0f));
    scene.nodes.push_back(DemoQuadNode(290, index++, -20.0f, 0.0f, kPatChecker, 120.0f, 30.0f));
    // Comes last because it works on the list as it stands; a node pushed later would not be
    // linked.
    DemoLinkUnderRoot(scene.nodes);
    return scene;
}

} // namespace

std::vector<cGameFile> DemoSaveLayouts()
{
    // Built on the first call and reused by later ones.
    static const fixtures::IddSpec core = DemoCoreLayoutSpec();
    fixtures::IddSpec spec;
    spec.textureBank = core.textureBank;
    spec.patterns = core.patterns;
    spec.scenes = {SaveSpeckScene(0x000, {1}), SaveSpeckScene(0x001, {1, 100, 101}), SaveListScene(), SaveRowScene()};
    return {{"data/id/jp/save000.idd", fixtures::WriteIdd(spec).bytes}};
}

} // namespace demodata
