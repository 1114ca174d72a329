#pragma once
// The gunner's pack of our writer: thirteen boxes on a 26-bone body (the
// guns' aim and recoil bones, meshes 10-12) and every motion it plays.

#include "demodata/DemoData.h"
#include "demodata/DemoMotionRows.h"
#include "demodata/DemoWeapons.h"

#include <string>
#include <vector>

namespace gunner_test {

inline constexpr int kGunnerFrames = 12;

inline fixtures::Bytes GunnerPack()
{
    const std::vector<demodata::cWeaponMesh> boxes(13, demodata::cWeaponMesh{});
    std::vector<fixtures::DatMember> members = {
        {"pl0044.wmb", "wmb", demodata::WeaponPiecesModel(26, boxes)},
        {"pl0044.wtb", "wtb", demodata::TextureImage()},
    };
    for (const char* n : {"pl0010_000", "pl0010_003", "pl0010_304", "pl0010_310", "pl0010_311", "pl0044_810"})
        members.push_back({std::string(n) + ".mot", "mot", demodata::BareMotion(kGunnerFrames, false)});
    return fixtures::BuildDat(members);
}

} // namespace gunner_test
