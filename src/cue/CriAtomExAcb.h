#pragma once
// Cue sheet loading and the cue look-up API: cue sheets load from memory
// or from a file, optionally with a streamed wave bank, into one list that
// look-ups search from the most recently loaded. Releasing a cue sheet
// silences what still plays from it.

#include "cue/AcbTables.h"

#include <cstdint>

struct CriFsBinderObj;
using CriFsBinderHn = CriFsBinderObj*;

struct CriAtomExAcbObj;
using CriAtomExAcbHn = CriAtomExAcbObj*;

// Type codes of the public cue information, by the cue's reference type:
// 0 -> 1, 1 -> 2, 2 -> 3, 6 -> 4, 4, 7, 9, 10, 12 -> 0x10001, 8 and 11 ->
// 0x10002, others -> -1.
enum eCriAtomExCueType : std::int32_t {
    kCueInfoType1 = 1, kCueInfoType2 = 2, kCueInfoType3 = 3, kCueInfoType4 = 4, kCueInfoTypeMany = 0x10001,
    kCueInfoTypeBlock = 0x10002, kCueInfoTypeUnknown = -1,
};

// The four copied values: the user data, the work value, the length and
// the control map's entry count.
struct CriAtomExCueInfo {
    std::int32_t id = -1;
    std::int32_t type = kCueInfoTypeUnknown;
    const char* userData = "";
    std::uint32_t work = 0;
    std::uint32_t length = 0;
    std::uint32_t mapCount = 0;
    std::uint32_t spare = 0;
};

std::int32_t criAtomExAcb_CalculateWorkSizeForLoadAcbData();
// The image stays in place, is written to (work columns) and must outlive
// the handle.
CriAtomExAcbHn criAtomExAcb_LoadAcbData(void* image, std::int32_t size, CriFsBinderHn awbBinder,
                                        const char* awbPath, void* work, std::int32_t workSize);
// -1 when the file cannot be sized.
std::int64_t criAtomExAcb_CalculateWorkSizeForLoadAcbFile(CriFsBinderHn binder, const char* path);
CriAtomExAcbHn criAtomExAcb_LoadAcbFile(CriFsBinderHn binder, const char* path, CriFsBinderHn awbBinder,
                                        const char* awbPath, void* work, std::int32_t workSize);
void criAtomExAcb_Release(CriAtomExAcbHn acb);
void criAtomExAcb_ReleaseAll();
std::int32_t criAtomExAcb_GetNumLoaded();

// A null handle means the most recently loaded sheet that holds the cue.
std::int32_t criAtomExAcb_GetCueIdByName(CriAtomExAcbHn acb, const char* name);
std::int32_t criAtomExAcb_GetCueIndexById(CriAtomExAcbHn acb, std::int32_t id);
std::int32_t criAtomExAcb_GetCueIndexByName(CriAtomExAcbHn acb, const char* name);
std::int64_t criAtomExAcb_GetCueLengthById(CriAtomExAcbHn acb, std::int32_t id);
bool criAtomExAcb_GetCueInfoById(CriAtomExAcbHn acb, std::int32_t id, CriAtomExCueInfo* info);
bool criAtomExAcb_ExistsId(CriAtomExAcbHn acb, std::int32_t id);
CriAtomAwbHn criAtomExAcb_GetAwbHandleForMemory(CriAtomExAcbHn acb);
CriAtomAwbHn criAtomExAcb_GetAwbHandleForStream(CriAtomExAcbHn acb);
const char* criAtomExAcb_GetName(CriAtomExAcbHn acb);
const CriAtomTblCsb* criAtomExAcb_GetTables(CriAtomExAcbHn acb);
// The tables playback writes to (selection state, cue-limit lists).
CriAtomTblCsb* criAtomExAcb_GetWritableTables(CriAtomExAcbHn acb);

CriAtomExAcbHn FindAcbByCueId(std::int32_t id);
CriAtomExAcbHn FindAcbByCueName(const char* name);
CriAtomExAcbHn FindAcbByName(const char* name);
