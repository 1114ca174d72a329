#pragma once
// The packs of the enemy weapon tests: wp0101 and wp0100 with the demo's
// weapon model, the motion holders wp012e (the group's motions and bank)
// and wp012d (wp0100's motions), and the pack table entries that make the
// object manager take them as loaded.

#include "FullBodyWorld.h"

#include "file/ObjPackTables.h"

#include <string>
#include <vector>

namespace enemy_weapon_world {

inline fixtures::Bytes MotionPack(const std::string& prefix, const std::vector<std::string>& numbers, bool withBank)
{
    std::vector<fixtures::DatMember> members;
    for (const std::string& n : numbers)
        members.push_back({prefix + "_" + n + ".mot", "mot", fullbody_world::Motion(n == "919" ? 40 : 8, false)});
    if (withBank)
        members.push_back({"wp0101.eff", "eff", weapon_world::TestBank()});
    return fixtures::BuildDat(members);
}

// A member's own pack: the weapon model, its bank, its motions and motions
// of other names.
inline fixtures::Bytes OwnPack(const std::string& id, const std::vector<std::string>& numbers,
                               const std::vector<std::string>& others = {})
{
    std::vector<fixtures::DatMember> members = {
        {id + ".wmb", "wmb", demodata::WeaponPiecesModel(33, {{1}, {7}, {13}})},
        {id + ".wtb", "wtb", demodata::TextureImage()},
        {id + ".eff", "eff", weapon_world::TestBank()}};
    for (const std::string& n : numbers)
        members.push_back({id + "_" + n + ".mot", "mot", fullbody_world::Motion(8, false)});
    for (const std::string& n : others)
        members.push_back({n + ".mot", "mot", fullbody_world::Motion(8, false)});
    return fixtures::BuildDat(members);
}

inline bool AddPacks(weapon_world::cWeaponWorld& w)
{
    std::vector<std::string> numbers = {"000", "902", "900", "901", "903", "910", "050", "051"};
    for (int v = 1; v <= 9; ++v)
        numbers.push_back("91" + std::to_string(v));
    return w.AddWeaponPack(weapon_world::Wp(0x101)) && w.AddWeaponPack(weapon_world::Wp(0x100)) &&
           w.AddPack(MotionPack("wp0101", numbers, true), "wp012e.dat") &&
           w.AddPack(MotionPack("wp0100", {"000", "007", "079", "07a", "110", "113", "00b"}, false), "wp012d.dat") &&
           w.AddPack(OwnPack("wp0107", {"000", "00b", "00a", "010", "85d", "85a", "001"}), "wp0107.dat") &&
           w.AddPack(OwnPack("wp0128", {"000", "001", "002"}, {"wp0105_846"}), "wp0128.dat") &&
           w.AddWeaponPack(weapon_world::Wp(0x140));
}

// The ids whose packs the tests register themselves; Set restores the
// table on destruction.
struct cNoPackTables {
    static constexpr int kNoPack[] = {0x30100, 0x30101, 0x30107, 0x30128, 0x3012d, 0x30140, 0x3012e, 0x60001, 0x60011,
                                      0x3010a, 0x30109, 0x3010b, 0x30150, 0x30151, 0x3012f, 0x60041,
                                      0x30120, 0x30124, 0x30132, 0x30126, 0x30127, 0x30162, 0x3010d, 0x3012a,
                                      0x3012c, 0x30170, 0x30106, 0x30108, 0x30110, 0x30112, 0x3012b, 0x30163, 0x30164, -1};
    const cObjPackTables* before = &ObjPackTables::Get();
    cNoPackTables()
    {
        static cObjPackTables tables;
        tables = *before;
        tables.noPackIds = kNoPack;
        ObjPackTables::Set(&tables);
    }
    ~cNoPackTables() { ObjPackTables::Set(before); }
    cNoPackTables(const cNoPackTables&) = delete;
    cNoPackTables& operator=(const cNoPackTables&) = delete;
};

} // namespace enemy_weapon_world
