#pragma once
// What the shooting course and the rival duel ask of the HUD, the menus,
// the battle results and the music. Least forms, where those systems do
// not offer it yet (the HUD's special mode and banner, the in-game menu's
// page, the item pick-up scale, the course verses and their result
// sequence, the finish sequence, the music banks' parameter): each call is
// logged and counted in gCourseServiceLog, which tests read. The music
// situation and the room filters reach the music selector and the room
// parameters, the battle flag 4 the battle state (no finish camera), the
// room UI data the layout cache, the menu lock the in-game menu
// controller's cool-down.

#include "scene/RoomObjectParams.h"

#include <cstdint>

struct cCourseServiceLog {
    std::int32_t specialMode = 0;
    std::int32_t bannersOpened = 0;
    std::int32_t menuPages = 0;
    std::int32_t lastMenuPage = -1;
    std::int32_t versesStarted = 0;
    std::int32_t lastVerse = 0;
    std::int32_t resultSequences = 0;
    float pickupScale[2] = {0.0f, 0.0f};
    std::int32_t battleFlag4 = 0;
    std::int32_t uiDataRequested = 0;
    std::int32_t menuLockFrames = 0;
    std::int32_t chapterEnds = 0;
    std::int32_t roomRequests = 0;
    std::int32_t lastRoomRequest = -1;
    std::int32_t fireCues = 0;
    std::int32_t finishSequences = 0;
    // The verse results GetVerseResult answers (tests set them).
    std::int32_t verseResults[4] = {};
};

extern cCourseServiceLog gCourseServiceLog;

namespace CourseServices {

void HudSetSpecialMode(int mode);
void HudClearSpecialMode();
void HudBannerOpen(int kind);
void HudBannerClose();
void OpenMenuPage(int page);
void ItemSetPickupScale(float a, float b);
void SetBattleFlag4(int on);
// The room's UI layout held from the load to the release (one reference;
// ready at once when the cache took no request).
void RoomUiDataRequest();
int RoomUiDataIsReady();
void RoomUiDataRelease();
void StartVerse(int verse);
void BattleResultSeqSetFlag4();
void BattleResultSeqEndAndWait();
int GetVerseResult(int item);
// The music situation: the selector's first (Day) pair, a number of 14
// keeping it; the second (Night) pair; the first pair played with the
// request flags, its track id (0 when nothing plays).
void SoundBgmSelect(int bank, int situation);
void SoundBgmSelectNext(int bank, int situation);
std::uint32_t SoundBgmPlaySelected(std::uint32_t flags);
// The in-game menu cannot open until the frames have run down.
void SetMenuLockFrames(int frames);
// A parameter of every music bank (logged: the banks keep none).
void SoundBgmSetParam(int parameter, float value);
// BgmManager's track test.
int SoundBgmIsTrackPlaying(int bank, int track);
// The room's layer parameters (type 7, the attach tables).
using ::SetRoomLayerParam;
// Every filter switch (type 5) and filter area (type 6) of a room.
inline void SetRoomFilterParamAll(int value, int room) { SetRoomFilterAll(value, room); }
inline void SetRoomFilterAreaParamAll(int value, int room) { SetRoomFilterAll2(value, room); }
// The finish sequence of room 0x510 (logged).
void FinishSequenceStart(int kind);
int FinishSequenceIsRunning();
// The room's request of the next room (SceneManager's, logged).
void RequestRoom(int room);
void RequestChapterEnd();

} // namespace CourseServices
