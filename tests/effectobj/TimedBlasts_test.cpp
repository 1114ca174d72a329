// The timed blasts at the player (et001a-et001d) on the core fixture with
// a stand-in player: the warning's length (60 frames, or 30 left once the
// player is in action 17 or 18), et001c's delays, where et001b strikes,
// the one strike frame and its volume, the linger and the pause.

#include "EffectFixture.h"

#include "demodata/DemoWeapons.h"
#include "effectobj/et0000.h"
#include "effectobj/et001a.h"
#include "effectobj/et001b.h"
#include "effectobj/et001c.h"
#include "effectobj/et001d.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "esp/EspManager.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"

#include <gtest/gtest.h>

#include <string>

namespace timedblasts_test {

// The pause bit of flag word 6. Only the pause test sets it; TearDown clears it as well, so a test
// that ends early on a failed assertion does not leave it set for the next one.
constexpr std::uint32_t kPause = 0x10000000u;

// Steps blasts by hand, one object at a time, with no hit checks run: a test makes a blast with
// Blast, drives it with Frame and reads the volume it posted. The player is the real input, since
// its action sets the length of the warning and its place sets where et001b strikes.
struct TimedBlastTest : effectobj_test::cCoreFixture {
    fixtures::Bytes bank = demodata::WeaponBank({0, 1, 6, 7, 8, 112, 121, 122});
    et0000* player = nullptr;
    // Set right after Init, because gtest runs TearDown even when an assertion in SetUp failed,
    // and the effect manager may only be shut down once it was brought up.
    bool espReady = false;

    void SetUp() override
    {
        // The base comes first, as the effect manager below is started on its heap.
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000"});
        EspManager::Init(&env.heap);
        espReady = true;
        // The same bank bytes go in under four owners, so each kind of blast finds its effects
        // under its own bank id.
        for (std::uint32_t owner : {et001a::kBank, et001b::kBank, et001c::kBank, et001d::kBank})
            EspManager::RegisterBank(owner, "blast", bank.data(), static_cast<std::uint32_t>(bank.size()));
        player = Make<et0000>(et0000::kId);
        ASSERT_NE(player, nullptr);
        // Away from the origin, so a strike placed at the player (2, 0, 3) can be told from one
        // left at zero.
        player->Position() = D3DXVECTOR4(2.0f, 0.0f, 3.0f, 1.0f);
        player->UpdateMatrices();
        gPlayer = player;
    }
    void TearDown() override
    {
        // The global pointer is dropped before ObjManager::Shutdown destroys the player it names.
        gPlayer = nullptr;
        GameFlags::ClearBits(6, kPause);
        if (espReady)
            EspManager::Shutdown();
        // The objects go before the heaps their models were bound on.
        ObjManager::Shutdown();
        effectobj_test::cCoreFixture::TearDown();
    }
    // Spawns through the manager with the variant in the spawn info. The cast also turns an object
    // of another class into null, so callers assert the result before they step it.
    template <class T>
    T* Blast(int variant = 0)
    {
        ObjSpawnInfo spawn;
        spawn.variant = variant;
        return dynamic_cast<T*>(ObjManager::Create(T::kId, &spawn, -1));
    }
    // One frame; true when the blast posted its volume in it.
    static bool Frame(cTimedBlast& b)
    {
        // Zeroed before the phases run, so a type other than 0 afterwards was written in this very
        // frame. Without the reset, one strike would be counted again on each later frame.
        b.BlastHit()->attackType = 0;
        b.PreUpdate();
        b.Update();
        b.PostUpdate();
        return b.BlastHit()->attackType != 0;
    }
    // Must come before the frames that are to see it; the warning test sets the action before it
    // makes the blasts.
    void PlayerAction(int action)
    {
        player->SetAction(cObj::kModeNormal, action, 0, 0);
    }
};

// Actions 0 and 19 lie just outside the pair 17 and 18 and must keep the full 60 frames. Both a
// blast that warns from its creation and one that waits for Trigger are measured.
TEST_F(TimedBlastTest, AWarningLasts60FramesOr30OnThePlayersActions17And18)
{
    for (int action : {0, 17, 18, 19}) {
        SCOPED_TRACE(action);
        PlayerAction(action);
        const int expected = action == 17 || action == 18 ? 30 : 60;
        auto* a = Blast<et001a>();
        ASSERT_NE(a, nullptr);
        int warned = 0;
        // Steps 0 and 1 make up the warning. The frame that leaves step 1 is counted too, and the
        // cap of 100 turns a warning that never ends into a failed comparison instead of a hang.
        while (a->step <= 1 && warned < 100) {
            Frame(*a);
            ++warned;
        }
        EXPECT_EQ(warned, expected);

        auto* d = Blast<et001d>();
        ASSERT_NE(d, nullptr);
        // One frame takes a new et001d to idle, the state in which it is triggered.
        Frame(*d);
        EXPECT_EQ(d->IsIdle(), 1);
        d->Trigger();
        int frames = 0;
        // The action is tested before the first frame, so Trigger itself has to enter the warning;
        // if it waited for the next frame, the count would be 0.
        while (d->action == et001d::kActWarning && frames < 100) {
            Frame(*d);
            ++frames;
        }
        EXPECT_EQ(frames, expected);
    }
}

TEST_F(TimedBlastTest, EachBlastStrikesForOneFrameWithItsVolumeThenLingersAndRetires)
{
    // Frames are counted from each blast's own first frame. Variant 2 of et001c waits 30 frames
    // and warns for 60, so it strikes on frame 90; et001a strikes on 60 + 1 + 4 = 65.
    struct Case {
        const char* name;
        cTimedBlast* blast;
        int strikeFrame; // counted from 1
        int type;
        int kind;
        int linger; // frames from the strike to the retire; 0: it stays
    };
    auto* a = Blast<et001a>();
    auto* b = Blast<et001b>();
    auto* c = Blast<et001c>(2);
    auto* d = Blast<et001d>();
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr && d != nullptr);
    Frame(*d);
    d->Trigger();
    const Case cases[] = {
        // The warning, then (et001a) 4 frames from the strike effect.
        {"et001a", a, 60 + 1 + 4, et001a::kAttackType, kAtHitSphere, 120},
        {"et001b", b, 60, et001b::kAttackType, kAtHitBox, 121},
        // The delay of variant 2, then the warning from the next frame.
        {"et001c", c, 30 + 60, et001c::kAttackType, kAtHitBox, 121},
        // The strike's 4 frames count from its first frame.
        {"et001d", d, 60 + 4, et001d::kAttackType, kAtHitSphere, 0},
    };
    // The blasts are made together but run one after another; one that waits its turn gets no
    // frames, so its count still starts at 1.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        int strikes = 0, first = 0, frames = 0;
        // The cap is there for et001d, which does not retire and therefore uses up the 400 frames.
        while (!k.blast->IsRetired() && frames < 400) {
            ++frames;
            if (Frame(*k.blast)) {
                ++strikes;
                // Keeps the first strike only; a second one would show up in strikes and leave the
                // timing check as it is.
                first = first == 0 ? frames : first;
                EXPECT_EQ(k.blast->BlastHit()->attackType, k.type);
                EXPECT_EQ(k.blast->BlastHit()->kind, k.kind);
                EXPECT_EQ(k.blast->BlastHit()->targetFilter, 0);
            }
        }
        EXPECT_EQ(strikes, 1);
        EXPECT_EQ(first, k.strikeFrame);
        if (k.linger != 0) {
            // The loop ends on the frame that retires the blast, so et001b strikes on 60 and is
            // gone on 181.
            EXPECT_EQ(frames - first, k.linger) << "the linger on the channel-2 scale";
        } else {
            EXPECT_EQ(frames, 400) << "et001d goes back to idle and waits";
        }
    }
    EXPECT_EQ(d->IsIdle(), 1);
}

TEST_F(TimedBlastTest, ThePillarsWarnAfterTheDelayOfTheirVariant)
{
    // Variants 1 to 4 warn on frame 15 * variant + 1, for example 31 for variant 2. Variant 0
    // warns on frame 2, and so do 5 and -3, which lie outside that range.
    struct Case {
        int variant;
        int warnFrame;
    } cases[] = {{0, 2}, {1, 16}, {2, 31}, {3, 46}, {4, 61}, {5, 2}, {-3, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.variant);
        auto* c = Blast<et001c>(k.variant);
        ASSERT_NE(c, nullptr);
        int frame = 0, warned = 0;
        while (warned == 0 && frame < 100) {
            ++frame;
            // The last call stays readable after its frame, and the case before ended on this same
            // effect. Only a call count that moved proves that the warning started now.
            const int before = EspManager::EffectCallCount();
            Frame(*c);
            if (EspManager::EffectCallCount() != before && EspManager::LastEffectCall().effect == et001c::kWarningEffect)
                warned = frame;
        }
        EXPECT_EQ(warned, k.warnFrame);
    }
}

TEST_F(TimedBlastTest, TheGroundStrikeHitsWhereThePlayerStoodWhenItWasMade)
{
    auto* b = Blast<et001b>();
    ASSERT_NE(b, nullptr);
    // No stage under the player: its own position, lifted 0.1.
    EXPECT_FLOAT_EQ(b->Position().x, 2.0f);
    EXPECT_FLOAT_EQ(b->Position().y, 0.1f);
    EXPECT_FLOAT_EQ(b->Position().z, 3.0f);
    bool struck = false;
    for (int f = 0; f < 70 && !struck; ++f) {
        // From the first frame on the player stands at z = -5 and drifts in x, so a strike that
        // followed it would miss the expected (2, 3) on both axes.
        player->Position() = D3DXVECTOR4(2.0f + 0.2f * static_cast<float>(f), 0.0f, -5.0f, 1.0f);
        player->UpdateMatrices();
        struck = Frame(*b);
    }
    ASSERT_TRUE(struck);
    const cAtHit& hit = *b->BlastHit();
    // The fourth row of the matrix holds the translation, which is the centre of the box in the
    // world.
    EXPECT_FLOAT_EQ(hit.boxMatrix._41, 2.0f);
    EXPECT_FLOAT_EQ(hit.boxMatrix._43, 3.0f);
    EXPECT_FLOAT_EQ(hit.halfExtents.x, 1.5f);
    EXPECT_FLOAT_EQ(hit.halfExtents.y, 0.5f);
}

TEST_F(TimedBlastTest, ThePauseFreezesEveryBlastButThePadBlast)
{
    auto* a = Blast<et001a>();
    auto* b = Blast<et001b>();
    auto* c = Blast<et001c>(1);
    auto* d = Blast<et001d>();
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr && d != nullptr);
    Frame(*a);
    Frame(*b);
    Frame(*c);
    Frame(*d);
    // Triggered before the pause, so its 60 + 4 frames run out well within the 300 paused ones.
    d->Trigger();
    GameFlags::SetBits(6, kPause);
    const float timers[] = {a->actionTimer, b->actionTimer, c->actionTimer};
    int padStrikes = 0;
    // 300 frames are longer than the whole life of any of the three, 181 for et001b, so one that
    // was not frozen would have struck and retired by the end.
    for (int f = 0; f < 300; ++f) {
        // The || skips the blasts after a strike, but a strike already fails the test; as long as
        // it passes, all three get their frame.
        EXPECT_FALSE(Frame(*a) || Frame(*b) || Frame(*c));
        padStrikes += Frame(*d) ? 1 : 0;
    }
    EXPECT_FLOAT_EQ(a->actionTimer, timers[0]);
    EXPECT_FLOAT_EQ(b->actionTimer, timers[1]);
    EXPECT_FLOAT_EQ(c->actionTimer, timers[2]);
    EXPECT_FALSE(a->IsRetired() || b->IsRetired() || c->IsRetired());
    EXPECT_EQ(padStrikes, 1) << "et001d has no pause test";
    GameFlags::ClearBits(6, kPause);
    int frames = 0;
    while (!b->IsRetired() && frames < 300) {
        Frame(*b);
        ++frames;
    }
    // One of the 60 warning frames was spent before the pause, which leaves 59 to the strike and
    // 121 to the retire.
    EXPECT_EQ(frames, 59 + 121) << "it goes on from where it stood";
}

} // namespace timedblasts_test
