#include "demodata/DemoHudGauge.h"

#include "demodata/DemoEnemyGauge.h"
#include "demodata/DemoLayout.h"
#include "demodata/DemoWindowLayout.h"
#include "fixtures/IddWriter.h"

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace demodata {

namespace {

// One cell inside a light square of the checker: a solid texel to tint.
constexpr std::uint16_t kGaugeSolidPattern = 40;
constexpr float kSolidCellFrom = 1.0f / 64.0f, kSolidCellTo = 7.0f / 64.0f;

struct cGaugeNodes {
    fixtures::IddScene scene;
    int index = 0;
    // A quad of the solid pattern tinted `rgb` with alpha `alpha`.
    fixtures::IddNode& Quad(std::uint32_t part, float x, float y, float w, float h, std::uint32_t rgb,
                            float alpha = 255.0f)
    {
        fixtures::IddNode n = DemoQuadNode(part, index++, x, y, kGaugeSolidPattern, w, h);
        fixtures::IddColorBlockSpec tint;
        tint.base = {static_cast<float>((rgb >> 16) & 0xFF), static_cast<float>((rgb >> 8) & 0xFF),
                     static_cast<float>(rgb & 0xFF), alpha};
        n.blocks[Idd::kBlockF] = tint.Image();
        scene.nodes.push_back(n);
        return scene.nodes.back();
    }
    // An anchor: read for its position, never seen (a leaf: its children
    // would take its alpha).
    void Anchor(std::uint32_t part, float x, float y) { Quad(part, x, y, 1.0f, 1.0f, 0, 0.0f); }
    // A root over the nodes after it: never drawn itself (its texture
    // block's invisible bit; a node flagged hidden would not step, so it
    // would stay where it was made), its children shown (white and opaque:
    // they take its colour and alpha).
    void Root(std::uint32_t part, float x, float y)
    {
        fixtures::IddNode& n = Quad(part, x, y, 1.0f, 1.0f, 0xFFFFFFu);
        fixtures::IddPatternBlockSpec texture{kGaugeSolidPattern};
        texture.trackFlags = IdPatternBlock::kTrackInvisible;
        n.blocks[Idd::kBlockA] = texture.Image();
    }
    // The tree: node i under node parents[i] (-1 for a root).
    void Link(const std::vector<int>& parents)
    {
        std::vector<fixtures::IddNode>& nodes = scene.nodes;
        std::vector<int> last(nodes.size(), -1), count(nodes.size(), 0);
        for (std::size_t i = 0; i < nodes.size() && i < parents.size(); ++i) {
            const int p = parents[i];
            fixtures::IddNode& n = nodes[i];
            n.order = static_cast<std::int32_t>(i) + 1;
            n.self = static_cast<std::int16_t>(i);
            n.parent = static_cast<std::int16_t>(p);
            if (p < 0 || static_cast<std::size_t>(p) >= i)
                continue;
            const std::size_t at = static_cast<std::size_t>(p);
            n.childIndex = static_cast<std::uint32_t>(count[at]++);
            if (last[at] < 0)
                nodes[at].firstChild = static_cast<std::int16_t>(i);
            else
                nodes[static_cast<std::size_t>(last[at])].next = static_cast<std::int16_t>(i);
            n.prev = static_cast<std::int16_t>(last[at]);
            last[at] = static_cast<int>(i);
        }
    }
};

// Scene 15: the panel, a block at the bars' left.
fixtures::IddScene FrameScene()
{
    cGaugeNodes n{{15, {}, {}}};
    n.Quad(1, kGaugeBarX - kGaugeBarWidth / 2 - 20.0f, kGaugeBarY + 10.0f, 16.0f, 36.0f, kGaugePanelTint);
    return n.scene;
}

// Scene 29, the orb cap: the orbs' anchors, their unit rows and the caps.
fixtures::IddScene OrbCapScene()
{
    cGaugeNodes n{{29, {}, {}}};
    for (int row = 0; row < 3; ++row) {
        const float x = kGaugeOrbX + kGaugeOrbStep * static_cast<float>(row);
        const std::uint32_t part = static_cast<std::uint32_t>(100 + 100 * row);
        n.Anchor(part, x, kGaugeOrbY);
        // The last unit's place: the row spans the orb's width.
        n.Anchor(part + 1, x + 3.5f * kGaugeUnitStep, kGaugeOrbY - kGaugeUnitDrop);
    }
    n.Anchor(102, kGaugeOrbX + 2.5f * kGaugeUnitStep, kGaugeOrbY - kGaugeUnitDrop);
    for (int orb = 0; orb < 2; ++orb)
        n.Anchor(static_cast<std::uint32_t>(10 + orb), kGaugeOrbX + kGaugeOrbStep * static_cast<float>(orb), kGaugeOrbY);
    // The node the orb blink shows: never seen.
    n.Anchor(900, kGaugeOrbX, kGaugeOrbY);
    return n.scene;
}

// Scene 17: a vitality extension, a thin strip (the gauge flattens its
// part 1 and places it) over its animated part 10.
fixtures::IddScene ExtensionScene()
{
    cGaugeNodes n{{17, {}, {}}};
    n.Root(1, 0.0f, 0.0f);
    n.Quad(10, 0.0f, 0.0f, 40.0f, kGaugeBarHeight, kGaugeFrontTint);
    n.Link({-1, 0});
    return n.scene;
}

// Scene 16: a bar under its root.
fixtures::IddScene BarScene()
{
    cGaugeNodes n{{16, {}, {}}};
    n.Root(1, kGaugeBarX, kGaugeBarY);
    // The track: a line under the bar's full width.
    n.Quad(2, 0.0f, -kGaugeBarHeight / 2 - 2.0f, kGaugeBarWidth, 2.0f, kGaugeTrackTint);
    n.Quad(101, 0.0f, 0.0f, kGaugeBarWidth, kGaugeBarHeight, kGaugeLagTint);
    n.Quad(100, 0.0f, 0.0f, kGaugeBarWidth, kGaugeBarHeight, kGaugeFrontTint);
    n.Anchor(102, -kGaugeBarWidth / 2, 0.0f);
    n.Link({-1, 0, 0, 0, 0});
    return n.scene;
}

// Scenes 22 (damage chunk) and 23 (lag overlay): part 100 a unit quad the
// element scales to its width, part 900 or 101 a small mark.
fixtures::IddScene PieceScene(std::uint32_t id, std::uint32_t mark)
{
    cGaugeNodes n{{id, {}, {}}};
    n.Root(1, 0.0f, 0.0f);
    n.Quad(100, 0.0f, 0.0f, 1.0f, 1.0f, kGaugeLagTint);
    n.Quad(mark, 0.0f, 0.0f, 4.0f, 4.0f, kGaugeLagTint);
    n.Link({-1, 0, 0});
    return n.scene;
}

// Scene 30: an orb unit's glow, part 2 under its root 1, half seen.
fixtures::IddScene GlowScene()
{
    cGaugeNodes n{{30, {}, {}}};
    n.Root(1, 0.0f, 0.0f);
    n.Quad(2, 0.0f, 0.0f, 5.0f, 8.0f, kGaugeOrbTint, 128.0f);
    n.Link({-1, 0});
    return n.scene;
}

fixtures::IddScene SingleQuadScene(std::uint32_t id, float side, std::uint32_t rgb)
{
    cGaugeNodes n{{id, {}, {}}};
    n.Quad(1, 0.0f, 0.0f, side, side, rgb);
    return n.scene;
}

// Scene 0 of the cockpit layout: the counter's root, pulse and highlight
// anchors, the mark, and per digit i its show part 101 + i over the cell
// part 201 + i (the digit strip).
fixtures::IddScene CounterScene()
{
    cGaugeNodes n{{0, {}, {}}};
    n.Root(1, kCounterX, kCounterY);
    n.Anchor(2, 0.0f, 0.0f);
    n.Anchor(300, 0.0f, 0.0f);
    n.Quad(3, 0.0f, 0.0f, 14.0f, 14.0f, kCounterTint);
    std::vector<int> parents = {-1, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        const float x = -kCounterStep * static_cast<float>(i);
        // The show part: a hidden holder of the cell at the digit's place.
        n.Root(static_cast<std::uint32_t>(101 + i), x, 0.0f);
        fixtures::IddNode& cell = n.Quad(static_cast<std::uint32_t>(201 + i), 0.0f, 0.0f, 20.0f, 32.0f, kCounterTint);
        cell.blocks[Idd::kBlockA] = fixtures::IddPatternBlockSpec{kPatDigits}.Image();
        parents.push_back(0);
        parents.push_back(static_cast<int>(parents.size()) - 1);
    }
    n.Link(parents);
    return n.scene;
}

// Scene 100 of "actbutton000": the main action button under its root at
// the HUD manager's anchor. Part 12 is the pad picture of a prompt of
// button 2 (a solid square), part 24 the key glyph in keyboard mode (the
// element gives it pattern 90 and the key's cell); the other parts the
// element plays, moves or shows are unseen anchors.
fixtures::IddScene ActButtonScene()
{
    cGaugeNodes n{{100, {}, {}}};
    n.Root(1, kActButtonX, kActButtonY);
    std::vector<int> parents = {-1};
    for (std::uint32_t part : {2u, 3u, 10u, 11u, 13u, 14u, 26u, 31u, 32u, 100u, 101u, 102u, 200u, 300u, 301u}) {
        n.Anchor(part, 0.0f, 0.0f);
        parents.push_back(0);
    }
    n.Quad(12, 0.0f, 0.0f, kActButtonSide, kActButtonSide, kActButtonPadTint);
    parents.push_back(0);
    fixtures::IddNode& key = n.Quad(24, 0.0f, 0.0f, kActButtonSide, kActButtonSide, kActButtonKeyTint);
    key.blocks[Idd::kBlockA] = fixtures::IddPatternBlockSpec{kActButtonKeyPattern, 1}.Image();
    parents.push_back(0);
    n.Link(parents);
    return n.scene;
}

// Unseen anchors only: scene 19, the charge gauge (the parts whose colours
// and scale it reads), and 111, the meter's flash.
fixtures::IddScene AnchorScene(std::uint32_t id, std::initializer_list<std::uint32_t> parts)
{
    cGaugeNodes n{{id, {}, {}}};
    for (std::uint32_t part : parts)
        n.Anchor(part, 0.0f, 0.0f);
    return n.scene;
}

// Scene 109, the meter: its root (the element moves it to the anchor plus
// this place), the eight steps in a row, and the parts it plays unseen.
fixtures::IddScene ChargeMeterScene()
{
    cGaugeNodes n{{109, {}, {}}};
    n.Root(1, 0.0f, kChargeMeterRise);
    std::vector<int> parents = {-1};
    for (int step = 0; step < 8; ++step) {
        const float x = kChargeStepStep * (static_cast<float>(step) - 3.5f);
        n.Quad(static_cast<std::uint32_t>(10 + step), x, 0.0f, kChargeStepWidth, kChargeStepHeight, kChargeStepTint);
        parents.push_back(0);
    }
    for (std::uint32_t part : {2u, 100u, 120u, 121u, 201u, 202u, 203u, 900u, 901u}) {
        n.Anchor(part, 0.0f, 0.0f);
        parents.push_back(0);
    }
    n.Link(parents);
    return n.scene;
}

// Pattern 90, the key caps: every cell the first letter of the word
// texture, so a key glyph is a letter's texels.
fixtures::IddPattern KeyCapPattern()
{
    fixtures::IddPattern keys{kActButtonKeyPattern, {}};
    for (int cell = 1; cell <= kActButtonKeyCells; ++cell)
        keys.cells.push_back({static_cast<std::uint8_t>(cell), kTexWord, 0.0f, 0.0f, 0.14f, 1.0f});
    return keys;
}

void AddKeyCaps(fixtures::IddSpec& spec)
{
    spec.patterns.push_back(KeyCapPattern());
}

// The layout of these scenes and the enemy gauges' or combo display's ones
// that share the file.
fixtures::Bytes GaugeLayout(std::vector<fixtures::IddScene> scenes, void (*addShared)(fixtures::IddSpec&))
{
    static const fixtures::IddSpec core = DemoCoreLayoutSpec();
    fixtures::IddSpec spec;
    spec.textureBank = core.textureBank;
    spec.patterns = core.patterns;
    spec.patterns.push_back(
        {kGaugeSolidPattern, {{0, kTexChecker, kSolidCellFrom, kSolidCellFrom, kSolidCellTo, kSolidCellTo}}});
    spec.scenes = std::move(scenes);
    addShared(spec);
    return fixtures::WriteIdd(spec).bytes;
}

// The prompt demo: the demo room alone, the player walking slowly along x
// past the prompt spot, no soldier strikes.
std::string PromptSettingsText()
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "[INIT_STAGE] 1\n[INIT_ROOM] %x\n[DEV_WALK] %g 0 0\n[DEV_PROMPT] %g 0 0 %d\n[DEV_NO_STRIKES] 1\n",
                  kDemoArea & 0xff, kPromptWalkStep, kPromptSpotX, kPromptKind);
    return text;
}

// The prompt demo with the prompt's key held by the spot.
std::string PromptHoldSettingsText()
{
    char keys[64];
    std::snprintf(keys, sizeof keys, "[DEV_KEYS] %d %d %d\n", kPromptHoldStart, kPromptHoldFrames, kPromptHoldKey);
    return PromptSettingsText() + keys;
}

} // namespace

std::vector<cGameFile> DemoHudGaugeFiles()
{
    const std::string prompt = PromptSettingsText(), hold = PromptHoldSettingsText();
    return {{kPromptSettingsName, fixtures::Bytes(prompt.begin(), prompt.end())},
            {kPromptHoldSettingsName, fixtures::Bytes(hold.begin(), hold.end())},
            {kGaugeLayoutPath,
             GaugeLayout({FrameScene(), OrbCapScene(), BarScene(), SingleQuadScene(18, 1.0f, kGaugePanelTint),
                          SingleQuadScene(27, kGaugeOrbSide, kGaugeOrbTint),
                          SingleQuadScene(25, kGaugeUnitStep - 1.0f, kGaugeOrbTint),
                          SingleQuadScene(26, kGaugeCapSide, kGaugeCapTint), GlowScene(), PieceScene(22, 900),
                          PieceScene(23, 101), ExtensionScene(), SingleQuadScene(28, kGaugeOrbSide + 6.0f, kGaugeOrbTint)},
                         AddDemoEnemyGaugeScenes)},
            {kCockpitLayoutPath, GaugeLayout({CounterScene()}, AddDemoComboScenes)},
            {kActButtonLayoutPath,
             GaugeLayout({ActButtonScene(), AnchorScene(19, {1, 100, 900, 901}), ChargeMeterScene(),
                          AnchorScene(111, {1})},
                         AddKeyCaps)}};
}

} // namespace demodata
