// Parameter modulators: auto-modulations in both modes, the fade envelope
// and the slide, on the examples their rules give.

#include "cue/Modulator.h"

#include <gtest/gtest.h>

namespace {

// Steps auto-modulations, fade envelopes and value slides by hand and checks value, state and
// change flag against worked figures. Updates are given in microseconds, while fade times are in
// milliseconds. The objects are built in this one buffer, so creating the next one overwrites the
// last; the clone gets a buffer of its own.
alignas(8) unsigned char gWork[256];

// The output bounds are 0 and 1, so with the default bounds Value equals the raw position.
AutoModulation* Make(std::uint8_t mode, float speed, float start, float lower = 0.0f, float upper = 1.0f)
{
    AutoModulation* m =
        AutoModulation::Create({mode, speed, start, lower, upper, 0.0f, 1.0f, AutoModulation::kNoKey, 9}, gWork,
                               sizeof(gWork));
    m->Start();
    return m;
}

TEST(AutoModulation, OneRunOverThePeriodThenFinished)
{
    // An AISAC type 1 row with a period of 500 ms.
    AutoModulation* m = Make(AutoModulation::kClamp, 1.0f / 0.5f, 0.0f);
    // Speed is per second: 2.0 * 0.25 s = 0.5.
    m->Update(250000);
    EXPECT_NEAR(m->Value(), 0.5f, 1e-6f);
    EXPECT_EQ(m->State(), Modulator::kRunning);
    m->Update(250000);
    EXPECT_EQ(m->Value(), 1.0f);
    EXPECT_EQ(m->State(), Modulator::kFinished);
    // Taking the flag also clears it, so the next update shows that a finished modulation reports
    // no further change.
    EXPECT_TRUE(m->TakeChanged());
    m->Update(250000);
    EXPECT_FALSE(m->Changed());
}

TEST(AutoModulation, SawStartsAgainAtZero)
{
    AutoModulation* m = Make(AutoModulation::kWrap, 2.0f, 0.0f);
    m->Update(500000);
    // The first half second moves 2.0 * 0.5 = 1.0, a whole width, and wraps to 0. This step adds
    // 2.0 * 0.125 = 0.25.
    m->Update(125000);
    EXPECT_NEAR(m->Value(), 0.25f, 1e-5f);
    EXPECT_EQ(m->State(), Modulator::kRunning);
    // At 0.9 with speed 1 after 0.3 s.
    m = Make(AutoModulation::kWrap, 1.0f, 0.9f);
    m->Update(300000);
    EXPECT_NEAR(m->Value(), 0.2f, 1e-5f);
    // Many widths in one step still land inside.
    m->Update(7250000);
    // 0.2 + 7.25 = 7.45, from which seven widths are taken off.
    EXPECT_NEAR(m->Value(), 0.45f, 1e-4f);
}

TEST(AutoModulation, DownwardsStopsAtTheLowerBound)
{
    AutoModulation* m = Make(AutoModulation::kClamp, -1.0f, 0.5f);
    m->Update(1000000);
    // 0.5 - 1.0 would be -0.5, so the position is held at the lower bound.
    EXPECT_EQ(m->RawValue(), 0.0f);
    EXPECT_EQ(m->State(), Modulator::kFinished);
}

TEST(AutoModulation, MapsToTheOutputBoundsAndClones)
{
    AutoModulation* m = AutoModulation::Create({AutoModulation::kClamp, 1.0f, 0.25f, 0.0f, 2.0f, 10.0f, 20.0f, 5, 3},
                                               gWork, sizeof(gWork));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->State(), Modulator::kStopped);
    // 0.25 lies 0.125 of the way through 0 to 2, giving 10 + 0.125 * 10 = 11.25.
    EXPECT_FLOAT_EQ(m->Value(), 11.25f);
    // Outside the bounds of 0 to 2, so it is refused.
    EXPECT_FALSE(m->SetValue(2.5f));
    EXPECT_TRUE(m->SetValue(1.0f));
    m->Start();
    alignas(8) unsigned char other[sizeof(gWork)];
    AutoModulation* c = AutoModulation::Clone(*m, other, sizeof(other));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->State(), Modulator::kRunning);
    EXPECT_EQ(c->Key(), 5);
    EXPECT_EQ(c->ControlId(), 3);
    // The clone takes over the current position, not the start value: 1.0 of 2.0 gives 15.
    EXPECT_FLOAT_EQ(c->Value(), 15.0f);
    // The clone's start value is 0.
    c->Reset();
    EXPECT_FLOAT_EQ(c->Value(), 10.0f);
    // Empty bounds answer the lower output bound.
    AutoModulation::Init(*m, {AutoModulation::kWrap, 1.0f, 1.0f, 1.0f, 1.0f, 4.0f, 8.0f, 0, 3});
    m->Start();
    m->Update(500000);
    EXPECT_FLOAT_EQ(m->Value(), 4.0f);
    EXPECT_EQ(AutoModulation::Create({}, gWork, 4), nullptr);
}

TEST(FadeEnvelope, FadesInAndOut)
{
    FadeEnvelope* e = FadeEnvelope::Create(0.0f, 162, gWork, sizeof(gWork));
    ASSERT_NE(e, nullptr);
    e->SetPhase(FadeEnvelope::kFadingIn);
    e->Start();
    // With a fade-in time of 0 the first update completes the fade, whatever its length.
    e->Update(16000);
    EXPECT_EQ(e->Value(), 1.0f);
    EXPECT_EQ(e->GetPhase(), FadeEnvelope::kIn);
    EXPECT_EQ(e->State(), Modulator::kFinished);

    e->SetFadeOutTime(100);
    e->SetPhase(FadeEnvelope::kFadingOut);
    e->Start();
    e->Update(50000);
    EXPECT_NEAR(e->Value(), 0.5f, 1e-6f);
    EXPECT_TRUE(e->TakeChanged());
    // 50 ms and 60 ms together pass the 100 ms fade, and the value stops at 0.
    e->Update(60000);
    EXPECT_EQ(e->Value(), 0.0f);
    EXPECT_EQ(e->GetPhase(), FadeEnvelope::kOut);
    e->Stop();
    EXPECT_EQ(e->GetPhase(), FadeEnvelope::kIdle);
    e->Reset();
    EXPECT_EQ(e->Value(), 0.0f);
}

TEST(ValueSlide, ReachesTheTargetExactly)
{
    ValueSlide* s = ValueSlide::Create(2000, nullptr, gWork, sizeof(gWork));
    ASSERT_NE(s, nullptr);
    s->SetSpeed(0.01f);
    s->Start();
    // Each step moves 0.01 * 10 ms = 0.1, so nine steps end short of the target. The tenth must
    // land on 1.0 exactly, despite rounding.
    for (int i = 0; i < 9; ++i)
        s->Update(10000);
    EXPECT_EQ(s->State(), Modulator::kRunning);
    s->Update(10000);
    EXPECT_EQ(s->Value(), 1.0f);
    EXPECT_EQ(s->State(), Modulator::kFinished);

    // A parameter below 1000 starts from its present value; speed 0 jumps.
    s = ValueSlide::Create(5, [](std::uint16_t) { return 3.0f; }, gWork, sizeof(gWork));
    EXPECT_EQ(s->Value(), 3.0f);
    s->SetSpeed(0.5f);
    s->Start();
    s->Update(1000);
    // The slide runs downwards here: 3.0 - 0.5 * 1 ms = 2.5, on its way to 1.0.
    EXPECT_FLOAT_EQ(s->Value(), 2.5f);
    s->SetSpeed(0.0f);
    s->Update(1000);
    EXPECT_EQ(s->Value(), 1.0f);
}

} // namespace
