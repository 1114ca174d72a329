/*
 * Makes a family pack with one extra motion row and a settings text that adds one timed action
 * line to the paired battle's settings, and returns both under their paths.
 */
#include "demodata/DemoGroundStrike.h"

#include "demodata/DemoBattlePaired.h"
#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoEnemies.h"

#include <cstdio>

namespace demodata {

namespace {

// Bit 6 counted from the top: 0x02000000.
constexpr std::uint32_t kReleaseFlag = 0x80000000u >> 6;
constexpr cEnemyMotionRow kStrikeRows[] = {{kGroundStrikeMotion, 40, false, 0.0f, kReleaseFlag, 10, 20}};

} // namespace

fixtures::Bytes GroundStrikeFamilyPack() { return FamilyPackAdding(kStrikeRows); }

std::string GroundStrikeSettingsText()
{
    // Comes out as "[DEV_OBJ_ACTION] 200 20000 24", on a line of its own.
    char line[64];
    std::snprintf(line, sizeof line, "[DEV_OBJ_ACTION] %d 20000 24\n", kGroundStrikeFrame);
    return BattleSettingsText() + BattlePairedSettingsLine() + line;
}

std::vector<cGameFile> DemoGroundStrikeFiles()
{
    const std::string settings = GroundStrikeSettingsText();
    return {{kFamilyPackPath, GroundStrikeFamilyPack()},
            {kGroundStrikeSettingsName, fixtures::Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
