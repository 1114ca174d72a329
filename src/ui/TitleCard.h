#pragma once
// The chapter title card: its layout (and an object pack) loaded ahead,
// then a caption and the chapter's title opened over the scene, closed and
// unloaded again; and the chapter select screen's holder. Room scripts and
// the HUD facade drive them; game task only.

class cHudWork;

namespace TitleCard {

constexpr int kDefaultMessage = 614;
constexpr int kLastChapterMessage = 629;
constexpr int kCaptionElement = 2321;
constexpr int kCaptionLayer = 19;
constexpr int kTitleLayer = 20;
constexpr int kPack = 0x61300;
constexpr int kTitleWord = 51;
constexpr int kCaptionWord = 52;

// The layout and message of chapter c (-1: the current chapter) for the
// variant class; chapters outside 0-19 are taken as chapter 0.
unsigned LayoutFor(int chapter);
int MessageFor(int chapter, int variantClass);
// The title element's index: chapter - 1; 0 for chapters below 1, for 19
// and for chapters past it.
int TitleIndex(int chapter);

int LayoutRequest();
int Message();
cHudWork* Title();
cHudWork* Caption();

} // namespace TitleCard

void TitleCardPrepare(int chapter, int withPack);
int TitleCardIsReady();
void TitleCardShowCaption();
// The chapter map's name for the caption banner.
namespace ChapterTitle {
inline void CreateBanner() { TitleCardShowCaption(); }
} // namespace ChapterTitle
void TitleCardShowTitle(int chapter);
void TitleCardClose();
void TitleCardUnload(int withPack);
void TitleCardReset();

// The holder of the menu element 0x50100100 (priority 255), which the HUD
// facade resets and closes.
namespace MenuElementHolder {
constexpr unsigned kElement = 0x50100100u;
constexpr int kPriority = 255;
void Reset();
// Only when none is open; the argument is kept for the element.
void Open(int argument);
void Close();
int IsOpen();
int Argument();
// The open element's two words (0 and 2 when none is open).
int FirstWord();
int SecondWord();
// The open element's words (its HUD element sets them).
void SetWords(int first, int second);
} // namespace MenuElementHolder

// The chapter select screen (0x70000050, priority 230): the select element
// opened on the current chapter's row, its answers read from it.
namespace ChapterSelect {
constexpr unsigned kScreen = 0x70000050u;
constexpr int kPriority = 230;
void Reset();
// Only when none is open.
void Open(const void* listener);
void Close();
int IsOpen();
int Decided();
// 2 cancelled; 0 when none is open.
int Result();
// 1 when none is open.
int Chapter();
// The answers of an open screen without an element (no element manager).
void SetAnswer(int decided, int result, int chapter);
} // namespace ChapterSelect

// The chapter room's select: the screen opened, its answer awaited; on a
// choice the chapter becomes current and, the old card closed and five
// frames later, the chosen chapter's card is prepared, shown when ready and
// the screen closed. A cancel closes the screen.
namespace ChapterSelectRun {
constexpr int kRunning = 0;
constexpr int kChosen = 1;
constexpr int kCancelled = 2;
constexpr int kTitleDelay = 5;
void Start(const void* listener);
// Once per frame: kRunning until the select has ended (kCancelled also when
// nothing was started or the screen was closed under it).
int Step();
} // namespace ChapterSelectRun

// The same from a scenario task, a frame at a time; kChosen or kCancelled.
int RunChapterSelect(const void* listener);
