#pragma once
// The HUD's elements over layouts registered from memory: the digit
// element (id 1), the currency counter (0x10000000), the player gauge's
// frame, bars and orbs and the action-button elements, each with the parts
// the HUD code touches.

#include "../element/ListTestSupport.h"

#include "ui/hud/HudFacade.h"
#include "ui/hud/HudManager.h"
#include "ui/hud/HudManagerSet.h"

namespace hud_test {

using list_test::Numbered;

inline std::vector<int> Range(int first, int count)
{
    std::vector<int> v;
    for (int i = 0; i < count; ++i)
        v.push_back(first + i);
    return v;
}

inline fixtures::IddScene NumberedList(std::uint32_t scene, const std::vector<int>& numbers)
{
    return fixtures::NumberedScene(scene, numbers, 0, true);
}

// The orb cap's orb rows: parts 100, 200 and 300 at these layout
// positions.
inline D3DXVECTOR4 OrbRowAt(int row)
{
    return D3DXVECTOR4(-500.0f + 40.0f * static_cast<float>(row), 250.0f - 10.0f * static_cast<float>(row), 0, 0);
}

// The orb cap's rows: row k's orb at part 100 + 100 k, its units ending
// at part 101 + 100 k, 20 right of and 30 under the orb; part 102 stands
// one unit spacing (5) left of row 0's end; the caps of orbs 0 and 1 at
// parts 10 and 11.
constexpr float kUnitSpacing = 5.0f;
inline D3DXVECTOR4 UnitRowEndAt(int row)
{
    const D3DXVECTOR4 orb = OrbRowAt(row);
    return D3DXVECTOR4(orb.x + 20.0f, orb.y - 30.0f, 0, 0);
}
inline D3DXVECTOR4 CapAt(int orb)
{
    return D3DXVECTOR4(-480.0f + 40.0f * static_cast<float>(orb), 280.0f, 0, 0);
}

inline fixtures::IddScene OrbCapScene()
{
    fixtures::IddScene scene = Numbered(29, {1, 10, 11, 100, 200, 300, 101, 201, 301, 102, 912, 900});
    auto place = [&scene](std::size_t node, const D3DXVECTOR4& at) {
        fixtures::IddPositionBlockSpec position;
        position.base = {at.x, at.y, 0.0f, 0.0f};
        scene.nodes[node].blocks[Idd::kBlockC] = position.Image();
    };
    for (int i = 0; i < 2; ++i)
        place(static_cast<std::size_t>(1 + i), CapAt(i));
    for (int row = 0; row < 3; ++row) {
        place(static_cast<std::size_t>(3 + row), OrbRowAt(row));
        place(static_cast<std::size_t>(6 + row), UnitRowEndAt(row));
    }
    const D3DXVECTOR4 end = UnitRowEndAt(0);
    place(9, D3DXVECTOR4(end.x - kUnitSpacing, end.y, 0, 0));
    return scene;
}

// The frame's extension anchors: parts 10 and 11.
inline D3DXVECTOR4 ExtensionAnchorAt(int i)
{
    return D3DXVECTOR4(-300.0f + 40.0f * static_cast<float>(i), 200.0f - 20.0f * static_cast<float>(i), 0, 0);
}
inline fixtures::IddScene GaugeFrameScene()
{
    fixtures::IddScene scene = Numbered(15, {1, 10, 11, 12});
    for (int i = 0; i < 2; ++i) {
        fixtures::IddPositionBlockSpec position;
        const D3DXVECTOR4 at = ExtensionAnchorAt(i);
        position.base = {at.x, at.y, 0.0f, 0.0f};
        scene.nodes[static_cast<std::size_t>(1 + i)].blocks[Idd::kBlockC] = position.Image();
    }
    return scene;
}

// The blink source's flash nodes: each holds its colour for
// kBlinkFrames frames, 912 a white-red (red above 250).
constexpr int kBlinkFrames = 10;
inline D3DXVECTOR4 BlinkNodeColour(int node)
{
    return node == 912 ? D3DXVECTOR4(255, 60, 60, 255) : D3DXVECTOR4(200, 100, 50, 255);
}
inline fixtures::IddScene BlinkSourceScene()
{
    fixtures::IddScene scene = Numbered(20, {1, 911, 912});
    for (std::size_t i = 1; i < 3; ++i) {
        const D3DXVECTOR4 c = BlinkNodeColour(static_cast<int>(scene.nodes[i].number));
        fixtures::IddColorBlockSpec colour;
        colour.colourFlags = Idd::kTrackKeysOn;
        colour.colourKeys = {{{c.x, c.y, c.z}, {c.x, c.y, c.z}, {c.x, c.y, c.z}, {c.x, c.y, c.z}}};
        colour.colourFrames = {0, kBlinkFrames, 0, 0};
        scene.nodes[i].blocks[Idd::kBlockF] = colour.Image();
    }
    return scene;
}

// The colour source of the gauge's variant 1: not white.
inline fixtures::IddScene ColourSourceScene()
{
    fixtures::IddScene scene = Numbered(18, {1});
    fixtures::IddColorBlockSpec colour;
    colour.base = {120.0f, 60.0f, 30.0f, 200.0f};
    scene.nodes[0].blocks[Idd::kBlockF] = colour.Image();
    return scene;
}

class cHudElements : public list_test::cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        std::vector<int> currency = {1, 2, 3, 300};
        for (int i = 0; i < 8; ++i) {
            currency.push_back(101 + i);
            currency.push_back(201 + i);
        }
        ASSERT_EQ(RegisterFor(1u, {NumberedList(1, {1, 201})}), 1);
        ASSERT_EQ(RegisterFor(0x10000000u, {NumberedList(0, currency), NumberedList(5, {1}), NumberedList(6, {1})}),
                  1);
        std::vector<int> plate = {1, 102};
        for (int k = 0; k < 5; ++k) {
            plate.push_back(301 + 10 * k);
            plate.push_back(302 + 10 * k);
        }
        // Gauge scenes of one file: the frame, the orb cap, the bars, the
        // orb with its unit, cap and glow, the chunk, the overlay and the
        // segmented plate.
        // The orb's part 1 is a radial fill.
        fixtures::IddScene orb = Numbered(27, {1});
        orb.nodes[0].type = 1;
        // With the extension (17), the orb glow (28) and the flash pair
        // (20, 21).
        ASSERT_EQ(RegisterFor(0x30000015u, {GaugeFrameScene(), OrbCapScene(),
                                             Numbered(16, {1, 100, 101, 102, 103, 301, 302}), orb,
                                             Numbered(25, {1, 2, 11}), Numbered(26, {1}), Numbered(30, {1, 2}),
                                             Numbered(22, {1, 100, 900}), Numbered(23, {1}), NumberedList(100, plate),
                                             ColourSourceScene(), Numbered(17, {1, 10}), Numbered(28, {1}),
                                             BlinkSourceScene(), Numbered(21, {1})}),
                  1);
        ASSERT_EQ(RegisterFor(0x20000100u, {Numbered(100, {1, 3}), Numbered(101, {1}), Numbered(102, {1}),
                                             Numbered(104, {1}), Numbered(108, {1, 100, 200}), Numbered(120, {1}),
                                             Numbered(19, {1, 100, 900, 901})}),
                  1);
        HudReset();
    }
    void TearDown() override
    {
        HudManagerResetAll();
        cListElements::TearDown();
    }
};

} // namespace hud_test
