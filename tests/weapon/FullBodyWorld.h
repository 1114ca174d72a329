#pragma once
// Packs for the full-body families and the holder of code 18: models of the
// full-body layout (63 bones, 12 meshes), motions marked by their file, and
// the set packs' banks.

#include "WeaponWorld.h"

#include "file/FileRegistry.h"
#include "fixtures/motion/MotWriter.h"

#include <string>
#include <vector>

namespace fullbody_world {

inline fixtures::Bytes Motion(int frames, bool loop)
{
    fixtures::MotSpec spec;
    spec.flags = loop ? 1 : 0;
    spec.frameCount = static_cast<std::uint16_t>(frames);
    spec.curves.push_back(fixtures::MotConstCurve(0, 5, 0.5f));
    return fixtures::WriteMot(spec);
}

// A model of `bones` bones with `meshes` meshes on bones 1, 2, ...
inline fixtures::Bytes LayoutModel(int bones, int meshes)
{
    std::vector<demodata::cWeaponMesh> list;
    for (int m = 0; m < meshes; ++m)
        list.push_back({1 + m, {}});
    return demodata::WeaponPiecesModel(bones, list);
}

// The id's own pack ("wpNNNN.dat": model, textures, bank).
inline fixtures::Bytes IdPack(const std::string& name, int bones, int meshes)
{
    return fixtures::BuildDat({{name + ".wmb", "wmb", LayoutModel(bones, meshes)},
                               {name + ".wtb", "wtb", demodata::TextureImage()},
                               {name + ".eff", "eff", weapon_world::TestBank()}});
}

// A set pack of the weapon's motions: the neutral ones (000 and the
// numbers in `loops`) loop, the others last `frames` frames.
inline fixtures::Bytes SetPack(const std::string& weapon, const std::vector<std::string>& numbers, int frames,
                               const std::vector<std::string>& loops = {}, const std::string& bank = "",
                               std::vector<fixtures::DatMember> extra = {})
{
    std::vector<fixtures::DatMember> members = std::move(extra);
    for (const std::string& n : loops)
        members.push_back({weapon + "_" + n + ".mot", "mot", Motion(30, true)});
    for (const std::string& n : numbers)
        members.push_back({weapon + "_" + n + ".mot", "mot", Motion(frames, false)});
    members.push_back({(bank.empty() ? weapon : bank) + ".eff", "eff", weapon_world::TestBank()});
    return fixtures::BuildDat(members);
}

// Whether the object's motion is the file of the path.
inline bool Playing(cObjMot& o, const char* path)
{
    std::uint32_t size = 0;
    const void* data = FindFile(path, &size);
    return data != nullptr && o.motion.GetMotion().Data() == data;
}

inline void Frame(cObj& o)
{
    enemytest::cSoldierMaker::Step(o);
}

} // namespace fullbody_world
