/*
 * Brings an area to a given story phase without playing it. EnterRoomAtPhase wipes the progress
 * flags, installs a callback in the shared gPhase state and runs the area's phase function from
 * the row table. That function calls back with SetPhaseGroup and SceneFlagRegisterName, and flags
 * in groups below the target get set. Chapter, techniques, start room and the entry hook follow.
 * The getters then read what the last run left in gPhase, while AdvancePhase moves the saved phase
 * on during play.
 */
#include "scene/RoomPhases.h"

#include "hw/debug/HwDebug.h"
#include "scene/ChapterRecords.h"
#include "scene/EquipReload.h"
#include "scene/ScenePlayerHooks.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "scene/StageRoomState.h"

#include <atomic>
#include <cstring>

namespace {

constexpr std::int32_t kEnd = -1;

// The areas with a phase row; their functions, placements and hooks come
// with the room scripts.
constexpr cRoomPhaseRow kRows[] = {
    {0x1c0, nullptr, nullptr, nullptr}, {0x1b0, nullptr, nullptr, nullptr}, {0x110, nullptr, nullptr, nullptr},
    {0x120, nullptr, nullptr, nullptr}, {0x130, nullptr, nullptr, nullptr}, {0x140, nullptr, nullptr, nullptr},
    {0x150, nullptr, nullptr, nullptr}, {0x200, nullptr, nullptr, nullptr}, {0x210, nullptr, nullptr, nullptr},
    {0x300, nullptr, nullptr, nullptr}, {0x310, nullptr, nullptr, nullptr}, {0x320, nullptr, nullptr, nullptr},
    {0x400, nullptr, nullptr, nullptr}, {0x420, nullptr, nullptr, nullptr}, {0x500, nullptr, nullptr, nullptr},
    {0x510, nullptr, nullptr, nullptr}, {0x520, nullptr, nullptr, nullptr}, {0x530, nullptr, nullptr, nullptr},
    {0x5a0, nullptr, nullptr, nullptr}, {0x5b0, nullptr, nullptr, nullptr}, {0x5c0, nullptr, nullptr, nullptr},
    {0x5d0, nullptr, nullptr, nullptr}, {0xb00, nullptr, nullptr, nullptr}, {0xf00, nullptr, nullptr, nullptr},
    {kEnd, nullptr, nullptr, nullptr},
};

// Techniques that entering at or past a chapter and phase grants.
struct cPhaseGrant {
    int chapter, phase, technique;
};
constexpr cPhaseGrant kGrants[] = {{3, 7, 22}, {7, 0, 2}};

struct cPhaseState {
    // Null except while EnterRoomAtPhase runs a phase function, so a flag registered at another
    // time changes nothing and answers 0.
    int (*registration)(int flag) = nullptr;
    int group = 0;
    int targetPhase = 0;
    // Stays -1 until a scene is entered at a phase, and returns to -1 with ResetPhaseState.
    int targetChapter = -1;
};

std::atomic<const cRoomPhaseRow*> gRows{kRows};
cPhaseState gPhase;

int SetFlagBelowTarget(int flag)
{
    // The target's own group stays unset because its story is still to be played: with target 3,
    // flags of groups 0 to 2 are set and those of group 3 are not.
    if (gPhase.group >= gPhase.targetPhase)
        return 0;
    SetProgressFlag(flag);
    return 1;
}

bool AtOrPast(int chapter, int phase, const cPhaseGrant& g)
{
    // For the grant {3, 7, 22}, chapter 3 phase 6 fails, chapter 3 phase 7 passes, and chapter 4
    // passes from phase 0 because a later chapter ignores the phase.
    return chapter > g.chapter || (chapter == g.chapter && phase >= g.phase);
}

} // namespace

namespace RoomPhases {
const cRoomPhaseRow* Builtin()
{
    return kRows;
}
void SetTable(const cRoomPhaseRow* rows)
{
    // Only the pointer is stored, and FindRow walks until it meets room -1, so a replacement table
    // needs that closing row.
    gRows.store(rows != nullptr ? rows : kRows);
}
const cRoomPhaseRow* FindRow(int room)
{
    for (const cRoomPhaseRow* r = gRows.load(); r->room != kEnd; ++r)
        if (r->room == room)
            return r;
    return nullptr;
}
} // namespace RoomPhases

int SceneFlagRegisterName(int flag, const char*)
{
    return gPhase.registration != nullptr ? gPhase.registration(flag) : 0;
}

int SceneFlagIsPhaseMode(int)
{
    return 0;
}

void SetPhaseGroup(int group)
{
    gPhase.group = group;
}

int IsTargetPhaseAtLeast(int phase)
{
    return gPhase.targetPhase >= phase ? 1 : 0;
}

void ResetPhaseState()
{
    gPhase.targetChapter = -1;
    gPhase.targetPhase = 0;
    gPhase.group = 0;
}

int GetTargetChapter()
{
    return gPhase.targetChapter;
}

int GetTargetPhase()
{
    return gPhase.targetPhase;
}

int GetFirstPhase(int room)
{
    int first = -1;
    // The walk goes on to the end of the chapter table from the first match, so rows of the room
    // need be neither adjacent nor sorted: first phases 5 and 2 give 2.
    for (const cChapterRow* row = ChapterFindRow(room); row != nullptr && row->room != kEnd; ++row)
        if (row->room == room && (first == -1 || row->firstPhase < first))
            first = row->firstPhase;
    return first == -1 ? 0 : first;
}

const cEntryPlacementRow* FindEntryPlacement(int room, int phase)
{
    const cRoomPhaseRow* row = RoomPhases::FindRow(room);
    // The closing row is tested before the comparison, so asking for phase -1 finds nothing. A
    // room without a row or without placements gives null too.
    for (const cEntryPlacementRow* p = row != nullptr ? row->placements : nullptr; p != nullptr && p->phase != kEnd;
         ++p)
        if (p->phase == phase)
            return p;
    return nullptr;
}

int GetEntryPlacement(D3DXVECTOR4* position, D3DXVECTOR4* rotation)
{
    const int phase = SceneManager::GetEntry();
    // Both outputs stay untouched when there is no entry point or no placement row.
    if (phase < 0)
        return 0;
    const cEntryPlacementRow* p = FindEntryPlacement(SceneManager::GetRoomId(), phase);
    if (p == nullptr)
        return 0;
    // A row naming a position jump starts there; without that spot in the
    // room's table, at the row's own position.
    if (p->jumpEntry != 0) {
        const cScenePlayerHooks& player = ScenePlayerHooks();
        if (player.jumpSpot != nullptr && player.jumpSpot(p->jumpEntry, position, rotation) != 0)
            return 1;
        HwDebugPrint("[RoomPhases] phase %d: no position jump %d, the row's position\n", phase,
                     static_cast<int>(p->jumpEntry));
    }
    *position = D3DXVECTOR4(p->position[0], p->position[1], p->position[2], 1.0f);
    *rotation = D3DXVECTOR4(p->rotation[0], p->rotation[1], p->rotation[2], 1.0f);
    return 1;
}

void RunRoomPhases(int room, int target)
{
    const cRoomPhaseRow* row = RoomPhases::FindRow(room);
    if (row == nullptr || row->phases == nullptr)
        return;
    gPhase.targetPhase = target;
    // Flags registered before the first SetPhaseGroup call belong to the room's first phase.
    // Target and group must both be set before the phase function runs, since the callback
    // compares them.
    gPhase.group = GetFirstPhase(room);
    row->phases();
}

// FastForwardPhases. In: the scene's area room and entry point. Out: with
// an entry point, the progress flags and the scripts' scratch block
// cleared and every flag named below the entry phase set, the current
// phase, the target chapter and phase, the techniques of that point and
// the entry placement's room; then the room's entry hook.
void FastForwardPhases()
{
    EnterRoomAtPhase(SceneManager::GetRoomId(), SceneManager::GetEntry());
}

void EnterRoomAtPhase(int room, int phase)
{
    if (phase >= 0) {
        cCheckpointBlock& c = gGameProgress.checkpoint;
        // The callback can only set flags, so whatever an earlier visit left above the target has
        // to be cleared first.
        std::memset(c.progressFlags, 0, sizeof c.progressFlags);
        std::memset(c.scratch, 0, sizeof c.scratch);
        EquipReload::Start(4);
        gPhase.registration = SetFlagBelowTarget;
        RunRoomPhases(room, phase);
        gPhase.registration = nullptr;
        c.roomPhase = phase;
        gPhase.targetChapter = ChapterOfRoom(room, phase);
        // Set again here because RunRoomPhases returns before storing the target when the area has
        // no phase function, and the grants below read it.
        gPhase.targetPhase = phase;
        for (const cPhaseGrant& g : kGrants)
            if (AtOrPast(gPhase.targetChapter, gPhase.targetPhase, g))
                cGameProgress::SetFlagSet3(g.technique);
        if (const cEntryPlacementRow* p = FindEntryPlacement(room, phase))
            StageRoomState::SetNextRoom(p->startRoom);
    }
    // Outside the phase test, so the hook also runs for phase -1, after any flags and start room
    // are in place.
    if (const cRoomPhaseRow* row = RoomPhases::FindRow(room))
        if (row->entryHook != nullptr)
            row->entryHook();
}

void AdvancePhase(int phase)
{
    // Reporting the same phase twice is harmless: at phase 5 the first call gives 6 and the second
    // no longer matches. A phase other than the current one is ignored.
    if (phase == gGameProgress.checkpoint.roomPhase)
        gGameProgress.checkpoint.roomPhase = phase + 1;
}
