// The delayed clone (et0010): without a holder only the ring moves; a
// record is replayed `delay` frames later, never against the player, and
// not at all while the clone is off; a sixth record of a slot is dropped;
// the offsets carry the pose; the shown effect and its end; a failed
// set-up retires the clone; the companion activity is the strength.

#include "EffectFixture.h"
#include "ShotRoom.h"
#include "SoundLog.h"

#include "demodata/DemoWeapons.h"
#include "effectobj/CompanionActivity.h"
#include "effectobj/et0000.h"
#include "effectobj/et0010.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "obj/ObjManager.h"
#include "obj/ObjectSoundTable.h"
#include "obj/Player.h"

#include <gtest/gtest.h>

namespace et0010_test {

constexpr std::uint32_t kBanks[] = {1, 0x10000};

// A single level square, 6 by 6 units at height -1 and facing up, with no walls around it.
fixtures::Bytes Floor()
{
    fixtures::ColBlockSpec spec;
    using V = D3DXVECTOR3;
    effectobj_test::Quad(spec, V(-3, -1, -3), V(3, -1, -3), V(3, -1, 3), V(-3, -1, 3), V(0, 1, 0));
    return fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
}

struct Et0010Test : effectobj_test::cCoreFixture {
    fixtures::Bytes collision = Floor();
    fixtures::Bytes effects = demodata::WeaponBank({210, 211});
    effectobj_test::cShotWorld world;
    et0000* player = nullptr;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000"});
        ASSERT_TRUE(world.Start(&env.heap, effects, kBanks, collision, 0x7e2));
        // Made after the world has started; it serves both as the global player and as the holder
        // that Clone sets.
        player = Make<et0000>(et0000::kId);
        ASSERT_NE(player, nullptr);
        gPlayer = player;
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        world.Stop();
        effectobj_test::cCoreFixture::TearDown();
    }
    // The clone comes back switched off; a test that wants records replayed has to call Start
    // itself. Without held there is no holder either.
    et0010* Clone(int delay, bool held)
    {
        auto* c = AsEt0010(ObjManager::Create(et0010::kId, nullptr, -1));
        if (c != nullptr) {
            c->SetDelay(delay);
            if (held)
                c->holder.Set(player);
        }
        return c;
    }
};

TEST_F(Et0010Test, WithoutAHolderOnlyTheRingMovesAndTheDelayIsAtMostSixty)
{
    et0010* c = Clone(75, false);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->delay, 60);
    c->SetDelay(3);
    // Switched on with a record waiting, so the missing holder is the one reason left for nothing
    // being replayed.
    et0010::Start(c);
    c->RecordSphere(D3DXVECTOR4(0, 1, 0, 1), D3DXVECTOR4(0, 0, 1, 0), 1.0f, 15, 10);
    int rings[5];
    // With a delay of 3 the ring has the four places 0 to 3, so the index runs 1, 2, 3, 0, 1.
    for (int& r : rings) {
        c->PostUpdate();
        r = c->ringIndex;
    }
    EXPECT_EQ(rings[0], 1);
    EXPECT_EQ(rings[2], 3);
    EXPECT_EQ(rings[3], 0) << "past the delay back to 0";
    EXPECT_EQ(c->replayed, 0) << "nothing replayed without a holder";
    EXPECT_EQ(c->sphereCount, 1) << "nor a slot emptied";
}

TEST_F(Et0010Test, ARecordIsReplayedDelayFramesLaterNeverAgainstThePlayerAndNotWhileOff)
{
    for (const bool on : {true, false}) {
        et0010* c = Clone(15, true);
        ASSERT_NE(c, nullptr);
        if (on)
            et0010::Start(c);
        // Recorded at ring index 0 with a delay of 15, so it waits in slot 15 and is reached by
        // the PostUpdate counted as f = 15.
        ASSERT_EQ(c->RecordSphere(D3DXVECTOR4(0, 1, 0, 1), D3DXVECTOR4(0, 0, 1, 0), 1.5f, 40, 30), 1);
        int replayedAt = -1;
        // Forty frames are more than two turns of the 16-place ring, so a clone that is off has
        // had ample chance to replay.
        for (int f = 0; f < 40 && replayedAt < 0; ++f) {
            c->PostUpdate();
            if (c->replayed != 0)
                replayedAt = f;
        }
        if (!on) {
            EXPECT_EQ(replayedAt, -1) << "strength 0 replays nothing";
            EXPECT_EQ(CompanionActivity(c), 0);
            continue;
        }
        EXPECT_EQ(replayedAt, 15);
        const cAtHit* v = c->SphereVolume(0);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->owner, &c->hitOwner);
        // Naming the player as second owner keeps the clone's volume from hitting the player it
        // copies.
        EXPECT_EQ(v->secondOwner, &player->hitOwner) << "never the player";
        EXPECT_FLOAT_EQ(v->radius, 1.5f);
        EXPECT_EQ(v->attackType, 40);
        EXPECT_EQ(v->power, 30);
        EXPECT_EQ(v->hasDirection, 1) << "type 40 is directed";
        // A running clone reports its strength, 600 here, rather than a plain 1; one that is off
        // reports 0.
        EXPECT_EQ(CompanionActivity(c), 600);
        EXPECT_EQ(et0010::IsActive(c), 1);
        et0010::Stop(c);
        EXPECT_EQ(et0010::IsActive(c), 0);
    }
    // An object that is not a clone counts simply as present with 1, and null gives 0.
    EXPECT_EQ(CompanionActivity(player), 1) << "any other object";
    EXPECT_EQ(CompanionActivity(nullptr), 0);
}

TEST_F(Et0010Test, ASixthRecordOfASlotIsDroppedAndTheOffsetsCarryThePose)
{
    et0010* c = Clone(10, true);
    ASSERT_NE(c, nullptr);
    SeqWindow w{};
    w.size = 1.0f;
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(c->RecordSphere(D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 0, 1, 0), 1.0f, 15, 1), 1);
        // Slots hold five shapes each, so with delay 10 the indices run from 50 to 54.
        EXPECT_EQ(c->RecordShape(w, 1, 10, 1.0f), 10 * 5 + n) << "slot delay, record n";
    }
    EXPECT_EQ(c->RecordSphere(D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 0, 1, 0), 1.0f, 15, 1), 0);
    // A refused shape gives -1, because 0 is a possible index, while a refused sphere gives 0
    // against 1 for success. Callers must test the two results differently.
    EXPECT_EQ(c->RecordShape(w, 1, 10, 1.0f), -1);
    EXPECT_EQ(c->sphereCount, 5);
    EXPECT_EQ(c->shapeCount, 5);

    c->StoreOffset(D3DXVECTOR4(1.0f, 0.0f, 0.5f, 1.0f));
    // The translation is cleared so that what stands in it afterwards can come only from the
    // stored offset. It appears after one PostUpdate although the delay is 10 and the clone was
    // never started.
    c->Root().world._41 = c->Root().world._43 = 0.0f;
    c->PostUpdate();
    EXPECT_FLOAT_EQ(c->Root().world._41, 1.0f);
    EXPECT_FLOAT_EQ(c->Root().world._43, 0.5f);
}

TEST_F(Et0010Test, AMarkedCloneIsShownWithItsEffectAndSwitchedOffEndsIt)
{
    effectobj_test::cSoundLog sounds;
    ObjectSoundCue cues[250] = {};
    for (int i = 0; i < 250; ++i)
        cues[i] = ObjectSoundCue{1000 + i, 0, 0};
    const ObjectSoundTable table{et0010::kPlayerSounds, "pl0010", cues, 250};
    // The table and its cues are locals, so they are uninstalled below before this test leaves.
    InstallObjectSoundTables(&table, 1);
    et0010* c = Clone(2, true);
    ASSERT_NE(c, nullptr);
    et0010::Start(c);
    int shownAt = -1;
    for (int f = 0; f < 6; ++f) {
        c->MarkB();
        // Read just before PostUpdate, so the rise of exactly one belongs to the frame in which
        // the clone is first shown.
        const int effects = EspManager::EffectCallCount();
        c->PostUpdate();
        // The qualified call asks whether the object is shown; et0010's own IsActive answers
        // whether the clone is switched on.
        if (shownAt < 0 && c->cObj::IsActive() != 0) {
            shownAt = f;
            ASSERT_EQ(EspManager::EffectCallCount(), effects + 1);
            EXPECT_EQ(EspManager::LastEffectCall().effect, et0010::kShownEffect);
        }
    }
    // The mark is set before PostUpdate of frame 0, so the second PostUpdate, f = 1, is the one
    // that shows it.
    EXPECT_EQ(shownAt, 1) << "the mark of frame 0, 2 frames later";
    EXPECT_EQ(c->effectOn, 1);
    et0010::Stop(c);
    // The hiding and the end effect are checked after this frame, which follows the switch-off.
    c->PostUpdate();
    EXPECT_EQ(c->cObj::IsActive(), 0);
    EXPECT_EQ(c->effectOn, 0);
    EXPECT_EQ(EspManager::LastEffectCall().effect, et0010::kGoneEffect);
    ASSERT_FALSE(sounds.plays.empty());
    // The cue id is 1000 plus the sound number, as filled in above.
    EXPECT_EQ(sounds.plays.back().cue, 1000 + et0010::kGoneSound);
    EXPECT_EQ(sounds.plays.back().object, c);
    InstallObjectSoundTables(nullptr, 0);

    et0010* broken = Clone(15, false);
    ASSERT_NE(broken, nullptr);
    // A set-up without data returns 0, retires the clone and leaves it no holder, although a
    // player was passed; the caller must not go on using it.
    EXPECT_EQ(broken->Setup(player, nullptr, 0, nullptr, 0), 0);
    EXPECT_TRUE(broken->IsRetired());
    EXPECT_EQ(broken->Holder(), nullptr);
}

} // namespace et0010_test
