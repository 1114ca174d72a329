// The front-end elements' answers.

#include "fixtures/MesWriter.h"
#include "ui/FrontScreens.h"
#include "ui/MessPlayerHud.h"
#include "ui/UiStandIn.h"
#include "ui/mess/MessDataManager.h"

#include <gtest/gtest.h>

namespace {

struct TitleFront : ::testing::Test {
    void SetUp() override
    {
        UiStandIn::Reset();
        cHudMessageStack::Clear();
    }
    // Running the set-up again after each test drops the scripts and the message stack, which are
    // shared state and would otherwise reach the next test.
    void TearDown() override { SetUp(); }
};

TEST_F(TitleFront, UnscriptedElementsFinishAtTheirFirstStepAndScriptsGiveMissingCancelledAndResults)
{
    // With no script set, the element is made, finishes at its first step, is not cancelled and
    // gives result 2.
    cUiStandIn* difficulty = HudSystem::OpenFrontScreen(FrontIds::kDifficultyScreen);
    ASSERT_NE(difficulty, nullptr);
    EXPECT_EQ(DifficultyScreen::Step(difficulty), 1);
    EXPECT_EQ(DifficultyScreen::IsCancelled(difficulty), 0);
    EXPECT_EQ(DifficultyScreen::GetResult(difficulty), 2);
    HudSystem::CloseFrontWork(difficulty);

    // A first script value of 1 makes the element missing: creating it gives null, the answer
    // callers have to check for.
    UiStandIn::Script(FrontIds::kRankingElement, {1, 0, 0, 0});
    EXPECT_EQ(HudSystem::CreateFrontWork(FrontIds::kRankingElement, 255), nullptr);
    // The second value, 2, is how many steps answer 0 before the third answers 1; the third value
    // marks the element as cancelled.
    UiStandIn::Script(FrontIds::kDifficultyScreen, {0, 2, 1, 4});
    difficulty = HudSystem::OpenFrontScreen(FrontIds::kDifficultyScreen);
    EXPECT_EQ(DifficultyScreen::Step(difficulty), 0);
    EXPECT_EQ(DifficultyScreen::Step(difficulty), 0);
    EXPECT_EQ(DifficultyScreen::Step(difficulty), 1);
    EXPECT_EQ(DifficultyScreen::IsCancelled(difficulty), 1);

    // The same item gives a different value per variant: item 1 is 0 where both are offered, 15
    // for the first and 31 for the second.
    const struct {
        unsigned id;
        int item;
        int value;
    } variants[] = {
        {FrontIds::kStartVariantBoth, 1, 0},    {FrontIds::kStartVariantBoth, 2, 31},
        {FrontIds::kStartVariantBoth, 0, 15},   {FrontIds::kStartVariantFirst, 1, 15},
        {FrontIds::kStartVariantFirst, 2, 0},   {FrontIds::kStartVariantSecond, 1, 31},
        {FrontIds::kStartVariantSecond, -1, 0},
    };
    for (const auto& v : variants) {
        // The fourth script value is the chosen item, which GetResult turns into the variant's
        // value by the screen's id.
        UiStandIn::Script(v.id, {0, 0, 0, v.item});
        cUiStandIn* screen = HudSystem::OpenFrontScreen(v.id);
        EXPECT_EQ(StartVariantScreen::GetResult(screen), v.value) << std::hex << v.id << " item " << v.item;
        HudSystem::CloseFrontWork(screen);
    }
}

TEST_F(TitleFront, TheMessageStackRefusesTheSameMessageOnTopAndPopsDownToTheOneBelow)
{
    // The sub-screen texts (kind 4, file 6) the stack shows.
    const fixtures::Bytes texts = fixtures::BuildMesOfTexts(102);
    // Both registrations use the same 102 texts, enough for index 101, the highest one pushed
    // below.
    ASSERT_EQ(MessDataManager::Startup(), 1);
    ASSERT_EQ(MessDataManager::RegisterData(0, 0, texts.data(), texts.size()), 1);
    ASSERT_EQ(MessDataManager::RegisterData(4, 6, texts.data(), texts.size()), 1);
    MessPlayerManager::InstallHudPlayers();
    MessPlayerManager::ResetHud();
    cHudMessageStack::Reset();
    ASSERT_NE(cHudMessageStack::PushKeep(MessageId(4, 6, 51), 3), nullptr);
    EXPECT_EQ(cHudMessageStack::PushKeep(MessageId(4, 6, 51), 3), nullptr);
    ASSERT_NE(cHudMessageStack::PushKeep(MessageId(4, 6, 101), 3), nullptr);
    // The id packs kind, file and index: 4 in the top digit, 6 in the next half word's low digit,
    // and 101 as 0x65.
    EXPECT_EQ(cHudMessageStack::Top(), 0x40060065u);
    EXPECT_EQ(MessPlayerManager::CountHud(MessageId(4, 6, 51)), 0) << "the one below is not shown";
    ASSERT_NE(cHudMessageStack::Pop(), nullptr);
    EXPECT_EQ(cHudMessageStack::Top(), MessageId(4, 6, 51));
    EXPECT_EQ(MessPlayerManager::CountHud(MessageId(4, 6, 51)), 1);
    EXPECT_EQ(MessPlayerManager::CountHud(0x40060065u), 0);
    // The first of these pops removes message 51; the second meets an empty stack, where Top stays
    // 0.
    cHudMessageStack::Pop();
    cHudMessageStack::Pop();
    EXPECT_EQ(cHudMessageStack::Top(), 0u);
    EXPECT_EQ(MessPlayerManager::CountHud(MessageId(4, 6, 51)), 0);
    // A plain push replaces the top.
    cHudMessageStack::Push(MessageId(4, 6, 51), 3);
    // Depth reads 0 with one message on the stack, so it does not grow when a plain push takes the
    // place of the last.
    cHudMessageStack::Push(MessageId(4, 6, 52), 3);
    EXPECT_EQ(cHudMessageStack::GetDepth(), 0);
    EXPECT_EQ(MessPlayerManager::CountHud(MessageId(4, 6, 51)), 0);
    cHudMessageStack::Clear();
    EXPECT_EQ(MessPlayerManager::CountHud(MessageId(4, 6, 52)), 0);
    EXPECT_EQ(UiStandIn::OpenCount(), 0);
    MessPlayerManager::ResetHud();
    MessDataManager::Shutdown();
}

} // namespace
