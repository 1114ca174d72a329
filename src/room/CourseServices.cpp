/*
 * Gives the course and duel rooms one set of calls for HUD, menu, music, battle and scene
 * requests. Some calls pass on to the real systems, while others just print or record their
 * arguments in gCourseServiceLog. That global is mostly a record, but its uiDataRequested field
 * also controls the UI layout's request, ready test and release.
 */
#include "room/CourseServices.h"

#include "hw/debug/HwDebug.h"
#include "scene/BattleServices.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"
#include "sound/bgm/BgmManager.h"
#include "sound/bgm/BgmSelector.h"
#include "ui/element/MenuFlow.h"
#include "ui/layout/IdDataManager.h"

cCourseServiceLog gCourseServiceLog;

namespace CourseServices {

void HudSetSpecialMode(int mode)
{
    HwDebugPrint("[CourseServices] HUD special mode %d", mode);
    gCourseServiceLog.specialMode = mode;
}

void HudClearSpecialMode()
{
    gCourseServiceLog.specialMode = 0;
}

void HudBannerOpen(int kind)
{
    HwDebugPrint("[CourseServices] banner %d", kind);
    ++gCourseServiceLog.bannersOpened;
}

void HudBannerClose() {}

void OpenMenuPage(int page)
{
    HwDebugPrint("[CourseServices] menu page %d", page);
    ++gCourseServiceLog.menuPages;
    gCourseServiceLog.lastMenuPage = page;
}

void ItemSetPickupScale(float a, float b)
{
    gCourseServiceLog.pickupScale[0] = a;
    gCourseServiceLog.pickupScale[1] = b;
}

void SetBattleFlag4(int on)
{
    gCourseServiceLog.battleFlag4 = on;
    // Reaches the battle state as well as the log, with the value unchanged.
    SetBattleStateFlag4(on);
}

// The course's UI data: layout (3, 80), held once from the load to the
// release; nothing to wait for when the cache took no request.
constexpr int kUiDataKind = 3, kUiDataNumber = 80;

void RoomUiDataRequest()
{
    // Repeated requests stop here, so one release balances them all. Resetting the log while the
    // layout is held would lose this mark and turn the release into a no-op.
    if (gCourseServiceLog.uiDataRequested != 0)
        return;
    // A refused request leaves the mark at 0: the ready test then answers 1, the release does
    // nothing, and a later call may ask again.
    if (IdDataManager::Request(kUiDataKind, kUiDataNumber) == 0) {
        HwDebugPrint("[CourseServices] UI data %d/%d not requested\n", kUiDataKind, kUiDataNumber);
        return;
    }
    gCourseServiceLog.uiDataRequested = 1;
}

int RoomUiDataIsReady()
{
    if (gCourseServiceLog.uiDataRequested == 0)
        return 1;
    return IdDataManager::IsReady(kUiDataKind, kUiDataNumber) != 0 ? 1 : 0;
}

void RoomUiDataRelease()
{
    if (gCourseServiceLog.uiDataRequested == 0)
        return;
    // Reached once for each request that was taken, since the mark is cleared right after.
    IdDataManager::Release(kUiDataKind, kUiDataNumber);
    gCourseServiceLog.uiDataRequested = 0;
}

void StartVerse(int verse)
{
    HwDebugPrint("[CourseServices] verse %d", verse);
    ++gCourseServiceLog.versesStarted;
    gCourseServiceLog.lastVerse = verse;
}

void BattleResultSeqSetFlag4() {}

void BattleResultSeqEndAndWait()
{
    // Names the verse last given to StartVerse, or 0 if none was started. The call counts the
    // sequence and returns at once.
    HwDebugPrint("[CourseServices] verse %d results", gCourseServiceLog.lastVerse);
    ++gCourseServiceLog.resultSequences;
}

int GetVerseResult(int item)
{
    // The range test comes before the array access, so -1 or 4 gives 0.
    return item >= 0 && item < 4 ? gCourseServiceLog.verseResults[item] : 0;
}

void SoundBgmSelect(int bank, int situation)
{
    SoundBgmSetSituationA(bank, situation);
}

void SoundBgmSelectNext(int bank, int situation)
{
    SoundBgmSetSituationB(bank, situation);
}

std::uint32_t SoundBgmPlaySelected(std::uint32_t flags)
{
    // Plays the pair chosen through SoundBgmSelect, which therefore has to be called first;
    // SoundBgmSelectNext sets the other pair.
    const std::uint32_t id = SoundBgmPlaySituationA(flags);
    // Read for the log line alone; the returned id comes from the play call.
    const BgmPair p = BgmSelector::Day();
    HwDebugPrint("[CourseServices] music situation (%d, %d): track id %u\n", p.bank, p.track, id);
    return id;
}

void SetMenuLockFrames(int frames)
{
    gCourseServiceLog.menuLockFrames = frames;
    // The menu controller does the counting down; the logged number keeps its starting value.
    MenuFlow::SetCooldown(frames);
}

void SoundBgmSetParam(int parameter, float value)
{
    HwDebugPrint("[CourseServices] music parameter %d = %.2f", parameter, static_cast<double>(value));
}

int SoundBgmIsTrackPlaying(int bank, int track)
{
    return BgmManager::IsTrackPlaying(bank, track);
}

void FinishSequenceStart(int kind)
{
    HwDebugPrint("[CourseServices] finish sequence %d", kind);
    ++gCourseServiceLog.finishSequences;
}

int FinishSequenceIsRunning()
{
    // A caller that waits for the sequence to end goes on at its first poll.
    return 0;
}

void RequestRoom(int room)
{
    HwDebugPrint("[CourseServices] room 0x%x requested", room);
    ++gCourseServiceLog.roomRequests;
    // Starts at -1 in the log, so a request for room 0 can be told from no request.
    gCourseServiceLog.lastRoomRequest = room;
    SceneManager::RequestRoom(room, 0, 0);
}

void RequestChapterEnd()
{
    HwDebugPrint("[CourseServices] chapter end");
    ++gCourseServiceLog.chapterEnds;
    SceneManager::RequestChapterEnd();
}

} // namespace CourseServices
