// The carrier gm004f: its motion step machine, the path of type 11 on its
// two tables with its shots, the carry point, the end fade and attaching to
// another object.

#include "GimmickFixture.h"

#include "demodata/DemoGm004f.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm00/gm004f.h"
#include "hw/os/DevSettings.h"
#include "obj/ObjFactoryTable.h"
#include "state/GameProgress.h"

#include <cmath>

namespace {

// Builds a pack in memory, registers it as gm004f.dat and makes carriers on it, which the tests
// mostly drive by hand: PlayMotion picks a motion type, StepNow advances it, and the done state,
// the step number, bone 0 and the carry point are read back between steps. The path fixture
// further down flies type 11 from start to end and records the steps at which legs begin and shots
// pulse. The carriers draw on global state (file registry, difficulty, developer settings), so
// what is set there beforehand decides how they behave.
struct Carrier : GimmickFixture {
    fixtures::Bytes pack = demodata::Gm004fPack();
    fixtures::Bytes rc00;
    bool rc00Added = false;
    bool ownsRegistry = false;

    void SetUp() override
    {
        GimmickFixture::SetUp();
        InstallGimmickClassMakes();
        // TearDown destroys the registry only if this call answered 1; with any other result it is
        // left standing.
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "gm004f.dat"), 1);
        // Set anew before each test, since Fly overwrites this global with its own difficulty.
        gGameProgress.difficulty = 2;
    }
    void TearDown() override
    {
        // Packs are removed by the same data pointers they were added with, and before the
        // registry goes, so neither vector may be refilled while it is registered.
        FileRegistry::Remove(pack.data());
        if (rc00Added)
            FileRegistry::Remove(rc00.data());
        if (ownsRegistry)
            FileRegistry::Destroy();
        GimmickFixture::TearDown();
    }
    // Kept out of SetUp because the tests of types 12 and 14 first need rc00.dat to be absent. A
    // failed assertion in here returns from this helper only, not from the test that called it.
    void AddRc00()
    {
        rc00 = fixtures::BuildDat({{"gm0056_002.mot", "mot", demodata::Gm004fMotion(30)}});
        rc00Added = FileRegistry::Add(rc00.data(), static_cast<std::uint32_t>(rc00.size()), "rc00.dat") == 1;
        ASSERT_TRUE(rc00Added);
    }
    // The pack and the position have to be in place before Init, which needs the model and takes
    // the anchors from the position. A failed creation or Init gives null, so callers assert on
    // the result.
    gm004f* Make004f(const D3DXVECTOR4& at = D3DXVECTOR4(0, 0, 0, 1))
    {
        auto* c = Make<gm004f>(gm004f::kId);
        if (c == nullptr)
            return nullptr;
        c->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        c->Position() = at;
        return c->Init() == 1 ? c : nullptr;
    }
    // Bone 0's own translation, without the carrier's position that GetCarryPos adds.
    static D3DXVECTOR4 BoneLocal(gm004f& c) { return c.GetBone(0)->translation; }
    // Steps until done (at most `limit`); the steps taken.
    static int RunToEnd(gm004f& c, int limit)
    {
        // The done check comes before the step, so a carrier that has already ended gives 0. One
        // that never ends gives the limit, which a caller can tell from a real end only by asking
        // IsMotionDone.
        int n = 0;
        while (c.IsMotionDone() == 0 && n < limit) {
            c.StepNow();
            ++n;
        }
        return n;
    }
};

// Leaves w out, so a test that cares about w checks it separately. With eps 0 the three components
// must match exactly.
bool Near(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float eps)
{
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

TEST_F(Carrier, ItSetsUpFromItsSpawnAndAMissingModelFailsInit)
{
    gm004f* c = Make004f(D3DXVECTOR4(5, 300, 2, 1));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->anchorX, 5.0f);
    // x is taken over as it is, but the height is not: a spawn at 300 gives 100.
    EXPECT_EQ(c->anchorY, 100.0f);
    EXPECT_EQ(c->selfStep, 1);
    EXPECT_EQ(c->motionType, 0);
    auto* bare = Make<gm004f>(gm004f::kId);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Init(), 0) << "no gm004f.wmb";
    // Riders step the carrier and it reads its target's bone: safe only
    // while riders and targets update in an earlier category.
    EXPECT_EQ(ObjFactoryCategory(gm004f::kId), 9);
    for (std::uint32_t rider : {0x20000u, 0x20010u, 0x20060u, 0x20078u, 0x200a0u})
        EXPECT_LT(ObjFactoryCategory(rider), ObjFactoryCategory(gm004f::kId)) << std::hex << rider;
}

TEST_F(Carrier, FireStartsOffUnlessTheDeveloperSettingsTurnItOn)
{
    gm004f* off = Make004f();
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->fireEnable, 0);
    // The size passed on leaves out the terminating null, hence the minus 1 below.
    const char text[] = "[DEV_CARRIER_FIRE] 1\n";
    DevSettings::SetText(text, sizeof text - 1);
    DevSettings::Parse();
    gm004f* on = Make004f();
    // Cleared before the assertion, which would leave the test on failure and let the setting
    // reach later tests. The carrier already made keeps its 1.
    DevSettings::Clear();
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(on->fireEnable, 1);
    gm004f* after = Make004f();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->fireEnable, 0);
}

TEST_F(Carrier, AMotionRunsToItsEndOnceAndThenNothingMoves)
{
    gm004f* c = Make004f();
    ASSERT_NE(c, nullptr);
    c->PlayMotion(1, 1.0f);
    EXPECT_EQ(c->followX, 1);
    EXPECT_EQ(c->followY, 1);
    const int steps = RunToEnd(*c, 200);
    EXPECT_GE(steps, demodata::kGm004fShortFrames - 4);
    EXPECT_LE(steps, demodata::kGm004fShortFrames);
    EXPECT_EQ(c->IsMotionDone(), 1);
    const float frame = c->MotionFrame();
    // Marker values: GetCarryPos must answer null and leave them alone once the motion is over.
    D3DXVECTOR4 pos(7, 7, 7, 9);
    for (int i = 0; i < 5; ++i)
        c->StepNow();
    EXPECT_EQ(c->MotionFrame(), frame);
    // This type comes to rest at step 3. The number's meaning depends on the type, as on path type
    // 11 step 3 is the hold before a leg.
    EXPECT_EQ(c->step, 3);
    EXPECT_EQ(c->GetCarryPos(&pos), nullptr);
    EXPECT_TRUE(Near(pos, D3DXVECTOR4(7, 7, 7, 9), 0.0f)) << "nothing written after the end";
}

TEST_F(Carrier, TypeZeroOnlyWritesTheSpeedTypeFourteenNeverEndsAndAMissingMotionEndsNothing)
{
    gm004f* zero = Make004f();
    ASSERT_NE(zero, nullptr);
    zero->PlayMotion(0, 0.5f);
    for (int i = 0; i < 100; ++i)
        zero->StepNow();
    EXPECT_EQ(zero->IsMotionDone(), 0);
    EXPECT_FLOAT_EQ(zero->motion.GetSpeed(), 0.5f);
    EXPECT_EQ(zero->followX, 0) << "type 0 leaves the follow flags";

    gm004f* missing = Make004f();
    ASSERT_NE(missing, nullptr);
    // With no file to play, type 14 still never reports its end, unlike type 12, which ends at its
    // first step in the same state.
    missing->PlayMotion(14, 1.0f); // no rc00.dat yet
    for (int i = 0; i < 100; ++i)
        missing->StepNow();
    EXPECT_EQ(missing->IsMotionDone(), 0);

    AddRc00();
    gm004f* endless = Make004f();
    ASSERT_NE(endless, nullptr);
    endless->PlayMotion(14, 1.0f);
    for (int i = 0; i < 200; ++i)
        endless->StepNow();
    EXPECT_EQ(endless->IsMotionDone(), 0) << "type 14 loops on";
}

// A type whose motion file is missing ends at its first step, as a motion
// player with nothing bound reports its end: its rider is let go.
TEST_F(Carrier, AMissingMotionOfATypeThatEndsEndsAtItsFirstStep)
{
    gm004f* c = Make004f();
    ASSERT_NE(c, nullptr);
    c->PlayMotion(12, 1.0f); // no rc00.dat
    c->StepNow();
    EXPECT_EQ(c->IsMotionDone(), 1);
    EXPECT_EQ(c->step, 2);
}

TEST_F(Carrier, TheCarryPointIsBoneZeroMirroredScaledAndHeldAboveSixteen)
{
    gm004f* c = Make004f(D3DXVECTOR4(10, 0, 0, 1));
    ASSERT_NE(c, nullptr);
    c->selfStep = 0;
    c->motionType = 0;
    c->GetBone(0)->translation = D3DXVECTOR4(4, 2, 3, 1);
    // Built once for all the cases, which change only the carrier's fields, so GetCarryPos itself
    // has to apply mirror, factors and minimum height on each call.
    c->UpdateMatrices();
    struct Case {
        int mirror;
        float h, v;
        int followY;
        D3DXVECTOR4 want;
    };
    // The carrier is at x 10 and the bone at (4, 2, 3). Plain x is 10 + 4 = 14, mirrored 10 - 4 =
    // 6, and halved 10 + 2 = 12. The last case mirrors and halves to 10 - 2 = 8, while its height
    // 2 * 0.5 = 1 is lifted to 16 by followY. z stays 3 throughout.
    const Case cases[] = {
        {0, 1.0f, 1.0f, 0, {14, 2, 3, 5}},
        {1, 1.0f, 1.0f, 0, {6, 2, 3, 5}},
        {0, 0.5f, 1.0f, 0, {12, 2, 3, 5}},
        {0, 1.0f, 0.5f, 0, {14, 1, 3, 5}},
        {0, 1.0f, 1.0f, 1, {14, 16, 3, 5}},
        {1, 0.5f, 0.5f, 1, {8, 16, 3, 5}},
    };
    for (const Case& k : cases) {
        c->mirror = k.mirror;
        c->horizontalFactor = k.h;
        c->verticalFactor = k.v;
        c->followY = k.followY;
        D3DXVECTOR4 pos(0, 0, 0, 5);
        EXPECT_NE(c->GetCarryPos(&pos), nullptr);
        EXPECT_TRUE(Near(pos, k.want, 1e-4f)) << k.mirror << " " << k.h << " " << k.v << " " << k.followY << ": "
                                               << pos.x << "," << pos.y << "," << pos.z;
        EXPECT_EQ(pos.w, 5.0f) << "the caller's w";
    }
}

TEST_F(Carrier, TheEndFadeIsOneBeforeTheLastTwentyFourFramesAndZeroAtOrPastTheEnd)
{
    gm004f* none = Make004f();
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetEndFade(), 1.0f) << "no motion";
    gm004f* c = Make004f();
    ASSERT_NE(c, nullptr);
    c->PlayMotion(1, 1.0f);
    // Frames count from 0, so the last one is the length less 1. The fade is the frames left over
    // 24, held between 0 and 1: 12 left give 0.5, 6 give 0.25, 30 are cut to 1, and 3 past the end
    // give 0 rather than a negative value.
    const float last = static_cast<float>(demodata::kGm004fShortFrames - 1);
    struct Case {
        float frame, fade;
    };
    for (const Case& k : {Case{0.0f, 1.0f}, Case{last - 30.0f, 1.0f}, Case{last - 24.0f, 1.0f},
                          Case{last - 12.0f, 0.5f}, Case{last - 6.0f, 0.25f}, Case{last, 0.0f},
                          Case{last + 3.0f, 0.0f}}) {
        c->motion.SetFrame(k.frame);
        EXPECT_FLOAT_EQ(c->GetEndFade(), k.fade) << k.frame;
    }
}

TEST_F(Carrier, FireTimeNeedsFireEnableAndFollowsTheSequenceFlagOrTheShotPulse)
{
    gm004f* c = Make004f();
    ASSERT_NE(c, nullptr);
    c->PlayMotion(2, 1.0f);
    c->selfStep = 0;
    std::vector<float> fireStarts;
    int disabledFires = 0;
    bool was = false;
    for (int frame = 0; frame < demodata::kGm004fLongFrames + 5 && c->IsMotionDone() == 0; ++frame) {
        c->StepNow();
        // Both settings are asked within the same step, so fireEnable is the only difference
        // between the two answers.
        c->fireEnable = 0;
        disabledFires += c->IsFireTime();
        c->fireEnable = 1;
        // Only the change from off to on is recorded, so a window lasting several frames counts as
        // one start.
        const bool now = c->IsFireTime() != 0;
        if (now && !was)
            fireStarts.push_back(c->motion.GetPrevFrame());
        was = now;
    }
    EXPECT_EQ(disabledFires, 0);
    ASSERT_EQ(fireStarts.size(), 2u) << "the sequence's two fire windows";
    EXPECT_NEAR(fireStarts[0], demodata::kGm004fFireFrames[0], 1.0f) << "at the motion's marked frames";
    EXPECT_NEAR(fireStarts[1], demodata::kGm004fFireFrames[1], 1.0f);
    c->fireEnable = 0;
    // The pulse is set by hand here: it is enough to fire without a sequence window, but not
    // without fireEnable.
    c->shotPulse = 1;
    EXPECT_EQ(c->IsFireTime(), 0);
    c->fireEnable = 1;
    EXPECT_EQ(c->IsFireTime(), 1);
}

// The path at time scale 1: swoop 90, hold 30 before each leg, long legs 137
// with shots, short legs 60; it ends at (400, 0, 500).
struct CarrierPath : Carrier {
    // Both lists hold step indexes counted from 0 at the first StepNow, so differences between
    // them are plain step counts. end is bone 0 one step after the path is done.
    struct cRun {
        std::vector<int> shotFrames;
        std::vector<int> legStartFrames;
        int steps = 0;
        D3DXVECTOR4 end;
    };
    cRun Fly(int difficulty, int mirror, std::vector<D3DXVECTOR4>* holds = nullptr)
    {
        gGameProgress.difficulty = difficulty;
        cRun run;
        gm004f* c = Make004f();
        if (c == nullptr)
            return run;
        c->mirror = mirror;
        c->selfStep = 0;
        c->PlayMotion(gm004f::kPathType, 1.0f);
        // The whole path takes about 1304 steps, so the cap of 3000 is met only by a path that
        // does not end.
        while (c->IsMotionDone() == 0 && run.steps < 3000) {
            c->StepNow();
            if (c->IsLegStart() != 0)
                run.legStartFrames.push_back(run.steps);
            // Sampled after every step, so a pulse has to last exactly one step; one that stayed
            // up for two would be counted as two shots.
            if (c->shotPulse != 0)
                run.shotFrames.push_back(run.steps);
            // At time scale 1 the timer passes exactly 1 once in each hold, which gives one sample
            // per hold. Another scale could skip the value.
            if (holds != nullptr && c->step == 3 && c->legTimer == 1.0f)
                holds->push_back(BoneLocal(*c));
            ++run.steps;
        }
        c->StepNow();
        run.end = BoneLocal(*c);
        return run;
    }
};

TEST_F(CarrierPath, ThePathHoldsOnEveryTablePointAndEndsAtItsLastPoint)
{
    std::vector<D3DXVECTOR4> holds;
    const cRun run = Fly(2, 0, &holds);
    // Table point 0 is never held on, so hold 0 is compared with point 1 and hold 8 with point 9.
    ASSERT_EQ(holds.size(), 9u) << "a hold before each of legs 1-9";
    for (std::size_t i = 0; i < holds.size(); ++i)
        EXPECT_TRUE(Near(holds[i], gm004f::kPath[i + 1], 1e-3f)) << i + 1;
    EXPECT_TRUE(Near(run.end, D3DXVECTOR4(400, 0, 500, 1), 1e-4f));
    // 91 swoop steps, then per leg a 31-step hold and a 138- or 61-step move.
    const int legs = 5 * (31 + 138) + 4 * (31 + 61);
    // Each phase takes one step more than its nominal length: 90 becomes 91, 30 becomes 31, 137
    // becomes 138 and 60 becomes 61. That makes 5 * 169 + 4 * 92 = 1213 steps for the legs and
    // 1304 with the swoop.
    EXPECT_NEAR(run.steps, 91 + legs, 2);
    EXPECT_EQ(run.legStartFrames.size(), 5u) << "the long legs 1, 3, 5, 7, 9";
}

TEST_F(CarrierPath, HigherDifficultiesShootThreeTimesOnEachShotLegAndLegNineNever)
{
    struct Case {
        int difficulty;
        std::size_t shots;
    };
    // Four of the five long legs shoot: once each at difficulties 0 and 1, three times each at 2
    // and 4.
    for (const Case& k : {Case{0, 4}, Case{1, 4}, Case{2, 12}, Case{4, 12}}) {
        const cRun run = Fly(k.difficulty, 0);
        EXPECT_EQ(run.shotFrames.size(), k.shots) << k.difficulty;
        // The step that reports the leg start is itself frame 1 of the leg, so a shot at frame 35
        // comes 34 steps later, and the next two 44 and 54 steps later.
        if (k.shots == 12 && run.legStartFrames.size() == 5) {
            // At frames 35, 45 and 55 of each long leg.
            for (std::size_t leg = 0; leg < 4; ++leg)
                for (std::size_t s = 0; s < 3; ++s)
                    EXPECT_EQ(run.shotFrames[leg * 3 + s] - run.legStartFrames[leg], 34 + 10 * static_cast<int>(s))
                        << "leg " << leg << " shot " << s;
        }
    }
}

TEST_F(CarrierPath, TheMirroredPathUsesItsOwnTableAndTheLongerSwoop)
{
    std::vector<D3DXVECTOR4> holds;
    const cRun run = Fly(2, 1, &holds);
    ASSERT_EQ(holds.size(), 9u);
    for (std::size_t i = 0; i < holds.size(); ++i)
        EXPECT_TRUE(Near(holds[i], gm004f::kMirroredPath[i + 1], 1e-3f)) << i + 1;
    EXPECT_TRUE(Near(run.end, D3DXVECTOR4(400, 0, 500, 1), 1e-4f));
    gm004f* c = Make004f();
    ASSERT_NE(c, nullptr);
    c->mirror = 1;
    c->selfStep = 0;
    c->PlayMotion(gm004f::kPathType, 1.0f);
    // Steps first and checks afterwards, because step 1 is the swoop and is expected only once
    // stepping has begun. The loop stops as soon as the swoop is left, with the bone still near
    // its last point.
    do
        c->StepNow();
    while (c->step == 1);
    // The swoop's last point: reach 680 from -800.
    EXPECT_NEAR(BoneLocal(*c).z, -120.0f, 1.0f);
}

TEST_F(Carrier, ItHangsOnItsTargetsBoneWithTheOffsetAndDropsARetiredTarget)
{
    gm004f* c = Make004f(D3DXVECTOR4(1, 1, 1, 1));
    gm004f* target = Make004f(D3DXVECTOR4(20, 5, -3, 1));
    ASSERT_NE(c, nullptr);
    ASSERT_NE(target, nullptr);
    // The carrier takes its place from the target's matrices, so these are built before the first
    // update that reads them.
    target->UpdateMatrices();
    c->selfStep = 0;
    c->AttachTo(target, -1, D3DXVECTOR4(2, 3, 4, 1));
    EXPECT_TRUE(Near(c->Position(), D3DXVECTOR4(1, 1, 1, 1), 0.0f)) << "from the next update";
    c->Update();
    // The target's (20, 5, -3) plus the offset (2, 3, 4). Mirrored, only x changes: 20 - 2 = 18.
    EXPECT_TRUE(Near(c->Position(), D3DXVECTOR4(22, 8, 1, 1), 1e-4f));
    c->mirror = 1;
    c->Update();
    EXPECT_TRUE(Near(c->Position(), D3DXVECTOR4(18, 8, 1, 1), 1e-4f)) << "the offset's x negated";
    target->Retire();
    c->Update();
    EXPECT_EQ(c->attachTarget.Get(), nullptr);
    EXPECT_TRUE(Near(c->Position(), D3DXVECTOR4(18, 8, 1, 1), 1e-4f)) << "it stays where it was";
    EXPECT_FALSE(c->IsRetired());
}

} // namespace
