#include "demodata/DemoWeaponFamilies.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoBattleShots.h"
#include "demodata/DemoCoins.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEm0010.h"
#include "demodata/DemoEm0030.h"
#include "demodata/DemoEm0040.h"
#include "demodata/DemoEm0050.h"
#include "demodata/DemoEm0060.h"
#include "demodata/DemoEm0070.h"
#include "demodata/DemoEm0080.h"
#include "demodata/DemoEm0090.h"
#include "demodata/DemoEm00a0.h"
#include "demodata/DemoEm0022.h"
#include "demodata/DemoEm00b0.h"
#include "demodata/DemoEm0100.h"
#include "demodata/DemoEm0200.h"
#include "demodata/DemoEm00d0.h"
#include "demodata/DemoEm0300.h"
#include "demodata/DemoEm0400.h"
#include "demodata/DemoEm0600.h"
#include "demodata/DemoEm0500.h"
#include "demodata/DemoEm1000.h"
#include "demodata/DemoEm1010.h"
#include "demodata/DemoEm00c0.h"
#include "demodata/DemoGate.h"
#include "demodata/DemoGm004f.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponCodes.h"
#include "demodata/DemoWeapons.h"
#include "fixtures/DatWriter.h"

#include <cstdio>

namespace demodata {
namespace {

// The shield's plates: five across, three high, in front of its bone.
constexpr int kShieldColumns = 5;
constexpr float kShieldPlateHalf = 0.12f, kShieldPlateStep = 0.26f, kShieldAhead = 0.5f;
constexpr std::uint32_t kShieldArgb = 0xFFFFD020u;
// The pieces' boxes: in front of the holder's bone, out of its column, the
// first piece's above the second's (which hangs from the first's bone 0).
constexpr float kPieceHalf = 0.15f, kPieceAhead = 0.8f, kPieceStep = 0.35f;
constexpr std::uint32_t kPieceArgb[2] = {0xFFFF2020u, 0xFF2040FFu};
// The shield's motions (rest 000, held 001, the walk's 01f); the pieces'
// idle (000, in the pack holder) and their flights' motions (in em004f).
constexpr const char* kShieldMotions[] = {"000", "001", "01f"};
constexpr const char* kFirstFlightMotions[] = {"001", "311", "426", "400", "401", "402"};
constexpr const char* kSecondFlightMotions[] = {"001", "316", "318"};
// The pack holder's bank, and the shield's (it calls the family's burst).
constexpr int kPairEffects[] = {0, 1, 2};
constexpr int kShieldEffects[] = {0};

void AddStillMotions(std::vector<fixtures::DatMember>& members, const char* owner, const char* const* numbers,
                     std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%s_%s.mot", owner, numbers[i]);
        members.push_back({name, "mot", pickup_demo::StillMotion(true)});
    }
}

} // namespace

fixtures::Bytes ShieldPack()
{
    std::vector<cWeaponMesh> plates;
    for (int m = 0; m < kShieldMeshes; ++m) {
        const int column = m % kShieldColumns, row = m / kShieldColumns;
        plates.push_back({0,
                          {(static_cast<float>(column) - 2.0f) * kShieldPlateStep,
                           (static_cast<float>(row) - 1.0f) * kShieldPlateStep, kShieldAhead}});
    }
    std::vector<fixtures::DatMember> members{
        {"wp010a.wmb", "wmb", WeaponPiecesModel(kShieldBones, plates, kShieldPlateHalf)},
        {"wp010a.wtb", "wtb", SolidTexture(kShieldArgb)},
        {"wp010a.eff", "eff", WeaponBank({std::begin(kShieldEffects), std::end(kShieldEffects)})}};
    AddStillMotions(members, "wp010a", kShieldMotions, std::size(kShieldMotions));
    return fixtures::BuildDat(members);
}

fixtures::Bytes PairPiecePack(bool second)
{
    const char* name = second ? "wp0127" : "wp0126";
    const float y = second ? -2.0f * kPieceStep : 0.0f;
    const std::vector<cWeaponMesh> boxes = {{0, {0.0f, y, kPieceAhead}}, {0, {0.0f, y + kPieceStep, kPieceAhead}}};
    return fixtures::BuildDat({{std::string(name) + ".wmb", "wmb", WeaponPiecesModel(4, boxes, kPieceHalf)},
                               {std::string(name) + ".wtb", "wtb", SolidTexture(kPieceArgb[second ? 1 : 0])}});
}

fixtures::Bytes PairHolderPack()
{
    std::vector<fixtures::DatMember> members{
        {"wp0126.eff", "eff", WeaponBank({std::begin(kPairEffects), std::end(kPairEffects)})}};
    static constexpr const char* kIdle[] = {"000"};
    AddStillMotions(members, "wp0126", kIdle, 1);
    AddStillMotions(members, "wp0127", kIdle, 1);
    return fixtures::BuildDat(members);
}

fixtures::Bytes PairFamilyPack()
{
    std::vector<fixtures::DatMember> members = Em004fMembers();
    AddStillMotions(members, "wp0126", kFirstFlightMotions, std::size(kFirstFlightMotions));
    AddStillMotions(members, "wp0127", kSecondFlightMotions, std::size(kSecondFlightMotions));
    return fixtures::BuildDat(members);
}

fixtures::Bytes PairCarrierPack()
{
    return Em0040Pack();
}

fixtures::Bytes FamiliesRoomPack()
{
    std::vector<fixtures::EtbSetSpec> sets = BattleSoldierSets();
    for (std::vector<fixtures::EtbEntrySpec>& entries : sets[0].entries)
        for (fixtures::EtbEntrySpec& e : entries) {
            e.count = 1;
            e.param2c |= kShieldSpawnBit;
        }
    sets[0].limits = {1, 1, 1, 1, 1};
    sets[0].points = {{D3DXVECTOR3(kFamiliesSoldierAt[0], kFamiliesSoldierAt[1], kFamiliesSoldierAt[2]), 90}};
    // The carrier's set: armed with the soldier's, its one entry at once.
    fixtures::EtbSetSpec carrier = sets[0];
    carrier.number = carrier.group = kPairCarrierSet;
    carrier.points = {{D3DXVECTOR3(kPairCarrierAt[0], kPairCarrierAt[1], kPairCarrierAt[2]), kPairCarrierYaw}};
    fixtures::EtbEntrySpec entry;
    entry.objectId = kPairCarrierId;
    entry.variant = kPairCarrierStart;
    entry.param2c = kPairCarrierNoWeapons;
    fixtures::EtbSameEntries(carrier, {entry});
    sets.push_back(carrier);
    // The crawlers' set, its wall face and its ceiling strip.
    sets.push_back(Em0030Set());
    // The gunner of the shots' demo.
    sets.push_back(BattleShotsSet());
    // The drones' set.
    sets.push_back(Em0010Set());
    // The em0040's set.
    sets.push_back(Em0040Set());
    // The armoured em0050's set.
    sets.push_back(Em0050Set());
    // The em0060's set at the far end.
    sets.push_back(Em0060Set());
    // The ring em0090's set.
    sets.push_back(Em0090Set());
    // The em0070 family's set.
    sets.push_back(Em0070Set());
    // The lone em0070 of the finisher.
    sets.push_back(Em0070FinisherSet());
    // The rival em0080's set ahead of the start.
    sets.push_back(Em0080Set());
    // The creature em00b0's set.
    sets.push_back(Em00b0Set());
    // The boss em0100's set.
    sets.push_back(Em0100Set());
    // The boss em0200's set.
    sets.push_back(Em0200Set());
    // The airport boss em0300's set.
    sets.push_back(Em0300Set());
    // The boss arena's em0300, standing.
    sets.push_back(Em0300ArenaSet());
    // The boss arena's em0300 with a ring under the player.
    sets.push_back(Em0300RingArenaSet());
    // The tower boss em00d0's set.
    sets.push_back(Em00d0Set());
    // The tower boss em00e0's set.
    sets.push_back(Em00e0Set());
    // The many-legged boss em0400's set.
    sets.push_back(Em0400Set());
    // The arena boss em0600's set.
    sets.push_back(Em0600Set());
    // The hovering boss em0500's set.
    sets.push_back(Em0500Set());
    // Its large variant em0510's set.
    sets.push_back(Em0510Set());
    // The player's double em1003's set.
    sets.push_back(Em1000Set());
    // The duel with that double.
    sets.push_back(DuelSet());
    // The duel with em1010.
    sets.push_back(Duel1010Set());
    // em1010 before em0030's wall, for its climb.
    sets.push_back(Duel1010WallSet());
    // The giant boss em00c0's set.
    sets.push_back(Em00c0Set());
    // The walker em00a0's set.
    sets.push_back(Em00a0Set());
    // The soldier riding the carrier gm004f.
    sets.push_back(Gm004fRideSet());
    // The great serpent em0022's set.
    sets.push_back(Em0022Set());
    // The coins' soldier.
    sets.push_back(CoinsSoldierSet());
    // The shop gate beside the start.
    sets.push_back(GateSet());
    // The challenge gate of the gate trip.
    sets.push_back(ChallengeGateSet());
    return BattleRoomPack(sets, kFamiliesRoom, kBattleVerseGroup, BattleFloorCollision(Em0030RoomFaces()));
}

std::string FamiliesSettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom) + HandWeaponSettingsLine(kFamiliesHandWeapon);
    char line[96];
    // Only the shield soldier's set and the carrier's arm: the families'
    // own sets (each shown by its own settings) would fight the player.
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] 1 %d\n[DEV_ENEMY_HP] %d\n[DEV_NO_STRIKES] 1\n[DEV_PAD]",
                  kPairCarrierSet, kFamiliesSoldierHp);
    text += line;
    const int tapsFrom = kFamiliesFirstPress + kFamiliesPresses * kFamiliesPressStride;
    for (int i = 0; i < kFamiliesPresses + kFamiliesTaps; ++i) {
        const bool held = i < kFamiliesPresses;
        const int start = held ? kFamiliesFirstPress + i * kFamiliesPressStride
                               : tapsFrom + (i - kFamiliesPresses) * kFamiliesTapStride;
        std::snprintf(line, sizeof line, "%s %d %d %x 0 0", i == 0 ? "" : ",", start,
                      held ? kFamiliesPressFrames : kFamiliesTapFrames, kFamiliesHandBit);
        text += line;
    }
    return text + "\n";
}

std::vector<cGameFile> DemoWeaponFamilyFiles()
{
    const std::string settings = FamiliesSettingsText();
    return {{kShieldPackPath, ShieldPack()},
            {kPairFirstPackPath, PairPiecePack(false)},
            {kPairSecondPackPath, PairPiecePack(true)},
            {kPairHolderPackPath, PairHolderPack()},
            {kPairFamilyPackPath, PairFamilyPack()},
            {kPairCarrierPackPath, PairCarrierPack()},
            {kFamiliesRoomPath, FamiliesRoomPack()},
            {kFamiliesSettingsName, fixtures::Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
