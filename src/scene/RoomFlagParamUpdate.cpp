/*
 * Turns progress flags into room object parameters. StartRoomFlagList picks the list at scene
 * entry and Install works out the starting states; UpdateRoomFlagList then compares fresh states
 * with the stored ones and writes the differences. That comparison needs Install to have filled
 * the states first.
 */
#include "scene/RoomFlagParamUpdate.h"

#include "state/GameProgress.h"
#include "scene/RoomObjectParams.h"
#include "scene/SceneManager.h"

namespace {

RoomFlagParamList::ParamWriter gWriter = nullptr;

int StateOf(const RoomFlagParamEntry& e)
{
    // With flagA set, flagB clear and invert 0 the state is 1; setting flagB turns it to 0, and a
    // nonzero invert swaps the two results.
    const bool a = e.flagA == RoomFlagParamEntry::kNoFlag || IsProgressFlagSet(e.flagA) != 0;
    const bool b = e.flagB == RoomFlagParamEntry::kNoFlag || IsProgressFlagSet(e.flagB) == 0;
    const int on = a && b ? 1 : 0;
    return e.invert != 0 ? 1 - on : on;
}

void Write(const RoomFlagParamEntry& e)
{
    if (gWriter != nullptr)
        gWriter(e.type, e.state, e.key, e.room);
    else
        RoomObjectParams::SetRoomObjectParam(e.type, e.state, static_cast<int>(e.key), e.room);
}

} // namespace

void RoomFlagParamList::SetParamWriter(ParamWriter writer)
{
    gWriter = writer;
}

void RoomFlagParamList::Install(RoomFlagParamEntry* list)
{
    SetCurrent(list);
    // A valid checkpoint has stored the parameters already.
    const bool apply = cGameProgress::IsCheckpointValid() == 0;
    // States are computed even when nothing is written; otherwise the first update would compare
    // against stale values and could overwrite the checkpoint's parameters.
    for (RoomFlagParamEntry* e = list; e != nullptr && e->type != RoomFlagParamEntry::kEnd; ++e)
        EvaluateFlagEntry(*e, apply);
}

namespace {

struct cRoomFlagListRow {
    std::int32_t room; // -1 ends the table
    RoomFlagParamEntry* list;
};

constexpr std::int32_t kRoomFlagListsEnd = -1;
constexpr cRoomFlagListRow kRoomFlagLists[] = {{kRoomFlagListsEnd, nullptr}};

} // namespace

RoomFlagParamEntry* RoomFlagParamList::FindRoomFlagList(int room)
{
    for (const cRoomFlagListRow* r = kRoomFlagLists; r->room != kRoomFlagListsEnd; ++r)
        if (r->room == room)
            return r->list;
    return nullptr;
}

void RoomFlagParamList::StartRoomFlagList()
{
    Install(FindRoomFlagList(SceneManager::GetRoomId()));
}

void RoomFlagParamList::EvaluateFlagEntry(RoomFlagParamEntry& entry, bool apply)
{
    entry.state = StateOf(entry);
    if (apply)
        Write(entry);
}

void RoomFlagParamList::UpdateRoomFlagList()
{
    // EvaluateFlagEntry stores the new state along with the write, so a change is written once and
    // not on each frame.
    for (RoomFlagParamEntry* e = Current(); e != nullptr && e->type != RoomFlagParamEntry::kEnd; ++e)
        if (StateOf(*e) != e->state)
            EvaluateFlagEntry(*e, true);
}
