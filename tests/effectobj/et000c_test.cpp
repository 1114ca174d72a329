// The battle set piece et000c and the body block et000e: an anchor made
// straight into its idle states plays no start effect or cue and has none
// to stop; one left in state 0 starts both, goes idle after its count, and
// its stop kills the effects and stops the loop over 3 frames. The block
// starts not pushable; only EnablePush makes it so.

#include "EffectFixture.h"
#include "ShotRoom.h"
#include "SoundLog.h"

#include "demodata/DemoWeapons.h"
#include "effectobj/et0000.h"
#include "effectobj/et000c.h"
#include "effectobj/et000e.h"
#include "esp/EspCallEffect.h"
#include "hit/cObjHit.h"
#include "hw/debug/HwDebug.h"
#include "obj/Player.h"

#include <gtest/gtest.h>

#include <string>

namespace et000c_test {

// The anchor's effects are looked up under its own id, which is why the bank is registered under
// that number and the start effect's owner is compared with it.
constexpr std::uint32_t kAnchorBanks[] = {et000c::kId};

struct Et000cTest : effectobj_test::cCoreFixture {
    // One collision block holding a closed box of +-50, wide enough to contain the anchor at (1,
    // 2, 3).
    fixtures::Bytes collision = [] {
        fixtures::ColBlockSpec spec;
        effectobj_test::AddInwardBox(spec, 50.0f);
        return fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
    }();
    fixtures::Bytes bank = demodata::WeaponBank({0});
    effectobj_test::cShotWorld world;
    effectobj_test::cSoundLog sounds;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000", "et0001"});
        ASSERT_TRUE(world.Start(&env.heap, bank, kAnchorBanks, collision, 0x191));
        // The anchor does not leave its start state while gPlayer is null, so a player must exist
        // before any test steps one.
        gPlayer = Make<et0000>(et0000::kId);
        ASSERT_NE(gPlayer, nullptr);
    }
    void TearDown() override
    {
        // Objects from MakeOwn go first, while the player, the world and the heaps still exist;
        // the base fixture is torn down last for the same reason.
        DestroyOwn();
        gPlayer = nullptr;
        world.Stop();
        effectobj_test::cCoreFixture::TearDown();
    }
    // Puts the anchor into the wanted state before its first step, so a test can enter at idle
    // without passing through the start. The position has three different coordinates so that
    // later checks can tell which one they read.
    et000c* Anchor(int state)
    {
        et000c* a = MakeOwn<et000c>(et000c::kId);
        if (a != nullptr) {
            a->Position() = D3DXVECTOR4(1, 2, 3, 1);
            a->SetAction(cObj::kModeNormal, state, 0, 0);
        }
        return a;
    }
    static void Step(cObj& o)
    {
        o.PreUpdate();
        o.Update();
        o.PostUpdate();
    }
};

TEST_F(Et000cTest, AnAnchorMadeIntoIdleStartsNothingAndHasNothingToStop)
{
    for (int state : {et000c::kStateIdle, et000c::kStateIdleAlt}) {
        SCOPED_TRACE(state);
        // Both turns share one sound log, so it is emptied before each anchor is made.
        sounds.plays.clear();
        sounds.stops.clear();
        et000c* a = Anchor(state);
        ASSERT_NE(a, nullptr);
        // Taken after the anchor is made, so what is compared is the effect calls of the five
        // steps alone.
        const int calls = EspManager::EffectCallCount();
        for (int f = 0; f < 5; ++f)
            Step(*a);
        EXPECT_EQ(a->action, state) << "nothing moves it out of idle but its stop";
        EXPECT_EQ(EspManager::EffectCallCount(), calls) << "no start effect";
        EXPECT_TRUE(sounds.plays.empty()) << "no start cue";
        // Finish changes the state at once; the next step carries it to stopped, and one more step
        // shows that stopped is where it stays.
        a->Finish();
        EXPECT_EQ(a->action, et000c::kStateStopping);
        Step(*a);
        EXPECT_EQ(a->action, et000c::kStateStopped);
        EXPECT_TRUE(sounds.stops.empty()) << "no loop to stop";
        Step(*a);
        EXPECT_EQ(a->action, et000c::kStateStopped);
    }
}

TEST_F(Et000cTest, StateZeroStartsTheEffectAndLoopWhichItsStopEnds)
{
    // The capture must exist before the first step, or the line for state 0 would be lost to the
    // search at the end.
    Hw::cDebugCapture capture;
    et000c* a = Anchor(et000c::kStateStart);
    ASSERT_NE(a, nullptr);
    Step(*a);
    // Kept as a copy, so the checks below describe the start call whatever is called afterwards.
    const EspManager::cEffectCall call = EspManager::LastEffectCall();
    EXPECT_EQ(call.owner, static_cast<int>(et000c::kId));
    EXPECT_EQ(call.effect, et000c::kStartEffect);
    EXPECT_EQ(call.key, 0);
    // The call carries the anchor as key owner, which ties the effect to this one object for the
    // later kill.
    EXPECT_EQ(call.keyOwner, a);
    ASSERT_EQ(sounds.plays.size(), 1u);
    EXPECT_EQ(sounds.plays[0].bank, "room");
    EXPECT_EQ(sounds.plays[0].cue, et000c::kLoopCue);
    EXPECT_FLOAT_EQ(sounds.plays[0].at.z, 3.0f);
    EXPECT_EQ(a->effectsOn, 1);
    EXPECT_EQ(a->action, et000c::kStateStarting);
    // The start takes two steps: the first plays the effect and the loop, the second finishes the
    // count and goes idle.
    Step(*a);
    EXPECT_EQ(a->action, et000c::kStateIdle);
    // Stop ends the effects inside the call, but the loop is stopped by the step that follows, so
    // the sound log is read only after it.
    a->Stop();
    EXPECT_EQ(a->effectsOn, 0) << "its keyed effects killed at once";
    Step(*a);
    EXPECT_EQ(a->action, et000c::kStateStopped);
    ASSERT_EQ(sounds.stops.size(), 1u);
    // The stop has to name the handle the play returned; the anchor then clears loopSound, so it
    // no longer refers to a sound that has been stopped.
    EXPECT_EQ(sounds.stops[0].handle, sounds.plays[0].handle);
    EXPECT_FLOAT_EQ(sounds.stops[0].frames, et000c::kStopFrames);
    EXPECT_EQ(a->loopSound, 0u);
    const std::string text = capture.Text();
    for (const char* line : {"[et000c] state 0", "[et000c] state 1", "[et000c] state 2", "[et000c] state 3",
                             "[et000c] state 4"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // The placement can still be read after the stop and gives the y of 2 set in Anchor.
    D3DXVECTOR4 at;
    D3DXMATRIX m;
    a->GetPlacement(&at, &m);
    EXPECT_FLOAT_EQ(at.y, 2.0f);
}

TEST_F(Et000cTest, WithoutAPlayerTheAnchorWaits)
{
    et000c* a = Anchor(et000c::kStateStart);
    ASSERT_NE(a, nullptr);
    // Cleared after the anchor is made, so the missing player is first met in its step, which
    // leaves the state and the sound log untouched.
    gPlayer = nullptr;
    Step(*a);
    EXPECT_EQ(a->action, et000c::kStateStart);
    EXPECT_TRUE(sounds.plays.empty());
}

TEST_F(Et000cTest, TheBlockStartsNotPushableAndOnlyEnablePushMakesItSo)
{
    et000e* b = Make<et000e>(et000e::kId);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->IsPushable(), 0);
    EXPECT_EQ(b->IsActive(), 0);
    // The checks below tie 0.7 to the body radius and 50 to the weight.
    b->SetBody(D3DXVECTOR4(0, 0.5f, 0, 1), 0, 0.7f, 1.2f, 50.0f, 0);
    ASSERT_NE(b->BodyVolume(), nullptr);
    EXPECT_FLOAT_EQ(b->BodyVolume()->weight, 50.0f);
    EXPECT_FLOAT_EQ(b->BodyVolume()->bodyRadius, 0.7f);
    EXPECT_EQ(b->BodyVolume()->IsOwnerPushable(), 0) << "bodies do not push against it yet";
    b->EnablePush();
    EXPECT_EQ(b->IsPushable(), 1);
    // The volume reports its owner as pushable once the block allows it and the volume has been
    // activated; before that it answered 0.
    b->BodyVolume()->Activate();
    EXPECT_EQ(b->BodyVolume()->IsOwnerPushable(), 1);
    b->DisablePush();
    EXPECT_EQ(b->IsPushable(), 0);
    b->SetPosition(D3DXVECTOR4(4, 0, 0, 1));
    Step(*b);
    // _41 is the x translation of the world matrix, so this shows that the new position reached
    // the matrix during the step.
    EXPECT_FLOAT_EQ(b->Root().world._41, 4.0f);
    b->Retire();
}

} // namespace et000c_test
