/*
 * Tracks what the player is doing and runs the load of a user's system data, both on one shared
 * state. Each PresenceUpdate steps the save layer, clears the records when the restart flag
 * changes, and then either counts down or recomputes them from the scene and progress. The load is
 * separate: ProfileLoadStart picks a flagged slot, and repeated ProfileLoadStep calls carry it
 * through its states back to idle. PresenceStartup must run before both.
 */
#include "save/Presence.h"

#include "hw/app/GameFlags.h"
#include "save/SaveOperations.h"
#include "save/SaveSequencer.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"

namespace Presence {

namespace {

constexpr int kSceneWord = 2;
constexpr std::uint32_t kInRoom = 0x1000;
constexpr std::uint32_t kPresenceBit400 = 0x400;

enum eProfileState : int { kProfileIdle, kProfileStarted, kProfileReading, kProfileSaving };

struct cState {
    int countdown = 0;
    int lastRestart = 0;
    int kind = -1;
    int difficulty = -1;
    int chapter = -1;
    cUserRecord users[kUserSlots];
    int refreshes = 0;
    int profile = kProfileIdle;
    int profilePresent = 1;
    int systemDataReady = 0;
    int activeUser = 0;
};

cState gState;

bool NoStartFlag(int)
{
    return false;
}

// Kept outside the state, so a query set before PresenceStartup survives it.
StartFlagQuery gStartFlag = NoStartFlag;

void ClearRecords()
{
    for (cUserRecord& u : gState.users)
        u = cUserRecord{};
    gState.kind = -1;
    gState.difficulty = -1;
    gState.chapter = -1;
}

void Refresh()
{
    cState& s = gState;
    s.kind = KindFor(GameFlags::Test(kSceneWord, kInRoom), GameFlags::Test(kSceneWord, kPresenceBit400),
                     SceneManager::GetRoomId(), SceneManager::GetChapter());
    s.difficulty = DifficultyCode(gGameProgress.difficulty);
    s.chapter = ChapterIndex(gGameProgress.chapter);
    for (int i = 0; i < kUserSlots; ++i) {
        // The platform signs in only the first user.
        s.users[i].signedIn = i == 0 ? IsUserSignedIn() : 0;
        // Slots without a signed-in user keep -1 even while the player is in a room.
        s.users[i].kind = s.users[i].signedIn ? s.kind : -1;
    }
    ++s.refreshes;
}

} // namespace

// The first match wins, so the bit beats the room and the room beats the chapter: room 0xA00 in
// chapter 19 gives 3, not 2.
int KindFor(bool inRoom, bool bit400, int room, int chapter)
{
    if (!inRoom)
        return -1;
    if (bit400)
        return 4;
    if (room == 0)
        return 5;
    if (room == 0xA00 || room == 0xA10)
        return 3;
    if (room == 0xA30)
        return 0;
    if (room == 0xF00)
        return -1;
    if (chapter == 19)
        return 2;
    return chapter != -1 ? 1 : 0;
}

int DifficultyCode(int difficulty)
{
    switch (difficulty) {
    case 0:
    case 1:
    case 3:
    case 4: return difficulty;
    default: return 2;
    }
}

// Chapters 0 and 1 share index 0, and 3 to 18 move down by one to 2 to 17. Chapter 2 and values
// outside 0 to 18 give 1.
int ChapterIndex(int chapter)
{
    if (chapter == 0 || chapter == 1)
        return 0;
    if (chapter >= 3 && chapter <= 18)
        return chapter - 1;
    return 1;
}

int Kind()
{
    return gState.kind;
}

int DifficultyCodeNow()
{
    return gState.difficulty;
}

int ChapterIndexNow()
{
    return gState.chapter;
}

// A slot out of range gets an empty record, signed out and with kind -1.
const cUserRecord& User(int slot)
{
    static const cUserRecord kNone;
    return slot >= 0 && slot < kUserSlots ? gState.users[slot] : kNone;
}

int RefreshCount()
{
    return gState.refreshes;
}

void SetStartFlagQuery(StartFlagQuery query)
{
    gStartFlag = query != nullptr ? query : NoStartFlag;
}

int ActiveUser()
{
    return gState.activeUser;
}

} // namespace Presence

using Presence::gState;

int PresenceStartup()
{
    gState = Presence::cState{};
    ResetSystemData();
    gState.lastRestart = SceneManager::GetRestartFlag();
    return 1;
}

void PresenceUpdate()
{
    SaveFrameStep();
    const int restart = SceneManager::GetRestartFlag();
    if (restart != gState.lastRestart) {
        gState.lastRestart = restart;
        Presence::ClearRecords();
    }
    if (gState.countdown > 0) {
        --gState.countdown;
    } else {
        Presence::Refresh();
        // The refresh frame is one of the 60: the next 59 frames count down from 59 to 0, and the
        // one after refreshes again.
        gState.countdown = Presence::kRefreshFrames - 1;
    }
}

void PresenceShutdown()
{
    Presence::ClearRecords();
}

void ResetSystemData()
{
    ResetSaveServices();
    SetSaveLayerFlag(0);
    gState.profilePresent = 1;
    gState.systemDataReady = 0;
}

// The lowest flagged slot wins. Returns 0 and changes nothing while a load runs or when no slot is
// flagged.
int ProfileLoadStart()
{
    if (gState.profile != Presence::kProfileIdle)
        return 0;
    for (int slot = 0; slot < Presence::kUserSlots; ++slot) {
        if (!Presence::gStartFlag(slot))
            continue;
        gState.activeUser = slot;
        ResetSaveServices();
        cGameProgress::ResetKeepOptions();
        gState.profile = Presence::kProfileStarted;
        return 1;
    }
    return 0;
}

void ProfileLoadStep()
{
    auto& s = gState;
    // Without a signed-in user the load still ends as ready, with progress initialised instead of
    // loaded.
    const auto notSignedIn = [&] {
        InitProgressAtStart();
        s.systemDataReady = 1;
        s.profile = Presence::kProfileIdle;
    };
    switch (s.profile) {
    case Presence::kProfileStarted:
        if (!IsUserSignedIn()) {
            notSignedIn();
            break;
        }
        // Earlier save work must finish before the check is requested.
        if (IsSaveIdle())
            s.profile = Presence::kProfileReading;
        break;
    case Presence::kProfileReading:
        if (!IsUserSignedIn()) {
            notSignedIn();
            break;
        }
        s.profilePresent = 1;
        RequestStartupCheck(0);
        s.profile = Presence::kProfileSaving;
        break;
    case Presence::kProfileSaving:
        // Ready is reported only once the save layer is idle again.
        if (IsSaveIdle()) {
            s.systemDataReady = 1;
            s.profile = Presence::kProfileIdle;
        }
        break;
    default:
        break;
    }
}

int ProfileLoadIsIdle()
{
    return gState.profile == Presence::kProfileIdle ? 1 : 0;
}

int IsProfilePresent()
{
    return gState.profilePresent;
}

int IsSystemDataReady()
{
    return gState.systemDataReady;
}
