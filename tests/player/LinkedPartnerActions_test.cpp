// The linked actions 284-300 and the em0100 struggles (308-312) on fixture
// packs against a scripted partner: the swing's rate, the weapon
// struggle's throws, the timed presses' order, the gun ride's rounds, the
// partner strings, the em0010 ride, the em0020 holds, the shared struggle
// frame, and partners retired at every step.

#include "PlayerFixture.h"

#include "enemy/cScriptedPartner.h"
#include "enemy/em0010.h"
#include "enemy/em0040.h"
#include "enemy/em0050.h"
#include "enemy/em0100.h"
#include "file/FileRegistry.h"
#include "file/ObjPackTables.h"
#include "fixtures/motion/SeqWriter.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cObjList.h"
#include "scene/ComboManager.h"
#include "scene/InputMode.h"
#include "scene/cButtonMash.h"
#include "ui/hud/HudFacade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace linked_partner_test {

// Radians in one degree. The rates and yaws under test are in radians, so limits such as 15 and 30
// degrees are written as multiples of this.
constexpr float kOneDegree = 0.01745329f;
// The mask of flag A-n counted from the top bit down: kA(2) is 0x20000000, kA(6) is 0x02000000 and
// kA(26) is 0x20. The bit must be 0 to 31, since a wider shift of a 32-bit value is undefined.
constexpr std::uint32_t kA(int bit) { return 0x80000000u >> bit; }

// One motion of a pack and the sequence that goes with it. The seq field is read only where
// seqSuffix is set, so entries without a suffix leave it default.
struct cMember {
    const char* pack;
    int number;
    const char* seqSuffix;  // null: no sequence
    fixtures::SeqSpec seq;
};

// A sequence with a single flag window: both flag words are raised together from frame start to
// frame end. Tests that time a step's end count from these frames.
fixtures::SeqSpec Flags(float start, float end, std::uint32_t a, std::uint32_t b = 0)
{
    fixtures::SeqSpec s;
    s.flagWindows.push_back({start, end, a, b});
    return s;
}

// Every motion of the packs, with the sequences the tests need.
std::vector<cMember> Members()
{
    std::vector<cMember> m;
    // Adds a run of motions that share a pack and carry a default sequence. With a null suffix
    // that sequence is never written to the pack, so those motions raise no flags.
    const auto add = [&](const char* pack, std::initializer_list<int> numbers, const char* suffix) {
        for (int n : numbers)
            m.push_back({pack, n, suffix, {}});
    };
    add("pl0010.dat", {0x000, 0x003, 0x100, 0x102, 0x104, 0x110, 0x111, 0x423, 0x424, 0x425}, nullptr);
    // The window opens at frame 10, long before the motion's own end at 60, so that a step ended
    // by the flag can be told from one ended by the motion.
    m.push_back({"pl0010.dat", 0x160, "_9.seq", Flags(10.0f, 20.0f, kA(6))});
    add("wp00a9.dat", {0x162, 0x164, 0x16a}, nullptr);
    add("em004f.dat", {0x530, 0x531, 0x532, 0x533, 0x537, 0x538, 0x539, 0x53a}, nullptr);
    // The three motions of the timed presses. The flag comes only at frame 40, which leaves a
    // stretch before it in which the wait can be observed with no press made.
    for (int n : {0x534, 0x535, 0x536})
        m.push_back({"em004f.dat", n, "_0.seq", Flags(40.0f, 50.0f, kA(6))});
    add("em005f.dat", {0x541, 0x542, 0x543, 0x544, 0x545, 0x54a, 0x54b}, nullptr);
    add("em0013.dat", {0x508, 0x509, 0x50a, 0x50b}, nullptr);
    m.push_back({"em0013.dat", 0x50c, "_9.seq", Flags(30.0f, 32.0f, kA(26))});
    add("em002f.dat", {0x563, 0x564, 0x565, 0x566, 0x567, 0x568, 0x660, 0xb1c, 0xc11}, nullptr);
    add("em0100.dat", {0x554, 0x555, 0x556, 0x557, 0x559, 0x55a, 0x55d, 0x55e, 0x55f, 0xc0e, 0xc0f, 0xc10, 0x670,
                       0x671, 0x672, 0x673, 0x674, 0xb03, 0xb04, 0xc12},
        nullptr);
    // The release of the single struggle. Its flag at frame 5 is what lets the test tell an early
    // end from the full run of the motion.
    m.push_back({"em0100.dat", 0x55b, "_0.seq", Flags(5.0f, 8.0f, kA(2))});
    return m;
}

// Three lower-case hex digits with leading zeros, so 0x003 becomes "003" and 0xb1c becomes "b1c".
// The same text forms the file names in the packs and the names that the traces are compared with,
// so both sides depend on this format.
std::string MotName(int number)
{
    char name[16];
    std::snprintf(name, sizeof(name), "%03x", static_cast<unsigned>(number));
    return name;
}

// The world is built with the player's own pack, and SetUp registers the partner packs on top. The
// packs map holds the bytes handed to the registry for the whole test, so they must not be changed
// or erased while motions play from them.
struct LinkedPartnerActionsTest : ::testing::Test {
    player_test::cPlayerWorld world{player_test::cPlayerPacks().costume, OwnPack()};
    pl0000* p = nullptr;
    std::map<std::string, fixtures::Bytes> packs;
    // The motion files by their data, for the traces.
    std::map<const void*, std::string> names;
    // The partner that Frame steps after the player. Tests point it at a newly placed one when
    // they need another id or a fresh script; the earlier partner is then no longer stepped by
    // Frame.
    cScriptedPartner* e = nullptr;

    static fixtures::Bytes OwnPack() { return Pack("pl0010.dat"); }
    // Builds a pack in memory from the entries of the Members table that name it. Each motion is
    // the same idle motion under its own file name, such as pl0010_534.mot with pl0010_534_0.seq
    // beside it. The contents therefore cannot tell two motions apart, which is why the traces go
    // by the address of the data.
    static fixtures::Bytes Pack(const std::string& pack)
    {
        std::vector<fixtures::DatMember> members;
        for (const cMember& m : Members()) {
            if (pack != m.pack)
                continue;
            const std::string base = "pl0010_" + MotName(m.number);
            members.push_back({base + ".mot", "mot", fixtures::WriteMot(player_test::IdleMotion())});
            if (m.seqSuffix != nullptr)
                members.push_back({base + m.seqSuffix, "seq", fixtures::WriteSeq(m.seq)});
        }
        return fixtures::BuildDat(members);
    }

    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        p = world.MakePlayer();
        ASSERT_NE(p, nullptr);
        // Full hit points and a time scale of 1 make one Frame call one whole frame of motion and
        // timers. Tests that need another scale set it before they enter the action.
        p->hp = p->maxHp = 1000;
        p->timeScale = 1.0f;
        gPlayer = p;
        cButtonMash::Reset();
        ComboManager::Restore();
        // The player's own pack is not in this list because the world already received it in its
        // constructor.
        for (const char* name : {"wp00a9.dat", "em004f.dat", "em005f.dat", "em0013.dat", "em002f.dat", "em0100.dat"}) {
            packs[name] = Pack(name);
            ASSERT_EQ(FileRegistry::Add(packs[name].data(), static_cast<std::uint32_t>(packs[name].size()), name), 1);
        }
        for (const cMember& m : Members()) {
            const std::string path = std::string(m.pack) + "\\pl0010_" + MotName(m.number) + ".mot";
            std::uint32_t size = 0;
            // Motions are looked up by pack and file name, and the address found becomes the key.
            // A motion that is not found gets no entry, and Playing then reports it as "?", which
            // makes a trace comparison fail visibly.
            if (void* data = FindFile(path.c_str(), &size))
                names[data] = MotName(m.number);
        }
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->groundFlag = 1;
        // The default partner stands two units ahead on z. Distances in the tests, such as the
        // hand string ending closer than 2, are measured against this start.
        e = Place(0x20000, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
    }
    // The prompts, the combo manager and the input mode are global and outlive the fixture, so
    // they are put back here; otherwise a slot or mode left by one test would change the next.
    void TearDown() override
    {
        cButtonMash::Reset();
        ComboManager::Shutdown();
        gInputModeWord.store(0);
    }
    // Makes a scripted partner and puts it in the main list. Position and centre both get the
    // point, and the fields and matrices are set before the insert, so the object is complete when
    // it enters the list. The lock covers the insert.
    cScriptedPartner* Place(std::uint32_t id, const D3DXVECTOR4& at)
    {
        auto* o = ObjNew<cScriptedPartner>(ObjManager::Heap().GetHeap());
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        o->Position() = o->centre = at;
        o->UpdateMatrices();
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(o, false);
        return o;
    }
    // A stand-in of the id made by its class, with these hit points, 2
    // ahead of the player, in the main list.
    cGameObj* StandIn(std::uint32_t id, int hp)
    {
        // The cast gives null both when the factory makes nothing and when the object is not a
        // cGameObj. Callers must check the result before they use it.
        auto* o = dynamic_cast<cGameObj*>(ObjFactoryCreate(ObjManager::Heap(), id));
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        o->hp = o->maxHp = hp;
        o->Position() = D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f);
        o->UpdateMatrices();
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(o, false);
        return o;
    }
    // One frame: the pad is rebuilt from scratch, then the player acts, then the partner. Because
    // the partner comes second, what its script writes in frame n is first seen by the player in
    // frame n + 1, and the frame counts in the tests include this one frame of delay. Buttons last
    // for a single call, so a test that wants a press again must pass it again.
    void Frame(std::initializer_list<int> buttons = {})
    {
        p->mPadInput.pressed = 0;
        for (int b : buttons)
            p->mPadInput.pressed |= cGameProgress::GetActionButtons(b);
        p->DispatchAction();
        e->Step();
    }
    // Identifies the current motion by the address of its data, as the files all hold the same
    // motion.
    std::string Playing() const
    {
        const auto it = names.find(p->motion.GetMotion().Data());
        return it != names.end() ? it->second : "?";
    }
    // The motions in the order they started, over the frames while the
    // action runs.
    std::vector<std::string> Trace(int action, int frames, std::initializer_list<int> buttons = {})
    {
        // The motion is noted after each frame and only if it differs from the last one noted, so
        // a motion that restarts directly after itself shows once. The action is tested again
        // after the frame because the frame that ends it may already play the next action's
        // motion, which must not enter the trace.
        std::vector<std::string> trace;
        for (int f = 0; f < frames && p->IsAction(0, action); ++f) {
            Frame(buttons);
            const std::string now = Playing();
            if (p->IsAction(0, action) && (trace.empty() || trace.back() != now))
                trace.push_back(now);
        }
        return trace;
    }
};

// ---- 284

TEST_F(LinkedPartnerActionsTest, TheSwingAddsADegreeForEachNewQuadrantOnly)
{
    p->EnterAction284(e);
    ASSERT_TRUE(p->IsAction(0, 284));
    // The frame limit keeps a stuck action from hanging the test: the assertion after the loop
    // then fails instead. Step 3 is the spin.
    for (int f = 0; f < 100 && p->step < 3; ++f)
        Frame();
    ASSERT_EQ(p->step, 3);
    EXPECT_EQ(p->pairedHold.linkState, 1);
    // A reference, not a copy: reading it after a Frame gives the new rate, and assigning to it
    // further down sets the player's own rate.
    float& rate = p->actionWork.actFloat[0];
    EXPECT_FLOAT_EQ(rate, 15.0f * kOneDegree);
    // Held in one quadrant: one degree once, the boost keeps it 3 frames.
    p->stick.mAltInputMag2 = 250000.0f;
    p->stick.mAltInputYaw = 0.0f;
    Frame();
    EXPECT_NEAR(rate, 16.0f * kOneDegree, 1e-6f);
    // With the frame before, these two make up the three frames of the boost. The yaw has not
    // moved, so the rate must still be 16 degrees and not 18.
    Frame();
    Frame();
    EXPECT_NEAR(rate, 16.0f * kOneDegree, 1e-6f) << "no second degree while held";
    // Circling through the four quadrants, one each frame, adds four more.
    rate = 20.0f * kOneDegree;
    for (float a : {2.0f, -1.2f, 3.1f, 0.1f}) {
        // Each yaw lies in another quadrant than the one before it, and the stick last stood at 0.
        // The rate therefore goes 20, 21, 22, 23, 24 degrees and touches neither the lower limit
        // of 15 nor the upper one of 30.
        p->stick.mAltInputYaw = a;
        Frame();
    }
    EXPECT_NEAR(rate, 24.0f * kOneDegree, 1e-5f);
    // The yaw turns by the rate each frame of the spin, the partner with it
    // (the fixture's motions hold no pair offset: the partner is put back
    // at two units).
    e->Position() = p->Position() + D3DXVECTOR4(0.0f, 0.0f, 2.0f, 0.0f);
    const float yaw = p->Angles().y;
    // The heading of the partner as seen from the player, measured from the z axis like the yaw.
    // The differences are wrapped so that a step across plus or minus pi does not count as nearly
    // a full turn, and taken as absolute values because the direction of the spin is not part of
    // the check.
    const float armBefore = std::atan2(e->Position().x - p->Position().x, e->Position().z - p->Position().z);
    Frame();
    const float armAfter = std::atan2(e->Position().x - p->Position().x, e->Position().z - p->Position().z);
    EXPECT_NEAR(std::fabs(WrapAngle(p->Angles().y - yaw)), rate, 1e-4f);
    EXPECT_NEAR(std::fabs(WrapAngle(armAfter - armBefore)), rate, 1e-3f) << "the partner swings round";
}

TEST_F(LinkedPartnerActionsTest, TheSwingRateStaysWithinFifteenAndThirtyDegrees)
{
    p->EnterAction284(e);
    for (int f = 0; f < 100 && p->step < 3; ++f)
        Frame();
    ASSERT_EQ(p->step, 3);
    // A fixed seed makes the circling the same in every run, so reaching the top rate does not
    // depend on luck.
    gRandom.SetSeed(171);
    float top = 0.0f;
    // The spin lasts 180 frames, so 170 stay inside it. The first 120 circle to push the rate from
    // 15 up to its limit of 30; the last 50 leave the stick at rest so that the fall back is held
    // against the lower limit.
    for (int f = 0; f < 170 && p->step == 3; ++f) {
        // Wild circling, then nothing.
        p->stick.mAltInputMag2 = f < 120 ? 900000.0f : 0.0f;
        p->stick.mAltInputYaw = gRandom.RangeFloat(-3.14f, 3.14f);
        Frame();
        const float rate = p->actionWork.actFloat[0];
        top = std::max(top, rate);
        EXPECT_GE(rate, 15.0f * kOneDegree - 1e-6f) << f;
        EXPECT_LE(rate, 30.0f * kOneDegree + 1e-6f) << f;
    }
    // Without this, a rate that never climbed would satisfy both limits in the loop.
    EXPECT_NEAR(top, 30.0f * kOneDegree, 1e-6f);
    // The 180 frames run out: the throw.
    for (int f = 0; f < 20 && p->step == 3; ++f)
        Frame();
    EXPECT_EQ(p->step, 4);
    EXPECT_EQ(p->pairedHold.linkState, 2);
    // The throw takes one more frame to start: step 4 only passes on, and its motion plays from
    // step 5.
    Frame();
    EXPECT_EQ(p->step, 5);
    EXPECT_EQ(Playing(), "425");
}

// ---- 285

TEST_F(LinkedPartnerActionsTest, TheCloseThrowComesOnlyBelowSixUnits)
{
    struct cCase {
        float distance;
        const char* motion;
        std::int32_t state;
    };
    // The bound is strict: 5.9 units gives the close throw with link state 4, while exactly 6.0
    // already belongs to the far one with state 3.
    const cCase cases[] = {{5.9f, "532", 4}, {6.0f, "531", 3}, {8.0f, "531", 3}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.distance);
        // Every case gets a new weapon and partner, and e is moved to the new partner so that
        // Frame steps it. The player is put back at the origin, which makes the z of the partner
        // the distance under test.
        cScriptedPartner* weapon = Place(0x60100, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
        e = Place(0x20040, D3DXVECTOR4(0.0f, 0.0f, c.distance, 1.0f));
        e->heldWeapon.Set(weapon);
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->EnterAction285(e);
        ASSERT_TRUE(p->IsAction(0, 285));
        Frame();
        EXPECT_EQ(Playing(), "530");
        // Jumps over the struggle to the step that chooses the throw. The distance is judged in
        // the next frame, so neither body has to be kept in place through the whole struggle.
        p->step = 4;
        Frame();
        EXPECT_EQ(p->step, 5);
        EXPECT_EQ(Playing(), c.motion);
        EXPECT_EQ(p->pairedHold.linkState, c.state);
        // The close throw is also recorded in the action's parameter, 1 for close and 0 for far.
        EXPECT_EQ(p->parameter, c.state == 4 ? 1 : 0);
        weapon->Retire();
    }
}

TEST_F(LinkedPartnerActionsTest, TheStruggleWaitsHeldUntilThePartnerLetsGo)
{
    cScriptedPartner::cScript script;
    // The script counts its frames from 0, so the signal is written in the partner's 99th step.
    // The 99 frames below end with that write, after the player has already acted, and only the
    // 100th frame lets the player see it.
    script.writes = {{98, cScriptedPartner::eField::LinkSignal, 2}};
    e->SetScript(script);
    p->EnterAction285(e);
    int heldFrames = 0;
    for (int f = 0; f < 99; ++f) {
        Frame();
        heldFrames += p->step == 3 ? 1 : 0;
    }
    EXPECT_EQ(p->step, 3) << "held: the motion alone (no weapon) ran out, the hold waits";
    EXPECT_EQ(p->pairedHold.linkState, 1);
    // Shows that the hold was reached early and lasted, rather than the step happening to be 3 at
    // the last frame.
    EXPECT_GT(heldFrames, 20);
    Frame();
    EXPECT_EQ(p->step, 5) << "the release goes on to the throw";
}

// ---- 286

TEST_F(LinkedPartnerActionsTest, TheFirstOrderOfPressesIsTwiceAsLikelyAsEachOther)
{
    gRandom.SetSeed(20261220);
    std::map<int, int> counts;
    constexpr int kDraws = 6000;
    for (int i = 0; i < kDraws; ++i) {
        // The order is drawn in the first frame of the action, so entering again and running one
        // frame gives one draw without playing any press.
        p->EnterAction286(e);
        Frame();
        const auto& a = p->actionWork.actInt;
        // The three drawn steps packed into one decimal key: 2, 4, 6 becomes 246 and 4, 2, 6
        // becomes 426. Six keys mean that each possible order came up.
        counts[a[0] * 100 + a[1] * 10 + a[2]]++;
    }
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [order, n] : counts) {
        SCOPED_TRACE(order);
        // Seven equal shares over six orders: 246 takes two of them, about 0.286, and the others
        // one each, about 0.143. The tolerance of 0.015 is far below the gap between the two, so
        // an even draw of 1/6 would fail.
        const double expected = order == 246 ? 2.0 / 7.0 : 1.0 / 7.0;
        EXPECT_NEAR(static_cast<double>(n) / kDraws, expected, 0.015);
    }
}

TEST_F(LinkedPartnerActionsTest, AMissedPressSignalsThePartnerAndPlaysItsFailure)
{
    // The seed decides the drawn order: one case for each first press.
    struct cCase {
        // Each seed is tied to the generator and to how often the action draws from it. If either
        // changes, the seeds must be looked up again so that the first press is once each of 2, 4
        // and 6.
        std::uint32_t seed;
        int pressStep;
        int signal;
        int failStep;
        const char* failure;
    };
    constexpr cCase kCases[] = {
        {2137, 3, 5, 11, "538"},
        {488, 5, 6, 13, "539"},
        {973, 7, 7, 15, "53a"},
    };
    for (const cCase& c : kCases) {
        SCOPED_TRACE(c.seed);
        gRandom.SetSeed(c.seed);
        p->EnterAction286(e);
        // Past the step that starts the press (2, 4 or 6) to its wait.
        for (int f = 0; f < 100 && (p->step < 3 || p->step % 2 == 0); ++f)
            Frame();
        // Even steps start a press and the odd step after each waits for it, so the loop stops at
        // 3, 5 or 7. The link state is the number of that press: (5 - 1) / 2 = 2 for step 5.
        ASSERT_EQ(p->step, c.pressStep);
        EXPECT_EQ(p->pairedHold.linkState, (c.pressStep - 1) / 2);
        // No press before the window's flag A6: the first press fails.
        for (int f = 0; f < 60 && p->step == c.pressStep; ++f)
            Frame();
        // The signal tells the partner which press failed: 4 plus the link state, so the second
        // press gives 6. The failure steps 11, 13 and 15 belong to the presses in the same way.
        EXPECT_EQ(p->linkSignal, c.signal);
        EXPECT_EQ(p->step, c.failStep);
        EXPECT_EQ(Playing(), c.failure);
    }
}

// ---- 287

TEST_F(LinkedPartnerActionsTest, TheGunRideLoopsSixThreeAndFiveTimesByRound)
{
    p->EnterAction287(e);
    std::vector<std::int32_t> loops;
    int lastStep = p->step;
    for (int f = 0; f < 3000 && p->IsAction(0, 287); ++f) {
        // The round's press comes in every press check.
        Frame(p->step == 5 ? std::initializer_list<int>{4} : std::initializer_list<int>{});
        // The loop counter is read only in the frame that enters step 3, while it still holds the
        // round's full count. Reading it on later frames would give the values it counts down
        // through.
        if (p->step == 3 && lastStep != 3)
            loops.push_back(p->actionWork.actInt[1]);
        lastStep = p->step;
    }
    // One entry for each round, so the list checks both the loop counts and that there are three
    // rounds.
    EXPECT_EQ(loops, (std::vector<std::int32_t>{6, 3, 5}));
    EXPECT_FALSE(p->IsAction(0, 287));
    EXPECT_EQ(p->pairedHold.linkState, 3) << "the finisher after the last round";
}

// ---- 290-292

TEST_F(LinkedPartnerActionsTest, TheHandStringRunsTwiceBeforeItsFinisher)
{
    // This action has no entry function that takes the partner, so the partner has to be linked
    // before the action is set.
    p->linkPartner = e;
    p->SetAction(0, 290, 0, 0);
    const std::vector<std::string> trace = Trace(290, 1000);
    EXPECT_EQ(trace, (std::vector<std::string>{"003", "100", "102", "104", "100", "102", "104", "110", "111"}));
    EXPECT_FALSE(p->IsAction(0, 290));
    // Closer to the partner than it started.
    EXPECT_LT(std::fabs(p->Position().z - e->Position().z), 2.0f);
}

TEST_F(LinkedPartnerActionsTest, TheWeaponStringEndsAStepAtFlagA6)
{
    p->linkPartner = e;
    p->SetAction(0, 291, 0, 0);
    for (int f = 0; f < 20 && p->step < 3; ++f)
        Frame();
    ASSERT_EQ(p->step, 3);
    EXPECT_EQ(Playing(), "160");
    int frames = 0;
    for (; frames < 60 && p->step == 3; ++frames)
        Frame();
    // The flag opens at frame 10, and the two frames above that leave room for the start of the
    // motion and the step change.
    EXPECT_LE(frames, 12) << "ended by A6 at frame 10, not by the motion's 60";
    Frame();
    EXPECT_EQ(Playing(), "162");
}

TEST_F(LinkedPartnerActionsTest, TheVolleyKeepsFacingThePartnerWithItsParameter)
{
    for (int param : {0, 1}) {
        SCOPED_TRACE(param);
        // Puts the player back in the idle motion, so the second pass does not start from whatever
        // the first one left playing.
        p->PlayPackMotion("pl0010.dat", 0x000, false, 0.0f, 1.0f, 0);
        p->linkPartner = e;
        p->SetAction(0, 292, 0, param);
        for (int f = 0; f < 40; ++f)
            Frame();
        ASSERT_TRUE(p->IsAction(0, 292));
        // The parameter shows in this work value: it stays at zero for 0 and is above zero for 1.
        EXPECT_EQ(p->actionWork.actFloat[0] > 0.0f, param != 0);
    }
    // Without a partner the check ends it at once.
    p->linkPartner = nullptr;
    p->SetAction(0, 292, 1, 0);
    Frame();
    EXPECT_FALSE(p->IsAction(0, 292));
}

// The volley closes in on the point the partner's own target radius
// ahead of it toward the player, a tenth of the way a frame.
TEST_F(LinkedPartnerActionsTest, TheVolleyAimsAtThePartnersTargetRadius)
{
    for (float radius : {2.0f, 5.0f}) {
        SCOPED_TRACE(radius);
        e->Position() = e->centre = D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f);
        e->aimFloatA = radius;
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->PlayPackMotion("pl0010.dat", 0x000, false, 0.0f, 1.0f, 0);
        p->linkPartner = e;
        p->SetAction(0, 292, 0, 0);
        Frame();
        ASSERT_TRUE(p->IsAction(0, 292));
        // With radius 2 the point is at z = 10 - 2 = 8, and a tenth of the way from 0 is 0.8. With
        // radius 5 it is at 5 and the step is 0.5. Only one frame is run, since the next tenth
        // would be taken from the new position.
        EXPECT_NEAR(p->Position().z, 0.1f * (10.0f - radius), 1e-4f);
    }
}

// ---- 293

struct cRideRun {
    // The number of presses to give in total. The motions expected for it are in order of start,
    // and release is the text of the last call the scripted partner should have recorded.
    int presses;
    std::vector<std::string> motions;
    std::string release;
};

TEST_F(LinkedPartnerActionsTest, TheRidesPressesDecideItsMotionsAndLevel)
{
    // The counts sit on the borders of the levels. Five presses go straight from 509 to 50c at
    // level 0, the sixth adds 50a and 50b and gives level 1, and twelve give level 2.
    const cRideRun runs[] = {
        {5, {"508", "509", "50c"}, "ReleaseRide 0"},
        {6, {"508", "509", "50a", "50b", "50c"}, "ReleaseRide 1"},
        {12, {"508", "509", "50a", "50b", "50c"}, "ReleaseRide 2"},
    };
    for (const cRideRun& r : runs) {
        SCOPED_TRACE(r.presses);
        e = Place(0x20010, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->EnterAction293(e);
        ASSERT_TRUE(p->IsAction(0, 293));
        // The partner is new in each run, so its first recorded call is the one made by the entry:
        // the player starts the partner's side of the ride before any frame has run.
        EXPECT_EQ(e->calls.at(0), "EnterPairedAction 28 0");
        std::vector<std::string> trace;
        int pressed = 0;
        for (int f = 0; f < 400 && p->IsAction(0, 293); ++f) {
            // Presses every other frame from the loop on (the seventh to
            // the twelfth during 50a).
            const bool press = p->step >= 3 && p->step <= 7 && pressed < r.presses && f % 2 == 0;
            Frame(press ? std::initializer_list<int>{1} : std::initializer_list<int>{});
            // Counted only after the frame that carried the press, so the check below runs on the
            // very frame of the sixth press.
            pressed += press ? 1 : 0;
            if (press && pressed == 6) {
                EXPECT_EQ(Playing(), "50a") << "the sixth press jumps at once";
            }
            // The same rule as in Trace, written out because the buttons here change from frame to
            // frame.
            if (p->IsAction(0, 293) && (trace.empty() || trace.back() != Playing()))
                trace.push_back(Playing());
        }
        EXPECT_EQ(trace, r.motions);
        EXPECT_EQ(e->calls.back(), r.release);
        EXPECT_TRUE(p->IsAction(0, 0)) << "the idle after the last motion";
    }
}

TEST_F(LinkedPartnerActionsTest, OnlyTheSideSectorsPushedFarSteerTheRide)
{
    struct cCase {
        float mag2, angle;
        float turn;
    };
    // A turn of 0.0785 radians is 4.5 degrees in one frame. It needs both a push beyond a limit
    // between 600000 and 700000 and a direction to the side: straight ahead, nearly straight back
    // and 0.5 radians all leave the ride unturned.
    const cCase cases[] = {
        {700000.0f, 1.5707964f, 0.07853982f}, {700000.0f, -1.5707964f, 0.07853982f},
        {700000.0f, 0.0f, 0.0f},              {700000.0f, 3.1f, 0.0f},
        {600000.0f, 1.5707964f, 0.0f},        {700000.0f, 0.5f, 0.0f},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mag2 << " " << c.angle);
        e = Place(0x20010, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->EnterAction293(e);
        Frame();
        ASSERT_EQ(p->step, 1);
        // Riding at two units, the slide over.
        p->actionWork.actFloat[1] = 2.0f;
        p->actionWork.actFloat[3] = 0.0f;
        // The partner is at (0, 0, 2), so the offset is (2, 0, 0) and its angle below is 0 before
        // the frame. What is measured after the frame is therefore the turn itself.
        p->Position() = D3DXVECTOR4(2.0f, 0.0f, 2.0f, 1.0f);
        p->stick.mStickMag2 = c.mag2;
        p->stick.mStickRawYaw = c.angle;
        Frame();
        const D3DXVECTOR4 d = p->Position() - e->Position();
        // Steering must move the player along the circle: the riding distance of 2 stays while the
        // angle changes.
        EXPECT_NEAR(std::sqrt(d.x * d.x + d.z * d.z), 2.0f, 1e-4f);
        EXPECT_NEAR(std::fabs(std::atan2(d.z, d.x)), c.turn, 1e-4f);
        // The stick keeps its values between frames, so it is released before the next case enters
        // its ride.
        p->stick.mStickMag2 = 0.0f;
    }
}

TEST_F(LinkedPartnerActionsTest, TheRideOnCoincidingBodiesKeepsItsLastHeading)
{
    e = Place(0x20010, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
    p->EnterAction293(e);
    Frame();
    p->actionWork.actFloat[1] = 2.0f;
    p->actionWork.actFloat[3] = 0.0f;
    p->Position() = D3DXVECTOR4(2.0f, 0.0f, 2.0f, 1.0f);
    // This frame records a heading along x while the two bodies are still apart. The ride falls
    // back on it once they share a point.
    Frame();
    // The offset is now zero and has no direction. Dividing it by its length would give values
    // that are not finite, which the first check below looks for.
    p->Position() = e->Position();
    Frame();
    const D3DXVECTOR4 d = p->Position() - e->Position();
    EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.z));
    EXPECT_NEAR(d.x, 2.0f, 1e-4f) << "the riding distance along the last heading";
}

TEST_F(LinkedPartnerActionsTest, AJumpOrALostPartnerBreaksTheRideOffAndFinishesThePrompt)
{
    e = Place(0x20010, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
    p->EnterAction293(e);
    Frame();
    // The prompt's slot is taken down while the ride still runs, so that it can be looked up after
    // the end. A negative value means that no slot was given, and there is then nothing to check.
    const int slot = p->actionWork.actInt[7];
    // Too far away: the end, the enemy broken off, the prompt finished.
    e->Position() = D3DXVECTOR4(0.0f, 0.0f, 9.0f, 1.0f);
    Frame();
    EXPECT_FALSE(p->IsAction(0, 293));
    EXPECT_EQ(e->calls.back(), "BreakRide");
    if (slot >= 0) {
        EXPECT_EQ(cButtonMash::Slot(slot).framesLeft, 0);
    }
    // A retired partner ends the ride and gets no call.
    e = Place(0x20010, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
    p->EnterAction293(e);
    Frame();
    e->Retire();
    // Counted after the partner has retired, so a call recorded by the retirement itself would not
    // be mistaken for one from the player.
    const std::size_t calls = e->calls.size();
    // The action is dispatched directly because Frame would also step the partner, which has been
    // retired.
    p->DispatchAction();
    EXPECT_FALSE(p->IsAction(0, 293));
    EXPECT_EQ(e->calls.size(), calls);
}

TEST(LinkedPartnerStandIns, TheEm0010RideEndsOnlyFromItsRideAction)
{
    player_test::cPlayerWorld world;
    ASSERT_TRUE(world.ready);
    auto* ride = dynamic_cast<em0010*>(ObjFactoryCreate(ObjManager::Heap(), 0x20010));
    ASSERT_NE(ride, nullptr);
    // From any other action both calls must do nothing; action 5 at step 0 stands for that case
    // and is still there afterwards.
    ride->SetAction(0, 5, 0, 0);
    ride->BreakRide();
    ride->ReleaseRide(2);
    EXPECT_TRUE(ride->IsActionStep(0, 5, 0));
    ride->SetAction(0, em0010::kRideAction, 0, 0);
    // The level passed in becomes the parameter of the release action, which the check reads back
    // as 2.
    ride->ReleaseRide(2);
    EXPECT_TRUE(ride->IsActionStepParam(0, em0010::kReleaseAction, 0, 2));
    ride->SetAction(0, em0010::kRideAction, 0, 0);
    ride->BreakRide();
    EXPECT_TRUE(ride->IsActionStep(0, em0010::kBreakAction, em0010::kBreakStep));
    EXPECT_EQ(ride->rideHitEffects, 1);
    // This object came straight from the factory and was never put in a list, so the test has to
    // destroy it.
    ride->Destroy(true);
}

TEST(LinkedPartnerStandIns, TheEm0100StepOnlyRisesWithTheLinkState)
{
    player_test::cPlayerWorld world;
    ASSERT_TRUE(world.ready);
    cObj* o = ObjFactoryCreate(ObjManager::Heap(), 0x20100);
    auto* boss = dynamic_cast<cGameObj*>(o);
    ASSERT_NE(boss, nullptr);
    struct cCase {
        int action, step, state, raised;
    };
    // In actions 52 and 53 link state n leads to step 4n, so state 3 gives 12, but a step already
    // past it stays: 9 is kept against 8. In 54 and 55 only state 1 raises the step, to 2, and
    // state 2 changes nothing.
    const cCase cases[] = {{52, 0, 1, 4}, {52, 1, 2, 8}, {53, 5, 3, 12}, {52, 9, 2, 9},
                           {54, 0, 1, 2}, {54, 3, 1, 3}, {54, 0, 2, 0}, {55, 0, 1, 2}, {55, 0, 2, 0}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << " " << c.step << " " << c.state);
        // The action is set again for each case, which gives the wanted starting step whatever the
        // last case left.
        boss->SetAction(0, c.action, c.step, 0);
        em0100::FollowLinkState(boss, c.state);
        EXPECT_EQ(boss->step, c.raised);
    }
    o->Destroy(true);
}

// em0040's side of 286 and em0050's of 287 and 288: the player's phase
// moves the step (not only up: the presses come in a drawn order), a
// failed press takes the held step to its failure, which holds; the link
// gone lets the enemy go, or from the last blow deals it 1500, 3000 or
// 5000 by the presses before its next action.
TEST(LinkedPartnerStandIns, ThePressedHoldsFollowThePhasesAndTakeTheLastBlowByThePresses)
{
    player_test::cPlayerWorld world;
    ASSERT_TRUE(world.ready);
    struct cCase {
        // The first fields set up the enemy and what the player shows it: its action and step, the
        // player's phase and signal, whether the link still holds, and the presses and hit points.
        // The last three are the action, step and hit points expected after one check.
        std::uint32_t id;
        int action, step, state, signal;
        bool held;
        int presses, hp;
        int nextAction, nextStep, hpAfter;
    };
    constexpr int kHp = 10000;
    // Phase n owns steps 2n and 2n + 1: phase 1 moves step 7 back to 2 but leaves step 3 alone, as
    // that is its own held step. A failure goes to twice its signal, so 5 leads to 10. Up to one
    // press costs 1500, two to four cost 3000 and five cost 5000. Damage beyond the hit points
    // left stops at 0 and leads to another action, 54 or 49.
    const cCase cases[] = {
        // em0040, action 28: the phases, either way.
        {0x20040, 28, 1, 1, 0, true, 0, kHp, 28, 2, kHp},
        {0x20040, 28, 3, 1, 0, true, 0, kHp, 28, 3, kHp},
        {0x20040, 28, 3, 3, 0, true, 0, kHp, 28, 6, kHp},
        {0x20040, 28, 7, 1, 0, true, 0, kHp, 28, 2, kHp},
        {0x20040, 28, 5, 4, 0, true, 0, kHp, 28, 8, kHp},
        {0x20040, 28, 0, 0, 0, true, 0, kHp, 28, 0, kHp},
        // Failed presses, only from their own held step; the failure holds.
        {0x20040, 28, 3, 1, 5, true, 0, kHp, 28, 10, kHp},
        {0x20040, 28, 5, 2, 6, true, 0, kHp, 28, 12, kHp},
        {0x20040, 28, 7, 3, 7, true, 0, kHp, 28, 14, kHp},
        {0x20040, 28, 3, 1, 6, true, 0, kHp, 28, 3, kHp},
        {0x20040, 28, 10, 1, 5, true, 0, kHp, 28, 10, kHp},
        // The link gone.
        {0x20040, 28, 3, 1, 0, false, 4, kHp, 3, 0, kHp},
        {0x20040, 28, 11, 1, 5, false, 4, kHp, 3, 0, kHp},
        {0x20040, 28, 9, 4, 0, false, 0, kHp, 27, 0, kHp - 1500},
        {0x20040, 28, 9, 4, 0, false, 1, kHp, 27, 0, kHp - 1500},
        {0x20040, 28, 8, 4, 0, false, 2, kHp, 27, 0, kHp - 3000},
        {0x20040, 28, 9, 4, 0, false, 4, kHp, 27, 0, kHp - 3000},
        {0x20040, 28, 9, 4, 0, false, 5, kHp, 27, 0, kHp - 5000},
        {0x20040, 28, 9, 4, 0, false, 5, 100, 54, 0, 0},
        // em0050, actions 31 and 32 (only 31 has a phase 4).
        {0x20050, 31, 1, 1, 0, true, 0, kHp, 31, 2, kHp},
        {0x20050, 31, 5, 1, 0, true, 0, kHp, 31, 2, kHp},
        {0x20050, 31, 5, 4, 0, true, 0, kHp, 31, 8, kHp},
        {0x20050, 32, 5, 4, 0, true, 0, kHp, 32, 5, kHp},
        {0x20050, 32, 3, 3, 0, true, 0, kHp, 32, 6, kHp},
        {0x20050, 31, 7, 3, 0, false, 5, kHp, 27, 0, kHp - 5000},
        {0x20050, 31, 6, 3, 0, false, 2, kHp, 27, 0, kHp - 3000},
        {0x20050, 32, 5, 2, 0, false, 1, kHp, 27, 0, kHp - 1500},
        {0x20050, 32, 4, 2, 0, false, 5, 100, 49, 0, 0},
        {0x20050, 31, 9, 4, 0, false, 5, kHp, 2, 0, kHp},
        {0x20050, 32, 3, 1, 0, false, 5, kHp, 2, 0, kHp},
        {0x20050, 31, 7, 3, 0, false, 0, kHp, 27, 0, kHp - 1500},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << std::dec << " action " << c.action << " step "
                                        << c.step << " state " << c.state << " signal " << c.signal << " held "
                                        << c.held << " presses " << c.presses);
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), c.id);
        auto* enemy = dynamic_cast<cGameObj*>(o);
        auto* ops = dynamic_cast<cLinkedPartnerOps*>(o);
        // A cast across to the interface that holds the presses. It is separate from cGameObj, so
        // both pointers to the same object are needed below.
        ASSERT_NE(enemy, nullptr);
        ASSERT_NE(ops, nullptr);
        enemy->objId = c.id;
        enemy->hp = enemy->maxHp = c.hp;
        enemy->SetAction(0, c.action, c.step, 0);
        ops->linkPresses = c.presses;
        // The two classes have their own checks. The one of em0050 takes no signal, and all its
        // rows above leave the signal at 0.
        if (auto* a = dynamic_cast<em0040*>(o))
            a->CheckLinkedStruggle(c.state, c.signal, c.held);
        else if (auto* b = dynamic_cast<em0050*>(o))
            b->CheckPlayerHold(c.state, c.held);
        EXPECT_TRUE(enemy->IsActionStep(0, c.nextAction, c.nextStep))
            << "action " << enemy->action << " step " << enemy->step;
        EXPECT_EQ(enemy->hp, c.hpAfter);
        o->Destroy(true);
    }
}

// 286 against an em0040 and 287 against an em0050, each side run every
// frame: the entry starts the enemy's action, the enemy follows the
// player's phases, and the player's end deals its last blow.
TEST_F(LinkedPartnerActionsTest, TheTimedPressesAndTheGunRideDriveTheEnemysSide)
{
    Hw::cDebugCapture log;
    // An order that does not rise: 4 first.
    gRandom.SetSeed(488);
    auto* struggle = dynamic_cast<em0040*>(StandIn(0x20040, 10000));
    ASSERT_NE(struggle, nullptr);
    p->EnterAction286(struggle);
    ASSERT_TRUE(p->IsAction(0, 286));
    EXPECT_TRUE(struggle->IsActionStep(0, em0040::kTimedPressAction, 0));
    std::vector<int> steps, order;
    for (int f = 0; f < 2000 && p->IsAction(0, 286); ++f) {
        // Read at the start of the second pass, because the order is drawn during the first frame
        // and does not exist before it.
        if (f == 1)
            order = {p->actionWork.actInt[0], p->actionWork.actInt[1], p->actionWork.actInt[2]};
        // Each timed press hit before its window closes; five presses in
        // the last blow.
        if (p->step == 3 || p->step == 5 || p->step == 7)
            p->timedPressHit = 1;
        // Brings the count to five during the last blow, which selects the largest damage of 5000.
        // The later check on the hit points depends on this number.
        if (p->step == 9 && struggle->linkPresses < 5)
            struggle->AddLinkPress();
        p->mPadInput.pressed = 0;
        p->DispatchAction();
        // The enemy updates after the player, so it follows a new phase in the same frame. It runs
        // through Update with its own motions, and not through Step as the scripted partner does.
        struggle->Update();
        if (struggle->action == em0040::kTimedPressAction && (steps.empty() || steps.back() != struggle->step))
            steps.push_back(struggle->step);
    }
    // One more update after the player's action is over, so that the enemy can answer the lost
    // link.
    struggle->Update();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], 4);
    // Each step the player's phase sets plays its motion and holds in the
    // step after it.
    EXPECT_EQ(steps, (std::vector<int>{1, order[0] + 1, order[1] + 1, order[2] + 1, 9}));
    // The last blow starts its get-up (27): seen on its action trace, as
    // the get-up, without its motion here, ends at once in the idle.
    EXPECT_NE(log.Text().find("action 27\n"), std::string::npos) << log.Text();
    EXPECT_EQ(struggle->hp, 10000 - 5000);

    auto* mount = dynamic_cast<em0050*>(StandIn(0x20050, 10000));
    ASSERT_NE(mount, nullptr);
    p->EnterAction287(mount);
    ASSERT_TRUE(p->IsAction(0, 287));
    EXPECT_TRUE(mount->IsActionStep(0, em0050::kGunRideAction, 0));
    steps.clear();
    for (int f = 0; f < 3000 && p->IsAction(0, 287); ++f) {
        // Buttons are held down only in the press check of each round. Nothing is pressed in the
        // finisher, which is why the damage further down is the smallest one.
        p->mPadInput.pressed = p->step == 5 ? cGameProgress::GetActionButtons(4) : 0;
        p->DispatchAction();
        mount->Update();
        if (mount->action == em0050::kGunRideAction && (steps.empty() || steps.back() != mount->step))
            steps.push_back(mount->step);
    }
    mount->Update();
    // As em0040's: each phase step plays the ride's motion and holds in the
    // step after it.
    EXPECT_EQ(steps, (std::vector<int>{1, 3, 5, 3, 5, 3, 5, 7}));
    EXPECT_TRUE(mount->IsAction(0, em0050::kTauntAction)) << log.Text();
    EXPECT_EQ(mount->hp, 10000 - 1500) << "no presses in the finisher";

    // The other id of the same class takes the shorter ride, and only the start of its action is
    // checked.
    auto* shortRide = dynamic_cast<em0050*>(StandIn(0x20051, 10000));
    ASSERT_NE(shortRide, nullptr);
    p->EnterAction288(shortRide);
    EXPECT_TRUE(shortRide->IsActionStep(0, em0050::kShortGunRideAction, 0));
}

// ---- 299 and 300

TEST_F(LinkedPartnerActionsTest, TheHoldWaitsInItsMotionUntilTheEnemyPassesItOn)
{
    cScriptedPartner::cScript script;
    // Written in the partner's 399th step, so the 399 frames below end just before the player can
    // see it. The motion has long run out by then, which shows that the hold waits for the enemy
    // and not for the motion.
    script.writes = {{398, cScriptedPartner::eField::LinkState, 2}};
    e->SetScript(script);
    p->EnterAction299(e);
    ASSERT_TRUE(p->IsAction(0, 299));
    for (int f = 0; f < 399; ++f)
        Frame();
    EXPECT_EQ(p->step, 5) << "still waiting";
    EXPECT_EQ(Playing(), "565");
    Frame();
    Frame();
    EXPECT_GE(p->step, 6);
    EXPECT_EQ(Playing(), "566");
}

TEST_F(LinkedPartnerActionsTest, TheHoldEndsTwoFramesAfterTheEnemyStopsHolding)
{
    cScriptedPartner::cScript script;
    // The partner answers that it is holding from its frame 0 and that it is not from frame 300.
    // That frame is its 301st step, which comes after the player's turn, so the player learns of
    // it in the 302nd frame and the loop counts 302.
    script.answers = {{0, 1}, {300, 0}};
    e->SetScript(script);
    p->EnterAction299(e);
    int frames = 0;
    for (; frames < 400 && p->IsAction(0, 299); ++frames)
        Frame();
    EXPECT_EQ(frames, 302);
}

TEST_F(LinkedPartnerActionsTest, TheCompanionHoldStartsAtFullSpeedAndEndsOnTheRelease)
{
    cScriptedPartner::cScript script;
    script.writes = {{90, cScriptedPartner::eField::LinkSignal, 2}};
    e->SetScript(script);
    e->Angles().y = 1.0f;
    // Half speed on purpose: the hold must still play its motion at 1.0. The yaw given to the
    // partner above is there to show that the player takes it over.
    p->timeScale = 0.5f;
    // A companion an earlier hold left behind goes: each hold starts fresh.
    cScriptedPartner* leftOver = Place(0x10021, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    p->companionModelA.Set(leftOver);
    p->companionsLent = 0;
    p->EnterAction300(e);
    ASSERT_TRUE(p->IsAction(0, 300));
    Frame();
    EXPECT_TRUE(leftOver->IsRetired());
    EXPECT_NE(p->companionModelA.Get(), leftOver);
    EXPECT_FLOAT_EQ(p->motion.GetSpeed(), 1.0f);
    EXPECT_EQ(Playing(), "660");
    EXPECT_NEAR(p->Angles().y, 1.0f, 1e-6f) << "the enemy's transform taken";
    EXPECT_EQ(HudGetTarget(), e);
    for (int f = 0; f < 100 && p->IsAction(0, 300); ++f)
        Frame();
    EXPECT_FALSE(p->IsAction(0, 300));
    // The signal is written in the partner's frame 90, its 91st step. The player reacts at the
    // start of the next frame, and the partner still makes its 92nd step in it.
    EXPECT_EQ(e->Frame(), 92) << "released in the frame after the signal";
    EXPECT_EQ(HudGetTarget(), nullptr);
    EXPECT_EQ(p->companionModelA.Get(), nullptr);
}

// ---- the shared frame and the em0100 group

TEST_F(LinkedPartnerActionsTest, AStruggleWithoutPressesLastsOneHundredEightyScaledFrames)
{
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        e = Place(0x20100, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
        p->timeScale = scale;
        p->EnterAction310(e);
        ASSERT_TRUE(p->IsAction(0, 310));
        Frame();
        ASSERT_EQ(p->step, 1);
        EXPECT_EQ(p->pairedHold.linkDamage, 500);
        int frames = 0;
        for (; frames < 1000 && p->step == 1; ++frames)
            Frame();
        // The timer falls by the time scale each frame, so scale 1.0 takes 180 frames and 0.5
        // takes 360. The limit of 1000 in the loop leaves room for both.
        EXPECT_EQ(frames, static_cast<int>(180.0f / scale));
        EXPECT_EQ(p->pairedHold.linkDamage, 500);
        Frame();
        EXPECT_EQ(p->pairedHold.linkState, 1);
        EXPECT_EQ(Playing(), "55b");
        // The prompt slots are shared by all actions, so the one used here is freed before the
        // next scale is run.
        cButtonMash::Reset();
    }
}

TEST_F(LinkedPartnerActionsTest, AFullGaugeEndsTheStruggleOnItsFrame)
{
    e = Place(0x20100, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
    p->EnterAction311(e);
    Frame();
    ASSERT_EQ(p->step, 1);
    bool full = false;
    for (int f = 0; f < 180 && p->step == 1; ++f) {
        // The timer before the frame. It is compared after the frame in which the gauge fills, to
        // show that the end came from the gauge and not from the time.
        const float left = p->actionWork.actFloat[0];
        p->mPadInput.pressed = 64;
        // Frame would clear the pad first, so the press is set by hand and both sides are run
        // directly.
        p->DispatchAction();
        e->Step();
        // The layer, where there is one, must carry the same weight as the gauge. Without a layer
        // the value is compared with itself and the check says nothing.
        EXPECT_FLOAT_EQ(p->blendLayerA != nullptr ? p->blendLayerA->weight : p->blendLayerWeight, p->blendLayerWeight);
        if (p->blendLayerWeight >= 1.0f) {
            full = true;
            EXPECT_EQ(p->step, 2) << "the phase ends on the frame the gauge fills";
            EXPECT_FLOAT_EQ(p->actionWork.actFloat[0], left) << "the timer is left alone on that frame";
        } else {
            EXPECT_EQ(p->step, 1);
        }
    }
    // Needed because the checks for a full gauge sit inside a branch: if it never filled, the loop
    // would end without having tested them.
    EXPECT_TRUE(full);
}

TEST_F(LinkedPartnerActionsTest, ThePromptsLevelRaisesTheStrugglesDamage)
{
    struct cCase {
        int level;
        std::int32_t damage;
    };
    // 500 for each level up to a ceiling: level 4 gives 2000, while level 7 gives 2500 and not
    // 3500.
    const cCase cases[] = {{1, 500}, {2, 1000}, {3, 1500}, {4, 2000}, {7, 2500}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.level);
        cButtonMash::Reset();
        e = Place(0x20100, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
        cScriptedPartner::cScript script;
        // The partner changes the prompt's level in its frame 2, after the player has opened the
        // prompt. The five frames run below leave time for the player to read the new level while
        // still in step 1.
        script.writes = {{2, cScriptedPartner::eField::SlotLevel, c.level}};
        e->SetScript(script);
        p->EnterAction310(e);
        for (int f = 0; f < 5; ++f)
            Frame();
        ASSERT_EQ(p->step, 1);
        ASSERT_GE(p->actionWork.actInt[0], 0) << "a prompt slot";
        EXPECT_EQ(p->pairedHold.linkDamage, c.damage);
    }
    // Both prompt slots busy: no slot, level 1.0, the damage stays.
    cButtonMash::Reset();
    // Two prompts take both slots, so the struggle's own request gets -1. It must still run,
    // without using that value as an index.
    ASSERT_GE(cButtonMash::Start(500, 0, 2, 10), 0);
    ASSERT_GE(cButtonMash::Start(500, 0, 2, 10), 0);
    e = Place(0x20100, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
    p->EnterAction310(e);
    for (int f = 0; f < 5; ++f)
        Frame();
    EXPECT_EQ(p->actionWork.actInt[0], -1);
    EXPECT_EQ(p->step, 1);
    EXPECT_EQ(p->pairedHold.linkDamage, 500);
}

TEST_F(LinkedPartnerActionsTest, TheTripleStruggleReleasesInThreePhasesAndEndsInTheAirWithAFall)
{
    e = Place(0x20100, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
    p->Position() = D3DXVECTOR4(5.0f, 1.0f, 5.0f, 1.0f);
    p->EnterAction308(e);
    Frame();
    EXPECT_NEAR(p->Position().x, 0.0f, 1e-6f) << "placed at the arena's origin";
    std::vector<std::int32_t> states;
    for (int f = 0; f < 2000 && p->IsAction(0, 308); ++f) {
        // Takes the ground away before the frame that ends the action. Left on the ground, the
        // player would go to the idle, and the choice between idle and fall would not be tested.
        if (p->step == 13)
            p->groundFlag = 0;
        Frame();
        // Only changes are kept, so the list shows the order of the states and that none is
        // skipped or repeated later.
        if (states.empty() || states.back() != p->pairedHold.linkState)
            states.push_back(p->pairedHold.linkState);
    }
    EXPECT_EQ(states, (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_TRUE(p->IsActionStepParam(0, 11, 0, 2)) << "the fall, not the idle";
}

TEST_F(LinkedPartnerActionsTest, TheSingleStruggleEndsAtFlagA2)
{
    e = Place(0x20100, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
    p->EnterAction310(e);
    // Runs through the struggle's time without a press and through the motion after it, up to the
    // release.
    for (int f = 0; f < 400 && p->step < 3; ++f)
        Frame();
    ASSERT_EQ(p->step, 3);
    int frames = 0;
    for (; frames < 100 && p->IsAction(0, 310); ++frames)
        Frame();
    EXPECT_LE(frames, 8) << "A2 from frame 5 of the 60-frame release";
}

TEST_F(LinkedPartnerActionsTest, TheFinaleRunsItsFiveMotionsAndClearsTheHudTarget)
{
    e = Place(0x20100, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
    p->EnterAction312(e);
    // No buttons are passed, so the five motions follow one another without a press.
    const std::vector<std::string> trace = Trace(312, 1000);
    EXPECT_EQ(trace, (std::vector<std::string>{"670", "671", "672", "673", "674"}));
    EXPECT_FALSE(p->IsAction(0, 312));
    EXPECT_EQ(HudGetTarget(), nullptr);
}

// ---- both sides' traces

// The ride against a real em0010 and the triple struggle against an em0100
// whose side follows the player's linkState, as their logs show them.
TEST_F(LinkedPartnerActionsTest, TheRideAndTheTripleStruggleLeaveBothSidesTraces)
{
    Hw::cDebugCapture log;
    // Made as the real class and not as a scripted partner, because its own log lines and actions
    // are what is checked. Frame still steps the default partner e, and the ride is driven only by
    // the player's calls.
    auto* ride = dynamic_cast<em0010*>(ObjFactoryCreate(ObjManager::Heap(), 0x20010));
    ASSERT_NE(ride, nullptr);
    ride->objId = 0x20010;
    ride->buildContext = &ObjManager::BuildContext();
    ride->hp = ride->maxHp = 100;
    ride->Position() = D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f);
    ride->UpdateMatrices();
    {
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(ride, false);
    }
    p->EnterAction293(ride);
    ASSERT_TRUE(ride->IsAction(0, em0010::kRideAction));
    int pressed = 0;
    for (int f = 0; f < 400 && p->IsAction(0, 293); ++f) {
        // Six presses, one every other frame, reach level 1 and no further, which matches the log
        // line and the parameter checked after the loop.
        const bool press = p->step == 3 && pressed < 6 && f % 2 == 0;
        Frame(press ? std::initializer_list<int>{1} : std::initializer_list<int>{});
        pressed += press ? 1 : 0;
    }
    EXPECT_TRUE(log.Contains("[em0010] ride released at level 1")) << log.Text();
    EXPECT_TRUE(ride->IsActionStepParam(0, em0010::kReleaseAction, 0, 1));

    cObj* o = ObjFactoryCreate(ObjManager::Heap(), 0x20100);
    auto* boss = dynamic_cast<cGameObj*>(o);
    ASSERT_NE(boss, nullptr);
    boss->objId = 0x20100;
    boss->buildContext = &ObjManager::BuildContext();
    {
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(boss, false);
    }
    log.Clear();
    p->EnterAction308(boss);
    ASSERT_TRUE(boss->IsAction(0, em0100::kTripleStruggle));
    for (int f = 0; f < 2000 && p->IsAction(0, 308); ++f) {
        p->mPadInput.pressed = 0;
        p->DispatchAction();
        // The boss's step is moved by this call alone, from the link state the player has just
        // set.
        em0100::FollowLinkState(boss, p->pairedHold.linkState);
    }
    const std::string& text = log.Text();
    const std::size_t a = text.find("[em0100] action 52 step 4"), b = text.find("[em0100] action 52 step 8"),
                      c = text.find("[em0100] action 52 step 12");
    // Only the last position is tested for being found. A failed search gives the largest value of
    // its type, so if either of the first two lines were absent, one of the comparisons below
    // would fail.
    ASSERT_NE(c, std::string::npos) << text;
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
}

// ---- the packs

// Each partner's id brings the pack of every motion its actions play.
TEST(LinkedPartnerPacks, EveryPartnersMotionsAreReachedFromItsId)
{
    ObjPackTables::Set(nullptr);
    // True if the id is the pack itself or names it as a direct dependency; dependencies of
    // dependencies are not followed. The search goes on past a row that does not match, so an id
    // may have several rows. The table ends at id -1.
    const auto reaches = [](int id, int pack) {
        if (id == pack)
            return true;
        for (const cObjDependency* d = ObjPackTables::Get().dependencies; d->id != -1; ++d)
            if (d->id == id)
                for (int dep : d->dependencies)
                    if (dep == pack)
                        return true;
        return false;
    };
    struct cCase {
        const char* pack;
        std::vector<int> partners;
    };
    const cCase cases[] = {
        {"em0013.dat", {0x20010, 0x20011, 0x20012}},          {"em002f.dat", {0x20020, 0x20021}},
        {"em004f.dat", {0x20040, 0x20041, 0x20042, 0x20043}}, {"em005f.dat", {0x20050, 0x20051}},
        {"em0100.dat", {0x20100}},
    };
    for (const cCase& c : cases) {
        int motions = 0;
        for (const cMember& m : Members())
            motions += std::string(m.pack) == c.pack ? 1 : 0;
        // Guards against a misspelt pack name, which would match no motion in the table.
        EXPECT_GT(motions, 0) << c.pack;
        // Skips the "em" and reads hex digits up to the dot, so "em004f.dat" gives 0x2004f. For
        // "em0100.dat" the result is 0x20100, the partner's own id, which is reached without any
        // dependency.
        const int pack = 0x20000 + static_cast<int>(std::strtol(c.pack + 2, nullptr, 16));
        for (int id : c.partners)
            EXPECT_TRUE(reaches(id, pack)) << std::hex << id << " " << c.pack;
    }
}

// ---- partners retired

TEST_F(LinkedPartnerActionsTest, APartnerRetiredAtAnyStepLeavesNoReference)
{
    // An action, its entry function or null, the number of steps to try from 0 up, and whether it
    // must be over within three frames of losing its partner. Where ends is false, only the
    // references are checked.
    struct cCase {
        int action;
        void (pl0000::*enter)(cGameObj*);
        int steps;
        bool ends;
    };
    const cCase cases[] = {
        {284, &pl0000::EnterAction284, 6, true},  {285, &pl0000::EnterAction285, 6, true},
        {286, &pl0000::EnterAction286, 16, true}, {287, &pl0000::EnterAction287, 10, true},
        {290, nullptr, 12, true},                 {293, &pl0000::EnterAction293, 10, true}, {299, &pl0000::EnterAction299, 12, true},
        {300, &pl0000::EnterAction300, 3, true},  {308, &pl0000::EnterAction308, 14, false},
        {312, &pl0000::EnterAction312, 10, false},
    };
    for (const cCase& c : cases) {
        for (int atStep = 0; atStep < c.steps; ++atStep) {
            SCOPED_TRACE(testing::Message() << c.action << " step " << atStep);
            cScriptedPartner* other = Place(0x20000, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
            cScriptedPartner* weapon = Place(0x60100, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
            other->heldWeapon.Set(weapon);
            other->hp = 500;
            // 289-292 have no entry: the action is set with its partner.
            if (c.enter != nullptr) {
                (p->*c.enter)(other);
            } else {
                p->linkPartner = other;
                p->SetAction(0, c.action, 0, 0);
            }
            ASSERT_TRUE(p->IsAction(0, c.action));
            // The step is forced, so each one is met with a partner already gone, including those
            // that normal play would rarely leave in this state.
            p->step = atStep;
            other->Retire();
            weapon->Retire();
            // Retiring alone does not clear the player's pointers: this call makes the player drop
            // them, and it has to be made for the weapon as well as for the partner.
            PlayerForgetObject(other);
            PlayerForgetObject(weapon);
            for (int f = 0; f < 3; ++f) {
                // Both buttons are pressed in every frame, so that steps that wait for a press
                // also take their press branch without a partner.
                p->mPadInput.pressed = cGameProgress::GetActionButtons(1) | cGameProgress::GetActionButtons(4);
                p->DispatchAction();
            }
            int left = 0;
            // Walks the object pointers that the player reports and counts those that still point
            // to either retired object. A pointer field added to the player is covered only if
            // this walk visits it.
            p->VisitObjectRefs([&](cObj*& o) { left += o == other || o == weapon ? 1 : 0; });
            EXPECT_EQ(left, 0);
            if (c.ends) {
                EXPECT_FALSE(p->IsAction(0, c.action));
            }
            // Back to the idle, so that the next step is tried from a fresh entry.
            p->SetAction(0, 0, 0, 0);
        }
    }
}

} // namespace linked_partner_test
