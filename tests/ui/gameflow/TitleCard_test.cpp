/*
 * Drives the title card, the chapter-select screen with its run, and the menu element holder, with
 * a fake element in place of real HUD work. The fixture installs a factory whose elements record
 * the id, priority, slides and group they are given, and the tests read those records back. An
 * element stays in gMade until the factory's release function erases, deletes and counts it. These
 * globals, the game flags, the progress and the card's state outlive a test, so SetUp resets them;
 * the chapter-select and menu tests call their own Reset first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/IddWriter.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapOs.h"
#include "state/GameProgress.h"
#include "ui/TitleCard.h"
#include "ui/UiSystem.h"
#include "ui/element/HudId.h"
#include "ui/hud/cHudSlideCard.h"
#include "ui/layout/IdDataManager.h"

namespace {

// The overrides only take notes and do not call the base class, so slides counts requests to
// slide, not animations that ran. Deleting is left to the factory's release function, not to
// Close.
struct FakeWork final : cHudSlideCard {
    unsigned id = 0;
    int priority = 0;
    int slides = 0;
    bool closed = false;
    // -1 until the card sets its group parameter.
    FakeWork() { SetGroupParam(-1); }
    void Close() override { closed = true; }
    void StartSlide() override { ++slides; }
    int group() const { return GetGroupParam(); }
};

// Kept in order of creation, so back() is the newest element. A release erases its entry and moves
// later ones down, so an index holds only until the next release.
std::vector<FakeWork*> gMade;
int gReleased = 0;

struct TitleCardTest : ::testing::Test {
    void SetUp() override
    {
        // The layout cache runs, with no layout files to find.
        ASSERT_EQ(heap.Create(1 << 20), 1);
        // The heap has to exist first because the cache is started on it. TearDown goes the other
        // way, cache before heap.
        ASSERT_EQ(IdDataManager::Startup(&heap), 1);
        cGameProgress::Clear();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TitleCardReset();
        gMade.clear();
        gReleased = 0;
        // Neither function captures anything, which is why they report through namespace-level
        // variables rather than fixture members.
        HudSystem::SetWorkFactory({[](unsigned id, int priority) -> cHudWork* {
                                       auto* w = new FakeWork;
                                       w->id = id;
                                       w->priority = priority;
                                       gMade.push_back(w);
                                       return w;
                                   },
                                   [](cHudWork* w) {
                                       ++gReleased;
                                       // Taken off the list before the delete, or the loop in
                                       // TearDown would delete the same element again. The cast
                                       // holds because this factory makes nothing but FakeWork.
                                       std::erase(gMade, static_cast<FakeWork*>(w));
                                       delete w;
                                   }});
    }
    void TearDown() override
    {
        // Close and unload run while the fake factory is still installed, so what the card
        // releases goes through the counting release function. The loop below then frees elements
        // that are still listed, for instance after a test stopped early on an ASSERT.
        TitleCardClose();
        TitleCardUnload(0);
        HudSystem::SetWorkFactory({});
        for (FakeWork* w : gMade)
            delete w;
        gMade.clear();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        IdDataManager::Shutdown();
        heap.Destroy();
    }
    Hw::cHeapSystem heap;
};

// Chapters fall into groups that start at 1, 5, 9, 13 and 17, each with its own layout, and 19
// stands alone. The message is 614 + group + 5 * class: chapter 17 is group 4, so class 2 gives
// 614 + 4 + 10 = 628. Chapter 19 uses 629 for each class. The title index is chapter - 1 for 1 to
// 18, otherwise 0, and chapters 0, 20 and -7 take the first group's layout and messages.
TEST_F(TitleCardTest, LayoutsMessagesAndIndices)
{
    struct Case {
        int chapter;
        unsigned layout;
        int messages[3]; // variant classes 0, 1, 2
        int index;
    };
    const Case cases[] = {
        {0, 0x70110000u, {614, 619, 624}, 0},  {1, 0x70110000u, {614, 619, 624}, 0},
        {4, 0x70110000u, {614, 619, 624}, 3},  {5, 0x70111000u, {615, 620, 625}, 4},
        {8, 0x70111000u, {615, 620, 625}, 7},  {9, 0x70112000u, {616, 621, 626}, 8},
        {13, 0x70113000u, {617, 622, 627}, 12}, {16, 0x70113000u, {617, 622, 627}, 15},
        {17, 0x70114000u, {618, 623, 628}, 16}, {18, 0x70114000u, {618, 623, 628}, 17},
        {19, 0x70410000u, {629, 629, 629}, 0},  {20, 0x70110000u, {614, 619, 624}, 0},
        {-7, 0x70110000u, {614, 619, 624}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TitleCard::LayoutFor(c.chapter), c.layout) << c.chapter;
        for (int v = 0; v < 3; ++v)
            EXPECT_EQ(TitleCard::MessageFor(c.chapter, v), c.messages[v]) << c.chapter << " class " << v;
        EXPECT_EQ(TitleCard::TitleIndex(c.chapter), c.index) << c.chapter;
    }
    // Among negative chapters -1 has a meaning of its own: it reads the progress, here 9, while -7
    // in the table falls back to the first group.
    gGameProgress.chapter = 9;
    EXPECT_EQ(TitleCard::LayoutFor(-1), 0x70112000u) << "-1: the current chapter";
}

// The card's layout is the file of its HUD id (its kind and number), the
// one the title element binds: a layout in the cache gains the card's
// reference and the card waits on it, for every chapter group.
TEST_F(TitleCardTest, TheCardAsksTheCacheForTheLayoutFileOfItsHudId)
{
    // One sample image serves the three chapters, since the test looks at which cache entry is
    // asked for and not at its contents.
    const fixtures::Bytes image = fixtures::WriteIdd(fixtures::SampleIdd()).bytes;
    for (const int chapter : {0, 5, 19}) {
        SCOPED_TRACE(chapter);
        const unsigned id = TitleCard::LayoutFor(chapter);
        const int kind = HudId::GetDataKind(id), number = HudId::GetFileNumber(id);
        ASSERT_GE(kind, 0);
        ASSERT_EQ(IdDataManager::RegisterData(kind, number, image.data(), image.size()), 1);
        const IdDataEntry* entry = IdDataManager::Get(kind, number);
        ASSERT_NE(entry, nullptr);
        // Read before the card asks, so the check measures the card's own reference whatever count
        // registering leaves behind.
        const int refs = entry->refCount;
        TitleCardPrepare(chapter, 0);
        EXPECT_EQ(entry->refCount, refs + 1) << "the card's request of 0x" << std::hex << id;
        EXPECT_EQ(TitleCardIsReady(), 1);
        // The card lets go of the layout before the test releases its registration, so the next
        // chapter starts with neither held.
        TitleCardUnload(0);
        IdDataManager::Release(kind, number);
    }
}

TEST_F(TitleCardTest, PrepareShowAndClose)
{
    // Class 1 makes no difference to the message below, because chapter 19 has 629 for each class.
    gGameProgress.variantClass = 1;
    TitleCardPrepare(19, 0);
    EXPECT_EQ(static_cast<unsigned>(TitleCard::LayoutRequest()), 0x70410000u);
    EXPECT_EQ(TitleCard::Message(), 629);
    // Ready although no layout file was registered in this test: a missing file must not keep the
    // card waiting.
    EXPECT_EQ(TitleCardIsReady(), 1);
    TitleCardShowCaption();
    TitleCardShowCaption();
    ASSERT_EQ(gMade.size(), 1u);
    EXPECT_EQ(gMade[0]->id, static_cast<unsigned>(TitleCard::kCaptionElement));
    EXPECT_EQ(GameFlags::Get(TitleCard::kCaptionWord), 1u);
    TitleCardShowTitle(19);
    TitleCardShowTitle(19);
    ASSERT_EQ(gMade.size(), 2u) << "one title element";
    EXPECT_EQ(gMade[1]->id, 0x70410000u);
    EXPECT_EQ(gMade[1]->priority, TitleCard::kTitleLayer);
    // A FakeWork starts at group -1, so 0 proves that the card set the group, to the title index
    // of chapter 19.
    EXPECT_EQ(gMade[1]->group(), 0);
    // Two caption calls and two title calls have been made by now, yet the caption slid only
    // twice, so a repeated call does not always start another slide.
    EXPECT_EQ(gMade[0]->slides, 2) << "the caption's second state";
    EXPECT_EQ(GameFlags::Get(TitleCard::kTitleWord), 1u);
    // Closing releases both elements and clears both flag words. The layout request and the ready
    // answer are checked after the unload, and the message only after the reset.
    TitleCardClose();
    EXPECT_EQ(gReleased, 2);
    EXPECT_EQ(TitleCard::Title(), nullptr);
    EXPECT_EQ(GameFlags::Get(TitleCard::kTitleWord), 0u);
    EXPECT_EQ(GameFlags::Get(TitleCard::kCaptionWord), 0u);
    TitleCardUnload(0);
    EXPECT_EQ(TitleCard::LayoutRequest(), -1);
    EXPECT_EQ(TitleCardIsReady(), 0);
    TitleCardReset();
    EXPECT_EQ(TitleCard::Message(), TitleCard::kDefaultMessage);
}

TEST_F(TitleCardTest, ChapterSelectHolder)
{
    ChapterSelect::Reset();
    EXPECT_EQ(ChapterSelect::Decided(), 0);
    EXPECT_EQ(ChapterSelect::Result(), 0);
    EXPECT_EQ(ChapterSelect::Chapter(), 1);
    int listener = 0;
    ChapterSelect::Open(&listener);
    // The first and third values come back as Decided and Chapter. The second is the result, where
    // 0 accepts the choice and 2, in the run test below, cancels it.
    ChapterSelect::SetAnswer(1, 0, 7);
    ChapterSelect::Open(nullptr);
    EXPECT_EQ(ChapterSelect::Chapter(), 7) << "a second open keeps the open screen";
    EXPECT_EQ(ChapterSelect::Decided(), 1);
    ChapterSelect::Close();
    EXPECT_EQ(ChapterSelect::IsOpen(), 0);
    EXPECT_EQ(ChapterSelect::Chapter(), 1);
}


TEST_F(TitleCardTest, ChapterSelectRunMakesTheChoiceCurrentAndShowsItsCardFiveFramesLater)
{
    namespace Run = ChapterSelectRun;
    ChapterSelect::Reset();
    EXPECT_EQ(Run::Step(), Run::kCancelled) << "nothing started";

    // Puts up a card for chapter 3 so that the choice made below has an old card to close and
    // unload.
    TitleCardPrepare(3, 0);
    TitleCardShowTitle(3);
    ASSERT_NE(TitleCard::Title(), nullptr);
    int listener = 0;
    Run::Start(&listener);
    ASSERT_EQ(ChapterSelect::IsOpen(), 1);
    EXPECT_EQ(Run::Step(), Run::kRunning) << "no answer yet";
    EXPECT_NE(TitleCard::Title(), nullptr);

    ChapterSelect::SetAnswer(1, 0, 7);
    // The step that sees the answer does the whole switch, new chapter, old card closed and
    // unloaded, but still returns kRunning because the new card is not up yet.
    EXPECT_EQ(Run::Step(), Run::kRunning);
    EXPECT_EQ(gGameProgress.chapter, 7);
    EXPECT_EQ(TitleCard::Title(), nullptr) << "the old card closed";
    EXPECT_EQ(TitleCard::LayoutRequest(), -1) << "and unloaded";
    // Waits kTitleDelay - 1 steps, and the step after the loop shows the card. With the five
    // frames of the test's name that is four steps with no layout requested, then the fifth
    // returns kChosen.
    for (int i = 1; i < Run::kTitleDelay; ++i) {
        EXPECT_EQ(Run::Step(), Run::kRunning);
        EXPECT_EQ(TitleCard::LayoutRequest(), -1) << "frame " << i;
    }
    EXPECT_EQ(Run::Step(), Run::kChosen);
    EXPECT_EQ(static_cast<unsigned>(TitleCard::LayoutRequest()), TitleCard::LayoutFor(7));
    ASSERT_NE(TitleCard::Title(), nullptr);
    ASSERT_FALSE(gMade.empty());
    EXPECT_EQ(gMade.back()->group(), 6) << "chapter 7's title index";
    EXPECT_EQ(ChapterSelect::IsOpen(), 0);

    Run::Start(&listener);
    // A result of 2 cancels, so the 4 sent along with it is dropped and the progress stays at
    // chapter 7.
    ChapterSelect::SetAnswer(1, 2, 4);
    EXPECT_EQ(Run::Step(), Run::kCancelled);
    EXPECT_EQ(ChapterSelect::IsOpen(), 0) << "a cancel closes the screen";
    EXPECT_EQ(gGameProgress.chapter, 7);

    Run::Start(&listener);
    ChapterSelect::Close();
    EXPECT_EQ(Run::Step(), Run::kCancelled) << "the screen closed under it";
}

TEST_F(TitleCardTest, MenuElementHolderOpensOneElementAndAnswersDefaultsWhenClosed)
{
    namespace H = MenuElementHolder;
    H::Reset();
    EXPECT_EQ(H::FirstWord(), 0);
    EXPECT_EQ(H::SecondWord(), 2);
    H::Open(5);
    ASSERT_EQ(gMade.size(), 1u);
    EXPECT_EQ(gMade[0]->id, 0x50100100u);
    EXPECT_EQ(gMade[0]->priority, 255);
    EXPECT_EQ(H::Argument(), 5);
    H::SetWords(1, 4);
    // The open element keeps its argument and words; a second open neither makes an element nor
    // replaces the 5 with 6.
    H::Open(6);
    EXPECT_EQ(gMade.size(), 1u) << "only when none is open";
    EXPECT_EQ(H::Argument(), 5);
    EXPECT_EQ(H::FirstWord(), 1);
    EXPECT_EQ(H::SecondWord(), 4);
    H::Close();
    EXPECT_EQ(gReleased, 1);
    EXPECT_EQ(H::IsOpen(), 0);
    EXPECT_EQ(H::FirstWord(), 0);
    EXPECT_EQ(H::SecondWord(), 2);
    // Words set while closed are dropped, so the holder goes on answering its defaults 0 and 2.
    H::SetWords(3, 3);
    EXPECT_EQ(H::FirstWord(), 0) << "no element to answer for";
    H::Close();
    EXPECT_EQ(gReleased, 1);
}

} // namespace
