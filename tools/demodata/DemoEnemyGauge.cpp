#include "demodata/DemoEnemyGauge.h"

#include "demodata/DemoLayout.h"
#include "demodata/DemoWindowLayout.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace demodata {

namespace {

struct cGaugeTint {
    float r, g, b;
};
constexpr cGaugeTint kFrameTint{110.0f, 40.0f, 40.0f};
// Pale, as the player gauge's bar (the GL tests look for greens and hues).
constexpr cGaugeTint kBarTint{235.0f, 235.0f, 205.0f};
constexpr cGaugeTint kPlateTint{90.0f, 90.0f, 140.0f};
constexpr cGaugeTint kComboTint{255.0f, 255.0f, 255.0f};

// Centred coordinates (y up) of a screen point (y down).
float GaugeCentredX(float x) { return x - 640.0f; }
float GaugeCentredY(float y) { return 360.0f - y; }

fixtures::IddNode TintedQuad(std::uint32_t part, int index, float x, float y, std::uint16_t pattern, float w,
                             float h, cGaugeTint tint)
{
    fixtures::IddNode n = DemoQuadNode(part, index, x, y, pattern, w, h);
    fixtures::IddColorBlockSpec colour;
    colour.base = {tint.r, tint.g, tint.b, 255.0f};
    colour.colourKeys = {{{tint.r, tint.g, tint.b}, {tint.r, tint.g, tint.b}, {tint.r, tint.g, tint.b},
                          {tint.r, tint.g, tint.b}}};
    n.blocks[Idd::kBlockF] = colour.Image();
    return n;
}

// A scene whose first node is the root quad at (x, y) on screen and whose
// further nodes are its children at offsets from it.
struct cGaugeScene {
    fixtures::IddScene scene;
    explicit cGaugeScene(int number, float x, float y, float w, float h, cGaugeTint tint,
                         std::uint16_t pattern = kPatChecker)
        : scene{static_cast<std::uint32_t>(number), {}, {}}
    {
        scene.nodes.push_back(TintedQuad(1, 0, GaugeCentredX(x), GaugeCentredY(y), pattern, w, h, tint));
    }
    void Part(int part, float dx, float dy, float w, float h, cGaugeTint tint, std::uint16_t pattern = kPatChecker)
    {
        const int index = static_cast<int>(scene.nodes.size());
        scene.nodes.push_back(TintedQuad(static_cast<std::uint32_t>(part), index, dx, -dy, pattern, w, h, tint));
    }
    fixtures::IddScene Done()
    {
        DemoLinkUnderRoot(scene.nodes);
        return std::move(scene);
    }
};

// A digit of the strip (cell 0 until the display sets its cell).
void Digit(cGaugeScene& s, int part, float dx, float dy)
{
    s.Part(part, dx, dy, kComboDigitWidth, kComboDigitHeight, kComboTint, kPatDigits);
}

fixtures::Bytes LayoutOf(void (*add)(fixtures::IddSpec&))
{
    static const fixtures::IddSpec core = DemoCoreLayoutSpec();
    fixtures::IddSpec spec;
    spec.textureBank = core.textureBank;
    spec.patterns = core.patterns;
    add(spec);
    return fixtures::WriteIdd(spec).bytes;
}

} // namespace

void AddDemoEnemyGaugeScenes(fixtures::IddSpec& spec)
{
    const float cx = kEnemyGaugeLeft + kEnemyGaugeWidth / 2, cy = kEnemyGaugeTop + kEnemyGaugeHeight / 2;
    // The frame, with the parts its kinds play (91, 92) and its node part.
    cGaugeScene frame(10, cx, cy, kEnemyGaugeWidth, kEnemyGaugeHeight, kFrameTint);
    for (int part : {91, 92, 115})
        frame.Part(part, 0.0f, 0.0f, 1.0f, 1.0f, kFrameTint);
    spec.scenes.push_back(frame.Done());
    // The name plate: a short strip over the frame's left end.
    cGaugeScene plate(11, kEnemyGaugeLeft + 40.0f, kEnemyGaugeTop - 8.0f, 80.0f, 10.0f, kPlateTint);
    spec.scenes.push_back(plate.Done());
    cGaugeScene highlight(14, cx, cy, kEnemyGaugeWidth + 8.0f, 4.0f, kPlateTint);
    spec.scenes.push_back(highlight.Done());
    // The shared focus frame: the nodes the bar shows (flashes, the show
    // animation), each the bar's size so the bar keeps its look.
    const float barW = kEnemyGaugeWidth - 40.0f, barH = kEnemyGaugeHeight - 8.0f;
    cGaugeScene focus(20, cx, cy, 1.0f, 1.0f, kBarTint);
    for (int node : {900, 901, 911, 912, 950})
        focus.Part(node, 0.0f, 0.0f, barW, barH, kBarTint);
    spec.scenes.push_back(focus.Done());
    // The bar sits on the frame; the gauge slides it right by its own
    // offsets, so its base stands at the frame's left.
    cGaugeScene bar(21, kEnemyGaugeLeft + barW / 2 - 90.0f, cy, barW, barH, kBarTint);
    spec.scenes.push_back(bar.Done());
    cGaugeScene pop(40, cx, cy, 1.0f, 1.0f, kBarTint);
    spec.scenes.push_back(pop.Done());
}

void AddDemoComboScenes(fixtures::IddSpec& spec)
{
    // An entry: the look (10), its count (102, 103) and value (201-203)
    // digits, the marks and the flash part (3, 4).
    cGaugeScene entry(202, 640.0f, 360.0f, 120.0f, 30.0f, kFrameTint);
    for (int part : {3, 4, 10, 30, 50, 60, 200, 204})
        entry.Part(part, 0.0f, 0.0f, 1.0f, 1.0f, kFrameTint);
    Digit(entry, 102, 10.0f, 0.0f);
    Digit(entry, 103, 10.0f + kComboDigitWidth, 0.0f);
    for (int i = 0; i < 3; ++i)
        Digit(entry, 201 + i, 70.0f + kComboDigitWidth * static_cast<float>(i), 0.0f);
    spec.scenes.push_back(entry.Done());
    // The points panel: part 1 is placed by the display; the count digits
    // to its right, the multiplier digits under them.
    cGaugeScene panel(203, kComboPanelX, kComboPanelY, 1.0f, 1.0f, kComboTint);
    for (int i = 0; i < 4; ++i)
        Digit(panel, 101 + i, kComboDigitsFromPanel + kComboDigitWidth * (0.5f + static_cast<float>(i)), 0.0f);
    Digit(panel, 301, kComboDigitsFromPanel + kComboDigitWidth * 0.5f, kComboDigitHeight + 4.0f);
    Digit(panel, 302, kComboDigitsFromPanel + kComboDigitWidth * 1.5f, kComboDigitHeight + 4.0f);
    for (int part : {10, 30, 300, 310, 400})
        panel.Part(part, 0.0f, 0.0f, 1.0f, 1.0f, kComboTint);
    panel.Part(40, kComboDigitsFromPanel + 2.0f * kComboDigitWidth, -kComboDigitHeight / 2 - 4.0f,
               4.0f * kComboDigitWidth, 3.0f, kComboTint);
    spec.scenes.push_back(panel.Done());
    cGaugeScene source(204, 640.0f, 360.0f, 1.0f, 1.0f, kComboTint);
    for (int node = 900; node <= 905; ++node)
        source.Part(node, 0.0f, 0.0f, 1.0f, 1.0f, kComboTint);
    spec.scenes.push_back(source.Done());
    cGaugeScene tally(205, 416.0f, 240.0f, 120.0f, 4.0f, kComboTint);
    spec.scenes.push_back(tally.Done());
    cGaugeScene burst(206, 416.0f, 240.0f, 1.0f, 1.0f, kComboTint);
    spec.scenes.push_back(burst.Done());
}

std::vector<cGameFile> DemoEnemyGaugeFiles()
{
    // The loading screen's two HUD layouts, which the HUD waits for before
    // it starts again: one hidden point each.
    const auto waited = [](fixtures::IddSpec& spec) {
        cGaugeScene point(0, 640.0f, 360.0f, 1.0f, 1.0f, kComboTint);
        point.scene.nodes[0].flags = Idd::kNodeHidden;
        spec.scenes.push_back(point.Done());
    };
    return {{kHudLoadingLayoutPaths[0], LayoutOf(waited)},
            {kHudLoadingLayoutPaths[1], LayoutOf(waited)}};
}

} // namespace demodata
