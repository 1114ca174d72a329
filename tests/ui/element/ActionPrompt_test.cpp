/*
 * Runs the action prompt over layouts built in memory, with its text calls caught by hooks that
 * write to a log. Show picks a table row and a time, and the next Update creates the element and
 * plays the text. Later Updates count the time down, follow the input device and pass on the fade.
 * Prompt, hooks, variant and input device are all process-wide, so the tests close the prompt
 * between rows and the fixture closes it at the end.
 */
#include "ui/element/ActionPrompt.h"

#include "ElementTestSupport.h"

#include "state/GameProgress.h"
#include "ui/element/HudId.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdWorkManager.h"

#include <vector>

namespace {

using element_test::cElements;

// What the prompt asked of the text system: the messages played, the number of texts ended and the
// alphas set.
struct cPromptTextLog {
    std::vector<std::uint32_t> played;
    int kills = 0;
    std::vector<float> alphas;
};
// The hooks capture nothing, so they reach the running test's log through this pointer.
cPromptTextLog* gPromptTextLog = nullptr;

// Parts 1 and 2, then the fade carrier 990 whose child (995) has alpha 128.
fixtures::IddScene CarrierScene(std::uint32_t id)
{
    fixtures::IddScene s = element_test::Parts(2);
    s.id = id;
    fixtures::IddNode carrier;
    carrier.number = ActionPrompt::kFadePart;
    // The links between nodes are positions in the scene: Parts(2) takes 0 and 1, the carrier is 2
    // and its child 3. The two must therefore be appended in that order.
    carrier.self = 2;
    carrier.order = 4;
    carrier.firstChild = 3;
    carrier.blocks[Idd::kBlockA] = fixtures::IddPatternBlockSpec{}.Image();
    fixtures::IddNode child;
    child.number = 995;
    child.self = 3;
    child.order = 5;
    child.parent = 2;
    child.blocks[Idd::kBlockA] = fixtures::IddPatternBlockSpec{}.Image();
    fixtures::IddColorBlockSpec colour;
    colour.base = {255.0f, 255.0f, 255.0f, 128.0f};
    child.blocks[Idd::kBlockF] = colour.Image();
    s.nodes.push_back(carrier);
    s.nodes.push_back(child);
    return s;
}

struct ActionPromptTest : cElements {
    cPromptTextLog log;
    // Each buffer sits on the heap, so the bytes handed to RegisterData keep their address for as
    // long as the fixture lives, even if the vector grows.
    std::vector<std::unique_ptr<fixtures::Bytes>> layouts;

    void SetUp() override
    {
        cElements::SetUp();
        gPromptTextLog = &log;
        ActionPrompt::cTextHooks hooks;
        hooks.play = [](int, std::uint32_t message, float, float, int, int, int) {
            gPromptTextLog->played.push_back(message);
            // Handles count up from 1, so no played text gets handle 0.
            return static_cast<int>(gPromptTextLog->played.size());
        };
        hooks.kill = [](int) { ++gPromptTextLog->kills; };
        hooks.setAlpha = [](int, float alpha) { gPromptTextLog->alphas.push_back(alpha); };
        ActionPrompt::SetTextHooks(hooks);
        ActionPrompt::Init();
        HudVariant::Set(0);
        // Every prompt element's scene (ids 0x...20-0x...34 read as decimal
        // scenes 20-34) in the tutorial file 0.
        fixtures::IddSpec spec;
        // Scenes 20 to 33 have only parts 1 and 2. Scene 34 alone has the fade carrier, which
        // decides how a prompt closes and whether it passes on an alpha.
        for (std::uint32_t scene = 20; scene <= 33; ++scene) {
            fixtures::IddScene s = element_test::Parts(2);
            s.id = scene;
            spec.scenes.push_back(s);
        }
        spec.scenes.push_back(CarrierScene(34));
        layouts.push_back(std::make_unique<fixtures::Bytes>(fixtures::WriteIdd(spec).bytes));
        const std::uint32_t id = ActionPrompt::ActionPromptTable(0).hudId;
        ASSERT_EQ(IdDataManager::RegisterData(HudId::GetDataKind(id), HudId::GetFileNumber(id), layouts.back()->data(),
                                              layouts.back()->size()),
                  1);
    }
    void TearDown() override
    {
        // Close comes first, since ending a text still goes through the kill hook and needs the
        // log. The hooks are removed before the pointer they use is cleared.
        ActionPrompt::Close();
        ActionPrompt::SetTextHooks({});
        gPromptTextLog = nullptr;
        cElements::TearDown();
    }
};

TEST_F(ActionPromptTest, TableRowsAndVariants)
{
    EXPECT_EQ(ActionPrompt::ActionPromptTable(1).message[1], 0x21100004u);
    EXPECT_EQ(ActionPrompt::ActionPromptTable(6).message[0], ActionPrompt::kNoMessage);
    EXPECT_EQ(ActionPrompt::ActionPromptTable(14).restricted, 1);
    EXPECT_EQ(ActionPrompt::ActionPromptTable(16).hudId, 0x80000034u);
    EXPECT_EQ(ActionPrompt::ActionPromptTable(17).hudId, 0x80000020u); // outside: row 0
}

TEST_F(ActionPromptTest, RowOneRefusedWhileAnotherShowsAndRevivedWhileClosing)
{
    ASSERT_EQ(ActionPrompt::Show(3, -1), 1);
    ActionPrompt::Update();
    ASSERT_NE(ActionPrompt::GetElement(), nullptr);
    // Row 1 gives way to a prompt already showing, and the refused call leaves row 3 in place.
    EXPECT_EQ(ActionPrompt::Show(1, 180), 0);
    EXPECT_EQ(ActionPrompt::GetRow(), 3);
    EXPECT_EQ(ActionPrompt::Show(3, -1), 0); // the same row, not closing

    ActionPrompt::Close();
    ASSERT_EQ(ActionPrompt::Show(1, -1), 1);
    ActionPrompt::Update();
    cHudWork* element = ActionPrompt::GetElement();
    ASSERT_NE(element, nullptr);
    ActionPrompt::StartClose();
    EXPECT_EQ(ActionPrompt::IsClosing(), 1);
    // While row 1 is closing, a new Show of it cancels the close and takes over the new time.
    EXPECT_EQ(ActionPrompt::Show(1, 180), 1);
    EXPECT_EQ(ActionPrompt::IsClosing(), 0);
    EXPECT_EQ(ActionPrompt::GetElement(), element); // no new load, the same element
    EXPECT_EQ(ActionPrompt::GetTimeWord(), 180);
}

TEST_F(ActionPromptTest, TimeWordClosesTheNumberOfFramesAfterCreation)
{
    ASSERT_EQ(ActionPrompt::Show(2, 180), 1);
    int frames = 0;
    ActionPrompt::Update(); // the element is created and its first frame counted
    ASSERT_NE(ActionPrompt::GetElement(), nullptr);
    ++frames;
    // The cap of 400 keeps the test from running forever if the time never closes the prompt. The
    // count includes the Update that created the element, so closing starts on the 180th.
    while (ActionPrompt::IsClosing() == 0 && frames < 400) {
        ActionPrompt::Update();
        ++frames;
    }
    EXPECT_EQ(frames, 180);
    EXPECT_EQ(ActionPrompt::GetTimeWord(), ActionPrompt::kNoLimit);
    ActionPrompt::Update(); // part 990's carrier is missing: the close follows
    EXPECT_EQ(ActionPrompt::IsIdle(), 1);
    EXPECT_EQ(ActionPrompt::GetElement(), nullptr);
}

TEST_F(ActionPromptTest, TextFollowsVariantAndInputDevice)
{
    HudVariant::Set(1);
    ASSERT_EQ(ActionPrompt::Show(1, -1), 1);
    ActionPrompt::Update();
    ASSERT_EQ(log.played.size(), 1u);
    EXPECT_EQ(log.played[0], 0x21100004u);
    // Switching the input device ends the running text and plays it again, while the element
    // stays. Reading the old value first makes this a change whichever device was set.
    HudInputDevice = HudInputDevice == 0 ? 1 : 0;
    ActionPrompt::Update();
    ASSERT_EQ(log.played.size(), 2u);
    EXPECT_EQ(log.kills, 1);
    HudVariant::Set(0);
    ActionPrompt::Close();
    ASSERT_EQ(ActionPrompt::Show(6, -1), 1); // no message: the element alone
    ActionPrompt::Update();
    EXPECT_NE(ActionPrompt::GetElement(), nullptr);
    EXPECT_EQ(log.played.size(), 2u);
}

// The text and part 2 take the colour alpha (0..1) of part 990's child.
TEST_F(ActionPromptTest, TextAndBodyTakeTheCarriersChildAlpha)
{
    // Row 16 uses scene 34, the one with the carrier.
    ASSERT_EQ(ActionPrompt::Show(16, -1), 1);
    ActionPrompt::Update();
    ASSERT_NE(ActionPrompt::GetElement(), nullptr);
    // The layout manager has to run a frame before the child's colour can be read. Alphas logged
    // earlier are dropped so that the check sees one set after it: 128 / 255, about 0.502.
    IdWorkManager::FrameUpdate();
    log.alphas.clear();
    ActionPrompt::Update();
    ASSERT_FALSE(log.alphas.empty());
    EXPECT_NEAR(log.alphas.back(), 128.0f / 255.0f, 0.01f);
    EXPECT_NEAR(ActionPrompt::GetElement()->GetPartFade(ActionPrompt::kBodyPart), 128.0f / 255.0f, 0.01f);
}

} // namespace
