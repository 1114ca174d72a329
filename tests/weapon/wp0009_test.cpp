// The weapon pair of codes 2 and 16: the motion table, the follow-ups of
// ended motions with and without autoReturn, the power-up timer of wp0033
// and wp000a's eight codes.

#include "WeaponWorld.h"

#include "fixtures/motion/MotWriter.h"
#include "hw/debug/HwDebug.h"
#include "weapon/wp0009.h"

#include <gtest/gtest.h>

namespace {

using weapon_world::cWeaponWorld;
using weapon_world::CountLive;
using weapon_world::Wp;

// Builds a motion with one constant curve. Nothing moves, but it has a length and a frame counter,
// which is what these tests read; flag 1 makes it loop.
fixtures::Bytes Motion(int frames, bool loop)
{
    fixtures::MotSpec spec;
    spec.flags = loop ? 1 : 0;
    spec.frameCount = static_cast<std::uint16_t>(frames);
    spec.curves.push_back(fixtures::MotConstCurve(1, 5, 0.5f));
    return fixtures::WriteMot(spec);
}

// The set packs: the neutral motions loop; the coded ones last 3 frames
// (wp000a's code 1 lasts 6). Code 44's motion (025) is left out.
fixtures::Bytes SetPack(const char* weapon, std::initializer_list<const char*> numbers, int frames)
{
    std::vector<fixtures::DatMember> members;
    members.push_back({std::string(weapon) + "_000.mot", "mot", Motion(30, true)});
    for (const char* n : numbers)
        members.push_back({std::string(weapon) + "_" + n + ".mot", "mot", Motion(frames, false)});
    return fixtures::BuildDat(members);
}

// Loads the packs of the three ids and then the motion sets. Weapon makes a fresh piece per call,
// and Frame steps one object by one frame.
struct Wp0009Test : ::testing::Test {
    cWeaponWorld w;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        for (std::uint32_t id : {Wp(0x09), Wp(0x33), Wp(0x0a)})
            ASSERT_TRUE(w.AddWeaponPack(id));
        ASSERT_TRUE(w.AddPack(SetPack("wp0009", {"005", "00a", "00b", "00c", "00e", "00f", "02b", "030", "031"}, 3),
                              "wp00a9.dat"));
        ASSERT_TRUE(w.AddPack(SetPack("wp000a", {"001"}, 6), "wp00aa.dat"));
    }
    wp0009* Weapon(std::uint32_t id = Wp(0x09))
    {
        // The cast gives null when the piece is missing or of another class. EXPECT is used
        // because gtest's ASSERT macros need a function that returns void, so the callers assert
        // the pointer again before they use it.
        auto* weapon = dynamic_cast<wp0009*>(w.Piece(id, 0, 12));
        EXPECT_NE(weapon, nullptr);
        return weapon;
    }
    static void Frame(cObj& o) { enemytest::cSoldierMaker::Step(o); }
};

TEST_F(Wp0009Test, TheIdsTakeTheirClassAndWords)
{
    for (std::uint32_t id : {Wp(0x09), Wp(0x33)}) {
        wp0009* weapon = Weapon(id);
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->gunKind, 2);
        EXPECT_FLOAT_EQ(weapon->boneScaleA, 1.0f);
        // The owner is the weapon's own id, so the effects of 0x09 and 0x33 are counted apart
        // although both are the same class.
        EXPECT_EQ(weapon->effectOwner, id);
    }
    auto* left = dynamic_cast<wp000a*>(w.Piece(Wp(0x0a), 1, 19));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->gunKind, 3);
}

TEST_F(Wp0009Test, Motion12StaysOnItsLastFrame)
{
    wp0009* weapon = Weapon();
    ASSERT_NE(weapon, nullptr);
    weapon->SetMotion(12);
    for (int f = 0; f < 10; ++f)
        Frame(*weapon);
    EXPECT_EQ(weapon->motionCode, 12);
    EXPECT_EQ(weapon->motionEnded, 1u);
    // The coded motions have 3 frames, numbered 0 to 2, so after ten steps the counter rests on 2.
    EXPECT_FLOAT_EQ(weapon->motion.GetFrame(), 2.0f);
}

// With autoReturn cleared by the holder every frame, only 11, 17, 18 and 21
// go on; with it set, the others go back to 0 (16 to 13).
TEST_F(Wp0009Test, EndedMotionsFollowOnByCodeAndAutoReturn)
{
    struct Case {
        int code;
        int held;    // the code after the motion ended, autoReturn cleared
        int autoNext; // the same with autoReturn set
    };
    // Each row is code, result when held, result with autoReturn. {16, 16, 13} stays at 16 while
    // held and otherwise goes on to 13; {11, 12, 12} moves on either way; {15, 15, 15} stays in
    // both columns.
    const Case cases[] = {{7, 7, 0}, {11, 12, 12}, {15, 15, 15}, {16, 16, 13}, {17, 13, 13}, {18, 13, 13}, {21, 13, 13}};
    for (const Case& c : cases) {
        for (bool hold : {true, false}) {
            wp0009* weapon = Weapon();
            ASSERT_NE(weapon, nullptr);
            weapon->SetMotion(c.code);
            // Four steps outlast a 3-frame motion, so its end and the follow-up both fall inside
            // the loop.
            for (int f = 0; f < 4; ++f) {
                if (hold)
                    weapon->autoReturn = 0;
                Frame(*weapon);
            }
            EXPECT_EQ(weapon->motionCode, hold ? c.held : c.autoNext) << "code " << c.code << " hold " << hold;
            // Each pass gets a new weapon, so neither the code nor a cleared autoReturn carries
            // over into the next one.
            w.DestroyMade();
        }
    }
}

TEST_F(Wp0009Test, ACodeWithoutItsMotionPlaysNothingButResetsTheWords)
{
    wp0009* weapon = Weapon();
    ASSERT_NE(weapon, nullptr);
    weapon->SetMotion(7);
    Frame(*weapon);
    // Code 7's motion is one frame in. If a code below restarted it or replaced it, this number
    // would be likely to change.
    const float frame = weapon->motion.GetFrame();
    for (int code : {44, 45, 200}) {
        // All three words start at 1, so the sum of 0 afterwards shows that SetMotion cleared each
        // of them, even with no motion to play.
        weapon->returnToNeutral = weapon->returnRequest = weapon->motionEnded = 1;
        weapon->SetMotion(code);
        EXPECT_EQ(weapon->motionCode, code);
        EXPECT_EQ(weapon->returnToNeutral + weapon->returnRequest + weapon->motionEnded, 0u);
        EXPECT_FLOAT_EQ(weapon->motion.GetFrame(), frame);
    }
}

// workF is a request for one frame: the weapon clears it, so the holder has to raise it again to
// keep the scale up.
TEST_F(Wp0009Test, BoneScaleAGrowsOnlyWhileTheHolderAsks)
{
    wp0009* weapon = Weapon();
    ASSERT_NE(weapon, nullptr);
    // Eight requested frames reach the cap of 1.5, and bone 1 carries the same scale. The next
    // frame has no request and takes off 0.1, giving 1.4.
    for (int f = 0; f < 8; ++f) {
        weapon->workF = 1;
        Frame(*weapon);
    }
    EXPECT_FLOAT_EQ(weapon->boneScaleA, 1.5f);
    EXPECT_FLOAT_EQ(weapon->GetBone(1)->scale.x, 1.5f);
    Frame(*weapon);
    EXPECT_NEAR(weapon->boneScaleA, 1.4f, 1e-5f);
    EXPECT_EQ(weapon->workF, 0u);
}

TEST_F(Wp0009Test, Wp0033DeactivatedWithItsTimerRunningResetsAndKillsBothKeys)
{
    wp0009* weapon = Weapon(Wp(0x33));
    ASSERT_NE(weapon, nullptr);
    // Five frames are far too few to use up a timer of 30, so the weapon is deactivated with
    // effects 4 and 5 both alive.
    weapon->SetTimer(30.0f);
    for (int f = 0; f < 5; ++f)
        Frame(*weapon);
    EXPECT_EQ(weapon->IsTimerRunning(), 1);
    EXPECT_GT(weapon->boneScaleB, 1.0f);
    EXPECT_EQ(CountLive(Wp(0x33), 4), 1);
    EXPECT_EQ(CountLive(Wp(0x33), 5), 1);
    weapon->Deactivate();
    // The results are read after one more frame, so this test does not require Deactivate itself
    // to do the whole reset at once.
    Frame(*weapon);
    EXPECT_FLOAT_EQ(weapon->timer, 0.0f);
    EXPECT_FLOAT_EQ(weapon->boneScaleB, 1.0f);
    EXPECT_EQ(weapon->timerEffectFlag, 0u);
    EXPECT_EQ(CountLive(Wp(0x33), 4), 0);
    EXPECT_EQ(CountLive(Wp(0x33), 5), 0);
}

TEST_F(Wp0009Test, Wp000aIgnoresCodes8AndAboveButClearsMotionEnded)
{
    auto* left = dynamic_cast<wp000a*>(w.Piece(Wp(0x0a), 1, 19));
    ASSERT_NE(left, nullptr);
    // Code 1 lasts 6 frames here. Two steps put the counter above 0 without ending the motion, so
    // a wrong restart would show as a drop to 0.
    left->SetMotion(1);
    Frame(*left);
    Frame(*left);
    const float frame = left->motion.GetFrame();
    ASSERT_GT(frame, 0.0f);
    for (int code : {8, 9, 60}) {
        left->motionEnded = 1;
        left->SetMotion(code);
        EXPECT_EQ(left->motionEnded, 0u);
        EXPECT_FLOAT_EQ(left->motion.GetFrame(), frame) << code;
    }
    // A code below 8 does start its motion, even when that motion is the one already playing: the
    // counter goes back to 0.
    left->SetMotion(1);
    EXPECT_FLOAT_EQ(left->motion.GetFrame(), 0.0f);
}

// Every code a weapon receives has its log line, a code past the table too.
TEST_F(Wp0009Test, EachMotionCodeReceivedIsLogged)
{
    wp0009* right = Weapon();
    auto* left = dynamic_cast<wp000a*>(w.Piece(Wp(0x0a), 1, 19));
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
    // The capture opens after both pieces exist, so the lines come from the two calls below.
    // wp000a plays nothing for 60, yet still logs it.
    Hw::cDebugCapture log;
    right->SetMotion(12);
    left->SetMotion(60);
    EXPECT_TRUE(log.Contains("[wp0009] SetMotion 12")) << log.Text();
    EXPECT_TRUE(log.Contains("[wp000a] SetMotion 60")) << log.Text();
}

} // namespace
