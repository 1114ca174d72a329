// The offer marker (et0011) and the effect holder (et0012): the states of
// the marker's base and prompt effects frame by frame, its closing effect,
// script control halting it; the holder's start once.

#include "EffectFixture.h"

#include "effectobj/et0011.h"
#include "effectobj/et0012.h"
#include "hw/app/GameFlags.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using OfferMarkerTest = effectobj_test::cCoreFixture;

const D3DXVECTOR4 kAt(1.0f, 2.0f, 3.0f, 1.0f);

TEST_F(OfferMarkerTest, TheBaseAndPromptEffectsFollowEachFramesRequests)
{
    RegisterCore({"et0000"});
    auto* m = Make<et0011>(et0011::kId);
    ASSERT_NE(m, nullptr);
    struct Frame {
        bool place, prompt;
        int effectOn, promptOn;
    };
    const struct {
        int variant;
        std::vector<Frame> frames;
    } cases[] = {
        // Variant 1: nothing until the prompt; the base goes with the
        // prompt while placement continues.
        {1, {{true, false, 0, 0}, {true, true, 1, 1}, {true, false, 0, 0}, {false, false, 0, 0}}},
        // Others: the base from the first placement, the prompt on top.
        {0, {{true, false, 1, 0}, {true, true, 1, 1}, {true, false, 1, 0}, {false, false, 0, 0}}},
        {2, {{true, true, 1, 1}, {false, true, 0, 0}}},
    };
    for (const auto& c : cases) {
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            const Frame& fr = c.frames[f];
            if (fr.place)
                et0011::Place(m, kAt, nullptr, c.variant);
            if (fr.prompt)
                m->RequestPrompt();
            m->PostUpdate();
            EXPECT_EQ(m->effectOn, fr.effectOn) << c.variant << " frame " << f;
            EXPECT_EQ(m->promptOn, fr.promptOn) << c.variant << " frame " << f;
            EXPECT_EQ(m->requested, 0);
        }
    }
    EXPECT_FLOAT_EQ(m->Position().z, 3.0f);
    // Script control halts a marker still placed.
    et0011::Place(m, kAt, nullptr, 0);
    m->PostUpdate();
    ASSERT_EQ(m->effectOn, 1);
    const std::uint32_t word = GameFlags::Get(2);
    GameFlags::Store(2, word | 0x80000000u);
    et0011::Place(m, kAt, nullptr, 0);
    m->RequestPrompt();
    m->PostUpdate();
    GameFlags::Store(2, word);
    EXPECT_EQ(m->effectOn, 0);
    EXPECT_EQ(m->promptOn, 0);
    m->Retire();
}

TEST(OfferMarkerRules, EffectsByVariantAndTheClosingOfATakenOffer)
{
    EXPECT_EQ(et0011::ClosingEffect(1), 36);
    EXPECT_EQ(et0011::ClosingEffect(0), 35);
    EXPECT_EQ(et0011::BaseEffect(1), 34);
    EXPECT_EQ(et0011::BaseEffect(2), 31);
    EXPECT_EQ(et0011::BaseEffect(5), 21);
    EXPECT_EQ(et0011::PromptEffect(1), 29);
    EXPECT_EQ(et0011::PromptEffect(2), 30);
    EXPECT_EQ(et0011::PromptEffect(0), 24);
    EXPECT_FLOAT_EQ(et0011::kPromptFadeFrames, 15.0f);
}

TEST_F(OfferMarkerTest, TheHolderStartsOnceAndTheHookCountsAHolderJustMade)
{
    RegisterCore({"et0000"});
    auto* h = Make<et0012>(et0012::kId);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->started, 0);
    const int starts = et0012::StartCount();
    et0012::StartMarker(h);
    EXPECT_EQ(h->started, 1);
    EXPECT_EQ(et0012::StartCount(), starts + 1);
    for (int f = 0; f < 3; ++f)
        h->Start();
    EXPECT_EQ(h->started, 1);
    et0012::StartMarker(nullptr);
    EXPECT_EQ(et0012::StartCount(), starts + 1);
    h->Retire();
}

} // namespace
