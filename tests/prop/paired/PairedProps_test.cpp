// The paired props on packs of our own writer: the two id groups and their
// shared bank and motions, the dispatch, the hold's release and speed, the
// bone-driven fade, the scaled countdown, and the special props et0062,
// et0063 and et0064 with the effects they ask for (recorded by a port of
// the test's own).

#include "PairedPropFixture.h"
#include "obj/OnMoveObjList.h"

namespace {

using namespace paired_test;

const D3DXVECTOR4 kAt(1.0f, 0.0f, 2.0f, 1.0f);

// ---- the mechanism

TEST(PairedPropNames, MotionNamesAndIdGroups)
{
    char path[48];
    // Id and motion number are written in hex, padded to four and three digits: 0x60062 with 0x22
    // gives "et0062_022". A further argument selects a sequence and becomes its suffix, here
    // "_1.seq".
    ASSERT_TRUE(PairedProp::MotionPath(path, sizeof path, "em0200", 0x60061, 0x238));
    EXPECT_STREQ(path, "em0200.dat\\et0061_238.mot");
    ASSERT_TRUE(PairedProp::MotionPath(path, sizeof path, "pl0010", 0x60062, 0x22, 1));
    EXPECT_STREQ(path, "pl0010.dat\\et0062_022_1.seq");
    // The motion number has three hex digits, so 0x1000 is the first value too large; negative
    // numbers are refused as well.
    EXPECT_FALSE(PairedProp::MotionPath(path, sizeof path, "pl0010", 0x60062, 0x1000));
    EXPECT_FALSE(PairedProp::MotionPath(path, sizeof path, "pl0010", 0x60062, -1));
    EXPECT_FALSE(PairedProp::MotionPath(path, 8, "pl0010", 0x60062, 1)) << "a name that does not fit";
    // Ids of the second group lie 0x10 above their partners in the first: 0x60072 maps to 0x60062,
    // while an id of the first group maps to itself.
    EXPECT_EQ(PairedProp::FirstGroupId(0x60072), 0x60062u);
    EXPECT_EQ(PairedProp::FirstGroupId(0x60062), 0x60062u);
    EXPECT_TRUE(PairedProp::IsSecondGroup(0x60074));
    EXPECT_FALSE(PairedProp::IsSecondGroup(0x60080));
}

TEST_F(PairedPropTest, SecondGroupLoadsItsPackButSharesTheFirstGroupsBankAndMotions)
{
    // Two names are in play: the model and the bank's name come from the twin's own pack, but the
    // bank's owner, the effects' owner and the motion names use the first group's id.
    et0062* twin = Make<et0062>(et0062::kTwinId);
    ASSERT_NE(twin, nullptr) << "et0072.dat holds the model";
    ASSERT_EQ(gBanks.size(), 1u);
    EXPECT_EQ(gBanks[0].first, 0x60062u) << "owner of the first group";
    EXPECT_EQ(gBanks[0].second, "et0072") << "named after the pack loaded";
    EXPECT_EQ(twin->EffectOwner(), 0x60062u);

    // Kind 37 has to give the same motion, effect and tint as kind 0, so it is handled as kind 0
    // and not refused.
    for (int kind : {37, 0}) {
        SCOPED_TRACE(kind);
        gCalls.clear();
        twin->StartSpecial(nullptr, kind, kAt, 0.5f);
        EXPECT_EQ(twin->motion.GetMotion().Data(), File("pl0010.dat\\et0062_007.mot"));
        ASSERT_EQ(gCalls.size(), 1u);
        EXPECT_EQ(gCalls[0].owner, 0x60062u);
        EXPECT_EQ(gCalls[0].effect, 9);
        EXPECT_EQ(twin->tintGroup, 0);
        EXPECT_EQ(twin->Angles().y, 0.5f);
        EXPECT_EQ(twin->Position().z, 2.0f);
    }
    // Use bits are counted from the most significant end, so bit 0 is the mask 0x80000000.
    EXPECT_NE(cGameProgress::PropUseBits() & 0x80000000u, 0u) << "a special start sets bit 0";

    // The object is still made as an et0062; it is Init that turns it down once the id has been
    // changed to 0x60065.
    EXPECT_EQ(Make<et0062>(et0062::kId, 0, 0x60065), nullptr) << "an id of neither group";
}

// Each handler leaves its own index in ran. The start value -1 would show that neither was called.
struct cTwoActions : cObjMot {
    void A() { ran = 0; }
    void B() { ran = 1; }
    int ran = -1;
};

TEST_F(PairedPropTest, DispatchSendsAnActionOutsideTheTableToActionZero)
{
    using Table = ObjActionTable<cTwoActions, 2>;
    static constexpr Table::Handler kTable[2] = {&cTwoActions::A, &cTwoActions::B};
    auto* o = ObjNew<cTwoActions>(ObjManager::Heap().GetHeap());
    // 2 is the first index past the table. For the three bad values the stored action must also be
    // rewritten to 0, so the object does not keep an index outside its table. The valid action 1
    // comes last and must pass unchanged.
    for (int action : {2, 7, -1, 1}) {
        SCOPED_TRACE(action);
        o->action = action;
        RunPairedAction<cTwoActions, 2>(*o, kTable);
        EXPECT_EQ(o->ran, action == 1 ? 1 : 0);
        EXPECT_EQ(o->action, action == 1 ? 1 : 0);
    }
    // Made without Make, so it is not in the fixture's list and has to be destroyed here.
    o->Destroy(true);
}

TEST_F(PairedPropTest, HoldReleaseAndSpeedFollowThePlayersWords)
{
    et0062* prop = Make<et0062>(et0062::kId);
    ASSERT_NE(prop, nullptr);
    EXPECT_FALSE(cPairedProp::HoldReleased()) << "no player: only the partner ends a hold";
    // Without a player the coupling must leave the motion's speed alone, so the 0.75 set here has
    // to survive the call.
    prop->motion.SetSpeed(0.75f);
    prop->CoupleHoldSpeed();
    EXPECT_EQ(prop->motion.GetSpeed(), 0.75f);

    MakePlayer();
    struct Case {
        int active, end;
        bool released;
    };
    // A hold is released when the action is no longer active or when the end word is exactly 1. An
    // end word of 2 during an active action keeps it.
    for (const Case c : {Case{1, 0, false}, Case{0, 0, true}, Case{1, 1, true}, Case{1, 2, false}}) {
        words.PairedActionActive = c.active;
        words.PairedActionEnd = c.end;
        EXPECT_EQ(cPairedProp::HoldReleased(), c.released) << c.active << " " << c.end;
    }
    // The new speed is the factor times the player's time scale, 0.5 * 0.5 = 0.25. It replaces the
    // earlier 0.75 instead of scaling it, which would have given 0.1875.
    words.MotionSpeedFactor = 0.5f;
    player->timeScale = 0.5f;
    prop->CoupleHoldSpeed();
    EXPECT_EQ(prop->motion.GetSpeed(), 0.25f);
}

TEST_F(PairedPropTest, ControlBonesFadeAndHideTheirMeshes)
{
    et0062* prop = Make<et0062>(et0062::kId);
    ASSERT_NE(prop, nullptr);
    const FigureOps::BoneDrivenMesh table[] = {{0, 48}, {1, 49}, {2, 50}};
    // The z translation of a control bone is its mesh's opacity. Values close to the ends snap:
    // 0.995 gives a full 255, where plain scaling would give 253, and 0.005 gives 0 and also
    // clears the shown flag. In between it is linear, so 0.5 gives about 127.
    prop->GetBone(48)->translation.z = 0.995f;
    prop->GetBone(49)->translation.z = 0.005f;
    prop->GetBone(50)->translation.z = 0.5f;
    prop->UpdateBoneFade(table, 3);
    EXPECT_EQ(Alpha(prop->GetMesh(0)), 255);
    EXPECT_TRUE(Shown(prop->GetMesh(0)));
    EXPECT_EQ(Alpha(prop->GetMesh(1)), 0);
    EXPECT_FALSE(Shown(prop->GetMesh(1)));
    EXPECT_NEAR(Alpha(prop->GetMesh(2)), 127, 1);
    // The last argument is the prop's own fade value. At 0 it overrides the bones, so mesh 0 is
    // hidden although its bone still asks for full opacity.
    prop->UpdateBoneFade(table, 3, 1.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_FALSE(Shown(prop->GetMesh(0))) << "fade value 0 hides every mesh";
}

TEST_F(PairedPropTest, TheCountdownRunsInScaledTime)
{
    et0062* prop = Make<et0062>(et0062::kId);
    ASSERT_NE(prop, nullptr);
    prop->timeScale = 0.5f;
    prop->countdown = PairedProp::kFadeFrames;
    // Starts at 1 because the call that returns true leaves the loop without being counted. At
    // time scale 0.5 each call takes off half a frame, so 120 calls use up a countdown of 60. The
    // limit of 1000 stops the loop if the countdown never ends.
    int frames = 1;
    while (!prop->RunCountdown() && frames < 1000)
        ++frames;
    EXPECT_EQ(frames, 120);
}

// ---- et0062

TEST_F(PairedPropTest, HalfBKindsHideHalfAAndEndWithTheirTintsEffect)
{
    // The kind decides both the tint group and the effect asked for when the special is
    // interrupted.
    struct Case {
        int kind, tint, endEffect;
    };
    for (const Case c : {Case{6, 0, 51}, Case{15, 1, 55}, Case{24, 2, 57}, Case{13, 1, 54}}) {
        SCOPED_TRACE(c.kind);
        et0062* prop = Make<et0062>(et0062::kId);
        ASSERT_NE(prop, nullptr);
        prop->StartSpecial(nullptr, c.kind, kAt, 0.0f);
        EXPECT_EQ(prop->tintGroup, c.tint);
        // In this table the odd end effects belong to half B. Kinds 6, 15 and 24 must hide meshes
        // 0 to 2, while kind 13, with end effect 54, must keep them shown.
        const bool halfB = c.endEffect % 2 == 1;
        // Checked over three frames, since the meshes' state has to hold after the start and not
        // just in the first frame.
        for (int i = 0; i < 3; ++i) {
            Frame(*prop);

            for (int m = 0; m < 3; ++m)
                EXPECT_EQ(Shown(prop->GetMesh(m)), !halfB) << "mesh " << m << " frame " << i;
        }
        gCalls.clear();
        // An interrupt takes effect in the next Update: the prop goes to step 3 and asks for one
        // effect. It is not idle yet, because the forced fade still has to run.
        prop->InterruptWord = 1;
        prop->Update();
        EXPECT_EQ(prop->step, 3);
        ASSERT_EQ(gCalls.size(), 1u);
        EXPECT_EQ(gCalls[0].effect, c.endEffect);
        EXPECT_EQ(prop->IsIdle(), 0) << "held in the forced fade";
    }
}

TEST_F(PairedPropTest, AHitPausesTheVolumeForThreeScaledFrames)
{
    MakePlayer();
    et0062* prop = Make<et0062>(et0062::kId);
    ASSERT_NE(prop, nullptr);
    // Kind 1 plays "et0062_002", the one et0062 motion in the player's pack that comes with a
    // sequence, so a volume appears in the first frame.
    prop->StartSpecial(player, 1, kAt, 0.0f);
    Frame(*prop);
    ASSERT_NE(prop->Volume().active, 0) << "the window of \"et0062_002_0.seq\" builds the volume";
    // Sets the hit flag by hand in place of a real collision. The PostUpdate below must then
    // report it to the player's words, start the effect and the vibration, and switch the volume
    // off, all in that one call.
    prop->Volume().hit = 1;
    gCalls.clear();
    prop->PostUpdate();
    EXPECT_EQ(words.TakeSpecialHit(), 1);
    EXPECT_EQ(CountEffect(242), 1) << "core effect 242 at the prop";
    EXPECT_EQ(prop->hitVibration, 9) << "10, then its first count";
    EXPECT_EQ(prop->Volume().active, 0);
    // At time scale 1 the pause of three frames shows as two more frames without a volume; the
    // third one builds it again.
    for (int i = 0; i < 2; ++i) {
        Frame(*prop);
        EXPECT_EQ(prop->Volume().active, 0) << "frame " << i;
    }
    Frame(*prop);
    EXPECT_NE(prop->Volume().active, 0);
}

TEST_F(PairedPropTest, ScaledKindsTakeTheAncestorsScaleOffTheirBones)
{
    et0062* prop = Make<et0062>(et0062::kId);
    ASSERT_NE(prop, nullptr);
    prop->StartSpecialTemp(nullptr, 4, kAt, 0.0f); // "et0062_001.mot", scale-compensated
    ASSERT_NE(prop->scaleMotion, nullptr);
    prop->Update();
    prop->PostUpdate();
    // Bone 5 has scale 1 in the motion, but its parent, bone 4, has 2. Compensation divides by the
    // ancestors' scale, 1 / 2 = 0.5, so the child does not grow with its parent.
    EXPECT_FLOAT_EQ(prop->GetBone(4)->scale.x, 2.0f) << "its ancestors are unscaled";
    EXPECT_FLOAT_EQ(prop->GetBone(5)->scale.x, 0.5f);
    EXPECT_FLOAT_EQ(prop->GetBone(5)->scale.z, 0.5f);

    // Started on the same prop, so this also checks that the scale motion of the previous special
    // is dropped.
    prop->StartSpecialTemp(nullptr, 3, kAt, 0.0f); // "et0062_003.mot": none
    EXPECT_EQ(prop->scaleMotion, nullptr);
}

TEST_F(PairedPropTest, Et0062SoundPartsOfEm0300sCues)
{
    et0062* prop = Make<et0062>(et0062::kId);
    ASSERT_NE(prop, nullptr);
    const ObjectSoundTable em0300{0x20300, "em0300", nullptr, 0};
    const ObjectSoundTable other{0x20400, "em0400", nullptr, 0};
    // MapSoundIndex returns these indices unchanged; what it does here is set oneShotPart. The odd
    // value -7 shows when a call left the part alone. With em0300's table, index 122 selects part
    // 3 and index 120 part 58.
    prop->oneShotPart = -7;
    EXPECT_EQ(prop->MapSoundIndex(&em0300, 124), 124);
    EXPECT_EQ(prop->oneShotPart, -7) << "index 124 leaves the part";
    EXPECT_EQ(prop->MapSoundIndex(&other, 122), 122);
    EXPECT_EQ(prop->oneShotPart, -7) << "another bank leaves it";
    EXPECT_EQ(prop->MapSoundIndex(&em0300, 122), 122);
    EXPECT_EQ(prop->oneShotPart, 3);
    EXPECT_EQ(prop->MapSoundIndex(&em0300, 120), 120);
    EXPECT_EQ(prop->oneShotPart, 58);
}

// ---- et0063

TEST_F(PairedPropTest, Et0063TemporaryKindsStartTheirEffects)
{
    et0063* prop = Make<et0063>(et0063::kId, 2);
    ASSERT_NE(prop, nullptr);
    struct Case {
        int kind, effect, tint;
    };
    // Kinds 99 and -3 still start a special, with effect 0 and tint 0. Effect 0 alone does not
    // mark such a kind, since kind 13 also uses it, but with tint 2.
    for (const Case c :
         {Case{13, 0, 2}, Case{11, 24, 2}, Case{12, 24, 2}, Case{14, 24, 2}, Case{99, 0, 0}, Case{-3, 0, 0}}) {
        SCOPED_TRACE(c.kind);
        gCalls.clear();
        prop->StartSpecialTemp(nullptr, c.kind, kAt, 0.0f);
        ASSERT_EQ(gCalls.size(), 1u);
        EXPECT_EQ(gCalls[0].owner, 0x60063u);
        EXPECT_EQ(gCalls[0].effect, c.effect);
        EXPECT_EQ(prop->tintGroup, c.tint);
        EXPECT_EQ(prop->temporary, 1);
    }
}

// The end flash of an interrupted special goes on the prop, not on a motion
// handle the next special's start or abort would cut.
TEST_F(PairedPropTest, Et0063sInterruptFlashGoesOnThePropNotAHandle)
{
    struct Case {
        int variant, kind, effect;
    };
    for (const Case c : {Case{0, 1, 40}, Case{2, 1, 40}, Case{2, 15, 41}}) {
        SCOPED_TRACE(c.variant * 100 + c.kind);
        et0063* prop = Make<et0063>(et0063::kId, c.variant);
        ASSERT_NE(prop, nullptr);
        // Variant 0 is started through StartSpecial and variant 2 through StartSpecialTemp, so
        // both ways of starting are interrupted.
        if (c.variant == 0)
            prop->StartSpecial(nullptr, c.kind, kAt, 0.0f);
        else
            prop->StartSpecialTemp(nullptr, c.kind, kAt, 0.0f);
        prop->InterruptWord = 1;
        // Cleared after the start, so the effects of the start itself are not among the calls
        // whose handle must be null.
        gCalls.clear();
        prop->Update();
        ASSERT_EQ(CountEffect(c.effect, false), 1);
        for (const cEffectCall& call : gCalls)
            EXPECT_EQ(call.handle, nullptr) << call.effect;
    }
}

// Global because the lambda that fills it captures nothing and so could not reach a vector local
// to the test.
std::vector<std::pair<int, const void*>> gKilled;

// em0020's partner ends its effects over 20 frames at step 4; it does not
// kill them.
TEST_F(PairedPropTest, Et0063sEm0020PartnerEndsItsEffectsWithoutKillingThem)
{
    // Begins from the port now installed, so the fixture's recorders keep working. TearDown puts
    // back a default port, which also removes this hook.
    ObjEffectPort port = GetObjEffectPort();
    port.killByKey = [](int key, const void* owner, int) {
        gKilled.emplace_back(key, owner);
        return 0;
    };
    SetObjEffectPort(port);
    gKilled.clear();
    et0063* prop = Make<et0063>(et0063::kId, 1);
    ASSERT_NE(prop, nullptr);
    // Puts the prop straight into the step under test instead of playing the motions that lead to
    // it.
    prop->step = 4;
    prop->Update();
    EXPECT_EQ(prop->step, 5);
    EXPECT_TRUE(gKilled.empty());
}

// The frame its fade-out hides it still counts its last volume's hit.
TEST_F(PairedPropTest, Et0063CountsAHitInTheFrameItsFadeHidesIt)
{
    MakePlayer();
    et0063* prop = Make<et0063>(et0063::kId);
    ASSERT_NE(prop, nullptr);
    prop->StartSpecial(nullptr, 1, kAt, 0.0f);
    // With the motion ended and 0.05 of the fade left, this one PostUpdate finishes the fade and
    // deactivates the prop. The hit set below must still reach the words and start the vibration
    // within the same call.
    prop->motionEnded = 1;
    prop->fadeValue = 0.05f;
    prop->Volume().hit.store(1);
    prop->PostUpdate();
    EXPECT_EQ(prop->IsActive(), 0) << "the fade ran out";
    EXPECT_EQ(words.TakeSpecialHit2(), 1);
    EXPECT_EQ(prop->hitVibration, 9) << "set to 10, one count run";
}

// A ride prop takes its creator's queued stage, speed and pose as its
// Update starts; an unknown command changes nothing.
TEST_F(PairedPropTest, Et0063TakesItsCreatorsQueuedStageSpeedAndPose)
{
    et0063* prop = Make<et0063>(et0063::kId, 1);
    ASSERT_NE(prop, nullptr);
    prop->step = 1;
    // Pushing changes nothing on the prop; the next Update takes the commands before it runs the
    // step. The values travel as integers, so floats go through PlayerCommandFloat.
    ObjCommandQueue::Push(prop, PropCommands::kSetStep, 1);
    ObjCommandQueue::Push(prop, PropCommands::kSpeed, PlayerCommandFloat(2.5f));
    ObjCommandQueue::Push(prop, PropCommands::kPlaceX, PlayerCommandFloat(4.0f));
    ObjCommandQueue::Push(prop, 0x7e99, 7);
    EXPECT_EQ(prop->holdSpeedFactor, 1.0f) << "not before its Update";
    prop->Update();
    EXPECT_EQ(prop->holdSpeedFactor, 2.5f);
    EXPECT_EQ(prop->Position().x, 4.0f);
    // The queued stage 1 is not step 1: it selects step 2, which runs in the same Update and moves
    // on to 3.
    EXPECT_EQ(prop->step, 3) << "stage 1 plays the struggle (step 2), run this frame";
    // The unknown command has to leave the queue too, or it would be met again in later frames.
    EXPECT_EQ(ObjCommandQueue::Pending(), 0);
}

TEST_F(PairedPropTest, Et0063SoundIndexOfTintGroupTwo)
{
    et0063* prop = Make<et0063>(et0063::kId);
    ASSERT_NE(prop, nullptr);
    const ObjectSoundTable shared{0x30002, "shared", nullptr, 0};
    const ObjectSoundTable other{0x30003, "other", nullptr, 0};
    // Just one combination is remapped: index 18 of bank 0x30002 becomes 19 while the tint group
    // is 2. Other tints, the other bank and index 17 pass through unchanged.
    for (int tint = 0; tint < 4; ++tint) {
        prop->tintGroup = tint;
        EXPECT_EQ(prop->MapSoundIndex(&shared, 18), tint == 2 ? 19 : 18) << tint;
        EXPECT_EQ(prop->MapSoundIndex(&other, 18), 18);
        EXPECT_EQ(prop->MapSoundIndex(&shared, 17), 17);
    }
}

TEST_F(PairedPropTest, AThrownEt0063AtAWallEndsAtOnceWithoutASpark)
{
    // The fixture sets up no collision of its own, so this test starts it on a separate heap and
    // shuts it down again at the end.
    Hw::cHeapSystem colHeap;
    ASSERT_EQ(colHeap.Create(16 << 20), 1);
    ASSERT_EQ(ColMeshManager::Startup(&colHeap), 1);
    ColckList::Startup();
    ColQueryThread::Startup();
    fixtures::ColBlockSpec spec;
    // A quad of 20 by 20 from the corner (-10, 0, -10), so the prop above the origin is over its
    // middle.
    fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-10, 0, -10), 20, 20);
    const Bytes floor = fixtures::BuildColBlock(spec);
    ASSERT_NE(ColMeshManager::Register(floor.data(), floor.size(), nullptr, 0), nullptr);

    // Type 1 probes along its up axis: turned over above the floor, the
    // probe meets it from above.
    et0063* prop = Make<et0063>(et0063::kId, 4);
    ASSERT_NE(prop, nullptr);
    // Three units above the floor, with a pitch of pi so that the up axis points down at it.
    prop->Position() = D3DXVECTOR4(0.0f, 3.0f, 0.0f, 1.0f);
    prop->Angles() = D3DXVECTOR4(3.14159265f, 0.0f, 0.0f, 0.0f);
    int frames = 0;
    // Runs the throw until the prop reaches its flight step, giving up after 20 frames so that a
    // stuck prop fails the assertion below instead of hanging.
    while (prop->step < 3 && frames++ < 20)
        Frame(*prop);
    ASSERT_EQ(prop->step, 3) << "in flight";

    gCalls.clear();
    Frame(*prop);
    EXPECT_GE(prop->step, 5) << "the end motion in the frame of the contact";
    EXPECT_EQ(prop->motion.GetMotion().Data(), File("pl0010.dat\\et0063_00d.mot"));
    EXPECT_EQ(CountEffect(58, true) + CountEffect(219, true), 0) << "no spark";
    // Still at its starting height: the contact has to end the flight before the frame's movement
    // is applied.
    EXPECT_EQ(prop->Position().y, 3.0f) << "it did not move on";

    // The prop has to be gone before the collision system it uses is shut down, which is earlier
    // than TearDown. Erasing it from the list keeps TearDown from destroying it again.
    objects.erase(std::find(objects.begin(), objects.end(), prop));
    prop->Release();
    prop->Destroy(true);
    ColckList::Shutdown();
    ColMeshManager::Shutdown();
    colHeap.Destroy();
}

// ---- et0064

TEST(Et0064Types, WindowTypesToAttackTypes)
{
    // The mapping is not a plain offset: 7 and 8 give 318 and 317, and 9 and 10 repeat the results
    // of 2 and 4. Types outside 1 to 10 give 285.
    const int expected[][2] = {{1, 289}, {2, 290}, {3, 291},  {4, 292}, {5, 315},  {6, 316}, {7, 318},
                               {8, 317}, {9, 290}, {10, 292}, {0, 285}, {11, 285}, {-1, 285}};
    for (const auto& e : expected)
        EXPECT_EQ(et0064::AttackTypeOf(e[0]), e[1]) << e[0];
}

TEST_F(PairedPropTest, Et0064HitFeedbackCoolDownAndImpactEffects)
{
    struct Case {
        int variant, effects242;
    };
    // The three variants differ in how often effect 242 is asked for in the hit frame: twice for
    // variant 0, not at all for 11 and 12. Rumble and cool-down are the same for all three.
    for (const Case c : {Case{0, 2}, Case{11, 0}, Case{12, 0}}) {
        SCOPED_TRACE(c.variant);
        MakePlayer();
        et0064* prop = Make<et0064>(et0064::kId);
        ASSERT_NE(prop, nullptr);
        prop->Start(player, c.variant, kAt, 0.0f);
        prop->Update();
        prop->PostUpdate();
        ASSERT_NE(prop->Volume(0).active, 0);
        ASSERT_NE(prop->Volume(1).active, 0) << "two windows, two volumes";
        EXPECT_EQ(prop->Volume(1).attackType, 290) << "window type 9";
        cGameObj* soldier = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        soldier->objId = 0x20000;
        // The hit is put on volume 1, while the cool-down below is read from volume 0, so a hit on
        // one volume must switch off the other as well.
        prop->Volume(1).hit = 1;
        // Points into the soldier object, which therefore has to stay alive until the Update and
        // PostUpdate below have read it. Its id 0x20000 is what the log line prints as "em0000".
        prop->Volume(1).firstVictim = &soldier->hitOwner;
        gCalls.clear();
        {
            Hw::cDebugCapture log;
            prop->Update();
            prop->PostUpdate();
            const std::string line = "[et0064] start kind " + std::to_string(c.variant) + " hit em0000";
            EXPECT_TRUE(log.Contains(line)) << log.Text();
        }
        soldier->Destroy(true);
        EXPECT_EQ(CountEffect(242), c.effects242) << "a hit frame starts it before and after the fade";
        EXPECT_EQ(prop->rumble, 9) << "rumbles all the same";
        // The hit frame and these four make up the cool-down; the update after the loop is the
        // fifth frame after the hit and must bring the volume back.
        for (int i = 0; i < 4; ++i) {
            prop->Update();
            prop->PostUpdate();
            EXPECT_EQ(prop->Volume(0).active, 0) << "cool-down frame " << i;
        }
        prop->Update();
        prop->PostUpdate();
        EXPECT_NE(prop->Volume(0).active, 0) << "5 frames after the hit";
        // MakePlayer overwrites the pointer in the next round, so each round destroys its own
        // player and clears both pointers, leaving TearDown nothing to destroy.
        player->Destroy(true);
        player = nullptr;
        gPlayer = nullptr;
    }
}

// An et0064 that notes the frames passed to SetFreeze instead of freezing. It inherits the
// constructors so the class table can build it in place of the real class.
struct cFreezeProbe : et0064 {
    using et0064::et0064;
    void SetFreeze(float frames) override { frozen = frames; }
    float frozen = 0.0f;
};

TEST_F(PairedPropTest, Et0064ForwardFreezeOnlyForVariantOne)
{
    ObjClassSetMake(ObjClasses::et0064, ObjClassMakeAs<cFreezeProbe>);
    cFreezeProbe* pooled = Make<cFreezeProbe>(et0064::kId, 0);
    cFreezeProbe* one = Make<cFreezeProbe>(et0064::kId, 1);
    // Puts the normal makes back as soon as both probes exist, ahead of the assertions, which
    // could leave the test early.
    InstallPropClassMakes();
    ASSERT_NE(pooled, nullptr);
    ASSERT_NE(one, nullptr);
    pooled->ForwardFreeze(6.0f);
    one->ForwardFreeze(6.0f);
    EXPECT_EQ(pooled->frozen, 0.0f);
    EXPECT_EQ(one->frozen, 6.0f);
}

TEST_F(PairedPropTest, Et0064EventsHideAndInterruptsHoldTheProp)
{
    et0064* prop = Make<et0064>(et0064::kId);
    ASSERT_NE(prop, nullptr);
    prop->Start(nullptr, 3, kAt, 0.0f);
    prop->Update();
    prop->PostUpdate();
    EXPECT_EQ(prop->IsIdle(), 0);
    // The flag is up for a single Update. That is enough to deactivate the prop at once, without a
    // fade, and to leave it idle so that it can be started again below.
    GameFlags::SetBits(2, 0x40000000u);
    prop->Update();
    GameFlags::ClearBits(2, 0x40000000u);
    EXPECT_EQ(prop->IsActive(), 0);
    EXPECT_EQ(prop->IsIdle(), 1) << "hidden at once and idle";

    prop->Start(nullptr, 3, kAt, 0.0f);
    prop->Update();
    prop->PostUpdate();
    gCalls.clear();
    prop->InterruptWord = 1;
    prop->Update();
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(gCalls[0].effect, 20);
    int busy = 0;
    // Counts the updates the prop stays busy after the one that took the interrupt: 120 or 121.
    // The limit of 500 keeps a prop that never becomes idle from hanging the test.
    while (prop->IsIdle() == 0 && busy < 500) {
        prop->Update();
        ++busy;
    }
    EXPECT_GE(busy, 120);
    EXPECT_LE(busy, 121);
}

// ---- the creature figures

struct FigureTest : PairedPropTest {
    // The base set-up has to come first, since Add needs the registry it creates. No et0042.dat or
    // et0066.dat is registered, and later tests count on those two being absent.
    void SetUp() override
    {
        PairedPropTest::SetUp();
        // Packs told apart by their mesh counts.
        const std::pair<const char*, int> packsOf[] = {{"et0065", 2}, {"et0075", 3}, {"et0061", 4}, {"et0071", 5}};
        for (const auto& [tag, meshes] : packsOf)
            Add(fixtures::PairedPropPack(tag, meshes), (std::string(tag) + ".dat").c_str());
    }
};

TEST_F(FigureTest, FiguresOnThePropsRefuseOtherIds)
{
    EXPECT_NE(Make<id0700>(id0700::kId), nullptr);
    EXPECT_NE(Make<id0701>(id0701::kId), nullptr);
    struct Case {
        std::uint32_t classId, asId;
    };
    // Made as plain cGameObj, so the cast cannot be what fails. Both classes were created under
    // their own ids just above, so a null here comes from the changed id.
    for (const Case c : {Case{id0700::kId, id0701::kId}, Case{id0700::kId, 0xa0702}, Case{id0701::kId, id0700::kId},
                         Case{id0701::kId, 0xa0709}})
        EXPECT_EQ(Make<cGameObj>(c.classId, 0, c.asId), nullptr) << std::hex << c.classId << " as " << c.asId;
}

TEST_F(FigureTest, BareFiguresOfOtherIdsLoadNothing)
{
    // Under a foreign id Init succeeds without looking for a model, so no pack is needed; under
    // its own id the same class fails because its pack is absent.
    id070f* other = Make<id070f>(id070f::kId, 0, 0xa07ff);
    ASSERT_NE(other, nullptr) << "made, without a model";
    EXPECT_EQ(other->hasModel, 0);
    EXPECT_EQ(Make<id070f>(id070f::kId), nullptr) << "its own id needs et0042.dat";
    // Variants 0 and 1 of this part have models, as the container test shows. These other values,
    // one of them negative, must give a part with no model and no meshes, not a failure.
    for (int variant : {2, -1, 7}) {
        id0712* part = Make<id0712>(id0712::kId, variant);
        ASSERT_NE(part, nullptr) << variant;
        EXPECT_EQ(part->hasModel, 0);
        EXPECT_EQ(part->GetMeshCount(), 0);
    }
}

TEST_F(FigureTest, SharedTablesWithTheirOwnModels)
{
    const id0702::Row* a = id0702::Find(0xa0704);
    const id0702::Row* b = id0702::Find(0xa070b);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Pointer equality: both rows must refer to the very same table, not to equal copies. The
    // models still differ, which the mesh counts 2 and 3 show.
    EXPECT_EQ(a->table, b->table) << "table B";
    EXPECT_STREQ(a->pose, b->pose);
    id0702* first = Make<id0702>(0xa0704);
    id0702* second = Make<id0702>(0xa070b);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetMeshCount(), 2) << "et0065's model";
    EXPECT_EQ(second->GetMeshCount(), 3) << "et0075's model";
    EXPECT_EQ(Make<id0702>(0xa0705), nullptr) << "et0066.dat is missing";
    EXPECT_EQ(id0702::Find(0xa0703), nullptr);
}

TEST_F(FigureTest, ContainersMakeThreePartsOfTheirVariant)
{
    struct Case {
        std::uint32_t id;
        int variant, meshes, effect;
    };
    for (const Case c : {Case{id0703::kId, 0, 4, 3}, Case{id0703::kTwinId, 1, 5, 10}}) {
        SCOPED_TRACE(c.id);
        // The box itself is made with variant 0 in both cases, so the variant expected of its
        // parts follows from its id. The parts' mesh counts show the pack: 4 for et0061, 5 for
        // et0071.
        id0703* box = Make<id0703>(c.id);
        ASSERT_NE(box, nullptr);
        gCalls.clear();
        box->CreateChildren();
        for (int i = 0; i < id0703::kParts; ++i) {
            auto* part = dynamic_cast<id0712*>(box->children[i].Get());
            ASSERT_NE(part, nullptr) << i;
            EXPECT_EQ(part->variant, c.variant);
            EXPECT_EQ(part->GetMeshCount(), c.meshes);
            EXPECT_EQ(part->GetAttachParent(), box);
        }
        EXPECT_EQ(CountEffect(c.effect), id0703::kParts);
        // The slot after the last part has to stay empty, so no more than kParts children were
        // made.
        EXPECT_EQ(box->children[id0703::kParts], nullptr);
    }
}


TEST_F(PairedPropTest, ThePlayersPropsJoinTheMoveListSoMovingGroundCarriesThem)
{
    // The move list may already be running, so the test starts it only if needed and later shuts
    // down only what it started.
    const bool started = OnMoveObjList::IsStarted();
    if (!started)
        OnMoveObjList::Init();
    const auto listed = [](const cObj* o) {
        for (cGameObj* e : OnMoveObjList::Entries())
            if (e == o)
                return true;
        return false;
    };
    const std::vector<cGameObj*> props = {Make<et0062>(et0062::kId), Make<et0062>(et0062::kTwinId),
                                          Make<et0063>(et0063::kId), Make<et0064>(et0064::kId)};
    for (cGameObj* p : props) {
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(listed(p)) << std::hex << p->objId;
    }
    // The props live on until TearDown, so they are taken off the list here, before it may be shut
    // down.
    for (cGameObj* p : props)
        OnMoveObjList::Forget(p);
    if (!started)
        OnMoveObjList::Shutdown();
}

} // namespace
