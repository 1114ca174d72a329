// The stage weapons gm0189/gm018a and their case gm018b, the throwable prop
// gm01c4 with its companion gm01c5 and holder gm01c8, made by the object
// manager from packs the object file manager loads: the starts by the
// placement words, the appearance sequences, the case opening once, the
// prop's repeats, its companions and the throw's flight.

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "fixtures/motion/MotWriter.h"
#include "gimmick/GimmickRiderHooks.h"
#include "gimmick/gm01/gm0189.h"
#include "gimmick/gm01/gm018b.h"
#include "gimmick/gm01/gm01c4.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/ObjSpawnInfo.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The tests create objects through ObjManager and step them by hand: an object advances when its
// own Frame is called, so the order of those calls decides when one sees what another did. Objects
// reach each other through attachment, the command queue and calls such as Enable or Release that
// pass from a prop to its companions. The placement words given at creation choose the start state
// and the companions made. Debug output is captured throughout, both to check logged events and to
// print when a test fails. Objects must be gone before their packs are stopped.
constexpr std::uint32_t kGm0189 = gm0189::kId, kGm018a = gm0189::kId18a, kGm018b = gm018b::kId,
                        kGm01c4 = gm01c4::kId, kGm01c5 = gm01c5::kId, kGm01c8 = gm01c8::kId;
constexpr int kSceneFlagsWord = 2;
constexpr std::uint32_t kSceneInRoom = 0x1000;

struct StagePropsTest : SmallGimmickTest {
    gimmicktest::cGimmickPackWorld packs;
    std::vector<std::uint32_t> ids = {kGm0189, kGm018a, kGm018b, kGm01c4, kGm01c5, kGm01c8};
    Hw::cDebugCapture capture;

    // A single curve with the constant value 0.1; what matters to the tests is the length, which
    // fixes how many frames pass before a motion ends.
    static fixtures::Bytes Motion(int frames)
    {
        fixtures::MotSpec mot;
        mot.frameCount = static_cast<std::uint16_t>(frames);
        mot.curves.push_back(fixtures::MotFloatCurve(1, 1, std::vector<float>(static_cast<std::size_t>(frames), 0.1f)));
        return fixtures::WriteMot(mot);
    }
    // The pack of a tag: its model and these motions of `frames` frames.
    fixtures::Bytes Pack(const std::string& tag, const std::vector<std::string>& motions, int frames = 12)
    {
        const fixtures::Bytes model = fixtures::WriteWmb(fixtures::MotionTestModel(3)).bytes;
        std::vector<fixtures::DatMember> members = {{tag + ".wmb", "wmb", model, false}, {tag + ".wtb", "wtb", bank.bytes, false}};
        // The member name joins tag and motion number, so tag gm0189 with "000" gives
        // gm0189_000.mot.
        for (const std::string& m : motions)
            members.push_back({tag + "_" + m + ".mot", "mot", Motion(frames), false});
        return fixtures::BuildDat(members);
    }
    // All six packs are described here, but the ids list tells the pack world which ones to start.
    // A derived fixture can therefore leave packs out by shortening ids before it calls this.
    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        std::vector<test::cObjectPackFiles::cOwnPack> own = {
            {kGm0189, Pack("gm0189", {"000", "001", "003", "004"})},
            {kGm018a, Pack("gm018a", {"000", "001", "003", "004", "005"})},
            {kGm018b, Pack("gm018b", {"000", "001", "002"}, 40)},
            {kGm01c4, Pack("gm01c4", {"000", "100", "101", "200", "201", "202", "300", "301"})},
            {kGm01c5, Pack("gm01c5", {"001", "002", "003", "004", "005", "006", "200", "201"})},
            {kGm01c8, Pack("gm01c8", {})}};
        ASSERT_TRUE(packs.Start(ids, own));
    }
    void TearDown() override
    {
        if (HasFailure())
            std::printf("%s", capture.Text().c_str());
        // The made objects go before their packs.
        ObjManager::Shutdown();
        // The manager is started again on the same heap so that stopping the packs and the base
        // TearDown find it running but empty.
        ObjManager::Init(&env.heap);
        packs.Stop();
        GameFlags::ClearBits(kSceneFlagsWord, kSceneInRoom);
        SmallGimmickTest::TearDown();
    }
    // The cast gives null both when nothing was created and when the object has another class, so
    // the callers' one null check covers both.
    template <class T>
    static T* Create(std::uint32_t id, std::int32_t variant = 0, std::uint32_t wordA = 0, std::uint32_t wordB = 0,
                     std::uint32_t flags = 0)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.variant = variant;
        spawn.spawnWordA = wordA;
        spawn.spawnWordB = wordB;
        spawn.spawnFlags = flags;
        // The z of 5 is the starting point that later checks build on, such as the drift beyond
        // 5.2.
        spawn.position = D3DXVECTOR4(0.0f, 0.0f, 5.0f, 1.0f);
        return dynamic_cast<T*>(ObjManager::Create(id, &spawn, -1));
    }
    // The objects of the id not retired (the weapons have no hit points).
    static int CountLive(std::uint32_t id)
    {
        // Indices are asked for until the manager returns null. A retired object can still be
        // found by its id, so it is passed over here and not counted.
        int n = 0;
        for (int i = 0; cObj* o = ObjManager::FindByIdIndex(id, i); ++i)
            n += Retired(*o) ? 0 : 1;
        return n;
    }
    static bool Retired(const cObj& o) { return (o.state.load() & 1u) != 0; }
};

// ---- the stage weapons

TEST_F(StagePropsTest, TheWeaponsStartByTheirFourthPlacementWordWithTheirKindAndGrip)
{
    // The flags column is the fourth placement word. Zero starts the weapon already lying at step
    // 2, 0x40000000 in an enemy's hands, and 0x80000000, negative as a signed number, dropped at
    // step 0. The variant changes the grip: for gm0189, variant 0 gives 3 and variant 1 gives 9.
    const struct {
        std::uint32_t id;
        std::int32_t variant;
        std::uint32_t flags;
        int action, step, parameter, kind, grip;
    } cases[] = {
        {kGm0189, 0, 0, cEnemyWeapon::kDropped, 2, 2, 16, 3},
        {kGm0189, 1, 0, cEnemyWeapon::kDropped, 2, 2, 16, 9},
        {kGm0189, 0, 0x40000000u, cEnemyWeapon::kHeldByEnemy, 0, 0, 16, 3},
        {kGm0189, 0, 0x80000000u, cEnemyWeapon::kDropped, 0, 0, 16, 3},
        {kGm018a, 1, 0, cEnemyWeapon::kDropped, 2, 2, 17, 1},
    };
    for (const auto& c : cases) {
        auto* w = Create<gm0189>(c.id, c.variant, 0, 0, c.flags);
        ASSERT_NE(w, nullptr) << std::hex << c.id << " " << c.flags;
        EXPECT_EQ(w->action, c.action) << std::hex << c.flags;
        EXPECT_EQ(w->step, c.step) << std::hex << c.flags;
        EXPECT_EQ(w->parameter, c.parameter) << std::hex << c.flags;
        EXPECT_EQ(w->weaponKind, c.kind);
        EXPECT_EQ(w->gripMode, c.grip) << c.variant;
        EXPECT_EQ(w->gripABone, 12);
        EXPECT_EQ(w->gripA[2].x, 1.0f);
        EXPECT_EQ(w->gripA[0].x, 0.0f);
        // Creation alone must not request an appearance; that takes one of the StartAppear calls.
        EXPECT_EQ(w->appear189.requested + w->appear18a.requested, 0);
    }
}

TEST_F(StagePropsTest, EachAppearanceAnswersOnlyItsOwnId)
{
    auto* a = Create<gm0189>(kGm0189);
    auto* b = Create<gm0189>(kGm018a);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Both weapons are of one class and have both start methods, so the id decides which one acts.
    // The wrong calls come first, and adding both request words catches a start in either
    // sequence.
    a->StartAppearGm018a();
    b->StartAppearGm0189();
    EXPECT_EQ(a->appear18a.requested + a->appear189.requested, 0);
    EXPECT_EQ(b->appear18a.requested + b->appear189.requested, 0);
    a->StartAppearGm0189();
    b->StartAppearGm018a();
    EXPECT_EQ(a->appear189.requested, 1);
    EXPECT_EQ(b->appear18a.requested, 1);
}

TEST_F(StagePropsTest, AnAppearanceEndsLyingInTheFinishedPoseAndGm018aRemembersItInThePlayersHands)
{
    for (std::uint32_t id : {kGm0189, kGm018a}) {
        // The fourth word 0x80000000 leaves the weapon dropped at step 0, so reaching step 2 with
        // parameter 2 is the work of the appearance.
        auto* w = Create<gm0189>(id, 0, 0, 0, 0x80000000u);
        ASSERT_NE(w, nullptr);
        if (id == kGm0189)
            w->StartAppearGm0189();
        else
            w->StartAppearGm018a();
        // Bound by reference, so the loop and the checks below see the live sequence that belongs
        // to this id.
        gm0189::cSequence& s = id == kGm0189 ? w->appear189 : w->appear18a;
        int frames = 0;
        // The limit of 200 keeps a sequence that never ends from hanging the test; the motions
        // here have 12 frames.
        while (s.requested != 0 && frames < 200) {
            Frame(*w);
            ++frames;
        }
        EXPECT_EQ(s.requested, 0) << std::hex << id;
        EXPECT_EQ(s.finished, 1);
        EXPECT_TRUE(w->IsActionStepParam(cObj::kModeNormal, cEnemyWeapon::kDropped, 2, 2)) << w->action << " " << w->step;
        EXPECT_EQ(w->gimmickPickupVariant, id == kGm018a ? 1 : 0);

        // In the player's hands: the finished word goes, gm018a's stays
        // remembered; the hold word from the second held frame.
        w->SetAction(cObj::kModeNormal, cEnemyWeapon::kHeldByPlayer, 0, 0);
        // The first held frame clears the finished word and brings heldStep to 1. The pickup
        // variant is a separate field and must survive that.
        Frame(*w);
        EXPECT_EQ(s.finished, 0);
        EXPECT_EQ(w->gimmickPickupVariant, id == kGm018a ? 1 : 0);
        EXPECT_EQ(w->heldStep, 1);
        EXPECT_EQ(GimmickPartnerHold(w), 1);
        // Release gives up the weapon kind as well, and -1 stands for none.
        w->Release();
        EXPECT_EQ(w->weaponKind, -1);
    }
    EXPECT_NE(capture.Text().find("[gm0189] appear"), std::string::npos);
    EXPECT_NE(capture.Text().find("[gm018a] appear"), std::string::npos);
}

// ---- the case

TEST_F(StagePropsTest, TheCasesIdleStartsAtTheFrameOfItsSerialsLowBits)
{
    // The test can't choose a serial, so it creates cases until one has the wanted low two bits. A
    // serial of 6, for example, gives 6 & 3 = 2 and so starts at kIdleStart[2].
    for (int wanted : {0, 1, 2, 3}) {
        for (int tries = 0; tries < 8; ++tries) {
            auto* c = Create<gm018b>(kGm018b, 1);
            ASSERT_NE(c, nullptr);
            if (static_cast<int>(c->serial & 3u) != wanted)
                continue;
            Frame(*c);
            EXPECT_FLOAT_EQ(c->motion.GetFrame(), gm018b::kIdleStart[wanted]) << "serial " << c->serial;
            break;
        }
    }
    // With variant 0 the serial plays no part and the idle starts at frame 0.
    auto* plain = Create<gm018b>(kGm018b, 0);
    ASSERT_NE(plain, nullptr);
    Frame(*plain);
    EXPECT_FLOAT_EQ(plain->motion.GetFrame(), 0.0f);
}

TEST_F(StagePropsTest, AHitOpensTheCaseOnceWithOneWeaponAppearingAtItsPlace)
{
    auto* c = Create<gm018b>(kGm018b);
    ASSERT_NE(c, nullptr);
    cDmgWk* v = c->HitVolume();
    ASSERT_NE(v, nullptr);
    // The hit is only stored in the volume here; the frame that follows reads it, takes the hit
    // points and opens the case.
    v->SetHit(1, 10, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), c->Position());
    Frame(*c);
    EXPECT_EQ(c->opened, 1);
    EXPECT_EQ(c->hp, 0);
    EXPECT_EQ(c->action, gm018b::kActionOpen);
    ASSERT_EQ(CountLive(kGm0189), 1);
    // The count of 1 was asserted just before, so this lookup finds an object.
    auto* w = AsGm0189(ObjManager::FindByIdIndex(kGm0189, 0));
    EXPECT_EQ(w->appear189.requested, 1);
    EXPECT_EQ(w->Position().z, c->Position().z);
    EXPECT_EQ(w->action, cEnemyWeapon::kDropped) << "placed lying (fourth word negative)";
    // Both ways of opening are tried again, the direct call and a new hit, and neither may get
    // past the opened word.
    c->Break();
    v->SetHit(1, 10, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), c->Position());
    Frame(*c);
    EXPECT_EQ(CountLive(kGm0189), 1) << "a second break makes no second weapon";
    EXPECT_NE(capture.Text().find("[gm018b] open\n"), std::string::npos);
}

struct StagePropsNoWeaponTest : StagePropsTest {
    void SetUp() override
    {
        // Must come before the base SetUp, which hands ids to the pack world. The weapon's pack
        // then isn't started, and creating the weapon fails.
        ids = {kGm018b};
        StagePropsTest::SetUp();
    }
};

TEST_F(StagePropsNoWeaponTest, WithoutTheWeaponsPackTheCaseStaysOpenWithoutAWeapon)
{
    auto* c = Create<gm018b>(kGm018b);
    ASSERT_NE(c, nullptr);
    // The case is marked open whether or not a weapon could be made, so the failure isn't tried
    // again on the next break.
    c->Break();
    EXPECT_EQ(c->opened, 1);
    EXPECT_EQ(c->action, gm018b::kActionOpen);
    EXPECT_EQ(CountLive(kGm0189), 0);
    EXPECT_NE(capture.Text().find("[gm018b] open: no weapon made"), std::string::npos);
    c->Break();
    // The search text begins both log lines, the plain one and the one without a weapon, so a
    // count of 1 means the second Break logged neither.
    EXPECT_EQ(small_gimmick::CountOf(capture.Text(), "[gm018b] open"), 1);
}

// ---- the throwable prop

TEST_F(StagePropsTest, ThePropsRepeatCountIsItsVariantAndAVariantOfZeroRepeatsForEver)
{
    auto* twice = Create<gm01c4>(kGm01c4, 2, 3);
    ASSERT_NE(twice, nullptr);
    twice->SetAction(cObj::kModeNormal, gm01c4::kActionRepeat, 0, 0);
    // Two motions of 12 frames end long before 200 frames, which serve only to stop a prop that
    // would repeat for ever.
    for (int f = 0; f < 200 && twice->action == gm01c4::kActionRepeat; ++f)
        Frame(*twice);
    EXPECT_EQ(twice->action, gm01c4::kActionIdle) << "idle after two motions";

    auto* ever = Create<gm01c4>(kGm01c4, 0, 3);
    ASSERT_NE(ever, nullptr);
    ever->SetAction(cObj::kModeNormal, gm01c4::kActionRepeat, 0, 0);
    // 600 frames at 12 a motion make about 50 ends. The count goes down from 0 and passes below it
    // without stopping, so it should be near -50; the check against -40 leaves a margin.
    for (int f = 0; f < 600; ++f)
        Frame(*ever);
    EXPECT_EQ(ever->action, gm01c4::kActionRepeat) << "fifty motions later";
    EXPECT_LT(ever->repeat, -40);
}

TEST_F(StagePropsTest, EnablingThePropEnablesItsCompanionAndSecondPropAndTheyFollowItsDrift)
{
    auto* p = Create<gm01c4>(kGm01c4, 1, 4);
    ASSERT_NE(p, nullptr);
    cGameObj* c = p->Companion();
    cGameObj* s = p->Second();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(p->Holder(), nullptr) << "parameter 4 has no holder";
    // If the second prop made companions too, creation would go on without end; the live count of
    // 2 confirms that the chain stops here.
    EXPECT_EQ(AsGm01c4(s)->Second(), nullptr) << "the second prop makes no children";
    EXPECT_EQ(CountLive(kGm01c4), 2);
    // Both children must follow the prop's Disable and Enable in the call itself, as no frame runs
    // between these checks.
    p->Disable();
    EXPECT_NE(c->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_NE(s->flags.load() & cObj::kFlagDisabled, 0u);
    p->Enable();
    EXPECT_EQ(c->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_EQ(s->flags.load() & cObj::kFlagDisabled, 0u);

    // The prop goes first because it queues its drift for the companion, which takes it in its own
    // frame. In the opposite order the companion would be a frame behind and the exact comparison
    // below would fail.
    for (int f = 0; f < 10; ++f) {
        Frame(*p);
        Frame(*c);
        Frame(*s);
    }
    EXPECT_GT(p->drift.z, 5.0f + 0.2f) << "drifting along its facing";
    EXPECT_FLOAT_EQ(c->Position().z, p->drift.z) << "the companion takes the drift through the queue";
    // n walks the 3 by 3 rotation part row by row: n = 5 is row 1, column 2.
    for (int n = 0; n < 9; ++n)
        EXPECT_FLOAT_EQ(s->RotationMatrix()(n / 3, n % 3), p->RotationMatrix()(n / 3, n % 3)) << n;
    // An unturned companion's forward would have x = 0, so any clear x part shows a turn about the
    // upright axis.
    const D3DXVECTOR3 ahead = ObjMath::Turned(D3DXVECTOR3(0.0f, 0.0f, 1.0f), c->RotationMatrix());
    EXPECT_GT(std::fabs(ahead.x), 1e-4f) << "the companion turned with the prop's drift";
    p->Release();
    EXPECT_TRUE(Retired(*c));
    EXPECT_TRUE(Retired(*s));
}

TEST_F(StagePropsTest, AHeldPropTurnsWithItsHolderAndInRoom0x1d0ThePropHasNoCompanions)
{
    // Parameter 0 gives the prop both a holder and a companion. The companion hangs on the holder
    // and not on the prop, so one turn carries both.
    auto* p = Create<gm01c4>(kGm01c4, 0, 0);
    ASSERT_NE(p, nullptr);
    cGameObj* h = p->Holder();
    ASSERT_NE(h, nullptr);
    ASSERT_NE(p->Companion(), nullptr);
    EXPECT_EQ(p->GetAttachParent(), h);
    EXPECT_EQ(p->Companion()->GetAttachParent(), h);
    const auto forward = [h] { return ObjMath::Turned(D3DXVECTOR3(0.0f, 0.0f, 1.0f), h->RotationMatrix()); };
    // One frame is run before measuring, so that the angles compared below come from the holder's
    // steady turning and not from its start.
    Frame(*h);
    float turned = 0.0f;
    for (int f = 0; f < 30; ++f) {
        const D3DXVECTOR3 before = forward();
        Frame(*h);
        const D3DXVECTOR3 after = forward();
        // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives
        // NaN; the clamp prevents that.
        const float dot = std::clamp(before.x * after.x + before.y * after.y + before.z * after.z, -1.0f, 1.0f);
        EXPECT_LE(std::acos(dot), 0.5f * 0.017453292f + 1e-4f) << "at most half a degree a frame";
        turned += std::acos(dot);
    }
    EXPECT_GT(turned, 0.0f) << "it turns (a random rate in [-1, 1] is nonzero)";

    gGameProgress.checkpoint.areaRoom = gm01c4::kNoChildrenRoom;
    // The room number goes together with this bit, as both are set before the second prop is made.
    // Its placement words equal the first prop's, so the missing companions come from the room
    // alone.
    GameFlags::SetBits(kSceneFlagsWord, kSceneInRoom);
    auto* alone = Create<gm01c4>(kGm01c4, 0, 0);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->Companion(), nullptr);
    EXPECT_EQ(alone->Holder(), nullptr);
}

TEST_F(StagePropsTest, AThrownPropAttacksOnlyInItsFortyFiveFlightFramesAndRetiresSixHundredLater)
{
    auto* p = Create<gm01c4>(kGm01c4, 0, gm01c4::kOwnParameter);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Companion(), nullptr);
    EXPECT_EQ(p->Holder(), nullptr);
    // The prop is still in its pose right after the call. The flight begins in its next frame,
    // which is why counting starts with the loop.
    gm01c4::Throw(p, D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f), D3DXVECTOR4(0.0f, 0.0f, 0.3f, 0.0f));
    EXPECT_EQ(p->action, gm01c4::kActionPose) << "the throw waits for the prop's own update";
    int attackFrames = 0, frames = 0;
    // The limit of 800 lies above the 646 frames expected, so a prop that never retires ends the
    // loop and fails the check below.
    while (!Retired(*p) && frames < 800) {
        Frame(*p);
        attackFrames += p->attackOn;
        ++frames;
    }
    EXPECT_EQ(attackFrames, 45);
    EXPECT_TRUE(Retired(*p));
    // 45 frames of flight, one to change over and 600 of waiting make 646; the tolerance of 2
    // allows for where the changes fall within a frame.
    EXPECT_NEAR(frames, 45 + 1 + 600, 2);
    EXPECT_EQ(p->Attack()->attackType, gm01c4::kAttackType);
}

TEST_F(StagePropsTest, APropBelowItsKillHeightRetires)
{
    auto* p = Create<gm01c4>(kGm01c4, 0, gm01c4::kOwnParameter);
    ASSERT_NE(p, nullptr);
    // The prop is moved by hand without being thrown, so the height check has to work in its
    // ordinary update and not just in flight.
    p->Position().y = -1000.5f;
    Frame(*p);
    EXPECT_TRUE(Retired(*p));
}

// On the holder the companion stands at its place in the holder's frame
// (which is the prop's), facing the prop's way or turned back by pi, not
// turned by the prop's yaw a second time.
TEST_F(StagePropsTest, AHeldPropsCompanionStandsAtItsPlaceInTheHoldersFrame)
{
    // With the quarter turn about y used below, the holder's forward is +x. For parameter 0 the
    // companion then stands 3 units along it, at (13, 0, 5), and faces -x. Turned by the yaw
    // twice, it would stand at (10, 0, 2) instead.
    const struct {
        std::uint32_t parameter;
        float z;
        float facing; // +1 the holder's forward, -1 back
    } cases[] = {{0, 3.0f, -1.0f}, {1, 2.0f, 1.0f}, {2, 2.0f, -1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameter);
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.spawnWordA = c.parameter;
        spawn.position = D3DXVECTOR4(10.0f, 0.0f, 5.0f, 1.0f);
        spawn.angles[1] = 1.5707964f;
        auto* p = dynamic_cast<gm01c4*>(ObjManager::Create(kGm01c4, &spawn, -1));
        ASSERT_NE(p, nullptr);
        cGameObj* h = p->Holder();
        cGameObj* m = p->Companion();
        ASSERT_NE(h, nullptr);
        ASSERT_NE(m, nullptr);
        // The holder comes first because the companion is attached to it and its world matrix
        // builds on the holder's.
        h->UpdateMatrices();
        m->UpdateMatrices();
        const D3DXMATRIX& hw = h->Root().world;
        const D3DXMATRIX& mw = m->Root().world;
        for (int k = 0; k < 3; ++k) {
            // Row 3 of a world matrix is the position and row 2 the forward axis, so the expected
            // place is the holder's position plus c.z times its forward.
            EXPECT_NEAR(mw(3, k), hw(3, k) + c.z * hw(2, k), 1e-3f) << "place, axis " << k;
            EXPECT_NEAR(mw(2, k), c.facing * hw(2, k), 1e-3f) << "facing, axis " << k;
        }
        p->Release();
    }
}

// State bit 1 (value 1) holds the prop and its companion inactive.
TEST_F(StagePropsTest, StateBitOneHoldsThePropAndItsCompanionInactive)
{
    auto* p = Create<gm01c4>(kGm01c4, 0, 3);
    ASSERT_NE(p, nullptr);
    auto* m = dynamic_cast<gm01c5*>(p->Companion());
    ASSERT_NE(m, nullptr);
    // The bit is set on both objects, since each one checks its own state in its own frame.
    p->SetStateBits(0x1);
    m->SetStateBits(0x1);
    Frame(*p);
    Frame(*m);
    EXPECT_EQ(p->IsActive(), 0);
    EXPECT_EQ(m->IsActive(), 0);
    // One frame after the bit is cleared both must be active again, so the hold leaves nothing
    // behind that needs a restart.
    p->ClearStateBits(0x1);
    m->ClearStateBits(0x1);
    Frame(*p);
    Frame(*m);
    EXPECT_EQ(p->IsActive(), 1);
    EXPECT_EQ(m->IsActive(), 1);
}

} // namespace
