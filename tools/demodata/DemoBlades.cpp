/*
 * Writes a one-box, one-bone model with its plain texture, and a settings text that drives the
 * pad. The text starts from the battle room's settings, and each press is timed from the one jump
 * frame, so moving that frame moves the whole script.
 */
#include "demodata/DemoBlades.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoData.h"
#include "demodata/DemoSummonedBodies.h"

#include <cstdio>
#include <string>

namespace demodata {

std::vector<fixtures::DatMember> BladeModelMembers()
{
    const std::vector<cFigureBone> bones{{0, -1, 0.0f, 0.0f, 0.0f}};
    const cFigureBox box{0, 0.0f, 0.0f, 0.0f, 0.05f, 0.1f, 0.25f};
    return {{"et0040.wmb", "wmb", BoxFigure(bones, &box, 1, "et0040_")},
            {"et0040.wtb", "wtb", SolidTexture(kBladeArgb)}};
}

std::vector<cGameFile> DemoBladesFiles()
{
    constexpr int kJumpAt = 20;
    std::string text = BattleSettingsText() + "[DEV_TECHNIQUES] 2 3 4\n[DEV_GAUGE] 100\n[DEV_PAD]";
    char step[64];
    auto add = [&](int start, int frames, std::uint32_t bits) {
        // The text ends in ']' only before the first step, so commas fall between steps:
        // "[DEV_PAD] 20 4 ..." and then ", 30 2 ...".
        std::snprintf(step, sizeof step, "%s %d %d %x 0 0", text.back() == ']' ? "" : ",", start, frames,
                      static_cast<unsigned>(bits));
        text += step;
    };
    add(kJumpAt, 4, kFormsJumpBit);
    add(kJumpAt + 10, 2, kFormsEvadeBit);
    add(kJumpAt + 18, 2, kFormsEvadeBit);
    add(kJumpAt + 70, 2, kFormsHandBit);
    text += "\n";
    return {{kBladesSettingsName, fixtures::Bytes(text.begin(), text.end())}};
}

} // namespace demodata
