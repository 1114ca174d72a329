#pragma once
// Files of the player-side packs: "<pack>.dat\<member>" looked up with
// FindFile, and the cloth members "<prefix>_<set>_<cloth>.<ext>".

#include <cstdint>

struct cSidePackFile {
    void* data = nullptr;
    std::uint32_t size = 0;
    bool Found() const { return data != nullptr; }
};

namespace SidePackFiles {
// Null data when the pack or member is missing (or the name is too long).
cSidePackFile Find(const char* pack, const char* member);
// "<pack>.dat\<model>.wmb" and its ".wtb" (the bank may be missing); false
// without the model.
bool FindModel(const char* pack, const char* model, cSidePackFile* wmb, cSidePackFile* wtb);
// "<pack>.dat\<prefix>_<set>_<cloth>.<ext>" (ext "clp", "clh" or "clw").
cSidePackFile FindCloth(const char* pack, const char* prefix, int set, int cloth, const char* ext);
} // namespace SidePackFiles
