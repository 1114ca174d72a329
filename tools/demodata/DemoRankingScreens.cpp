/*
 * Writes the layout files of the ranking screens from small scene builders. Each builder returns a
 * scene of quads with its own id, and RankLayout adds the core layout's texture bank and patterns
 * before turning the scenes into bytes. Only the header bar and the digits get a real size; the
 * other parts are quads of 1 x 1, present by number but hardly visible. Positions come from screen
 * rectangles with a top left origin, changed to centred coordinates with y up.
 */
#include "demodata/DemoRankingScreens.h"

#include "demodata/DemoLayout.h"
#include "demodata/DemoWindowLayout.h"
#include "fixtures/IddWriter.h"

#include <initializer_list>

namespace demodata {

namespace {

constexpr int kRankSlots = 9;
constexpr float kRankDigitWidth = 40.0f, kRankDigitStep = 42.0f;
// The rows' rank centre (centred coordinates, y up): the first visible row's.
constexpr float kRankRowX = (kDemoRankDigits.x0 + kDemoRankDigits.x1) * 0.5f - 640.0f;
// The digits span y 130 to 190 on the screen, so their centre 160 becomes 360 - 160 = 200 above
// the middle.
constexpr float kRankFirstRowY = 360.0f - (kDemoRankDigits.y0 + kDemoRankDigits.y1) * 0.5f;

// Puts each listed part at the centre as a speck. The index counts up from 0 in list order, so it
// matches the node's place in the scene.
fixtures::IddScene RankSpeckScene(std::uint32_t id, std::initializer_list<std::uint32_t> parts)
{
    fixtures::IddScene scene{id, {}, {}};
    int index = 0;
    for (std::uint32_t part : parts)
        scene.nodes.push_back(DemoQuadNode(part, index++, 0.0f, 0.0f, kPatChecker, 1.0f, 1.0f));
    return scene;
}

fixtures::IddScene RankHeaderScene()
{
    const cDemoScreenRect& r = kDemoRankHeader;
    fixtures::IddScene scene{0, {}, {}};
    // The rectangle 140..1140 by 40..90 gives a quad of 1000 x 50 centred at (0, 295).
    scene.nodes.push_back(DemoQuadNode(1, 0, (r.x0 + r.x1) * 0.5f - 640.0f, 360.0f - (r.y0 + r.y1) * 0.5f,
                                       kPatChecker, r.x1 - r.x0, r.y1 - r.y0));
    scene.nodes.push_back(DemoQuadNode(100, 1, 0.0f, 0.0f, kPatChecker, 1.0f, 1.0f));
    scene.nodes.push_back(DemoQuadNode(101, 2, 0.0f, 0.0f, kPatChecker, 1.0f, 1.0f));
    return scene;
}

// Slot 0 one step above the first visible row.
fixtures::IddScene RankListScene()
{
    // Slot n becomes part n + 1 and sits at 200 - 64 * (n - 1): slot 0 at 264, slot 1 at 200, slot
    // 8 at -248.
    fixtures::IddScene scene{10, {}, {}};
    int index = 0;
    for (int slot = 0; slot < kRankSlots; ++slot)
        scene.nodes.push_back(DemoQuadNode(static_cast<std::uint32_t>(slot + 1), index++, kRankRowX,
                                           kRankFirstRowY - kDemoRankRowStep * static_cast<float>(slot - 1),
                                           kPatChecker, 1.0f, 1.0f));
    for (std::uint32_t part : {200u, 300u})
        scene.nodes.push_back(DemoQuadNode(part, index++, kRankRowX, kRankFirstRowY, kPatChecker, 1.0f, 1.0f));
    return scene;
}

fixtures::IddNode RankTintedDigit(std::uint32_t part, int index, float x)
{
    fixtures::IddNode n = DemoQuadNode(part, index, x, 0.0f, kPatDigits, kRankDigitWidth, kDemoRankDigits.y1 - kDemoRankDigits.y0);
    fixtures::IddColorBlockSpec tint;
    // The tint is split into red, green and blue on a scale of 0 to 255, not 0 to 1: 0x30C0FF
    // gives 48, 192 and 255, with full alpha.
    tint.base = {static_cast<float>((kDemoRankTint >> 16) & 0xFF), static_cast<float>((kDemoRankTint >> 8) & 0xFF),
                 static_cast<float>(kDemoRankTint & 0xFF), 255.0f};
    n.blocks[Idd::kBlockF] = tint.Image();
    return n;
}

// The row: the rank's digits (part 8 the ones, at the right), the time's
// digits right of them, the other parts as specks.
fixtures::IddScene RankRowScene()
{
    fixtures::IddScene scene{5, {}, {}};
    int index = 0;
    scene.nodes.push_back(DemoQuadNode(1, index++, 0.0f, 0.0f, kPatChecker, 1.0f, 1.0f));
    // The rank field is 252 wide, which is six steps of 42. Positions are relative to the row's
    // middle: part 8 is centred at 126 - 20 = 106 and each higher part lies 42 further left, down
    // to part 13 at -104.
    const float w = kDemoRankDigits.x1 - kDemoRankDigits.x0;
    for (int i = 0; i < 6; ++i)
        scene.nodes.push_back(RankTintedDigit(8u + static_cast<std::uint32_t>(i), index++,
                                              w * 0.5f - kRankDigitWidth * 0.5f - kRankDigitStep * static_cast<float>(i)));
    // hh mm ss cc from part 14 (the hours' ones) on, left to right in pairs.
    const float timeLeft = w * 0.5f + 300.0f;
    for (int i = 0; i < 8; ++i) {
        // Integer division by 2 numbers the pairs, so each new pair gets 10 more units of gap: the
        // digits start at 426, 468, then 520, 562.
        const float x = timeLeft + kRankDigitStep * static_cast<float>(i) + 10.0f * static_cast<float>(i / 2);
        // Within a pair the tens come first on the screen but have the higher part number: i = 0
        // gives part 15, i = 1 part 14, i = 2 part 17 and i = 3 part 16.
        const std::uint32_t part = 14u + static_cast<std::uint32_t>((i / 2) * 2 + (1 - i % 2));
        scene.nodes.push_back(DemoQuadNode(part, index++, x, 0.0f, kPatDigits, kRankDigitWidth, 30.0f));
    }
    for (std::uint32_t part = 22; part <= 29; ++part)
        scene.nodes.push_back(DemoQuadNode(part, index++, 0.0f, 0.0f, kPatDigits, 1.0f, 1.0f));
    for (std::uint32_t part = 200; part <= 231; ++part)
        scene.nodes.push_back(DemoQuadNode(part, index++, 0.0f, 0.0f, kPatDigits, 1.0f, 1.0f));
    for (std::uint32_t part : {2u, 3u, 102u, 104u, 300u, 301u, 400u})
        scene.nodes.push_back(DemoQuadNode(part, index++, 0.0f, 0.0f, kPatChecker, 1.0f, 1.0f));
    // Linking comes after the last push, so that the list handed over holds all the row's parts.
    DemoLinkUnderRoot(scene.nodes);
    return scene;
}

std::vector<std::uint8_t> RankLayout(std::vector<fixtures::IddScene> scenes)
{
    // The core layout is built on the first call and kept for the later files. Only its bank and
    // patterns are taken, so none of its scenes end up in these layouts.
    static const fixtures::IddSpec core = DemoCoreLayoutSpec();
    fixtures::IddSpec spec;
    spec.textureBank = core.textureBank;
    spec.patterns = core.patterns;
    spec.scenes = std::move(scenes);
    return fixtures::WriteIdd(spec).bytes;
}

} // namespace

std::vector<cGameFile> DemoRankingLayouts()
{
    return {{"data/id/jp/result500.idd",
             RankLayout({RankHeaderScene(), RankSpeckScene(20, {1, 100, 101}), RankListScene(), RankRowScene(),
                         RankSpeckScene(101, {1}), RankSpeckScene(15, {1})})},
            {"data/id/jp/result501.idd", RankLayout({RankSpeckScene(0, {1})})},
            {"data/id/jp/result502.idd", RankLayout({RankSpeckScene(0, {1})})},
            {"data/id/jp/result503.idd", RankLayout({RankSpeckScene(0, {1})})},
            {"data/id/jp/result800.idd", RankLayout({RankSpeckScene(15, {1})})},
            {"data/id/jp/result801.idd", RankLayout({RankSpeckScene(12, {1}), RankSpeckScene(20, {1})})}};
}

} // namespace demodata
