/*
 * Holds the one pointer to the current list; the entries are neither copied nor freed here.
 */
#include "obj/RoomFlagParamList.h"

namespace {

RoomFlagParamEntry* gCurrent = nullptr;

} // namespace

RoomFlagParamEntry* RoomFlagParamList::Current()
{
    return gCurrent;
}

void RoomFlagParamList::SetCurrent(RoomFlagParamEntry* list)
{
    gCurrent = list;
}

void RoomFlagParamList::Reset()
{
    gCurrent = nullptr;
}
