/*
 * Builds the armoured enemy's own pack, its share of a family pack, its trigger set and a settings
 * text that walks the player to it and taps strikes. Em004fMembers returns loose members so that
 * they can be joined with others, while Em004fPack wraps them alone. DemoEm0040Files hands out
 * only the settings; the packs have to be added by the caller that needs them.
 */
#include "demodata/DemoEm0040.h"

#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponFamilies.h"
#include "demodata/DemoWeapons.h"
#include "fixtures/motion/ExpWriter.h"

#include <cstdio>
#include <string>

namespace demodata {
namespace {

constexpr std::uint32_t kEm0040Argb = 0xFF40A040u;
constexpr std::uint32_t kEm0040Id = 0x20040;
constexpr std::uint16_t kEm0040OwnPlacement = 0x2000;
constexpr float kEm0040TwoDegrees = 3.14159265f / 90.0f;
constexpr const char* kStartMotions[] = {"000", "040", "302", "30a"};

} // namespace

// The name becomes the stem of the model, texture and exp members alike, so one builder serves
// each variant.
fixtures::Bytes Em0040Pack(const char* name, int bones, int meshes)
{
    const std::string n(name);
    return fixtures::BuildDat({{n + ".wmb", "wmb", SoldierModelImage(bones, meshes)},
                               {n + ".wtb", "wtb", SolidTexture(kEm0040Argb)},
                               {n + ".exp", "exp", fixtures::WriteExp(fixtures::ExpSpec{})}});
}

std::vector<fixtures::DatMember> Em004fMembers(bool motions)
{
    std::vector<fixtures::DatMember> members{{"em0040.eff", "eff", WeaponBank({0, 1, 2})}};
    if (motions)
        for (const char* number : kStartMotions) {
            char member[32];
            std::snprintf(member, sizeof member, "em0040_%s.mot", number);
            // The first digit picks the kind of still motion: 000 and 040 pass true, 302 and 30a
            // pass false.
            members.push_back({member, "mot", pickup_demo::StillMotion(number[0] == '0')});
        }
    return members;
}

fixtures::Bytes Em004fPack(bool motions)
{
    return fixtures::BuildDat(Em004fMembers(motions));
}

fixtures::EtbSetSpec Em0040Set()
{
    fixtures::EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(kEm0040Set);
    const D3DXVECTOR3 at(kEm0040At[0], kEm0040At[1], kEm0040At[2]);
    // The sphere sits on the enemy and spans z from -32 to -12. A walk from z = 0 at 0.12 a frame
    // reaches its edge after 100 frames, ahead of the first tap at 120.
    s.volumeA = fixtures::TriggerSphere(at, kEm0040ArmRadius);
    s.volumeB = s.volumeA;
    s.volumeC = s.volumeA;
    fixtures::EtbEntrySpec e;
    e.objectId = kEm0040Id;
    e.flags = kEm0040OwnPlacement;
    e.variant = 6;
    e.position = D3DXVECTOR3(kEm0040At[0], kEm0040At[1], kEm0040At[2]);
    e.yaw = kEm0040Yaw;
    e.euler[1] = static_cast<float>(kEm0040Yaw) * kEm0040TwoDegrees;
    fixtures::EtbSameEntries(s, {e});
    s.points = {{D3DXVECTOR3(kEm0040At[0], kEm0040At[1], kEm0040At[2]), kEm0040Yaw}};
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

std::string Em0040SettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[96];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n[DEV_WALK] 0 0 %g\n[DEV_PAD]", kEm0040Set,
                  static_cast<double>(kEm0040Walk));
    text += line;
    for (int i = 0; i < kEm0040Taps; ++i) {
        // Taps start 16 frames apart and last 4, leaving 12 frames of release between presses; the
        // last starts at 120 + 63 * 16 = 1128.
        std::snprintf(line, sizeof line, "%s %d %d %x 0 0", i == 0 ? "" : ",", kEm0040FirstTap + i * kEm0040TapStride,
                      kEm0040TapFrames, kEm0040HandBit);
        text += line;
    }
    return text + "\n";
}

std::vector<cGameFile> DemoEm0040Files()
{
    const std::string settings = Em0040SettingsText();
    return {{kEm0040SettingsName, fixtures::Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
