/*
 * Supplies the clone model's pack members and a settings text that extends the battle room's with
 * a scripted pad.
 */
#include "demodata/DemoClones.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoData.h"
#include "demodata/DemoPlayer.h"

#include <cstdio>

namespace demodata {

std::vector<fixtures::DatMember> CloneModelMembers()
{
    return {{"pl0014.wmb", "wmb", ModelImage(kPlayerBones)}, {"pl0014.wtb", "wtb", SolidTexture(kCloneArgb)}};
}

std::string ClonesSettingsText(bool worn)
{
    std::string text = BattleSettingsText() + "[DEV_NO_STRIKES] 1\n[DEV_GAUGE] 300\n";
    if (worn)
        text += "[DEV_ACCESSORY] 1\n";
    // The line reads "20 50 a0 0 0, 80 200 0 0 1": the buttons are held for frames 20 to 69, then
    // ten idle frames pass before the stick is pushed.
    char line[96];
    std::snprintf(line, sizeof line, "[DEV_PAD] %d %d %x 0 0, %d %d 0 0 1\n", kClonesReleaseFrom, kClonesReleaseFrames,
                  static_cast<unsigned>(kClonesReleaseBits), kClonesRunFrom, kClonesRunFrames);
    return text + line;
}

std::vector<cGameFile> DemoClonesFiles()
{
    const std::string text = ClonesSettingsText(true);
    return {{kClonesSettingsName, fixtures::Bytes(text.begin(), text.end())}};
}

} // namespace demodata
