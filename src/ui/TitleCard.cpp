/*
 * Shows a chapter's title card and runs the chapter selection that leads to it. For the card,
 * TitleCardPrepare requests the files, TitleCardIsReady is polled, the show calls create the
 * elements, and TitleCardClose and TitleCardUnload give elements and files back separately.
 * ChapterSelectRun steps through the player's answer, a delay and the card's loading, using
 * ChapterSelect for the answer and the card calls for the rest. Each part keeps its state in one
 * file-level object, so there is one card, one menu element and one selection at a time.
 */
#include "ui/TitleCard.h"

#include "file/ObjFileManager.h"
#include "hw/app/GameFlags.h"
#include "state/GameProgress.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "ui/UiSystem.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/cHudChapterList.h"
#include "ui/element/cHudChapterSelect.h"
#include "ui/hud/cHudSlideCard.h"

namespace TitleCard {

namespace {

struct cState {
    // -1 while no layout is held; otherwise the layout id to release later.
    int layoutRequest = -1;
    // Set when the pack is requested, not when it has arrived; TitleCardIsReady asks the file
    // manager for that.
    int packLoaded = 0;
    int message = kDefaultMessage;
    cHudWork* title = nullptr;
    cHudWork* caption = nullptr;
};

cState gState;

// Chapter groups 0-4, 5-8, 9-12, 13-16, 17-18; 5 for chapter 19.
int Group(int chapter)
{
    if (chapter == 19)
        return 5;
    // Chapters out of range share group 0, so 20 gives 0 and not 4.
    if (chapter < 0 || chapter > 19 || chapter <= 4)
        return 0;
    return chapter <= 8 ? 1 : chapter <= 12 ? 2 : chapter <= 16 ? 3 : 4;
}

int Resolve(int chapter)
{
    // -1 stands for the chapter in the game progress.
    return chapter == -1 ? gGameProgress.chapter : chapter;
}

// Takes the pointer by reference and nulls it, so a second release does nothing.
void Release(cHudWork*& work)
{
    if (work == nullptr)
        return;
    work->Close();
    HudSystem::ReleaseWork(work);
    work = nullptr;
}

} // namespace

unsigned LayoutFor(int chapter)
{
    // Indexed by Group, so the order must follow its results 0 to 5: chapter 10 is group 2 and
    // gets 0x70112000.
    static constexpr unsigned kLayouts[] = {0x70110000u, 0x70111000u, 0x70112000u,
                                            0x70113000u, 0x70114000u, 0x70410000u};
    return kLayouts[Group(Resolve(chapter))];
}

int MessageFor(int chapter, int variantClass)
{
    const int group = Group(Resolve(chapter));
    if (group == 5)
        return kLastChapterMessage;
    // The bases lie five apart, one message for each of groups 0 to 4. Chapter 10 with variant
    // class 2 gives 624 + 2 = 626. Group 5 has to leave earlier, as it would run into the next
    // variant's range.
    const int base = variantClass == 1 ? 619 : variantClass == 2 ? 624 : 614;
    return base + group;
}

int TitleIndex(int chapter)
{
    const int c = Resolve(chapter);
    // Zero-based: chapter 1 gives 0 and 18 gives 17. Chapter 19 and values out of range give 0.
    return c < 1 || c >= 19 ? 0 : c - 1;
}

int LayoutRequest()
{
    return gState.layoutRequest;
}

int Message()
{
    return gState.message;
}

cHudWork* Title()
{
    return gState.title;
}

cHudWork* Caption()
{
    return gState.caption;
}

} // namespace TitleCard

using TitleCard::gState;

void TitleCardPrepare(int chapter, int withPack)
{
    const unsigned layout = TitleCard::LayoutFor(chapter);
    gState.message = TitleCard::MessageFor(chapter, gGameProgress.variantClass);
    // The layout file by the card's HUD id (kind and number from the id).
    if (gState.layoutRequest != -1)
        HudSystem::ReleaseWorkData(static_cast<std::uint32_t>(gState.layoutRequest));
    gState.layoutRequest = static_cast<int>(layout);
    HudSystem::LoadWorkData(layout);
    // The flag keeps the pack from being requested twice while it is held.
    if (withPack && !gState.packLoaded) {
        ObjFileManager::Request(TitleCard::kPack, 0, 0);
        gState.packLoaded = 1;
    }
}

int TitleCardIsReady()
{
    // Without a prepared layout the card is never ready, so waiting needs a TitleCardPrepare
    // first.
    if (gState.layoutRequest == -1 ||
        HudSystem::IsWorkDataReady(static_cast<std::uint32_t>(gState.layoutRequest)) == 0)
        return 0;
    return !gState.packLoaded || ObjFileManager::IsLoaded(TitleCard::kPack, 0) ? 1 : 0;
}

void TitleCardShowCaption()
{
    if (GameFlags::Get(TitleCard::kCaptionWord) != 0)
        return;
    // Set before the element is made, so a failed creation is not tried again until TitleCardClose
    // clears the word.
    GameFlags::Store(TitleCard::kCaptionWord, 1);
    gState.caption = HudSystem::CreateWork(TitleCard::kCaptionElement, TitleCard::kCaptionLayer);
    if (gState.caption != nullptr)
        gState.caption->PlayAll(0);
}

void TitleCardShowTitle(int chapter)
{
    GameFlags::Store(TitleCard::kTitleWord, 1);
    if (gState.caption != nullptr)
        HudStartSlide(gState.caption);
    // A title already shown stays as it is, even for another chapter; the caption's slide above is
    // started again all the same.
    if (gState.title != nullptr)
        return;
    gState.title = HudSystem::CreateWork(TitleCard::LayoutFor(chapter), TitleCard::kTitleLayer);
    if (gState.title != nullptr) {
        gState.title->SetGroupParam(TitleCard::TitleIndex(chapter));
        gState.title->PlayAll(0);
    }
}

void TitleCardClose()
{
    GameFlags::Store(TitleCard::kTitleWord, 0);
    GameFlags::Store(TitleCard::kCaptionWord, 0);
    TitleCard::Release(gState.title);
    TitleCard::Release(gState.caption);
}

// With withPack 0 the pack and its flag stay, so a later TitleCardPrepare does not request it
// again.
void TitleCardUnload(int withPack)
{
    if (gState.layoutRequest != -1) {
        HudSystem::ReleaseWorkData(static_cast<std::uint32_t>(gState.layoutRequest));
        gState.layoutRequest = -1;
    }
    if (withPack && gState.packLoaded) {
        ObjFileManager::Release(TitleCard::kPack, 0, 0);
        gState.packLoaded = 0;
    }
}

// Forgets the state only; closing and releasing belong to TitleCardClose and TitleCardUnload.
void TitleCardReset()
{
    gState = TitleCard::cState{};
}

namespace MenuElementHolder {

namespace {

struct cHolder {
    cHudWork* element = nullptr;
    int argument = 0;
    int words[2] = {0, 2};
};

cHolder gHolder;

} // namespace

void Reset()
{
    gHolder = cHolder{};
}

void Open(int argument)
{
    if (gHolder.element != nullptr)
        return;
    gHolder = cHolder{};
    gHolder.element = HudSystem::CreateWork(kElement, kPriority);
    // The argument is kept only with a live element; after a failed creation it stays 0.
    if (gHolder.element != nullptr)
        gHolder.argument = argument;
}

void Close()
{
    if (gHolder.element != nullptr) {
        gHolder.element->Close();
        HudSystem::ReleaseWork(gHolder.element);
    }
    gHolder = cHolder{};
}

int IsOpen()
{
    return gHolder.element != nullptr ? 1 : 0;
}

int Argument()
{
    return gHolder.argument;
}

int FirstWord()
{
    return gHolder.words[0];
}

int SecondWord()
{
    return gHolder.words[1];
}

void SetWords(int first, int second)
{
    // The words belong to an open element; Open and Close both put them back to 0 and 2.
    if (gHolder.element == nullptr)
        return;
    gHolder.words[0] = first;
    gHolder.words[1] = second;
}

} // namespace MenuElementHolder

namespace ChapterSelect {

namespace {

struct cScreen {
    bool open = false;
    const void* listener = nullptr;
    int decided = 0;
    int result = 0;
    int chapter = 1;
};

cScreen gScreen;

// The select element while the screen is open (none without the element
// manager: then the answers given by SetAnswer stand).
cHudChapterSelect* Element()
{
    return gScreen.open ? HudChapterSelectSlot::Get() : nullptr;
}

} // namespace

void Reset()
{
    gScreen = cScreen{};
}

void Open(const void* listener)
{
    if (gScreen.open)
        return;
    gScreen = cScreen{};
    gScreen.open = true;
    gScreen.listener = listener;
    // The list starts on the row of the current chapter.
    HudChapterSelectSlot::Open(cHudChapterList::RowOf(gGameProgress.chapter));
}

void Close()
{
    HudChapterSelectSlot::Close();
    gScreen = cScreen{};
}

int IsOpen()
{
    return gScreen.open ? 1 : 0;
}

int Decided()
{
    // A live element's answer goes before the stored one, here and in the two queries below.
    if (const cHudChapterSelect* e = Element())
        return e->IsDone();
    return gScreen.open ? gScreen.decided : 0;
}

int Result()
{
    if (const cHudChapterSelect* e = Element())
        return e->GetResult();
    return gScreen.open ? gScreen.result : 0;
}

int Chapter()
{
    if (const cHudChapterSelect* e = Element())
        return e->GetSelectedChapter();
    return gScreen.open ? gScreen.chapter : 1;
}

void SetAnswer(int decided, int result, int chapter)
{
    // An answer given while closed is dropped, and Open clears earlier ones, so set it after Open.
    if (!gScreen.open)
        return;
    gScreen.decided = decided;
    gScreen.result = result;
    gScreen.chapter = chapter;
}

} // namespace ChapterSelect

namespace ChapterSelectRun {

namespace {

enum eStage { kIdle, kAwaitAnswer, kAwaitDelay, kAwaitCard };

struct cRun {
    eStage stage = kIdle;
    int chapter = 0;
    int delay = 0;
};

cRun gRun;

} // namespace

void Start(const void* listener)
{
    // If the screen is already open, it keeps its first listener while the run itself starts over.
    ChapterSelect::Open(listener);
    gRun = cRun{};
    gRun.stage = kAwaitAnswer;
}

// Call once a frame until the result is not kRunning. Cancelling, an idle run and a screen closed
// from elsewhere all leave the switch and end as kCancelled.
int Step()
{
    switch (gRun.stage) {
    case kAwaitAnswer:
        if (ChapterSelect::IsOpen() == 0)
            break;
        if (ChapterSelect::Decided() == 0)
            return kRunning;
        if (ChapterSelect::Result() == kCancelled) {
            ChapterSelect::Close();
            break;
        }
        // Copied into the run because the later stages need it for the card.
        gRun.chapter = ChapterSelect::Chapter();
        SceneManager::SetChapter(gRun.chapter);
        // Drops the old card's layout and pack. The new card is prepared without the pack, so its
        // readiness then depends on the layout alone.
        TitleCardUnload(1);
        TitleCardClose();
        gRun.delay = kTitleDelay;
        gRun.stage = kAwaitDelay;
        return kRunning;
    case kAwaitDelay:
        // Counts down before the test: a delay of 3 returns kRunning twice and goes on at the
        // third call.
        if (--gRun.delay > 0)
            return kRunning;
        TitleCardPrepare(gRun.chapter, 0);
        gRun.stage = kAwaitCard;
        // Readiness is asked in the same call, so a layout already loaded costs no extra frame.
        [[fallthrough]];
    case kAwaitCard:
        if (TitleCardIsReady() == 0)
            return kRunning;
        TitleCardShowTitle(gRun.chapter);
        // The selection stays open until the title has been requested, through the whole delay and
        // loading.
        ChapterSelect::Close();
        gRun = cRun{};
        return kChosen;
    case kIdle: break;
    }
    gRun = cRun{};
    return kCancelled;
}

} // namespace ChapterSelectRun

// Blocks its caller until the run ends, waiting through the scenario manager between steps.
int RunChapterSelect(const void* listener)
{
    ChapterSelectRun::Start(listener);
    int r;
    while ((r = ChapterSelectRun::Step()) == ChapterSelectRun::kRunning)
        ScenarioManager::Wait(1);
    return r;
}
