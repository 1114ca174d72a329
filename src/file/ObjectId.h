#pragma once
// Object ids (kind << 16 | number), their names and pack paths, the ids
// that need no pack, and the id substitution of special modes.

#include <cstddef>

// An object class's id: kind << 16 | number.
using ObjId = int;

namespace ObjectId {

// Where the substitution modes come from (the scene and the development
// flags); both answer 0 until installed.
struct cHooks {
    int (*substitutionMode)(); // the scene's substitution mode word
    int (*developmentSwap)();  // development flag 0x40000000
};
void SetHooks(const cHooks& hooks);
void ResetHooks();

} // namespace ObjectId

// "pl\pl0010.dat"; 0 when the kind is not in the prefix table or dst is short.
int MakeObjectPackPath(char* dst, std::size_t dstSize, ObjId id);
// "pl0010.dat"; the same rules.
int MakeObjectPackFileName(char* dst, std::size_t dstSize, ObjId id);
inline int MakeObjectPackName(char* dst, std::size_t dstSize, ObjId id)
{
    return MakeObjectPackFileName(dst, dstSize, id);
}
// "pl0010"; 0 when dstSize < 7 or the id is outside 0..0x10FFFF.
int MakeObjectName(char* dst, std::size_t dstSize, ObjId id);
// Two-letter prefix and four lower-case hex digits -> id, else -1.
ObjId ObjectNameToId(const char* name);

ObjId RemapObjectId(ObjId id);
ObjId UnmapObjectId(ObjId id);
// 1 for ids that need no pack (they count as always loaded).
int IsResidentObjectId(ObjId id);
