// The arena's exit point: its prompt is offered only once armed, after its
// first updates and within reach of a grounded player; taking the prompt
// sets the shared word that Stop clears with the armed word.

#include "effectobj/et008f.h"

#include "room/ArenaPlayerFixture.h"

#include "hw/input/ActionPromptManager.h"
#include "hw/input/InputGameHooks.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjContentClasses.h"

#include <gtest/gtest.h>

namespace {

struct ExitPoint : ::testing::Test {
    cArenaTestPlayer player;
    et008f exit{ObjClasses::et008f, nullptr};

    void SetUp() override
    {
        // A living player for the prompt manager.
        cInputGameHooks hooks{};
        hooks.playerExists = [] { return 1; };
        hooks.playerHitPoints = [] { return 100; };
        SetInputGameHooks(hooks);
        gActionPromptManager.Clear();
        gPlayer = &player;
        exit.objId = et008f::kId;
        exit.flags.fetch_or(cObj::kFlagActive);
        et008f::SetPromptTaken(0);
    }
    void TearDown() override
    {
        gActionPromptManager.Clear();
        SetInputGameHooks(cInputGameHooks{});
        gPlayer = nullptr;
        et008f::SetPromptTaken(0);
    }
    // The slot of the exit's prompt, or null when none was asked for.
    const ActionPromptManager::cSlot* Prompt() const
    {
        for (const ActionPromptManager::cSlot& s : gActionPromptManager.slots)
            if (s.conditionKind == et008f::kPromptCondition && s.promptKind == et008f::kPrompt)
                return &s;
        return nullptr;
    }
    // One update with the player at that distance along x.
    void UpdateAt(float distance)
    {
        gActionPromptManager.Clear();
        player.centre = D3DXVECTOR4(distance, 0.0f, 0.0f, 1.0f);
        exit.centre = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        exit.Update();
    }
};

TEST_F(ExitPoint, NoPromptInTheFirstTenUpdatesNorUnarmedNorOutOfReach)
{
    exit.armed = 1;
    for (int i = 0; i < et008f::kQuietUpdates; ++i) {
        UpdateAt(0.5f);
        EXPECT_EQ(Prompt(), nullptr) << "update " << i;
    }
    struct Case {
        int armed;
        int grounded;
        float distance;
        bool prompt;
    } cases[] = {
        {1, 1, 1.19f, true}, {1, 1, 1.2f, false}, {0, 1, 0.5f, false}, {1, 0, 0.5f, false},
    };
    for (const Case& c : cases) {
        exit.armed = c.armed;
        player.longFall = c.grounded != 0 ? 0 : 1;
        UpdateAt(c.distance);
        EXPECT_EQ(Prompt() != nullptr, c.prompt) << c.armed << " " << c.grounded << " " << c.distance;
    }
}

TEST_F(ExitPoint, TakingThePromptSetsTheSharedWordAndStopClearsItWithTheArming)
{
    exit.armed = 1;
    for (int i = 0; i <= et008f::kQuietUpdates; ++i)
        UpdateAt(0.0f);
    const ActionPromptManager::cSlot* prompt = Prompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->priority, et008f::kPromptPriority);
    ASSERT_NE(prompt->callback, nullptr);
    prompt->callback(prompt->user);
    EXPECT_EQ(et008f::PromptTaken(), 1);
    exit.ResetTouch();
    EXPECT_EQ(et008f::PromptTaken(), 0);
    EXPECT_EQ(exit.armed, 0);
    UpdateAt(0.0f);
    EXPECT_EQ(Prompt(), nullptr) << "a stopped exit offers nothing";
}

TEST_F(ExitPoint, AFrozenExitOrOneWithoutAPlayerDoesNothing)
{
    exit.armed = 1;
    exit.frameCounter = et008f::kQuietUpdates;
    exit.state = et008f::kFrozen;
    UpdateAt(0.0f);
    EXPECT_EQ(Prompt(), nullptr);
    exit.state = 0;
    gPlayer = nullptr;
    gActionPromptManager.Clear();
    exit.Update();
    EXPECT_EQ(Prompt(), nullptr);
    EXPECT_EQ(exit.frameCounter, et008f::kQuietUpdates);
}

} // namespace
