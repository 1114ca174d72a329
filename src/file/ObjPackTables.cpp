#include "file/ObjPackTables.h"

namespace {

constexpr int kEnd = -1;

constexpr const char* kAreaNames[kLoadAreaCount] = {
    "CORE HEAP",          "PLAYER HEAP",        "OBJ HEAP",           "SCROLL HEAP",
    "COMMON_ROOM_HEAP_0", "COMMON_ROOM_HEAP_1", "DIVIDE_ROOM_HEAP_0", "DIVIDE_ROOM_HEAP_1",
    "DIVIDE_ROOM_HEAP_2", "ID_FILE_HEAP",       "Hidde",              "Tmp",
};

// The game's own dependency and placement data arrive with its objects; the
// built-in tables hold what the start-up itself needs.
const cObjDependency kDependencies[] = {{kEnd, -1, {}}};
const int kNoPackIds[] = {kEnd};
const cObjLoadRecord kCommonRecords[] = {
    {0x60020, kAreaCore, -1, 0},
    {0x60022, kAreaCore, -1, 0},
    {kEnd, kAreaNone, -1, 0},
};
const cObjLoadRecord kSpecialRecords[] = {{kEnd, kAreaNone, -1, 0}};
const cObjStageTable kStageTables[] = {{kEnd, nullptr}};
const cObjIdPair kSubstitutions[] = {
    {0x60060, 0x60070},
    {0x10012, 0x1004c},
    {0x20604, 0x2060f},
    {kEnd, kEnd},
};
const cObjIdPair kDevelopmentSubstitutions[] = {{0x60070, 0x60060}, {kEnd, kEnd}};
const int kResidentIds[] = {0x60020, 0x60022, 0x10010, 0x6000c, 0x60fff, kEnd};

constexpr cObjPackTables kBuiltIn = {kDependencies,  kNoPackIds,    kCommonRecords,
                                     kSpecialRecords, kStageTables, kSubstitutions,
                                     kDevelopmentSubstitutions,     kResidentIds};

const cObjPackTables* gTables = &kBuiltIn;

} // namespace

const char* LoadAreaName(int area)
{
    return area >= 0 && area < kLoadAreaCount ? kAreaNames[area] : "";
}

namespace ObjPackTables {

const cObjPackTables& Get()
{
    return *gTables;
}

void Set(const cObjPackTables* tables)
{
    gTables = tables != nullptr ? tables : &kBuiltIn;
}

} // namespace ObjPackTables
