#pragma once
// What the scene asks of the HUD above it: the elements it shows itself
// (the exit's screen cover, the game over display) and their parts, the
// fall's gauge, the item and guide notices with what holds them back, the
// room scripts' message player and its style, the message files of the
// subtitles and the subtitle player, and what the game over's continue
// screens answer. The UI hands its calls in from static
// initialisers beside them; a call not handed in does nothing: no element
// is made, a part is done at once, nothing holds the notices back, no
// message plays, a message file is not requested but counts as in.

#include <cstdint>

class cHudWork;

struct cSceneHudCalls {
    cHudWork* (*createWork)(unsigned hudId, int priority) = nullptr;
    void (*releaseWork)(cHudWork* work) = nullptr;
    void (*closeWork)(cHudWork* work) = nullptr;
    void (*playAll)(cHudWork* work, int mode) = nullptr;
    int (*partDone)(cHudWork* work, int part) = nullptr;
    void (*playPartReverse)(cHudWork* work, int part) = nullptr;
    void (*closeAfter)(cHudWork* work, float alpha, float frames) = nullptr;
    void (*showGauge)(int frames) = nullptr;
    int (*holdFlag)() = nullptr;
    int (*screenStateFlags)() = nullptr;
    void (*openGuidePanel)(int messageKey, bool secondFiles) = nullptr;
    void (*openItemPanel)(int item) = nullptr;
    void (*playMessage)(std::uint32_t messageId, int x, int y, int forceNew, int centreH, int centreV,
                        int priority) = nullptr;
    int (*messageStyle)() = nullptr;
    void (*setMessageStyle)(int style) = nullptr;
    int (*requestMessageFile)(int kind, int number) = nullptr;
    int (*isMessageFileReady)(int kind, int number) = nullptr;
    void (*releaseMessageFile)(int kind, int number) = nullptr;
    void (*subtitlePlay)(std::uint32_t messageId) = nullptr;
    int (*subtitleShows)(int kind, std::uint32_t number) = nullptr;
    void (*subtitleSetSelector)(int section, float value) = nullptr;
    void (*subtitleStop)() = nullptr;
    void (*battleBannerOpen)(int verse) = nullptr;
    int (*continueScreenWord)(cHudWork* work, int word) = nullptr;
    void (*continueScreenArgument)(cHudWork* work, int argument) = nullptr;
};

// The one record of the calls.
cSceneHudCalls& SceneHudCalls();

namespace SceneHud {

// Null when the element could not be made.
cHudWork* CreateWork(unsigned hudId, int priority);
void ReleaseWork(cHudWork* work);
// The element's close slot.
void CloseWork(cHudWork* work);
void PlayAll(cHudWork* work, int mode);
// 1 when the element has no such part or its track has ended.
int PartDone(cHudWork* work, int part);
void PlayPartReverse(cHudWork* work, int part);
// Fades the element to alpha over frames, then closes it.
void CloseAfter(cHudWork* work, float alpha, float frames);
void ShowGauge(int frames);
int GetHoldFlag();
int GetScreenStateFlags();
void OpenGuidePanel(int messageKey, bool secondFiles);
void OpenItemPanel(int item);

// The id of no message: the main and overlay players close.
constexpr int kNoMessage = 0x7FFFFFFF;
// The message player of the room scripts and its style.
void PlayMessage(std::uint32_t messageId, int x, int y, int forceNew, int centreH, int centreV, int priority);
int MessageStyle();
void SetMessageStyle(int style);
// The message cache: 1 when the request was taken.
int RequestMessageFile(int kind, int number);
int IsMessageFileReady(int kind, int number);
void ReleaseMessageFile(int kind, int number);
// The subtitle player: plays a message id, whether it shows a file
// (kind, low 12 bits of the number), its page selector, its stop.
void SubtitlePlay(std::uint32_t messageId);
int SubtitleShows(int kind, std::uint32_t number);
void SubtitleSetSelector(int section, float value);
void SubtitleStop();
// The HUD's battle banner with the verse number.
void BattleBannerOpen(int verse);

// What an open screen of the game over's continue flow answers: decided
// (nonzero once answered), choice (the continue screen's item, 0 the
// first; the item screen's result, 2 the first item, 1 the second) and the
// finish value (the quit screen's is below 0 once it has run out). 0 for
// null or without the call.
enum eContinueWord : int { kContinueDecided = 0, kContinueChoice = 1, kContinueFinished = 2 };
int ContinueScreenWord(cHudWork* work, int word);
// The item screen's optional argument: nonzero, it owns the pause.
void ContinueScreenArgument(cHudWork* work, int argument);

} // namespace SceneHud
