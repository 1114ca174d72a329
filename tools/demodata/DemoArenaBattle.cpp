#include "demodata/DemoArenaBattle.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoGate.h"
#include "demodata/DemoWeaponCodes.h"
#include "fixtures/DatWriter.h"
#include "fixtures/RoomPackWriter.h"

#include <cstdio>

namespace demodata {

std::vector<fixtures::PosSpot> ArenaBattleJumpSpots()
{
    std::vector<fixtures::PosSpot> spots;
    spots.push_back({static_cast<std::uint32_t>(kArenaStartJump), {0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f}, 0, "start"});
    // Wave 0's rule by difficulty key: countdown (rule row 0).
    spots.push_back({0u, {kArenaClearSeconds, kArenaHits, 3.0f}, {0.0f, 0.0f, 0.0f}, 0, "wave 0"});
    for (std::uint32_t key : {25u, 50u, 75u})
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
    // The gate trip's exit gate, armed by its settings alone.
    sets.push_back(ExitGateSet());
    return BattleRoomPack(sets, kArenaBattleRoom, 0);
}

std::string ArenaBattleSettingsText()
{
    std::string text;
    char line[128];
    // Phase 1 plays the arena in the extra chapter, whose verse list holds
    // the challenge's graded battle; entry point 0 is the challenge.
    std::snprintf(line, sizeof line, "[INIT_STAGE] %x\n[INIT_ROOM] %x\n[PHASE] %d\n", (kArenaBattleRoom >> 8) & 0xf,
                  kArenaBattleRoom & 0xff, kArenaPhase);
    text += line;
    // The soldiers' set alone: the gate trip's exit gate stays out.
    text += "[DEV_ENEMY_SET] 0\n";
    // The player's blade strings fell the three soldiers, which strike
    // nobody: the set is cleared before the countdown of difficulty 2. The
    // strings carry the player their whole move: with the lock held they
    // go at a soldier, without it straight on and out of the arena.
    text += HandWeaponSettingsLine("BLADE");
    std::snprintf(line, sizeof line, "[DEV_ENEMY_HP] %d\n[DEV_NO_STRIKES] 1\n[DEV_PAD]", kArenaSoldierHp);
    text += line;
    const int lockFrames = kArenaBattleLockLead + kArenaBattlePresses * kArenaBattlePressStride;
    std::snprintf(line, sizeof line, " %d %d %x 0 0", kArenaBattleFirstPress - kArenaBattleLockLead, lockFrames,
                  kArenaBattleLockBit);
    text += line;
    for (int i = 0; i < kArenaBattlePresses; ++i) {
        std::snprintf(line, sizeof line, ", %d 1 %x 0 0", kArenaBattleFirstPress + i * kArenaBattlePressStride,
                      kArenaBattleHandBit);
        text += line;
    }
    text += "\n";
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
