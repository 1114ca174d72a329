#include "demodata/DemoEm0040.h"

#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeapons.h"

#include <cstdio>
#include <string>

namespace demodata {
namespace {

constexpr std::uint32_t kEm0040Argb = 0xFF8A7F70u;
constexpr const char* kStartMotions[] = {"000", "040", "302", "30a"};

} // namespace

fixtures::Bytes Em0040Pack(const char* name, int bones, int meshes)
{
    const std::string n(name);
    return fixtures::BuildDat({{n + ".wmb", "wmb", SoldierModelImage(bones, meshes)},
                               {n + ".wtb", "wtb", SolidTexture(kEm0040Argb)}});
}

fixtures::Bytes Em004fPack(bool motions)
{
    std::vector<fixtures::DatMember> members{{"em0040.eff", "eff", WeaponBank({0, 1, 2})}};
    if (motions)
        for (const char* number : kStartMotions) {
            char member[32];
            std::snprintf(member, sizeof member, "em0040_%s.mot", number);
            members.push_back({member, "mot", pickup_demo::StillMotion(number[0] == '0')});
        }
    return fixtures::BuildDat(members);
}

} // namespace demodata
