// The motorcycle es009d on a fixture pack (wheel bones 3 and 5, bone 8, the
// es016e motions): the speed and its high-speed effects, the lean states,
// the wreck, the turning sound's hysteresis, the motion types, the wheel
// spin and the event palettes.

#include "ScenePropFixture.h"

#include "file/FileRegistry.h"
#include "fixtures/motion/MotWriter.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjectSoundTable.h"
#include "prop/RideVehicle.h"
#include "prop/scene/SceneEventHooks.h"
#include "sound/SoundApi.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace sceneprop_test {

namespace {

// Drives one es009d motorcycle through speed, steering, wreck, sound, motion and effect changes by
// calling its methods and setting the words a rider would write. SetUp registers the model pack
// and a separate motion pack, then runs Init, CreateChildren and Activate in that order. Sound
// calls reach the tests through an observer that appends them to a list, which is how starts and
// stops are counted. Much of the state depends on earlier calls, so the order of steps within a
// test matters.
constexpr const char* kMotionNames[] = {"001", "002", "003", "004", "005", "006", "007",
                                        "009", "00a", "00b", "00c", "00d", "00e", "018", "019"};

struct MotorcycleTest : ScenePropFixture {
    fixtures::Bytes ownPack, motions;
    std::vector<SoundSeCall> calls;
    es009d* bike = nullptr;

    void SetUp() override
    {
        ScenePropFixture::SetUp();
        extraBones = {5, 8};
        fixtures::WmbModel m = fixtures::MotionTestModel(kBones);
        // Bone 3 comes with the base model; bones 5 and 8 are added here under bone 0 so that the
        // wheel test can find all three.
        for (int id : extraBones) {
            fixtures::WmbBone b;
            b.id = id;
            b.parent = 0;
            m.bones.push_back(b);
        }
        models.push_back(fixtures::WriteWmb(m));
        ownPack = fixtures::BuildDat({{"es009d.wmb", "wmb", models.back().bytes, false},
                                      {"es009d.wtb", "wtb", bank.bytes, false}});
        std::vector<fixtures::DatMember> mots;
        for (const char* n : kMotionNames)
            mots.push_back({std::string("es009d_") + n + ".mot", "mot", fixtures::WriteMot(fixtures::SampleMotion(8, 0)),
                            false});
        motions = fixtures::BuildDat(mots);
        ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
        ASSERT_EQ(FileRegistry::Add(ownPack.data(), static_cast<std::uint32_t>(ownPack.size()), "es009d.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(motions.data(), static_cast<std::uint32_t>(motions.size()), "es016e.dat"), 1);
        // Installed before the bike is made, so sounds from Init and Activate are recorded too.
        // Tests that need an exact count of a cue clear the list or filter by kind and cue.
        SoundSetSeObserver([this](const SoundSeCall& c) { calls.push_back(c); });
        UseOwnerSoundTables(true);
        bike = Make<es009d>(es009d::kId);
        ASSERT_NE(bike, nullptr);
        Hw::cDebugCapture log;
        ASSERT_EQ(bike->Init(), 1) << log.Text();
        bike->CreateChildren();
        bike->Activate();
    }
    void TearDown() override
    {
        // The observer captures this fixture, so it is removed before the fixture goes away, and
        // before DestroyAll can report further sounds to it.
        SoundSetSeObserver({});
        UseOwnerSoundTables(false);
        DestroyAll();
        FileRegistry::Destroy();
        ScenePropFixture::TearDown();
    }
    const std::uint8_t* MotionData(const char* n) const
    {
        const std::string path = std::string("es016e.dat\\es009d_") + n + ".mot";
        return static_cast<const std::uint8_t*>(FindFile(path.c_str()));
    }
    // A negative cue matches every cue of the given kind, which suits stops, where the tests look
    // at the id instead.
    int Count(SoundSeCall::eKind kind, int cue = -1) const
    {
        int n = 0;
        for (const SoundSeCall& c : calls)
            n += c.kind == kind && (cue < 0 || c.cue == cue) ? 1 : 0;
        return n;
    }
    // One ridden frame at a steer (the rider's words, then the post-update).
    void Ride(float steer)
    {
        bike->lean = steer;
        bike->PostUpdate();
    }
};

TEST_F(MotorcycleTest, InitTakesItsTwoIdsOnlyAndStartsAtRest)
{
    EXPECT_FLOAT_EQ(bike->Scale().y, 0.9f);
    EXPECT_EQ(bike->leanState, es009d::kLeanNone);
    EXPECT_EQ(bike->rideMotion, 0);
    EXPECT_EQ(bike->motion.GetMotion().Data(), MotionData("001"));
    EXPECT_EQ(bike->motion.GetLayerCount(), 2) << "both lean layers at weight 0";
    EXPECT_EQ(es009d::Of(bike), bike);

    // Of looks only at the id, so it accepts the second id even though Init failed for want of a
    // pack. An id outside the two is refused by both.
    auto* other = Make<es009d>(es009d::kIdGimmickModel);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Init(), 0) << "es016d's own pack is missing";
    EXPECT_EQ(es009d::Of(other), other);
    other->objId = 0xb0001;
    EXPECT_EQ(other->Init(), 0);
    EXPECT_EQ(es009d::Of(other), nullptr);
}

TEST_F(MotorcycleTest, SpeedClampsStepsAndItsHighSpeedEffectsKeepTheirStateBetweenThresholds)
{
    struct Case {
        float value;
        float first;
        float reached;
    };
    // One call moves the level by at most 0.1 towards the clamped target. From 0.5, a request of
    // 2.0 gives 0.6 and then stops at 1.0, -1.0 gives 0.4 and then 0.0, and 0.55 is less than a
    // step away, so it is reached at once.
    for (const Case c : {Case{2.0f, 0.6f, 1.0f}, Case{-1.0f, 0.4f, 0.0f}, Case{0.55f, 0.55f, 0.55f}}) {
        bike->engineLevel = 0.5f;
        bike->SetSpeed(c.value);
        EXPECT_NEAR(bike->engineLevel, c.first, 1e-6f) << c.value;
        for (int i = 0; i < 20; ++i)
            bike->SetSpeed(c.value);
        EXPECT_FLOAT_EQ(bike->engineLevel, c.reached) << c.value;
    }
    // Hovering at 0.75 keeps whichever state it had.
    bike->highSpeedOn = 0;
    bike->engineLevel = 0.75f;
    for (int i = 0; i < 5; ++i)
        bike->SetSpeed(0.75f);
    EXPECT_EQ(bike->highSpeedOn, 0);
    calls.clear();
    // One step takes the level from 0.75 to 0.85 and switches the effects on. Back at 0.75 they
    // stay on, and they go off at 0.65, so the two thresholds lie on either side of 0.75.
    bike->SetSpeed(0.85f);
    EXPECT_EQ(bike->highSpeedOn, 1);
    EXPECT_EQ(Count(SoundSeCall::kPlayOnObject, 6), 1) << "the top-speed cue";
    for (int i = 0; i < 5; ++i)
        bike->SetSpeed(0.75f);
    EXPECT_EQ(bike->highSpeedOn, 1);
    bike->SetSpeed(0.65f);
    EXPECT_EQ(bike->highSpeedOn, 0);
}

TEST_F(MotorcycleTest, SteerPastHalfLeansAndTheJumpTypesEndTheLeanWithoutAState)
{
    bike->Mount();
    EXPECT_EQ(bike->rideFlag, 1);
    EXPECT_EQ(bike->runningOn, 1);
    EXPECT_EQ(bike->leanState, es009d::kLeanStraight);
    // Mounting changed the lean state, so the effect flag is cleared by hand; a 1 after this must
    // come from a new change of state.
    bike->leanEffectOn = 0;
    // Exactly 0.5 either way still counts as straight; 0.51 is the first value tried that leans.
    for (float s : {0.5f, -0.5f, 0.0f}) {
        Ride(s);
        EXPECT_EQ(bike->leanState, es009d::kLeanStraight) << s;
        EXPECT_EQ(bike->leanEffectOn, 0) << "no change, no new effect: " << s;
    }
    Ride(0.51f);
    EXPECT_EQ(bike->leanState, es009d::kLeanRight);
    EXPECT_EQ(bike->leanEffectOn, 1);
    Ride(-0.51f);
    EXPECT_EQ(bike->leanState, es009d::kLeanLeft);
    // Each round first rides straight and then left, so that a change of state lights the effect.
    // With the jump type playing, a steer of 0.9 would call for a right lean, but the effect ends
    // and the state stays left.
    for (int type : {2, 5, 6}) {
        bike->PlayMotion(1);
        Ride(0.0f);
        Ride(-0.9f);
        ASSERT_EQ(bike->leanEffectOn, 1);
        bike->PlayMotion(type);
        Ride(0.9f);
        EXPECT_EQ(bike->leanEffectOn, 0) << type;
        EXPECT_EQ(bike->leanState, es009d::kLeanLeft) << type;
    }
    // Other types lean straight whatever the steer.
    bike->PlayMotion(3);
    Ride(0.9f);
    EXPECT_EQ(bike->leanState, es009d::kLeanStraight);
    // Not ridden: the lean is left alone.
    bike->rideFlag = 0;
    bike->PlayMotion(0);
    // Type 0 with a steer of 0.9 would lean right if ridden; with rideFlag at 0 the state keeps
    // its last value.
    Ride(0.9f);
    EXPECT_EQ(bike->leanState, es009d::kLeanStraight);
}

TEST_F(MotorcycleTest, AWreckSilencesTheEngineIgnoresTheBoostAndOutlastsTypeZero)
{
    for (int type : {11, 12}) {
        SCOPED_TRACE(type);
        // A wreck outlasts later motions, so each type needs a new bike. The call list is cleared
        // after the old one is destroyed, which keeps its sounds out of the counts below.
        DestroyAll();
        calls.clear();
        bike = Make<es009d>(es009d::kId);
        ASSERT_EQ(bike->Init(), 1);
        bike->CreateChildren();
        bike->Mount();
        bike->StartEngineSound();
        // Kept in a local because the field is zeroed when the sound stops, and the stop call is
        // matched against this id.
        const std::uint32_t engine = bike->engineSound;
        ASSERT_NE(engine, 0u);
        bike->boostRequest = 1;
        bike->PostUpdate();
        EXPECT_EQ(bike->boostOn, 1);
        bike->PlayMotion(type);
        EXPECT_EQ(bike->wrecked, 1);
        EXPECT_EQ(bike->runningOn, 0);
        bike->SetSpeed(0.5f);
        ASSERT_EQ(Count(SoundSeCall::kStop), 1) << "the first call stops the engine";
        EXPECT_EQ(calls.back().id, static_cast<int>(engine));
        EXPECT_EQ(bike->engineSound, 0u);
        // Asks for the boost again after the wreck: the request must be used up without switching
        // the boost on.
        bike->boostRequest = 1;
        bike->PostUpdate();
        EXPECT_EQ(bike->boostOn, 0) << "the boost goes and is not asked again";
        EXPECT_EQ(bike->boostRequest, 0);
        EXPECT_EQ(bike->leanState, es009d::kLeanWrecked);
        bike->PlayMotion(0);
        EXPECT_EQ(bike->wrecked, 1) << "only Init clears it";
        EXPECT_EQ(bike->runningOn, 0);
        // 0.9 is well above the level that starts the turning sound, so only the wreck can hold it
        // back.
        bike->UpdateLeanSound(0.9f);
        EXPECT_EQ(Count(SoundSeCall::kPlayOnObject, 3), 0) << "no turning sound once wrecked";
    }
}

TEST_F(MotorcycleTest, TheTurningSoundStartsAboveHalfAndStopsBelowThreeTenths)
{
    struct Step {
        float value;
        int playing;
    };
    // The sign is ignored and the state carries over from step to step. 0.51 starts the sound, 0.3
    // and -0.49 keep it, 0.29 stops it, -0.4 is too small to restart it and -0.6 does. That makes
    // two starts and one stop.
    const Step steps[] = {{0.45f, 0}, {0.5f, 0}, {0.51f, 1}, {0.3f, 1}, {-0.49f, 1}, {0.29f, 0}, {-0.4f, 0}, {-0.6f, 1}};
    for (const Step& s : steps) {
        bike->UpdateLeanSound(s.value);
        EXPECT_EQ(bike->skidOn, s.playing) << s.value;
    }
    EXPECT_EQ(Count(SoundSeCall::kPlayOnObject, 3), 2) << "entry 4 is cue 3";
    EXPECT_EQ(Count(SoundSeCall::kStop), 1);
}

TEST_F(MotorcycleTest, MotionTypesPlayTheirFilesAndAnyOtherPlaysTypeZero)
{
    struct Case {
        int type;
        int answered;
        const char* file;
        int layers;
    };
    // Types 13 and -1 fall outside the table and are answered as 0, and rideMotion stores that
    // answer, not the request. Types 0 and 1 carry the two lean layers; 4, 5 and 12 drop them.
    const Case cases[] = {{13, 0, "001", 2}, {-1, 0, "001", 2}, {4, 4, "007", 0}, {1, 1, "004", 2},
                          {5, 5, "00a", 0}, {12, 12, "019", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(bike->PlayMotion(c.type), c.answered) << c.type;
        EXPECT_EQ(bike->rideMotion, c.answered);
        EXPECT_EQ(bike->motion.GetMotion().Data(), MotionData(c.file)) << c.type;
        EXPECT_EQ(bike->motion.GetLayerCount(), c.layers) << c.type;
        EXPECT_EQ(bike->motionEnded, 0);
    }
    // The rider's layer weights reach the layers as it steps the motion.
    bike->PlayMotion(0);
    // Writing the weights changes nothing by itself; AdvanceMotion copies them to the layers,
    // which exist here because type 0 was just played again.
    bike->layerWeights[0] = 0.25f;
    bike->layerWeights[1] = 0.0f;
    bike->AdvanceMotion();
    ASSERT_NE(bike->leanLayers[0], nullptr);
    EXPECT_FLOAT_EQ(bike->leanLayers[0]->weight, 0.25f);
}

TEST_F(MotorcycleTest, WheelsTurnByTheDistanceOverTheScaledCircumference)
{
    cModelNode* front = bike->GetBone(3);
    cModelNode* back = bike->GetBone(5);
    cModelNode* eight = bike->GetBone(8);
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(eight, nullptr);
    const float distance = 0.25f;
    // 2.5132742 is the circumference of a wheel of radius 0.4, and the scale of 0.9 makes the
    // radius 0.36. Rolling 0.25 therefore turns the wheel by 0.25 / 0.36, about 0.694 radians.
    const float angle = distance / (0.9f * 2.5132742f) * 6.2831855f;
    bike->SpinWheels(distance);
    EXPECT_NEAR(front->rotation.x, angle, 1e-5f);
    EXPECT_NEAR(back->rotation.x, angle, 1e-5f);
    EXPECT_EQ(eight->rotation.x, 0.0f);
    // Together with the first call this is 51 turns of 0.694, about 35.4 radians, so the angle
    // must be wrapped to stay within half a turn.
    for (int i = 0; i < 50; ++i)
        bike->SpinWheels(distance);
    EXPECT_LE(std::fabs(front->rotation.x), 3.1415927f + 1e-5f) << "wrapped";
    const float before = front->rotation.x;
    // The scale is part of the divisor, so a scale of 0 has to leave the angle untouched.
    bike->Scale().y = 0.0f;
    bike->SpinWheels(distance);
    EXPECT_EQ(front->rotation.x, before) << "scale y 0 spins nothing";
    // SpinWheels never moved bone 8; it gets a fixed angle from this call instead.
    bike->SetBone8Angle();
    EXPECT_FLOAT_EQ(eight->rotation.x, 1.3173746f);
}

TEST_F(MotorcycleTest, ModeOneBuildsNoPalettesButTheEndReleasesThem)
{
    const SceneHookRow* row = SceneEventHooks::FindRow("es009d");
    ASSERT_NE(row, nullptr);
    // The two Begin calls differ only in the third argument: 1 takes no palettes and 0 takes some.
    // OnEventEnd(1) must still release the ones taken with 0, or the fixture's count would not
    // return to 0.
    EXPECT_EQ(SceneEventHooks::Begin(*bike, *row, 1, 3, false).palettes, 0);
    EXPECT_EQ(PalettesTaken(), 0);
    ASSERT_GT(SceneEventHooks::Begin(*bike, *row, 0, 3, false).palettes, 0);
    EXPECT_GT(PalettesTaken(), 0);
    bike->OnEventEnd(1);
    EXPECT_EQ(PalettesTaken(), 0);
}

TEST_F(MotorcycleTest, VanishEndsTheKeyedEffectsAndKeepsTheObjectDown)
{
    bike->Mount();
    bike->StartEffect35();
    EXPECT_EQ(bike->effect35On, 1);
    bike->EndEffect35();
    EXPECT_EQ(bike->effect35On, 0);
    // Started again so that StopAllEffects has a running effect to end.
    bike->StartEffect35();
    bike->StopAllEffects();
    EXPECT_EQ(bike->vanish, 1);
    EXPECT_EQ(bike->effect35On, 0);
    // Activate alone does not undo the vanish; the next PostUpdate puts the object down again.
    bike->Activate();
    bike->PostUpdate();
    EXPECT_EQ(bike->IsActive(), 0);
}

} // namespace

} // namespace sceneprop_test
