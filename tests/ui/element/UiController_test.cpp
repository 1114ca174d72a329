// The controller base's neighbours: the HUD hide flags, the chapter intro
// overlay, the notice slots and the number popups.

#include "ElementTestSupport.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "ui/element/ChapterIntroSequence.h"
#include "ui/element/HudHideFlags.h"
#include "ui/element/HudNoticeSlots.h"
#include "ui/element/IntroOverlay.h"
#include "ui/element/NumberPopupPool.h"
#include "ui/element/UiController.h"
#include "ui/hud/HudManager.h"
#include "ui/layout/IdWorkManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(UiController, KeepsItsOwner)
{
    UiController c;
    c.Init(26);
    c.Update();
    c.Term();
    EXPECT_EQ(c.GetOwnerId(), 26);
}

TEST(HudHideFlags, SwitchesWord15sBitsAndWord14Bit28OnlyOnceEnabled)
{
    // Words 14 and 15 start from zero, so the exact comparisons below see only what Set writes.
    GameFlags::ClearWords(14, 2);
    // Term comes first so that an Init left over from elsewhere cannot count; the Set that follows
    // must then leave word 15 untouched.
    HudHideFlags::Term();
    HudHideFlags::Set(1);
    EXPECT_EQ(GameFlags::Get(15), 0u) << "before Init";
    HudHideFlags::Init();
    // Bit 2 lies outside the bits Set switches and stands for a flag somebody else owns. The hide
    // bits come to 0xFB800000, which skips bit 26, so with this one kept the word reads
    // 0xFB800004, and Set(0) must bring it back to 0x4 rather than to 0.
    GameFlags::SetBits(15, 0x4u);
    HudHideFlags::Set(1);
    EXPECT_EQ(GameFlags::Get(15), 0xFB800004u) << "bits 31-27 and 25-23, the others kept";
    EXPECT_EQ(GameFlags::Get(14), 0x10000000u);
    EXPECT_EQ(HudHideFlags::GetValue(), 1);
    HudHideFlags::Set(0);
    EXPECT_EQ(GameFlags::Get(15), 0x4u);
    EXPECT_EQ(GameFlags::Get(14), 0u);
    // Term takes the effect away again: the next Set(1) must not raise the hide bits, and the
    // foreign bit 2 stays.
    HudHideFlags::Term();
    HudHideFlags::Set(1);
    EXPECT_EQ(GameFlags::Get(15), 0x4u);
    GameFlags::ClearWords(14, 2);
}

// Fixture with one registered core file that holds the three layouts the holders ask for. The
// holders keep their state outside the fixture, so each test starts its own holder and TearDown
// resets those that could outlast it.
class UiHolders : public element_test::cElements {
protected:
    void SetUp() override
    {
        element_test::cElements::SetUp();
        // "core": scene 1 (the digit, part 201), 51 (the intro overlay) and 53
        // (the pair notice).
        fixtures::IddScene digit = element_test::Parts(1);
        digit.nodes[0].number = NumberPopupPool::kDigitPart;
        fixtures::IddScene pair = element_test::Parts(2);
        pair.id = 53;
        fixtures::IddScene overlay = element_test::Parts(1);
        overlay.id = 51;
        fixtures::IddSpec spec;
        spec.scenes = {digit, pair, overlay};
        // The bytes go into files before registration, so the pointer handed to RegisterData still
        // points at live data after SetUp returns.
        files.push_back(std::make_unique<fixtures::Bytes>(fixtures::WriteIdd(spec).bytes));
        ASSERT_EQ(IdDataManager::RegisterData(kIdKindCore, 0, files.back()->data(), files.back()->size()), 1);
    }
    void TearDown() override
    {
        // The holders are emptied before the base fixture goes down, while the element system they
        // close into still exists. Clear gets the full mask because a test that stopped early may
        // have left request bits standing.
        ChapterIntroSequence::SetActive(0);
        IntroOverlay::Clear(0xFFFFFFFFu);
        IntroOverlay::Close();
        NumberPopupPool::Shutdown();
        element_test::cElements::TearDown();
    }
};

TEST_F(UiHolders, TheIntroOverlayIsKeptWhileTheIntroRunsAndSomeoneAsks)
{
    IntroOverlay::Init();
    IntroOverlay::Request(2);
    IntroOverlay::Update();
    EXPECT_EQ(IntroOverlay::GetElement(), nullptr) << "no intro running";
    ChapterIntroSequence::SetActive(1);
    IntroOverlay::Update();
    cHudWork* overlay = IntroOverlay::GetElement();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetHudId(), IntroOverlay::kElement);
    EXPECT_EQ(overlay->GetLayer(), 33) << "0x51's layer row";
    // Requests are bits, not a count: 2 | 4 is standing here, so clearing 2 leaves 4 and the same
    // element must survive the Update.
    IntroOverlay::Request(4);
    IntroOverlay::Clear(2);
    IntroOverlay::Update();
    EXPECT_EQ(IntroOverlay::GetElement(), overlay) << "still asked";
    IntroOverlay::Clear(4);
    IntroOverlay::Update();
    EXPECT_EQ(IntroOverlay::GetElement(), nullptr) << "closed as the requests fall to 0";
    // The old pointer is still read here: closing marks the element dead, and the object stays in
    // place until the dead ones are swept.
    EXPECT_EQ(overlay->IsDead(), 1);
    IntroOverlay::Request(1);
    IntroOverlay::Update();
    ASSERT_NE(IntroOverlay::GetElement(), nullptr);
    // Request bit 1 is still set, so only the end of the intro can close the overlay this time.
    ChapterIntroSequence::SetActive(0);
    IntroOverlay::Update();
    EXPECT_EQ(IntroOverlay::GetElement(), nullptr) << "the intro ended";
}

TEST_F(UiHolders, TheSlotsHoldOneElementUntilItHasPlayed)
{
    IconHolderSlot::Init();
    PairNoticeSlot::Init();
    IconHolderSlot::Show(3);
    ASSERT_EQ(IconHolderSlot::IsEmpty(), 0);
    EXPECT_EQ(IconHolderSlot::GetKind(), 3);
    // A Show on an occupied slot is dropped, not queued: the kind stays 3, and the slot is empty
    // after the next Update instead of going on to 4.
    IconHolderSlot::Show(4);
    EXPECT_EQ(IconHolderSlot::GetKind(), 3) << "one at a time";
    IconHolderSlot::Update();
    EXPECT_EQ(IconHolderSlot::IsEmpty(), 1) << "no layout: played at once";

    // The hide bit is raised before Show, so the new notice must start on a hidden layer without
    // waiting for an Update.
    GameFlags::SetBits(2, PairNoticeSlot::kHideBit);
    PairNoticeSlot::Show(1);
    ASSERT_EQ(PairNoticeSlot::IsEmpty(), 0);
    EXPECT_EQ(HudManager::GetPairNoticeFlag(), 1);
    EXPECT_EQ(PairNoticeSlot::GetIndex(), 1);
    // The pointer is fetched while the slot is full, because the death of the notice is checked
    // after the slot has let go of it.
    cHudWork* notice = HudWorkManager::Find(PairNoticeSlot::kElement);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetLayer(), PairNoticeSlot::kLayer);
    EXPECT_EQ(IdWorkManager::IsLayerHidden(PairNoticeSlot::kLayer), 1) << "word 2 bit 8 hides it";
    GameFlags::ClearBits(2, PairNoticeSlot::kHideBit);
    // This one Update does two things: it reads the hide bit again and shows the layer, then it
    // finds the notice played out, closes it and drops the HudManager flag.
    PairNoticeSlot::Update();
    EXPECT_EQ(IdWorkManager::IsLayerHidden(PairNoticeSlot::kLayer), 0);
    EXPECT_EQ(PairNoticeSlot::IsEmpty(), 1) << "its parts have no keys: played";
    EXPECT_EQ(notice->IsDead(), 1);
    EXPECT_EQ(HudManager::GetPairNoticeFlag(), 0);
}

TEST_F(UiHolders, ANumberPopupShowsEveryDigitOfA32BitValue)
{
    ASSERT_EQ(NumberPopupPool::Startup(), 1);
    ASSERT_EQ(NumberPopupPool::Show(100, 200, -1, -1, 0xFFFFFFFFu, 4294967295u), 1);
    const NumberPopupPool::cPopup* p = NumberPopupPool::GetActive(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->highest, 9);
    // Digits are stored from the lowest place up: 4294967295 puts 5 at index 0 and 4 at index 9,
    // which is why highest is 9. It is the largest 32-bit value, so every digit slot is in use.
    const int digits[NumberPopupPool::kDigits] = {5, 9, 2, 7, 6, 9, 4, 9, 2, 4};
    for (int i = 0; i < NumberPopupPool::kDigits; ++i) {
        ASSERT_NE(p->digits[i], nullptr) << i;
        EXPECT_EQ(p->digits[i]->GetPartCell(NumberPopupPool::kDigitPart), digits[i]) << i;
        EXPECT_EQ(p->digits[i]->IsPartVisible(NumberPopupPool::kDigitPart), 1) << i;
        EXPECT_EQ(p->digits[i]->GetHudId(), NumberPopupPool::kDigitElement);
        EXPECT_EQ(p->digits[i]->GetLayer(), NumberPopupPool::kLayer);
        EXPECT_EQ(p->digits[i]->GetPriority(), NumberPopupPool::kPriority);
    }
    // Screen coordinates become centred ones with y pointing up. On a 1280 x 720 screen, x 100
    // gives 100 - 640 = -540 and y 200 gives 360 - 200 = 160.
    EXPECT_FLOAT_EQ(p->position[0], -540.0f);
    EXPECT_FLOAT_EQ(p->position[1], 160.0f);
    // The first popup is still active, so this one lands at index 1. Zero must still get its
    // lowest digit, while the higher places stay null.
    ASSERT_EQ(NumberPopupPool::Show(0, 0, 15, -1, 0xFFFFFFFFu, 0), 1);
    const NumberPopupPool::cPopup* zero = NumberPopupPool::GetActive(1);
    EXPECT_NE(zero->digits[0], nullptr);
    EXPECT_EQ(zero->digits[1], nullptr) << "0 shows one digit";
    EXPECT_FLOAT_EQ(zero->horizontalScale, 1.0f);
}

TEST_F(UiHolders, TheNinthPopupIsRefusedAndLogged)
{
    ASSERT_EQ(NumberPopupPool::Startup(), 1);
    // Fills the pool. Eight popups of 1,234 take four digit elements each, 32 in total, which is
    // the number the last check subtracts.
    for (int i = 0; i < NumberPopupPool::kActive; ++i)
        ASSERT_EQ(NumberPopupPool::Show(0, 0, -1, -1, 0xFFFFFFFFu, 1234u), 1) << i;
    EXPECT_EQ(NumberPopupPool::GetActive(7)->highest, 3) << "1,234 shows four digits";
    Hw::cDebugCapture log;
    EXPECT_EQ(NumberPopupPool::Show(0, 0, -1, -1, 0xFFFFFFFFu, 99u), 0);
    EXPECT_TRUE(log.Contains("[NumberPopupPool] 8 popups shown: 99 not shown")) << log.Text();
    EXPECT_EQ(NumberPopupPool::GetActiveCount(), 8);
    // Counted after the refused popup, so digits left behind by the refusal would upset the
    // difference below.
    const int elements = HudWorkManager::GetCount();
    NumberPopupPool::Shutdown();
    // Shutdown only closes the digits; the sweep has to run before the count drops.
    HudWorkManager::KillDead();
    EXPECT_EQ(HudWorkManager::GetCount(), elements - 32) << "the digits closed at shut-down";
}

} // namespace
