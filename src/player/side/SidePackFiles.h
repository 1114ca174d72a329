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
// The pack's n-th member of the extension ("exp"), whatever its name.
cSidePackFile FindByExt(const char* pack, const char* ext, int n);
} // namespace SidePackFiles

class cMotion;
class MotFile;

namespace SidePackFiles {
// The motion at a full path ("pl0010.dat\pl0001_000.mot"); invalid when
// missing.
MotFile Motion(const char* path);
// Plays the motion at `path`, with the sequence at `seq` bound when one is
// named and found; false (nothing played) without the motion.
bool PlayMotion(cMotion& motion, const char* path, const char* seq, float blend, float start, float speed,
                std::uint32_t flags);
} // namespace SidePackFiles

class cObjMot;
class cModel;

namespace SidePackFiles {
// "<pack>.dat\<pack>.wmb" and ".wtb" loaded into the object and the pack's
// first ".exp" member bound to its expressions; false without the model.
bool LoadModelWithExpressions(cObjMot& object, const char* pack);
// The bone palettes of meshes [first, first + count) built from the scene
// heap (a cut-scene's), or returned.
void BuildEventPalettes(cModel& model, int first, int count);
void ReleaseEventPalettes(cModel& model, int first, int count);
} // namespace SidePackFiles
