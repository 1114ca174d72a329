#include "demodata/DemoArenaBattle.h"

#include "demodata/DemoBattleRoom.h"
#include "fixtures/DatWriter.h"
#include "fixtures/RoomPackWriter.h"

#include <cstdio>

namespace demodata {

std::vector<fixtures::PosSpot> ArenaBattleJumpSpots()
{
    std::vector<fixtures::PosSpot> spots;
    spots.push_back({static_cast<std::uint32_t>(kArenaStartJump), {0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f}, 0, "start"});
    // Wave 0's rule by difficulty key: countdown (rule row 0).
    for (std::uint32_t key : {0u, 25u, 50u, 75u})
        spots.push_back({key, {kArenaTimeSeconds, kArenaHits, 3.0f}, {0.0f, 0.0f, 0.0f}, 0, "wave 0"});
    return spots;
}

fixtures::Bytes ArenaPosJumpPack()
{
    return fixtures::BuildDat({fixtures::RoomMember(kArenaBattleRoom, "pos", fixtures::PosFile(ArenaBattleJumpSpots()))});
}

fixtures::Bytes ArenaBattlePack()
{
    std::vector<fixtures::EtbSetSpec> sets = BattleSoldierSets();
    sets[0].number = 0;
    sets[0].group = 0;
    return BattleRoomPack(sets, kArenaBattleRoom, 0);
}

std::string ArenaBattleSettingsText()
{
    char text[128];
    std::snprintf(text, sizeof text, "[INIT_STAGE] %x\n[INIT_ROOM] %x\n[DEV_TOUR] %x\n[DEV_TOUR_FRAMES] %d\n",
                  (kBattleRoom >> 8) & 0xf, kBattleRoom & 0xff, kArenaBattleRoom, kArenaTourFrames);
    return text;
}

std::vector<cGameFile> DemoArenaBattleFiles()
{
    const std::string settings = ArenaBattleSettingsText();
    return {{kArenaBattlePath, ArenaBattlePack()},
            {kPosJumpPath, ArenaPosJumpPack()},
            {kArenaBattleSettingsName, fixtures::Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
