// The action prompt with its key children, the small button icon and the
// alternate action button's stick sense.

#include "ActionTestSupport.h"

#include "ui/hud/cHudActionButtonAlt.h"
#include "ui/hud/cHudActionPrompt.h"
#include "ui/hud/cHudButtonPrompt.h"
#include "ui/hud/cHudDirectionPrompt.h"

#include <gtest/gtest.h>

namespace {

using action_test::cActionElements;

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class cPrompts : public cActionElements {};

TEST_F(cPrompts, PromptTypesGiveTheirModes)
{
    // Types 1, 23 and -1 all come out as mode 0, so mode 0 is also the answer for a negative type
    // and doesn't prove that the type is a valid one.
    struct {
        int type, mode;
    } const cases[] = {{2, 0}, {0, 1}, {13, 2}, {15, 3}, {1, 0}, {23, 0}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(cHudActionPrompt::ModeOfType(c.type), c.mode) << c.type;
}

TEST_F(cPrompts, APromptMadeOnThePadShowsItsOwnModesGlyphAfterTheSwitch)
{
    // The glyph follows from the mode and isn't 200 plus the type: type 0 has mode 1 and shows
    // 203.
    struct {
        int type, pattern;
    } const cases[] = {{2, 202}, {0, 203}};
    for (const auto& c : cases) {
        // The row before ended on the keyboard, so the pad has to be chosen again before the
        // prompt is made.
        HudInputDevice = 1;
        auto* p = Make<cHudActionPrompt>(cHudActionPrompt::kId);
        ASSERT_NE(p, nullptr);
        // The kind comes first because its mode decides which children the Show calls may make.
        p->SetKind(c.type);
        p->ShowArrow();
        ASSERT_NE(p->GetArrow(), nullptr);
        EXPECT_FALSE(Shown(p->GetArrow(), 14)) << "no glyph on the pad";
        EXPECT_EQ(p->GetTimer(), cHudActionPrompt::kArrowFrames);
        HudInputDevice = 0;
        p->Update();
        EXPECT_TRUE(Shown(p->GetArrow(), 14));
        EXPECT_EQ(p->GetArrow()->GetPartPattern(24), c.pattern) << "type " << c.type;
        p->Close();
    }
}

TEST_F(cPrompts, ThePromptIsDoneOnceItsChildsTimerRunsOut)
{
    auto* p = Make<cHudActionPrompt>(cHudActionPrompt::kId);
    ASSERT_NE(p, nullptr);
    p->SetKind(0);
    // A prompt that has shown no child yet isn't done, so callers can tell idle from finished.
    EXPECT_EQ(p->IsDone(), 0) << "idle";
    p->ShowDirection();
    ASSERT_NE(p->GetDirection(), nullptr);
    EXPECT_EQ(p->GetDirection()->GetDirection(), cHudDirectionPrompt::kDown);
    // The loop runs kDirectionFrames + 1 times and checks before each update, so the prompt may
    // report done only after the last of them, one update beyond the frame count.
    for (int i = 0; i <= cHudActionPrompt::kDirectionFrames; ++i) {
        EXPECT_EQ(p->IsDone(), 0) << i;
        p->Update();
    }
    EXPECT_EQ(p->IsDone(), 1);
    p->Close();
}

TEST_F(cPrompts, ModeTwoMakesTheKeyChildAndNoArrow)
{
    auto* p = Make<cHudActionPrompt>(cHudActionPrompt::kId);
    ASSERT_NE(p, nullptr);
    p->SetKind(13);
    ASSERT_NE(p->GetKey(), nullptr);
    // In mode 2 both calls are accepted and make nothing, so the getters still return null.
    p->ShowArrow();
    p->ShowDirection();
    EXPECT_EQ(p->GetArrow(), nullptr);
    EXPECT_EQ(p->GetDirection(), nullptr);
    EXPECT_FALSE(Shown(p->GetKey(), 600)) << "pad";
    HudInputDevice = 0;
    // Only the parent is updated here; the change of device reaches the key child through it.
    p->Update();
    EXPECT_TRUE(Shown(p->GetKey(), 600));
    EXPECT_EQ(p->GetKey()->GetPartPattern(24), 208);
    p->Close();
}

TEST_F(cPrompts, TheSmallButtonIconShowsThePadPartsOrTheBoundKey)
{
    // The pad list names the parts that must be shown; the parts left out must be hidden. Type 14
    // combines the parts of types 12 and 13, and part 115 appears in every row. A pattern of 0
    // means that the key pattern isn't compared.
    struct {
        int type;
        std::vector<int> pad;
        int pattern;
    } const cases[] = {{12, {111, 115}, 207},      {13, {112, 115}, 208}, {14, {111, 112, 115}, 0},
                       {16, {113, 115}, 211},      {17, {114, 115}, 205}, {20, {115}, 0}};
    for (const auto& c : cases) {
        auto* b = Make<cHudButtonPrompt>(cHudButtonPrompt::kId);
        ASSERT_NE(b, nullptr);
        // The second argument picks the pad parts (1) or the bound key (0), so this icon is
        // switched here without touching HudInputDevice.
        b->SetButton(c.type, 1);
        for (int part : {111, 112, 113, 114, 115}) {
            const bool want = std::find(c.pad.begin(), c.pad.end(), part) != c.pad.end();
            EXPECT_EQ(Shown(b, part), want) << "type " << c.type << " part " << part;
        }
        b->SetButton(c.type, 0);
        EXPECT_TRUE(Shown(b, 14));
        EXPECT_FALSE(Shown(b, 115));
        if (c.pattern != 0) {
            EXPECT_EQ(b->GetPartPattern(24), c.pattern) << "type " << c.type;
        }
        b->Close();
    }
}

float gStickX = 0, gStickY = 0;

TEST_F(cPrompts, StickQuadrantsAndTheSenseFlipAfterFourWrongFrames)
{
    // Quadrant 0 is left, 1 right, 2 positive y and 3 negative y. An exact diagonal and the
    // centred stick give -1, no quadrant.
    struct {
        float x, y;
        int quadrant;
    } const cases[] = {{1000, 0, 1}, {-1000, 0, 0}, {0, 1000, 2}, {0, -1000, 3}, {500, 500, -1}, {0, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(cHudActionButtonAlt::Quadrant(c.x, c.y), c.quadrant) << c.x << ", " << c.y;

    cHudActionButtonAlt::cSource source;
    source.stick = [](int, float* x, float* y) {
        *x = gStickX;
        *y = gStickY;
    };
    cHudActionButtonAlt::SetSource(source);
    auto* a = Make<cHudActionButtonAlt>(cHudActionButtonAlt::kId);
    ASSERT_NE(a, nullptr);
    // Quadrants 0 -> 2 -> 1 -> 3 -> 0 turn in sense 1.
    const float turn[][2] = {{-1000, 0}, {0, 1000}, {1000, 0}, {0, -1000}, {-1000, 0}};
    std::vector<int> senses;
    for (const auto& at : turn) {
        gStickX = at[0];
        gStickY = at[1];
        a->Update();
        senses.push_back(a->GetShownSense());
    }
    EXPECT_EQ(senses, (std::vector<int>{0, 0, 0, 0, 1})) << "four frames of the other sense flip it";
    const float before = a->GetFlipAngle();
    // The stick stays where it was, yet the angle moves on: once flipped, the turn goes on without
    // new quadrant steps. At 0.2 a frame, pi takes about 16 frames.
    a->Update();
    EXPECT_NEAR(a->GetFlipAngle() - before, 0.2f, 1e-5f) << "0.2 radians a frame toward pi";
    a->ForceSense(0);
    a->Update();
    EXPECT_EQ(a->GetShownSense(), 0);
    a->Close();
    // The source is shared by the class and this fixture doesn't reset it, so the test does.
    cHudActionButtonAlt::SetSource({});
}

TEST_F(cPrompts, PressesAddPulseFramesCappedAtThirty)
{
    auto* a = Make<cHudActionButtonAlt>(cHudActionButtonAlt::kId);
    ASSERT_NE(a, nullptr);
    // Each press adds 8 frames, so three give 24. A fourth would give 32 and is held at 30, and an
    // argument of 0 adds nothing.
    for (int i = 0; i < 3; ++i)
        a->AddPress(1);
    EXPECT_EQ(a->GetPulseFrames(), 24);
    a->AddPress(1);
    EXPECT_EQ(a->GetPulseFrames(), 30);
    a->AddPress(0);
    EXPECT_EQ(a->GetPulseFrames(), 30);
    a->StartCloseTimer();
    EXPECT_EQ(a->CanClose(), 0);
    for (int i = 0; i < cHudActionButtonAlt::kCloseFrames; ++i)
        a->Update();
    EXPECT_EQ(a->CanClose(), 1);
    a->Close();
}

} // namespace
