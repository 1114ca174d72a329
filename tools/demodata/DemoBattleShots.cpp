/*
 * Builds the gunner's enemy set, the gun's pack and the settings file that brings them together.
 * The set's number is also written to the settings, which arm that set alone, and the gun's id is
 * written there for preloading. The pack mixes the gun's own model, texture, effects and two
 * motions with motion members borrowed from elsewhere. The set itself is only returned here, for
 * the room's pack to include.
 */
#include "demodata/DemoBattleShots.h"

#include "demodata/DemoBorrowedMotions.h"
#include "demodata/DemoData.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponFamilies.h"
#include "demodata/DemoWeapons.h"
#include "fixtures/TriggerVolumeWriter.h"

#include <cstdio>
#include <iterator>

namespace demodata {
namespace {

using namespace fixtures;

// Both spheres are centred on the start, so the player is inside the arming one at once.
constexpr float kReach = 40.0f, kArm = 20.0f;
// Spawn point yaws count 2 degrees: 90 faces back along -z.
constexpr std::int8_t kGunnerFacing = 90;
constexpr std::uint8_t kFightWhereItStands = 6;
// The gun's barrel: two boxes along bones 1 and 2.
constexpr float kBarrelHalf = 0.12f;
// Row i is the box's offset on bone i + 1; bone 0 carries no box.
constexpr float kBarrel[2][3] = {{0.0f, 0.0f, 0.25f}, {0.0f, 0.0f, 0.55f}};
// The gun's own effects: the shots' flashes (13 and the hard 138) and the
// burst's (74).
constexpr int kGunEffects[] = {13, 74, 138};
// Its lying pose and idle.
constexpr const char* kGunOwnMotions[] = {"807", "000"};

} // namespace

EtbSetSpec BattleShotsSet()
{
    // The gunner's point at z 9 is inside both spheres. One entry with a limit of 1 keeps it the
    // only enemy of the set.
    EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(kBattleShotsSet);
    s.volumeA = TriggerSphere(D3DXVECTOR3(0, 0, 0), kReach);
    s.volumeB = TriggerSphere(D3DXVECTOR3(0, 0, 0), kArm);
    s.volumeC = s.volumeA;
    s.points = {{D3DXVECTOR3(kBattleShotsAt[0], kBattleShotsAt[1], kBattleShotsAt[2]), kGunnerFacing}};
    EtbEntrySpec gunner;
    gunner.variant = kBattleShotsVariant;
    gunner.param08 = kFightWhereItStands;
    gunner.param2c = kBattleShotsNoSecondary;
    EtbSameEntries(s, {gunner});
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

Bytes GunPack()
{
    std::vector<cWeaponMesh> pieces;
    // The pieces use bones 1 and 2, which is why the model below is given 3 bones; a further box
    // would need that number raised.
    for (int i = 0; i < 2; ++i)
        pieces.push_back({i + 1, {kBarrel[i][0], kBarrel[i][1], kBarrel[i][2]}});
    std::vector<DatMember> members{{"wp0103.wmb", "wmb", WeaponPiecesModel(3, pieces, kBarrelHalf)},
                                   {"wp0103.wtb", "wtb", TextureImage()},
                                   {"wp0103.eff", "eff", WeaponBank({std::begin(kGunEffects), std::end(kGunEffects)})}};
    for (const char* n : kGunOwnMotions)
        members.push_back({std::string("wp0103_") + n + ".mot", "mot", pickup_demo::StillMotion(true)});
    // The borrowed members come after the gun's own and are moved, since their bytes are not
    // needed again.
    for (DatMember& m : BorrowedGunMembers())
        members.push_back(std::move(m));
    return BuildDat(members);
}

std::string BattleShotsSettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[128];
    // The room and gun id of the preload line are in hex, the other numbers in decimal. The pad
    // line is left open for the flicks that follow.
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n[DEV_ENEMY_HP] %d\n[DEV_ACCESSORY] %d\n[DEV_PRELOAD] %x %x\n[DEV_PAD]",
                  kBattleShotsSet, kBattleShotsHp, kParryAccessory, kFamiliesRoom, kGunId);
    text += line;
    // The stick flicked full ahead (toward the gunner) and let go.
    for (int i = 0; i < kBattleShotsFlicks; ++i) {
        // Only the first flick goes without a comma. Twenty one-frame flicks start at 760, 769 and
        // so on to 931, leaving 8 frames of released stick between them, so each is a fresh flick
        // and not one long push.
        std::snprintf(line, sizeof line, "%s %d %d 0 0 1", i == 0 ? "" : ",",
                      kBattleShotsFirstFlick + i * kBattleShotsFlickStride, kBattleShotsFlickFrames);
        text += line;
    }
    return text + "\n";
}

std::vector<cGameFile> DemoBattleShotsFiles()
{
    const std::string settings = BattleShotsSettingsText();
    return {{kGunPackPath, GunPack()}, {kBattleShotsSettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
