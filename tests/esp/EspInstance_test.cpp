// The instance base: the two-phase end, the frame counter and lifetime,
// the colour start, fade-in and curve, the motion step with the world
// acceleration, the part numbers and parents of Attach, and the force
// fields.

#include "EspTestSupport.h"
#include "esp/EspForceField.h"
#include "obj/EspHandle.h"
#include "hit/WorldGravityFrame.h"
#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"

#include <cmath>

namespace {

using namespace esp_test;

// Single instances are taken from the bank manager and stepped by hand, without the frame loop. A
// typical table row fills a parameter record, InitFromParams takes it up, one step method runs and
// the fields are compared; other rows set the fields directly. The records have to stay in memory
// while an instance refers to them, so the fixture keeps them for the whole test. Frame counter
// and time scale are set by the tests where a result depends on them.
constexpr std::uint32_t kColourFlag = 1u << 30;
// These bits go into the word at record offset 0 and select which steps act. The world
// acceleration bit is used together with the motion bit, never alone.
constexpr std::uint32_t kMotionFlag = 1u << 29;
constexpr std::uint32_t kWorldAccelFlag = 1u << 18;

// With n = 3 the float behind the vector keeps its default: at 0x01c only 0x01c, 0x020 and 0x024
// are written. n must not exceed 4, the size of the local array.
void SetVec(Bytes& r, std::size_t at, const D3DXVECTOR4& v, int n = 4)
{
    const float c[4] = {v.x, v.y, v.z, v.w};
    for (int k = 0; k < n; ++k)
        fixtures::SetF32(r, at + 4 * static_cast<std::size_t>(k), c[k]);
}

class EspInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fx.Ready());
        // The gravity frame is one shared object, so a state left by another test would turn the
        // world acceleration. The motion rows expect (0, -2, 0) to act unrotated.
        WorldGravityFrame::Get().Reset();
    }
    // TearDown runs before the fixture's members are destroyed, so the instances are killed while
    // their records still exist.
    void TearDown() override { EspManager::KillAll(); }

    // A bare listed instance (a particle that was never started).
    EspInstance& Bare()
    {
        EspInstance* i = EspManager::AllocInstance(0, 1);
        EXPECT_NE(i, nullptr);
        return *i;
    }
    // A record kept as long as the test runs.
    Ef2::ParticleParams Record(const Bytes& bytes)
    {
        // The params are built on a raw pointer into the stored copy. Each copy is a heap object
        // of its own, so adding more records to the vector does not move it.
        records.push_back(std::make_unique<Bytes>(bytes));
        return Ef2::ParticleParams(records.back()->data());
    }

    cEffectSystem fx;
    std::vector<std::unique_ptr<Bytes>> records;
};

TEST_F(EspInstanceTest, AnEndAtLeastAsShortStaysAndZeroCancels)
{
    Bytes own = fixtures::DefaultEf2Params();
    // These two bytes are the record's own delay and length. A record that has them overrides both
    // arguments of BeginEnd: a request of (0, 30) and even the cancel (0, 0) give length 9, fade 9
    // and delay 3.
    own[0x152] = 3;
    own[0x153] = 9;
    struct cRow {
        const char* what;
        float length, fade, delay; // the running end
        bool ownRecord;
        float a, b;                // BeginEnd
        float wantLength, wantFade, wantDelay;
    };
    // A running end of 20 beats a request for 30 and stays as it is. A running end of 40 gives
    // way: its length becomes 30 and its remaining fade is cut from 35 to 30. A fade of 10 is
    // already below 30, so it stays at 10 along with its delay of 1, and the instance never
    // becomes more opaque again. A length of 0 means that no end is running.
    const cRow rows[] = {
        {"no end yet", 0, 0, 0, false, 2, 30, 30, 30, 2},
        {"a shorter end runs", 20, 12, 0, false, 0, 30, 20, 12, 0},
        {"a longer end, more fade left", 40, 35, 0, false, 0, 30, 30, 30, 0},
        {"a longer end, less fade left", 40, 10, 1, false, 0, 30, 30, 10, 1},
        {"0 cancels", 20, 12, 4, false, 0, 0, 0, 0, 0},
        {"the record replaces both", 0, 0, 0, true, 0, 30, 9, 9, 3},
        {"even a cancel", 0, 0, 0, true, 0, 0, 9, 9, 3},
    };
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.what);
        EspInstance& i = Bare();
        if (row.ownRecord)
            i.data = Record(own);
        // The running end is written straight into the fields, which allows a fade that is already
        // partly used up without stepping the instance there.
        i.endLength = row.length;
        i.endFade = row.fade;
        i.endDelay = row.delay;
        i.BeginEnd(row.a, row.b);
        EXPECT_EQ(i.endLength, row.wantLength);
        EXPECT_EQ(i.endFade, row.wantFade);
        EXPECT_EQ(i.endDelay, row.wantDelay);
    }
}

TEST_F(EspInstanceTest, LifetimeAndEndCountScaledFrames)
{
    struct cRow {
        const char* what;
        std::int32_t lifetime;
        float timeScale;
        bool oneFrame; // flags B bit 24
        float delay, fade;
        int aliveSteps;
        float lastFrame;
    };
    // A lifetime kills on the step after its last frame: ten steps bring the frame to 10 and the
    // eleventh kills without adding to it. An end kills on the step that uses up the fade, and
    // that step still counts: with delay 2 and fade 3, four steps return 1 and the fifth brings
    // the frame to 5. At half speed a fade of 3 takes six steps, of which five return 1.
    const cRow rows[] = {
        {"lifetime 10", 10, 1.0f, false, 0, 0, 10, 10},
        {"at half speed", 10, 0.5f, false, 0, 0, 20, 10},
        {"one frame per update", 10, 0.5f, true, 0, 0, 10, 10},
        {"delay then fade", 0, 1.0f, false, 2, 3, 4, 5},
        {"a fade at half speed", 0, 0.5f, false, 0, 3, 5, 3},
        {"no limit", 0, 1.0f, false, 0, 0, 200, 200},
    };
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.what);
        EspInstance& i = Bare();
        i.lifetime = row.lifetime;
        i.timeScale = row.timeScale;
        // With this flag a step adds a whole frame whatever the time scale is, so a lifetime of 10
        // at scale 0.5 takes 10 steps instead of 20.
        i.flagsB = row.oneFrame ? EspInstance::kB24OneFrame : 0;
        // BeginEnd is left out for rows without a fade, because a length of 0 is a cancel and not
        // an end.
        if (row.fade != 0)
            i.BeginEnd(row.delay, row.fade);
        int alive = 0;
        // The bound is tested before StepTime is called, so the row without a limit makes exactly
        // 200 steps and ends with its frame at 200 and the instance alive.
        while (alive < 200 && i.StepTime() == 1)
            ++alive;
        EXPECT_EQ(alive, row.aliveSteps);
        EXPECT_EQ(i.IsAlive(), row.aliveSteps == 200);
        EXPECT_FLOAT_EQ(i.frame, row.lastFrame) << "the killing step does not advance";
    }
}

TEST_F(EspInstanceTest, ColourFadesInHoldsThenFollowsItsForm)
{
    struct cRow {
        const char* what;
        std::int16_t fadeIn, hold;
        std::uint8_t mode;
        float alphaMul;
        float keyTime0;
        std::vector<std::pair<float, D3DXVECTOR4>> frames; // frame, colour after the step
    };
    // The curved colour is base times key0, component by component: 1 x 0.5, 0.5 x 1, 1 x 0 and
    // 0.8 x 0.5. The faded one is base after two multiplications of its alpha by 0.5, 0.8 to 0.4
    // to 0.2.
    const D3DXVECTOR4 base(1.0f, 0.5f, 1.0f, 0.8f);
    const D3DXVECTOR4 key0(0.5f, 1.0f, 0.0f, 0.5f);
    const D3DXVECTOR4 curved(0.5f, 0.5f, 0.0f, 0.4f);
    const D3DXVECTOR4 faded(1.0f, 0.5f, 1.0f, 0.2f);
    // The fade-in is worked out from the frame: 0.8 x 1/4 = 0.2 at frame 1, 0.8 x 2/4 = 0.4 at
    // frame 2, and the full 0.8 at frame 4 although frame 3 is skipped. The multiplier works on
    // the alpha left by the step before, so its row lists every frame: the hold covers frames 1
    // and 2, and the halving starts at frame 3.
    const cRow rows[] = {
        {"no fade-in keeps the start alpha", 0, 0, 0, 1.0f, 0, {{0, base}, {1, base}, {2, base}}},
        {"a fade-in of 1", 1, 0, 0, 1.0f, 0, {{1, base}, {2, base}}},
        {"a fade-in of 4", 4, 0, 0, 1.0f, 0,
         {{1, {1.0f, 0.5f, 1.0f, 0.2f}}, {2, {1.0f, 0.5f, 1.0f, 0.4f}}, {4, base}}},
        {"the hold, then the multiplier", 0, 2, 0, 0.5f, 0,
         {{1, base}, {2, base}, {3, {1.0f, 0.5f, 1.0f, 0.4f}}, {4, faded}}},
        {"a curve whose first key time is 1", 0, 0, 1, 1.0f, 1.0f, {{1, curved}, {5, curved}, {30, curved}}},
        {"another mode does nothing", 0, 0, 2, 1.0f, 0, {{1, base}, {9, base}}},
    };
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.what);
        Bytes r = fixtures::DefaultEf2Params();
        fixtures::SetLE32(r, 0x000, kColourFlag);
        SetVec(r, 0x0c8, base);
        fixtures::SetLE(r, 0x0e8, static_cast<std::uint16_t>(row.hold), 2);
        fixtures::SetLE(r, 0x0ea, static_cast<std::uint16_t>(row.fadeIn), 2);
        r[0x079] = row.mode;
        if (row.mode == 0) {
            fixtures::SetF32(r, 0x0f8, row.alphaMul);
        } else {
            // A first key time of 1 ends the curve at key 0, so the colour is the same at frames
            // 1, 5 and 30. The multiplier at 0x0f8 lies between this key time and the key colour
            // at 0x0fc, and is written only for mode 0.
            fixtures::SetF32(r, 0x0ec, row.keyTime0);
            SetVec(r, 0x0fc, key0);
            fixtures::SetLE(r, 0x13c, 10, 2);
        }
        EspInstance& i = Bare();
        i.timeScale = 1.0f;
        i.InitFromParams(Record(r));
        // InitFromParams already has to leave the right alpha before any step: 0 when a fade-in
        // follows, the first key's product for a curve, and otherwise the start alpha.
        EXPECT_EQ(i.colour.w, row.fadeIn > 0 ? 0.0f : row.mode == 1 ? curved.w : base.w) << "at the start";
        for (const auto& [frame, want] : row.frames) {
            SCOPED_TRACE(frame);
            // StepColour reads the frame but does not advance it, so the test can jump to the
            // frames it wants.
            i.frame = frame;
            i.StepColour();
            EXPECT_NEAR(i.colour.x, want.x, 1e-6f);
            EXPECT_NEAR(i.colour.y, want.y, 1e-6f);
            EXPECT_NEAR(i.colour.z, want.z, 1e-6f);
            EXPECT_NEAR(i.colour.w, want.w, 1e-6f);
        }
        EXPECT_TRUE(i.IsAlive());
    }

    // The multiplier form kills below an alpha of 0.025.
    Bytes r = fixtures::DefaultEf2Params();
    fixtures::SetLE32(r, 0x000, kColourFlag);
    fixtures::SetF32(r, 0x0f8, 0.5f);
    EspInstance& i = Bare();
    i.timeScale = 1.0f;
    i.InitFromParams(Record(r));
    int steps = 0;
    // The frame stays at 1 while the steps repeat, and each one halves the alpha again: from 1 the
    // fifth step gives 1/32 = 0.03125, still above 0.025, and the sixth gives 1/64 = 0.015625 and
    // kills. The bound of 20 ends the loop should the kill never come.
    for (i.frame = 1; i.IsAlive() && steps < 20; ++steps)
        i.StepColour();
    EXPECT_EQ(steps, 6) << "1/64 is the first alpha below 0.025";
}

// The scale curve tests the times of keys 0 to 3: a phase past the last
// interval keeps the scale it had; a key time of 1 or more ends the curve
// at that key; the loop bit takes the phase back by a whole cycle.
TEST_F(EspInstanceTest, TheScaleCurveBlendsUpToItsLastIntervalThenHolds)
{
    struct cRow {
        const char* what;
        float times[5], factors[5];
        bool loop;
        float want[6]; // base scale x after each step of a cycle of 8
    };
    // The first entry of want belongs to step 5, a phase of 5/8. In the first row step 7, phase
    // 0.875, is half way from factor 1 to 0 and gives 2 x 0.5 = 1; step 8 reaches phase 1 and
    // holds that 1. In the second row step 5 is a quarter of the way from 0.5 to 0.25, so 2 x
    // 0.4375 = 0.875. When looping, step 8 still holds and step 9 is back at phase 0.125 with
    // scale 2.
    const cRow rows[] = {
        {"shrinking in the last interval", {0, 0.25f, 0.5f, 0.75f, 1.0f}, {1, 1, 1, 1, 0}, false, {2, 2, 1, 1, 1, 1}},
        {"a key time of 1 ends it", {0, 0.5f, 1.0f, 1.0f, 1.0f}, {1, 0.5f, 0.25f, 1, 1}, false,
         {0.875f, 0.75f, 0.625f, 0.5f, 0.5f, 0.5f}},
        {"looping", {0, 0.25f, 0.5f, 0.75f, 1.0f}, {1, 1, 1, 1, 0}, true, {2, 2, 1, 1, 2, 2}},
    };
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.what);
        Bytes r = fixtures::DefaultEf2Params();
        fixtures::SetLE32(r, 0x000, EspInstance::kParamScaleAnim);
        r[0x078] = 1;
        fixtures::SetF32(r, 0x084, 2.0f);
        fixtures::SetF32(r, 0x080, 2.0f);
        for (std::size_t k = 0; k < 5; ++k) {
            fixtures::SetF32(r, 0x090 + 4 * k, row.times[k]);
            fixtures::SetF32(r, 0x0a4 + 4 * k, row.factors[k]);
        }
        fixtures::SetLE(r, 0x0b8, 8, 2);
        fixtures::SetLE32(r, 0x0bc, row.loop ? 0x80000000u : 0u);
        EspInstance& i = Bare();
        i.timeScale = 1.0f;
        i.InitFromParams(Record(r));
        for (int step = 0; step < 10; ++step) {
            i.StepScale();
            // The first four steps still have to run although they are not compared, because the
            // phase builds up from step to step.
            if (step >= 4)
                EXPECT_FLOAT_EQ(i.baseScale.x, row.want[step - 4]) << "after step " << step + 1;
        }
    }
}

TEST_F(EspInstanceTest, MotionStepsByTheTimeScaleInTheWorldFrame)
{
    struct cRow {
        const char* what;
        float timeScale;
        float damping;
        bool worldAccel;
        D3DXVECTOR4 position, velocity;
    };
    // Start: velocity (1, 0, 0), acceleration (0, 1, 0), world
    // acceleration (0, -2, 0).
    const cRow rows[] = {
        {"one frame", 1.0f, 1.0f, false, {1, 0, 0, 1}, {1, 1, 0, 0}},
        {"half a frame", 0.5f, 1.0f, false, {0.5f, 0, 0, 1}, {1, 0.5f, 0, 0}},
        {"damped at half speed", 0.5f, 0.25f, false, {0.5f, 0, 0, 1}, {0.5f, 0.25f, 0, 0}},
        {"with the world acceleration", 0.5f, 1.0f, true, {0.5f, 0, 0, 1}, {1, -0.5f, 0, 0}},
    };
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.what);
        Bytes r = fixtures::DefaultEf2Params();
        fixtures::SetLE32(r, 0x000, kMotionFlag | (row.worldAccel ? kWorldAccelFlag : 0));
        SetVec(r, 0x01c, {1, 0, 0, 0}, 3);
        SetVec(r, 0x038, {0, 1, 0, 0}, 3);
        SetVec(r, 0x154, {0, -2, 0, 0}, 3);
        fixtures::SetF32(r, 0x034, row.damping);
        EspInstance& i = Bare();
        i.InitFromParams(Record(r));
        // The scale is assigned after InitFromParams, so the step uses the row's value whatever
        // the init leaves in the field.
        i.timeScale = row.timeScale;
        i.StepMotion();
        EXPECT_EQ(i.position, row.position);
        EXPECT_EQ(i.velocity, row.velocity);
    }
}

TEST_F(EspInstanceTest, PartNumbersChooseWhatTheInstanceHangsOn)
{
    cGameObj object;
    object.GetBone(-1)->world._41 = 7.0f;
    EspHandle forced;
    forced.SetPartNo(230);
    struct cRow {
        const char* what;
        std::uint8_t part;
        std::uint8_t subSteps;
        std::uint8_t variant;
        bool parent;
        std::uint32_t callFlags;
        EspHandle* handle;
        int result;
        int partNo;
        bool attached;
        const char* message; // null: none
    };
    // Part 255 needs a parent and fails without one, but kHadParent keeps that failure silent.
    // Part 224 succeeds on its own and does not count as attached. Sub-steps turn 255 into 254,
    // which needs no parent either. A handle's part replaces the entry's only when the variant is
    // 255: variant 3 keeps its 224 although the handle says 230.
    const cRow rows[] = {
        {"a special part without a parent", 224, 0, 255, false, 0, nullptr, 1, 224, false, nullptr},
        {"the root without a parent", 255, 0, 255, false, 0, nullptr, 0, 255, false, "親モデルが存在しません"},
        {"the root whose parent went", 255, 0, 255, false, EspCall::kHadParent, nullptr, 0, 255, false, nullptr},
        {"the root of a parent", 255, 0, 255, true, 0, nullptr, 1, 255, true, nullptr},
        {"a bone the parent lacks", 3, 0, 255, true, 0, nullptr, 0, 3, false, "親モデルに存在しません"},
        {"sub-steps", 255, 2, 255, false, 0, nullptr, 1, 254, false, nullptr},
        {"the handle's part", 255, 0, 255, false, 0, &forced, 1, 230, false, nullptr},
        {"not for a variant of its own", 224, 0, 3, false, 0, &forced, 1, 224, false, nullptr},
    };
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.what);
        Ef2Entry e = Entry(0, 0);
        Put8(e, 0x00d, row.part);
        Put8(e, 0x1c8, row.subSteps);
        Put8(e, 0x010, row.variant);
        records.push_back(std::make_unique<Bytes>(e.fields));
        const Ef2::EmitterEntry entry(records.back()->data());
        EspInstance& i = Bare();
        i.SetCallFlags(row.callFlags);
        i.handle = row.handle;
        // A new capture for each row makes the empty text of a silent row conclusive, since no
        // message of an earlier row can be left in it.
        Hw::cDebugCapture capture;
        EXPECT_EQ(i.Attach(entry, row.parent ? &object : nullptr), row.result);
        EXPECT_EQ(i.partNo, row.partNo);
        EXPECT_EQ(i.IsAttached(), row.attached);
        if (row.attached) {
            // The addresses are compared, not the values: the instance has to refer to the bone's
            // own matrix so that it follows later movement.
            EXPECT_EQ(i.parentMatrix, &object.GetBone(-1)->world);
        }
        if (row.message != nullptr) {
            EXPECT_TRUE(capture.Contains(row.message)) << capture.Text();
        } else {
            EXPECT_EQ(capture.Text(), "");
        }
        // The instance lives on until TearDown, while the handle is a local of this test and is
        // destroyed before that. The pointer must not outlast it.
        i.handle = nullptr;
    }
}

TEST_F(EspInstanceTest, ForceFieldsPullPushAndSwirl)
{
    struct cRow {
        const char* what;
        std::int32_t influence;
        D3DXVECTOR4 centre;
        float radius;
        std::int32_t noMove;
        D3DXVECTOR4 position, velocity;
    };
    // The particle stands at the origin with no velocity; fields of
    // strength 1 and direction (0, 1, 0).
    const cRow rows[] = {
        {"pull", EspForceField::kPull, {1, 0, 0, 1}, 2, 0, {0, 0, 0, 1}, {0.5f, 0, 0, 0}},
        {"push", EspForceField::kPush, {1, 0, 0, 1}, 2, 0, {0, 0, 0, 1}, {0, 1, 0, 0}},
        {"swirl moves the particle", EspForceField::kSwirl, {1, 0, 0, 1}, 2, 0, {0, 0, 5, 1}, {0, 0, 0, 0}},
        {"another kind", 7, {1, 0, 0, 1}, 2, 0, {0, 0, 0, 1}, {1, 0, 0, 0}},
        {"out of reach", EspForceField::kPull, {1, 0, 0, 1}, 1, 0, {0, 0, 0, 1}, {0, 0, 0, 0}},
        {"no move", EspForceField::kSwirl, {1, 0, 0, 1}, 2, 1, {0, 0, 0, 1}, {0, 0, 0, 0}},
        {"a swirl at its centre", EspForceField::kSwirl, {0, 0, 0, 1}, 2, 0, {0, 0, 0, 1}, {0, 0, 0, 0}},
        {"a pull at its centre", EspForceField::kPull, {0, 0, 0, 1}, 2, 0, {0, 0, 0, 1}, {0, 0, 0, 0}},
    };
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.what);
        EspInstance& i = Bare();
        i.InitFromParams(Record(fixtures::DefaultEf2Params()));
        i.timeScale = 1.0f;
        EspForceField field{};
        field.centre = row.centre;
        field.direction = D3DXVECTOR4(0, 1, 0, 0);
        field.radius = row.radius;
        field.strength = 1.0f;
        field.influence = row.influence;
        field.noMove = row.noMove;
        i.ApplyForceField(field);
        EXPECT_EQ(i.position, row.position);
        EXPECT_EQ(i.velocity, row.velocity);
        // The field was value-initialised, so its end length and flash are 0. Such a field must
        // neither begin an end nor start the flash timer.
        EXPECT_EQ(i.endLength, 0.0f);
        EXPECT_EQ(i.flash.timer, 0.0f);
    }

    EspInstance& i = Bare();
    i.InitFromParams(Record(fixtures::DefaultEf2Params()));
    EspForceField field{};
    field.centre = D3DXVECTOR4(1, 0, 0, 1);
    field.radius = 2;
    // noMove blocks only the movement. The particle is within reach, at distance 1 of radius 2, so
    // the field still hands over its end length and its flash, and the flash timer leaves 0 to
    // mark the flash as running.
    field.noMove = 1;
    field.endLength = 12;
    field.flash[1] = 0.5f;
    field.flashColour[2] = 0.25f;
    i.ApplyForceField(field);
    EXPECT_EQ(i.endLength, 12.0f);
    EXPECT_EQ(i.flash.timer, 0.01f);
    EXPECT_EQ(i.flash.values[1], 0.5f);
    EXPECT_EQ(i.flash.colour[2], 0.25f);
}

} // namespace
