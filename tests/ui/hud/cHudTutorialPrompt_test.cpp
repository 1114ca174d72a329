// The tutorial prompt's elements by type, its strip and its slide; the
// number badge.

#include "ActionTestSupport.h"

#include "ui/hud/HudPositionSlot.h"
#include "ui/hud/cHudActionButton.h"
#include "ui/hud/cHudTutorialPrompt.h"

#include <gtest/gtest.h>

namespace {

using action_test::cActionElements;
using list_test::Numbered;

class cTutorial : public cActionElements {
protected:
    void SetUp() override
    {
        cActionElements::SetUp();
        // Layouts 20 to 24 cover the prompts these tests open. The type table also names ids
        // ending in 25 and 26, but that test only maps numbers and builds nothing.
        ASSERT_EQ(RegisterFor(0x80100020u, {Numbered(20, {1, 2}), Numbered(21, {1, 100, 101}),
                                             Numbered(22, {1}), Numbered(23, {1}), Numbered(24, {1, 100, 101})}),
                  1);
        ASSERT_EQ(RegisterFor(cHudNumberBadge::kId, {Numbered(4, {1, 10})}), 1);
    }
};

TEST_F(cTutorial, TypesPickTheirElements)
{
    // Types -1 and 14 lie outside the listed run and get the same element as type 0. Several types
    // share an id, which matters when a prompt is reopened.
    struct {
        int type;
        std::uint32_t id;
    } const cases[] = {{0, 0x20000100u},  {1, 0x20000100u},  {-1, 0x20000100u}, {14, 0x20000100u},
                       {2, 0x80100021u},  {3, 0x80100021u},  {4, 0x80100024u},  {9, 0x80100024u},
                       {5, 0x80100023u},  {13, 0x80100023u}, {6, 0x20000102u},  {7, 0x80100022u},
                       {8, 0x80100026u},  {11, 0x80100025u}, {12, 0x80100025u}};
    for (const auto& c : cases)
        EXPECT_EQ(cHudTutorialPrompt::ElementOf(c.type), c.id) << c.type;
}

TEST_F(cTutorial, ASecondOpenOfTheSameTypeKeepsTheElementAndClosesTheStrip)
{
    cHudTutorialPrompt p;
    // The second argument asks for a strip; passing 0 in the next Open removes it again.
    p.Open(3, 2);
    cHudWork* main = p.GetMain();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(p.GetStrip(), nullptr);
    EXPECT_EQ(p.GetStrip()->GetPartCell(2), 13);
    EXPECT_FLOAT_EQ(p.GetStrip()->GetPartBasePosition(1).y, -260.0f);
    cHudWork* strip = p.GetStrip();
    p.Open(3, 0);
    EXPECT_EQ(p.GetMain(), main);
    EXPECT_EQ(p.GetStrip(), nullptr);
    EXPECT_EQ(strip->IsDead(), 1);
    // Types 2 and 3 map to the same id, so the element must be kept or replaced by comparing
    // types. Comparing ids would leave the old one in place.
    p.Open(2, 0);
    EXPECT_EQ(main->IsDead(), 1) << "a new type: a new element, of the same id here";
    EXPECT_NE(p.GetMain(), nullptr);
    p.Close();
}

TEST_F(cTutorial, ASlideFromMinus302ReachesMinus502In20Frames)
{
    cHudTutorialPrompt p;
    p.Open(2, 0);
    ASSERT_NE(p.GetMain(), nullptr);
    // Reopening the same type keeps the element, so the position planted here is where the slide
    // starts. The speed is then (-502 + 302) / 20 = -10 per frame.
    p.GetMain()->SetPartPosition(1, D3DXVECTOR4(-302, 40, 0, 1));
    p.Open(2, 0);
    EXPECT_FLOAT_EQ(p.GetSlideSpeed(), -10.0f);
    p.SetVisible(1);
    p.StartSlide();
    // Nineteen frames give -302 - 190 = -492. The twentieth reaches the end at -502, and the one
    // after it checks that the slide stops there.
    for (int i = 0; i < 19; ++i)
        p.Frame();
    EXPECT_FLOAT_EQ(p.GetMain()->GetPartBasePosition(1).x, -492.0f);
    p.Frame();
    EXPECT_FLOAT_EQ(p.GetMain()->GetPartBasePosition(1).x, -502.0f);
    p.Frame();
    EXPECT_FLOAT_EQ(p.GetMain()->GetPartBasePosition(1).x, -502.0f) << "not below the end";
    p.Close();
}

TEST_F(cTutorial, TheActionTypesLowerThePromptAndSetTheirAction)
{
    cHudTutorialPrompt p;
    p.SetVisible(1);
    p.Open(0, 0);
    // Type 0 builds an action button, so the cast also checks which class was created.
    auto* b = dynamic_cast<cHudActionButton*>(p.GetMain());
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->GetPartBasePosition(1).y, -190.0f);
    EXPECT_EQ(b->GetPromptType(), 3);
    p.Close();
}

TEST_F(cTutorial, TheBadgeIsRebuiltWhenTheHudStyleChanges)
{
    // The style word is global, so the test sets its starting value itself and restores 0 at the
    // end.
    HudSetStyleWord(0);
    cHudNumberBadge badge;
    badge.Open();
    ASSERT_NE(badge.GetElement(), nullptr);
    EXPECT_EQ(badge.GetElement()->GetOffsetIndex(), cHudNumberBadge::kSlot);
    badge.Set(7);
    EXPECT_EQ(badge.GetElement()->GetPartCell(10), 7);
    EXPECT_EQ(badge.GetStyle(), 0);
    // With the style unchanged, Frame must leave the badge's style alone. After the word changes,
    // the next Frame notices the difference and restarts the badge.
    badge.Frame();
    EXPECT_EQ(badge.GetStyle(), 0);
    HudSetStyleWord(1);
    badge.Frame();
    EXPECT_EQ(badge.GetStyle(), 1) << "restarted for the new style";
    badge.Close();
    HudSetStyleWord(0);
}

} // namespace
