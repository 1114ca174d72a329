// The character switches (397-400), the set-down of the carried gm022a
// (401), the free-bones motion (396), the carried flight (402, 403), the
// turret (404, 405) and the partner calls (406, 407) on the fixture player
// against scripted partners.

#include "EventWait.h"
#include "EnemyDouble.h"
#include "PlayerFixture.h"

#include "enemy/Em0600Parts.h"
#include "file/FileRegistry.h"
#include "fixtures/motion/Gm05PackWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "gimmick/cScriptedGimmick.h"
#include "gimmick/gm02/gm022a.h"
#include "effectobj/et0004.h"
#include "gimmick/gm05/gm0580.h"
#include "hit/HitPhases.h"
#include "hit/HitVolumeLists.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "model/node/cModelNode.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/PairedPropWords.h"
#include "obj/cObjList.h"
#include "obj/PlayerSideCharacters.h"
#include "player/side/pl0045/pl0045.h"
#include "player/side/pl0046/pl0046.h"
#include "scene/GameOver.h"
#include "scene/InputMode.h"
#include "scene/SetPieceWords.h"
#include "demodata/DemoEscort.h"
#include "obj/TargetManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// One degree in radians (pi / 180). The turret tests state their expected steps as multiples of
// it, so 0.5f * kSwitchDeg is half a degree a frame.
constexpr float kSwitchDeg = 0.017453292f;
// A word index and a bit mask that belong together: GameFlags::Test takes both to tell whether the
// game over has begun.
constexpr std::uint32_t kGameOverWord = 2, kGameOverRunning = 0x8000000;

// A motion of that many frames that stays in place.
fixtures::MotSpec StillSwitchMotion(int frames)
{
    fixtures::MotSpec spec = fixtures::SampleMotion(frames, 0);
    // Curves on bone -1 would carry the whole model along. They are dropped so that a change of
    // position in a test comes from the action's own code and not from the motion.
    std::erase_if(spec.curves, [](const fixtures::MotCurveSpec& c) { return c.bone == -1; });
    return spec;
}

// A pack of "pl0010_NNN.mot" members (frames each) with an empty "_0.seq".
fixtures::Bytes SwitchPack(const std::vector<std::pair<const char*, int>>& motions, int idleFrames = 60)
{
    // Motion 000 is in the pack whatever the caller lists, with idleFrames as its length and no
    // sequence beside it.
    std::vector<fixtures::DatMember> members{
        {"pl0010_000.mot", "mot", fixtures::WriteMot(StillSwitchMotion(idleFrames))}};
    // Each entry becomes two members with one stem: {"751", 10} gives pl0010_751.mot of 10 frames
    // and an empty pl0010_751_0.seq.
    for (const auto& [n, frames] : motions) {
        const std::string base = std::string("pl0010_") + n;
        members.push_back({base + ".mot", "mot", fixtures::WriteMot(StillSwitchMotion(frames))});
        members.push_back({base + "_0.seq", "seq", fixtures::WriteSeq(fixtures::SeqSpec{})});
    }
    return fixtures::BuildDat(members);
}

// Each test gets a fresh world with one player at the origin, and then drives that player one
// action dispatch at a time through Frame. Objects come in two kinds that end differently: those
// in placed sit in the main object list and are erased from it, while those in companions were put
// in no list by their helper and are released and destroyed by hand.
struct SwitchActionsTest : ::testing::Test {
    std::unique_ptr<player_test::cPlayerWorld> world;
    // Borrowed from world, which made it; the pointer is dead once world is reset.
    pl0000* p = nullptr;
    // The registry is handed a bare pointer to these bytes, so they are kept as a member that
    // outlives the test body.
    fixtures::Bytes gm022aPack;
    fixtures::Bytes escortPack = demodata::EscortPack();
    std::vector<cObj*> placed;
    std::vector<cObj*> companions;

    void SetUp() override
    {
        // The flags, the game over state, the flight words and the partner pointers are globals
        // shared by all tests in the process. They are cleared before the world is built so that
        // nothing from an earlier test steers this one.
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        GameOverReset();
        Em0600Parts::Reset();
        flightScriptFlags.store(0);
        gInputModeWord.store(0);
        gCompanion.Set(nullptr);
        gPlayerDouble.Set(nullptr);
        // The last argument makes the idle motion 20 frames long, and the greet test counts on
        // that number. Changing a motion length here shifts the frame counts expected further
        // down.
        world = std::make_unique<player_test::cPlayerWorld>(
            player_test::cPlayerPacks().costume,
            SwitchPack({{"751", 10}, {"754", 10}, {"755", 20}, {"752", 10}, {"b00", 12}, {"003", 40}, {"706", 40}}, 20));
        // A failed assertion here skips the test body, but TearDown still runs, so TearDown has to
        // cope with a null p and with empty placed and companions lists.
        ASSERT_TRUE(world->ready);
        p = world->MakePlayer();
        ASSERT_NE(p, nullptr);
        // Well above the blow of 1 used in the flight test, so a death there cannot be put down to
        // the damage alone.
        p->hp = p->maxHp = p->vitality = 1000;
        p->timeScale = 1.0f;
        p->groundFlag = 1;
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        gm022aPack = SwitchPack({{"77a", 15}});
        ASSERT_EQ(FileRegistry::Add(gm022aPack.data(), static_cast<std::uint32_t>(gm022aPack.size()), "gm022a.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(escortPack.data(), static_cast<std::uint32_t>(escortPack.size()), "pl0045.dat"), 1);
    }
    void TearDown() override
    {
        {
            // The lock covers only the walk of the main list and is let go at the end of this
            // block, before the companions are destroyed.
            HwLockGuard hold(ObjManager::Lock());
            cObjListBase& list = ObjManager::List(kObjListMain);
            // The loop has no step of its own because the body chooses the next node: Erase
            // returns the one to go on from, and an untouched node gives its own next. Reading
            // next from a node already erased would be invalid.
            for (auto* n = list.Begin(); n != list.End();)
                n = std::find(placed.begin(), placed.end(), cObjListBase::ObjOf(n)) != placed.end() ? list.Erase(n) : n->next;
        }
        // PlaceCompanion and PlaceDouble record only objects whose Init succeeded, so nothing is
        // destroyed twice here.
        for (cObj* o : companions) {
            o->Release();
            o->Destroy(true);
        }
        companions.clear();
        placed.clear();
        p = nullptr;
        // The world goes after the objects that tests added to it, and p is cleared first because
        // the player goes with the world.
        world.reset();
        // Cleared again after the objects are gone, since a test may have left these globals
        // pointing at one of them.
        gCompanion.Set(nullptr);
        gPlayerDouble.Set(nullptr);
        flightScriptFlags.store(0);
        Em0600Parts::Reset();
    }
    // Makes a scripted object under any id, with its matrices built before it enters the main
    // list. The list and TearDown look after it, so callers must not delete it. In tests that loop
    // over cases, the objects of earlier cases stay in the list until TearDown.
    cScriptedGimmick* Place(std::uint32_t id, const D3DXVECTOR4& at)
    {
        auto* o = ObjNew<cScriptedGimmick>(ObjManager::Heap().GetHeap());
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        o->Position() = o->centre = at;
        o->UpdateMatrices();
        // Taken only now, so the object is complete before anyone who walks the list under this
        // lock can meet it.
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(o, false);
        placed.push_back(o);
        return o;
    }
    // The companion of the demo's pack, set up (her children are not made).
    pl0045* PlaceCompanion(const D3DXVECTOR4& at)
    {
        // The cast gives null both when the factory makes nothing and when it makes another type,
        // so the one check below covers both.
        auto* c = dynamic_cast<pl0045*>(ObjFactoryCreate(ObjManager::Heap(), pl0045::kId));
        if (c == nullptr)
            return nullptr;
        c->objId = pl0045::kId;
        c->buildContext = &ObjManager::BuildContext();
        // A failed Init is cleaned up on the spot and the object is not recorded, which leaves the
        // caller a plain null to assert on.
        if (c->Init() == 0) {
            c->Destroy(true);
            return nullptr;
        }
        // It is not inserted in the main list here, so a test that wants it to act calls its
        // Dispatch itself.
        companions.push_back(c);
        c->Position() = c->centre = at;
        c->timeScale = 1.0f;
        c->UpdateMatrices();
        return c;
    }
    // A player double of the variant for the fixture player.
    pl0046* PlaceDouble(const D3DXVECTOR4& at, std::int32_t variant)
    {
        // The global player is swapped for the fixture's while the double is created and set up,
        // then put back. There is no early return in between, so a failed Init restores it too.
        cGameObj* was = gPlayer;
        gPlayer = p;
        auto* d = dynamic_cast<pl0046*>(ObjFactoryCreate(ObjManager::Heap(), pl0046::kId));
        if (d != nullptr) {
            d->objId = pl0046::kId;
            // Variant and position are both set before Init runs, unlike in PlaceCompanion, which
            // places its object afterwards.
            d->variant = variant;
            d->buildContext = &ObjManager::BuildContext();
            d->Position() = d->centre = at;
            if (d->Init() == 0) {
                d->Destroy(true);
                d = nullptr;
            } else {
                companions.push_back(d);
            }
        }
        gPlayer = was;
        return d;
    }
    // The cannon on its fixture pack, its carriage level.
    gm0580* PlaceTurret()
    {
        auto* t = dynamic_cast<gm0580*>(ObjFactoryCreate(ObjManager::Heap(), gm0580::kId));
        if (t == nullptr)
            return nullptr;
        t->objId = gm0580::kId;
        t->buildContext = &ObjManager::BuildContext();
        // The pack must be attached before Init, which is called on the next line.
        t->ownPack.Set(cannonPack.data(), static_cast<std::uint32_t>(cannonPack.size()));
        if (t->Init() != 1) {
            t->Destroy(true);
            return nullptr;
        }
        // Bone 2 carries the barrel's pitch and bone 1 the yaw. Starting from zero lets a test
        // read one frame's step straight off the bone.
        t->GetBone(2)->rotation.x = 0.0f;
        t->flags.fetch_or(cObj::kFlagGameObj);
        t->Activate();
        t->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        t->UpdateMatrices();
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(t, false);
        placed.push_back(t);
        return t;
    }
    // Built with the fixture object, before SetUp runs, so it is ready whenever PlaceTurret is
    // called.
    fixtures::Bytes cannonPack = fixtures::Gm0580Pack();
    // One dispatch with the given pad bits down (pressed when new) and
    // the stick.
    void Frame(std::uint32_t down = 0, float leftX = 0.0f, float leftY = 0.0f)
    {
        // Worked out from the previous frame's down bits, so it must come before they are
        // overwritten. With 0x20 down for two frames, pressed is 0x20 in the first and 0 in the
        // second. The right stick is not written here; a test that needs it sets it directly.
        p->mPadInput.pressed = down & ~p->mPadInput.down;
        p->mPadInput.down = down;
        p->mPadInput.leftX = leftX;
        p->mPadInput.leftY = leftY;
        p->frame = cPlayerFrameWords{};
        // Lowered before each dispatch, so a 1 read afterwards was raised by the action in this
        // very frame.
        p->turretActive = 0;
        p->DispatchAction();
    }
    // Dispatches with an idle pad until the action has been left and returns the number of frames
    // that took. It returns 0 if the action was not running, and stops at limit so that an action
    // without an end cannot hang the test.
    int RunOut(int action, int limit = 2000)
    {
        int n = 0;
        while (p->IsAction(0, action) && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    // A bone the skeleton lacks reads as not flagged. A false result therefore means something
    // only after the same bone has been seen flagged.
    bool BoneFlagged(int bone)
    {
        cModelNode* b = p->GetBone(bone);
        return b != nullptr && (b->flags & pl0000::kBoneGroupFlags) != 0;
    }
};

// ---- 398 and 400

TEST_F(SwitchActionsTest, SwitchBackApproachesATenthOfTheGapAFrameAndSwapsWhereItGot)
{
    struct cCase {
        int action;
    };
    // Both actions share the approach and differ in whom they swap with: 398 takes back the
    // companion, 400 the player double. Only one of the two pointers below is set in each pass.
    for (const cCase c : {cCase{398}, cCase{400}}) {
        SCOPED_TRACE(c.action);
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->Angles().y = 0.0f;
        const D3DXVECTOR4 start(10.0f, 0.0f, 0.0f, 1.0f);
        pl0045* companion = c.action == 398 ? PlaceCompanion(start) : nullptr;
        pl0046* twin = c.action == 400 ? PlaceDouble(start, 2) : nullptr;
        cGameObj* other = companion != nullptr ? static_cast<cGameObj*>(companion) : twin;
        ASSERT_NE(other, nullptr);
        // The character faces +x by its yaw (its rotation matrix upright):
        // the player turns to its heading.
        other->Angles().y = 1.5707964f;
        D3DXMATRIX upright;
        D3DXMatrixIdentity(&upright);
        other->SetRotationMatrix(upright);
        if (c.action == 398) {
            // 398 is given its character as an argument, while 400 finds it in switchCharacter,
            // which is why the other branch fills that in before entering.
            p->EnterAction398(other);
            EXPECT_EQ(p->partnerCharacter, other);
            EXPECT_FLOAT_EQ(other->noDamageTimer, 2.0f);
        } else {
            p->switchCharacter = other;
            gPlayerDouble.Set(other);
            p->EnterAction400();
        }
        ASSERT_TRUE(p->IsAction(0, c.action));
        EXPECT_EQ(p->characterSwitchBusy, 1);
        EXPECT_EQ(p->IsAvailable(), 0);
        float gap = 10.0f;
        // The gap runs 9, 8.1, 7.29 and so on, down to 5.905 after five frames. The turn starts at
        // 90 degrees, so its first step is 27 degrees, under the limit of 30, and the limit never
        // cuts in. After five frames 0.7^5 = 0.168 of the turn is left, a yaw of about 1.307.
        for (int f = 0; f < 5; ++f) {
            Frame();
            gap *= 0.9f;
            EXPECT_NEAR(other->Position().x - p->Position().x, gap, 1e-3f) << "frame " << f;
            EXPECT_EQ(p->characterSwitchBusy, 1);
            EXPECT_FLOAT_EQ(p->hitStopFrames, 2.0f);
        }
        // 30 % of the turn left a frame (at most 30 degrees).
        EXPECT_NEAR(p->Angles().y, 1.5707964f * (1.0f - std::pow(0.7f, 5.0f)), 1e-3f);
        // Step 1 is the approach. The loop stops when the step moves on, so the gap is measured
        // right after the swap and before the rest of the action.
        while (p->IsAction(0, c.action) && p->step == 1)
            Frame();
        // The approach never closes the gap: the swap leaves it where it got.
        const float left = other->Position().x - p->Position().x;
        EXPECT_GT(left, 0.0f);
        // Nineteen frames of approach leave 10 * 0.9^19, about 1.35, so this demands at least that
        // many.
        EXPECT_LT(left, 10.0f * std::pow(0.9f, 19.0f) + 1e-3f);
        // Held in both passes to show what decides the end: 398 finishes with a carried partner
        // and goes to action 0, 400 finishes without one and goes to action 1.
        p->mLockOnHeld = 1;
        RunOut(c.action);
        if (c.action == 398) {
            EXPECT_EQ(p->partnerCarried, 1);
            EXPECT_TRUE(other->IsAction(0, pl0045::kSwitchBackAction));
            EXPECT_EQ(other->step, pl0045::kSwitchBackStep);
            EXPECT_EQ(companion->held, 1);
            // Carrying the partner, the end returns to 0 whatever the lock-on does.
            EXPECT_TRUE(p->IsAction(0, 0));
        } else {
            // The double is retired rather than carried: no hit points, inactive, in its released
            // action, and forgotten by both the player and the global.
            EXPECT_EQ(other->hp, 0);
            EXPECT_EQ(other->IsActive(), 0);
            EXPECT_TRUE(other->IsAction(0, pl0046::kReleasedAction));
            EXPECT_EQ(p->switchCharacter, nullptr);
            EXPECT_EQ(gPlayerDouble.Get(), nullptr);
            EXPECT_TRUE(p->IsAction(0, 1)) << "the lock-on stance without a carried partner";
        }
        EXPECT_EQ(p->mPartsFrozen, 0);
        // Undoes the pass for the next one. A partnerCarried left at 1 by 398 would send the end
        // of 400 to action 0 instead of the stance.
        p->mLockOnHeld = 0;
        p->partnerCharacter = nullptr;
        p->partnerCarried = 0;
        p->SetAction(0, 0, 0, 0);
    }
}

TEST_F(SwitchActionsTest, SwitchBackWithoutItsCharacterNeitherMovesNorTurns)
{
    p->Angles().y = 0.3f;
    // With no character to aim at, the approach must leave position and yaw alone, yet the action
    // still runs to its end and marks the partner as carried.
    p->EnterAction398(nullptr);
    for (int f = 0; f < 5; ++f)
        Frame();
    EXPECT_FLOAT_EQ(p->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(p->Angles().y, 0.3f);
    RunOut(398);
    EXPECT_EQ(p->partnerCarried, 1);
}

// ---- 397 and 399

TEST_F(SwitchActionsTest, SwitchOutHandsControlOverAndFreezesThePlayer)
{
    pl0045* partner = PlaceCompanion(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(partner, nullptr);
    // The state that the end of 398 leaves behind, held and carried, is set by hand here because
    // 397 starts from it.
    partner->held = 1;
    p->partnerCharacter = partner;
    p->partnerCarried = 1;
    p->EnterAction397();
    EXPECT_TRUE(partner->IsAction(0, pl0045::kSwitchOutAction)) << "the entry detaches it into its action 17";
    EXPECT_EQ(partner->held, 0);
    // The entry only hands the partner over; the motion is checked after the first dispatch.
    Frame();
    EXPECT_TRUE(p->IsPlayingMotion("pl0010.dat", 0x751));
    RunOut(397);
    EXPECT_EQ(p->partnerCarried, 0);
    EXPECT_EQ(p->mPartsFrozen, 1);

    // 399 without a pl0046 to make (its pack is not loaded here) runs on
    // all the same; nothing takes control.
    Hw::cDebugCapture log;
    // 397 has just frozen the parts. They are freed first so that the 1 read after 399 is the work
    // of 399.
    p->UnfreezeParts();
    p->EnterAction399();
    Frame();
    EXPECT_TRUE(p->IsPlayingMotion("pl0010.dat", 0x751));
    EXPECT_EQ(p->switchCharacter, nullptr);
    EXPECT_TRUE(log.Contains("no pl0046 could be made")) << log.Text();
    RunOut(399);
    EXPECT_EQ(p->mPartsFrozen, 1);
    EXPECT_EQ(gPlayerDouble.Get(), nullptr);
}

// ---- 401

TEST_F(SwitchActionsTest, SetDownCommandsStageTenOnlyWithBothCarryWordsAndAlwaysReleases)
{
    struct cCase {
        const char* what;
        bool flag, object;
        bool staged;
    };
    const cCase cases[] = {{"both", true, true, true}, {"object only", false, true, false}, {"flag only", true, false, false}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cScriptedGimmick* clock = Place(gm022a::kId, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
        // Sets up a complete carry, and the lines after the checks then take away one of its two
        // words at a time.
        p->BeginGimmickCarry(clock);
        EXPECT_TRUE(clock->IsAction(0, gm022a::kCarriedAction));
        EXPECT_EQ(clock->parameter, 1);
        EXPECT_EQ(gm022a::carriedWord, 1);
        p->gimmickCarried = c.flag ? 1 : 0;
        if (!c.object)
            p->carriedGimmick = nullptr;
        p->EnterAction401();
        Frame();
        // Stage ten shows as step 20, twice the stage number. The whole condition is compared with
        // staged, so the cases with one word missing also prove that no such command went out.
        EXPECT_EQ(clock->IsAction(0, gm022a::kCarriedAction) && clock->step == 20, c.staged);
        RunOut(401);
        EXPECT_EQ(p->carriedGimmick, nullptr);
        EXPECT_EQ(p->gimmickCarried, 0);
        // Without its pointer the player has nothing to tell, so the clock's own state is checked
        // only when the object was kept.
        if (c.object) {
            EXPECT_TRUE(clock->IsAction(0, 0)) << "told it is released";
            EXPECT_EQ(gm022a::carriedWord, 0);
        }
        EXPECT_TRUE(p->IsAction(0, 1)) << "EndAction(1): the stance";
    }
}

TEST_F(SwitchActionsTest, StageCommandsStepTwiceTheStageWithinOneToTen)
{
    cScriptedGimmick* clock = Place(gm022a::kId, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
    // Stages 1 and 10 are the ends of the valid range and 0, 11 and -3 lie outside it. A stage out
    // of range still starts the carried action, but at step 0. Because 0 follows 10, the step is
    // seen to go from 20 back to 0.
    for (const auto& [n, expected] : {std::pair{1, 2}, {10, 20}, {0, 0}, {11, 0}, {-3, 0}}) {
        gm022a::SetStage(clock, n);
        EXPECT_TRUE(clock->IsAction(0, gm022a::kCarriedAction)) << n;
        EXPECT_EQ(clock->step, expected) << n;
    }
}

// The room script's hand-over: the clock held and carried (its hold
// begins), and let go again.
TEST_F(SwitchActionsTest, TheHandOverHoldsAndCarriesTheClockAndTheReleaseLetsGo)
{
    cScriptedGimmick* clock = Place(gm022a::kId, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
    // A static word that outlives the test, so it is zeroed here and again at the end.
    gm022a::heldWord = 0;
    p->TakeHeldGimmick(clock);
    EXPECT_EQ(gm022a::IsHeld(clock), 1);
    EXPECT_EQ(p->carriedGimmick, clock);
    EXPECT_EQ(p->gimmickCarried, 1);
    EXPECT_TRUE(clock->IsAction(0, gm022a::kCarriedAction));
    EXPECT_EQ(clock->parameter, 1) << "the hold's start";
    p->ReleaseHeldGimmick();
    EXPECT_EQ(p->carriedGimmick, nullptr);
    EXPECT_TRUE(clock->IsAction(0, 0));
    gm022a::heldWord = 0;
}

// ---- 396

TEST_F(SwitchActionsTest, FreeBonesRelocksItsBoneGroupsOnlyAtItsOwnEnd)
{
    // Group B's bones lie beyond the fixture's skeleton: its state word.
    world->Frame();
    // Proves that bone 40 exists and starts out flagged, without which the later checks for an
    // unflagged bone would pass for a missing one.
    ASSERT_TRUE(BoneFlagged(40));
    ASSERT_EQ(p->boneGroupState[1], 1);
    p->StartFreeBonesMotion();
    Frame();
    EXPECT_FALSE(BoneFlagged(40));
    EXPECT_EQ(p->boneGroupState[1], 0);
    // The pre-update keeps them loose while the motion runs.
    p->UpdateBoneGroups();
    EXPECT_FALSE(BoneFlagged(40));
    EXPECT_EQ(p->boneGroupState[1], 0);
    // Reaching its last frame is what makes the motion lock the groups again; no further update is
    // called in between.
    RunOut(396);
    EXPECT_TRUE(BoneFlagged(40));
    EXPECT_EQ(p->boneGroupState[1], 1);

    // Replaced before its end, the groups stay loose.
    p->StartFreeBonesMotion();
    Frame();
    // Leaves 396 by replacing it, so its ending never runs. Neither the next action nor the
    // pre-update takes over the locking.
    p->SetAction(0, 0, 0, 0);
    Frame();
    p->UpdateBoneGroups();
    EXPECT_FALSE(BoneFlagged(40));
    EXPECT_EQ(p->boneGroupState[1], 0);
}

// ---- 402 and 403

TEST_F(SwitchActionsTest, FlightReachesFullSpeedAfter160FramesAndReversesAtTheSameRate)
{
    Hw::cDebugCapture log;
    cScriptedGimmick* part = Place(0x20603, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    Em0600Parts::CarryPlayer(part);
    ASSERT_TRUE(p->IsAction(0, 402));
    EXPECT_EQ(p->flightCarrier, part);
    EXPECT_NE(p->flightActive.load(), 0);
    EXPECT_EQ(p->flightDown, 0);
    // Full tilt to the left: hx = 1.
    for (int f = 1; f <= 160; ++f) {
        // Speed grows by 0.8 / 160 = 0.005 a frame. Frame 159 therefore stands at 0.795, still
        // below the bound checked there, and frame 160 at 0.8. A stick to the left gives a
        // positive value.
        Frame(0, -1000.0f, 0.0f);
        if (f == 159) {
            EXPECT_LT(p->actionWork.actVec[0], 0.8f - 1e-4f);
        }
    }
    EXPECT_NEAR(p->actionWork.actVec[0], 0.8f, 1e-4f);
    Frame(0, -1000.0f, 0.0f);
    EXPECT_NEAR(p->actionWork.actVec[0], 0.8f, 1e-4f) << "capped";
    // 0.0034906585 radians is 0.2 degrees.
    EXPECT_NEAR(Em0600Parts::Pitch(part), 0.0034906585f, 1e-7f) << "the carrier's tilt, limited";
    int frames = 0;
    // From 0.8 to -0.8 is 1.6, which at 0.005 a frame takes 320 frames. The margin of 1e-4 keeps
    // rounding from adding one more, and the limit of 1000 ends the loop if the speed never turns.
    while (p->actionWork.actVec[0] > -0.8f + 1e-4f && frames < 1000) {
        Frame(0, 1000.0f, 0.0f);
        ++frames;
    }
    EXPECT_EQ(frames, 320);
    EXPECT_NEAR(Em0600Parts::Pitch(part), -0.0034906585f, 1e-7f) << "limited both ways";

    // Within the dead zone nothing steers.
    const float vx = p->actionWork.actVec[0];
    // With the stop word set, neither the position nor the speed changes, even at full tilt, so
    // the flight can go on from the same speed afterwards.
    Em0600Parts::SetStop(part, 1);
    const D3DXVECTOR4 at = p->Position();
    Frame(0, -1000.0f, 0.0f);
    EXPECT_FLOAT_EQ(p->Position().x, at.x) << "the carrier's stop word stops the flight";
    EXPECT_FLOAT_EQ(p->actionWork.actVec[0], vx);
    Em0600Parts::SetStop(part, 0);
    // Both axes lie within the dead zone, whose edge of 300 still counts as rest. The speed goes
    // from -0.8 to -0.795, the same 0.005 a frame as under steering.
    Frame(0, 299.0f, -300.0f);
    EXPECT_NEAR(p->actionWork.actVec[0], vx + 0.005f, 1e-5f) << "a centred stick slows toward 0";

    p->EndCarriedFlight();
    EXPECT_EQ(p->flightActive.load(), 0);
    EXPECT_EQ(p->flightCarrier, nullptr);
    EXPECT_TRUE(log.Contains("[em0600] part 0x20603 carries the player")) << log.Text();
    EXPECT_TRUE(log.Contains("carried flight begins (carrier 0x20603)")) << log.Text();
    EXPECT_TRUE(log.Contains("carried flight ends")) << log.Text();
}

TEST_F(SwitchActionsTest, OtherObjectsStartTheirActionsUnderThePlayersLock)
{
    cScriptedGimmick* part = Place(0x20604, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    gPlayer = p;
    struct cCase {
        const char* what;
        void (*start)(pl0000*, cObj*);
        int action;
    };
    // The lambdas capture nothing, so they convert to plain function pointers, and each ignores
    // the argument it does not need.
    const cCase cases[] = {
        {"a part's carry", [](pl0000*, cObj* o) { Em0600Parts::CarryPlayer(o); }, 402},
        {"the call run", [](pl0000* q, cObj*) { q->StartPartnerCallRun(); }, 406},
        {"the greet", [](pl0000* q, cObj*) { q->StartPartnerGreet(); }, 407},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        p->SetAction(0, 0, 0, 0);
        // The mutex is recursive, so a start made on this thread would pass straight through. Only
        // a second thread can show that the starts take the lock.
        std::unique_lock<std::recursive_mutex> held(p->Lock());
        std::atomic<pid_t> otherId{0};
        std::atomic<bool> started{false};
        std::thread other([&] {
            // Published before the start, because the waiting thread needs this id to see that the
            // other has gone to sleep.
            otherId = testwait::ThisThreadId();
            c.start(p, part);
            started = true;
        });
        // Until the other sleeps on the lock (or, without one, has started).
        testwait::UntilAsleepOr(otherId, [&] { return started.load(); });
        EXPECT_TRUE(p->IsAction(0, 0)) << "waits for the lock";
        // Must come before the join: the other thread waits for this lock, and joining first would
        // leave both waiting for good.
        held.unlock();
        other.join();
        EXPECT_TRUE(p->IsAction(0, c.action));
    }
    // The first case began a carried flight and the later cases only replaced its action, so the
    // flight is ended here.
    p->EndCarriedFlight();
    gPlayer = nullptr;
}

TEST_F(SwitchActionsTest, WithoutACarrierOnlyTheScriptedGlideMovesAndTheDownFlagRises)
{
    p->Position() = D3DXVECTOR4(5.0f, 10.0f, 20.0f, 1.0f);
    p->BeginCarriedFlight(nullptr);
    // The stick is pushed hard the whole time, so standing still shows that steering has no effect
    // without a carrier.
    for (int f = 0; f < 10; ++f)
        Frame(0, -1000.0f, 1000.0f);
    EXPECT_FLOAT_EQ(p->Position().x, 5.0f);
    EXPECT_FLOAT_EQ(p->Position().z, 20.0f);
    flightScriptFlags.fetch_or(kFlightGlideBit);
    for (int f = 0; f < 10; ++f)
        Frame(0, -1000.0f, 1000.0f);
    // Ten frames of glide take z from 20 to 25, half a unit a frame, while the stick still does
    // nothing to x.
    EXPECT_FLOAT_EQ(p->Position().z, 25.0f);
    EXPECT_FLOAT_EQ(p->Position().x, 5.0f);
    flightScriptFlags.store(0);

    // 403 raises flightDown in every frame and has no end of its own.
    p->SetAction(0, 403, 0, 0);
    for (int f = 0; f < 100; ++f) {
        Frame();
        ASSERT_EQ(p->flightDown, 1);
    }
    EXPECT_TRUE(p->IsAction(0, 403));
}

// The carried flight is a hold on the player: its post-update raises the
// held word the carried orbs read, and the flight's end clears it.
TEST_F(SwitchActionsTest, TheCarriedFlightRaisesTheHeldWordThePropsRead)
{
    gPlayer = p;
    p->BeginCarriedFlight(nullptr);
    // Called directly because Frame runs only the action dispatch, and the held word is raised in
    // the post-update.
    p->PostUpdate();
    // The props read through this accessor. It has to lead to this player's words, or the checks
    // below would look at something they never see.
    ASSERT_EQ(PairedPropWords(), &p->pairedPropWords);
    EXPECT_EQ(p->pairedPropWords.heldFlag, 1);
    p->EndCarriedFlight();
    p->PostUpdate();
    EXPECT_EQ(p->pairedPropWords.heldFlag, 0);
    gPlayer = nullptr;
}

TEST_F(SwitchActionsTest, AnyHitInTheFlightIsFatal)
{
    AtHitList::Startup();
    DmgWkList::Startup();
    gGameProgress.difficulty = 2;
    p->regenDelay = 1.0e9f;
    // Taken from the heap without entering a list, so TearDown knows nothing of it and the test
    // destroys it itself.
    auto* enemy = ObjNew<player_test::cEnemyDouble>(ObjManager::Heap().GetHeap());
    ASSERT_NE(enemy, nullptr);
    p->BeginCarriedFlight(nullptr);
    Frame();
    // A blow of 1 from beside the player.
    const D3DXVECTOR4 at(p->Position().x + 1.0f, p->Position().y + 1.0f, p->Position().z, 1.0f);
    const D3DXVECTOR4 toward(-1.0f, 0.0f, 0.0f, 0.0f);
    enemy->Strike(1, 1, at, 8.0f, 0.0f, 0, &toward);
    // The order matters: the blow is laid down first, then the volumes are brought up to date, and
    // only then does a world frame let the player take the hit. A bare action dispatch would not
    // do.
    UpdateHitVolumes();
    world->Frame();
    // Emptied while the enemy that struck still exists; the enemy goes next and the lists are shut
    // down last.
    AtHitList::Clear();
    EXPECT_TRUE(p->IsAction(0, 403));
    EXPECT_EQ(p->hp, 0);
    EXPECT_EQ(p->vitality, 0);
    EXPECT_EQ(p->flightDown, 1);
    enemy->Destroy(true);
    AtHitList::Shutdown();
    DmgWkList::Shutdown();
}

TEST_F(SwitchActionsTest, WithACarrierTheFlightIsDrawnTowardTheBattleCentre)
{
    cScriptedGimmick* part = Place(0x20606, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    p->Position() = D3DXVECTOR4(100.0f, 500.0f, -3000.0f, 1.0f);
    Em0600Parts::CarryPlayer(part);
    Frame();
    // A frame takes 0.06 percent off the sideways distance, so 100 becomes 99.94, while the height
    // stays at 500.
    EXPECT_NEAR(p->Position().x, 100.0f * 0.9994f, 1e-3f);
    EXPECT_NEAR(p->Position().y, 500.0f, 1e-3f);
    // Not while the script glides.
    flightScriptFlags.fetch_or(kFlightGlideBit);
    const float x = p->Position().x;
    Frame();
    EXPECT_FLOAT_EQ(p->Position().x, x);
}

// ---- 404 and 405

TEST_F(SwitchActionsTest, TurretTurnsNotWithinTheDeadZoneAndADegreeAFrameAtFullTilt)
{
    gm0580* t = PlaceTurret();
    ASSERT_NE(t, nullptr);
    // Bit 29 of the options inverts the pitch. It is cleared so that the table below holds
    // whatever an earlier test left.
    gGameProgress.optionsA &= ~(1u << 29);
    p->EnterAction404(t);
    ASSERT_TRUE(p->IsAction(0, 404));
    EXPECT_TRUE(t->IsAction(0, gm0580::kActionManned));
    EXPECT_EQ(p->turretObject, t);
    struct cCase {
        float x, y;
        float yawStep, pitchStep;
    };
    // Yaw turns against the sign of the stick, and 300 itself is still in the dead zone. Beyond it
    // the speed grows evenly: 650 is (650 - 300) / (1000 - 300) = 0.5 of the way, hence half a
    // degree.
    const cCase cases[] = {{300.0f, 0.0f, 0.0f, 0.0f},
                           {-1000.0f, 0.0f, kSwitchDeg, 0.0f},
                           {1000.0f, 0.0f, -kSwitchDeg, 0.0f},
                           {0.0f, 1000.0f, 0.0f, kSwitchDeg},
                           {-650.0f, 0.0f, 0.5f * kSwitchDeg, 0.0f}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.x);
        // Zeroed for each case, so the bones afterwards hold the step of a single frame.
        t->GetBone(1)->rotation.y = t->GetBone(2)->rotation.x = 0.0f;
        Frame(0, c.x, c.y);
        EXPECT_NEAR(t->GetBone(1)->rotation.y, c.yawStep, 1e-6f);
        // The expected pitch goes through the barrel's own limits, since a step that passed one of
        // them would be cut.
        EXPECT_NEAR(t->GetBone(2)->rotation.x, std::clamp(c.pitchStep, gm0580::kBarrelLow, gm0580::kBarrelHigh), 1e-6f);
        EXPECT_EQ(p->turretActive, 1);
    }
    // The inverted pitch option; the right stick while the left rests.
    gGameProgress.optionsA |= 1u << 29;
    t->GetBone(1)->rotation.y = t->GetBone(2)->rotation.x = 0.0f;
    Frame(0, 0.0f, 1000.0f);
    EXPECT_NEAR(t->GetBone(2)->rotation.x, -kSwitchDeg, 1e-6f);
    gGameProgress.optionsA &= ~(1u << 29);
    t->GetBone(1)->rotation.y = t->GetBone(2)->rotation.x = 0.0f;
    // Set directly because Frame leaves the right stick alone. The left one rests at 200, inside
    // its dead zone, and so the right one steers; it is put back right after the frame.
    p->mPadInput.rightX = -1000.0f;
    Frame(0, 200.0f, 200.0f);
    p->mPadInput.rightX = 0.0f;
    EXPECT_NEAR(t->GetBone(1)->rotation.y, kSwitchDeg, 1e-6f);
    // The limits: 60 degrees of yaw, 15 up.
    for (int f = 0; f < 100; ++f)
        Frame(0, -1000.0f, 1000.0f);
    EXPECT_FLOAT_EQ(t->GetBone(1)->rotation.y, gm0580::kMountLimit);
    EXPECT_FLOAT_EQ(t->GetBone(2)->rotation.x, gm0580::kBarrelHigh);
    // The player sits 1.5 behind the yaw bone, facing the turret.
    const D3DXMATRIX& mount = t->GetBone(1)->world;
    EXPECT_NEAR(Hw::Distance(p->Position(), D3DXVECTOR4(mount._41, mount._42, mount._43, 1.0f)), 1.5f, 1e-4f);
}

TEST_F(SwitchActionsTest, TurretFiresAtOnceThenEveryTwelveHeldAndNeverWithinSix)
{
    gm0580* t = PlaceTurret();
    ASSERT_NE(t, nullptr);
    // Returns the numbers of the frames in which the shot count changed, counted from 0 in each
    // run. The turret and the pad carry over from run to run, so a run starts with the cooldown
    // and the button as the last one left them.
    auto run = [&](auto downAt, int frames) {
        std::vector<int> shots;
        for (int f = 0; f < frames; ++f) {
            const int before = t->shots;
            Frame(downAt(f) ? 0x20u : 0u);
            if (t->shots != before)
                shots.push_back(f);
        }
        return shots;
    };
    // Still down when 404 starts: fired in its first frame.
    p->mPadInput.down = 0x20;
    p->EnterAction404(t);
    EXPECT_EQ(run([](int) { return true; }, 37), (std::vector<int>{0, 12, 24, 36}));
    // Let go past the cooldown, then a press held: 11 frames after the
    // press, then every 12.
    EXPECT_EQ(run([](int f) { return f >= 8; }, 40), (std::vector<int>{8, 19, 31}));
    // A press every fourth frame (the first continues the held button):
    // the cooldown of 6 takes every second one.
    EXPECT_EQ(run([](int f) { return f % 4 < 2; }, 30), (std::vector<int>{4, 12, 20, 28}));
    // The button goes down every second frame, far faster than the cooldown allows, so only the
    // spacing is checked: two shots must lie at least 6 frames apart.
    const std::vector<int> rapid = run([](int f) { return f % 2 == 0; }, 30);
    for (std::size_t i = 1; i < rapid.size(); ++i)
        EXPECT_GE(rapid[i] - rapid[i - 1], 6);
    EXPECT_FLOAT_EQ(t->BeltSpin, 1.0f) << "the belt's spin stops growing at 1";
}

// Each shot is an et0004 made at the turret's muzzle (7 ahead of bone 3),
// flying the turret's way (scattered by at most a half percent) at its shot
// speed, owned by the player with the cannon's record (filter 1, attack
// 326, radius 1, power 500), and moving on.
TEST_F(SwitchActionsTest, EachTurretShotIsAProjectileThatFliesTheTurretsWay)
{
    gm0580* t = PlaceTurret();
    ASSERT_NE(t, nullptr);
    gPlayer = p;
    // Holds the shots already examined. The shot of the first yaw may still be alive in the second
    // pass, and only one that can be newly inserted here is taken as the new one.
    std::set<cObj*> seen;
    for (const float yaw : {0.0f, 0.5f}) {
        SCOPED_TRACE(yaw);
        t->Angles().y = yaw;
        t->Position() = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
        t->UpdateMatrices();
        // The matrices hold the bone's position in row 4 and its forward axis in row 3, so the
        // muzzle is row 4 plus 7 times row 3. It must be read after UpdateMatrices, or it would
        // show the previous pose.
        const D3DXMATRIX& barrel = t->GetBone(3)->world;
        const D3DXVECTOR4 muzzle(barrel._41 + 7.0f * barrel._31, barrel._42 + 7.0f * barrel._32,
                                 barrel._43 + 7.0f * barrel._33, 1.0f);
        const int before = ObjManager::CountById(et0004::kId, 0);
        t->Fire();
        ASSERT_EQ(ObjManager::CountById(et0004::kId, 0), before + 1);
        et0004* shot = nullptr;
        // There are before + 1 projectiles now, so the index runs up to and including before.
        for (int i = 0; i <= before; ++i)
            if (cObj* o = ObjManager::FindByIdIndex(et0004::kId, i); o != nullptr && seen.insert(o).second)
                shot = AsEt0004(o);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->shot.owner.Get(), p) << "the player's shot";
        EXPECT_EQ(shot->shot.targetFilter, 1);
        EXPECT_EQ(shot->shot.attackType, 326);
        EXPECT_FLOAT_EQ(shot->shot.radius, 1.0f);
        EXPECT_FLOAT_EQ(shot->shot.power, 500.0f);
        EXPECT_NEAR(shot->Position().x, muzzle.x, 1e-4f) << "from the muzzle";
        EXPECT_NEAR(shot->Position().y, muzzle.y, 1e-4f);
        EXPECT_NEAR(shot->Position().z, muzzle.z, 1e-4f);
        const D3DXVECTOR4 v = shot->shot.velocity;
        // Slightly wider than the half percent of scatter, to leave room for rounding.
        const float scatter = 0.006f * gm0580::kShotSpeed;
        // Yaw 0 points along +z. At 0.5 the shares are sin 0.5 = 0.479 along x and cos 0.5 = 0.878
        // along z.
        EXPECT_NEAR(v.x, std::sin(yaw) * gm0580::kShotSpeed, scatter);
        EXPECT_NEAR(v.y, 0.0f, scatter);
        EXPECT_NEAR(v.z, std::cos(yaw) * gm0580::kShotSpeed, scatter);
        // The first frame a tenth of the way, then a whole step a frame.
        const D3DXVECTOR4 from = shot->Position();
        shot->Update();
        EXPECT_NEAR(shot->Position().x - from.x, 0.1f * v.x, 1e-3f) << "it flies";
        EXPECT_NEAR(shot->Position().z - from.z, 0.1f * v.z, 1e-3f);
        const D3DXVECTOR4 second = shot->Position();
        shot->Update();
        EXPECT_NEAR(shot->Position().x - second.x, v.x, 1e-2f);
        EXPECT_NEAR(shot->Position().z - second.z, v.z, 1e-2f);
    }
    EXPECT_EQ(t->shots, 2);
    gPlayer = nullptr;
}

TEST_F(SwitchActionsTest, TurretGoneOrBrokenSendsThePlayerToTheKnockDown)
{
    for (int broken : {1, 0}) {
        SCOPED_TRACE(broken);
        gm0580* t = PlaceTurret();
        ASSERT_NE(t, nullptr);
        // The first pass leaves the player in 417, so the second has to start again from action 0.
        p->SetAction(0, 0, 0, 0);
        p->EnterAction404(t);
        Frame();
        ASSERT_TRUE(p->IsAction(0, 404));
        // Two ways to lose the turret: it is marked destroyed while the object remains, or the
        // object itself is retired. Either must be noticed in the next dispatch.
        if (broken != 0)
            t->Destroyed = 1;
        else
            t->Retire();
        Frame();
        EXPECT_EQ(p->turretObject, nullptr);
        EXPECT_TRUE(p->IsAction(0, 417));
        // The seated word lasts a frame: off the turret, the update clears it
        // (the held-hit intake and the weapon switch no longer see a turret).
        world->Frame();
        EXPECT_EQ(p->turretActive, 0);
    }
}

TEST_F(SwitchActionsTest, TurretDeathStartsTheGameOverAfterTwentyFrames)
{
    for (bool withTurret : {true, false}) {
        SCOPED_TRACE(withTurret);
        // The first pass raises the game over flag, which would make the second fail in its first
        // frame.
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        GameOverReset();
        p->turretObject = withTurret ? PlaceTurret() : nullptr;
        p->SetAction(0, 405, 0, 0);
        // Twenty frames pass with the flag still down and the 21st raises it. The seated word is
        // up in each of them, with or without a turret object.
        for (int f = 0; f < 20; ++f) {
            Frame();
            EXPECT_FALSE(GameFlags::Test(kGameOverWord, kGameOverRunning)) << f;
            EXPECT_EQ(p->turretActive, 1);
        }
        Frame();
        EXPECT_TRUE(GameFlags::Test(kGameOverWord, kGameOverRunning));
    }
}

TEST_F(SwitchActionsTest, AForcedDeathAtTheTurretIsTheTurretsDeath)
{
    struct cCase {
        bool seated;
        bool alt;
        int action;
    };
    // Being seated alone picks the action, 405 instead of 454; which of the two death calls is
    // used makes no difference. The seat is just the word, with no turret object behind it.
    for (const cCase c : {cCase{true, false, 405}, cCase{true, true, 405}, cCase{false, false, 454}, cCase{false, true, 454}}) {
        SCOPED_TRACE(c.action);
        // The case before left the player dead, so the hit points are filled up again.
        p->hp = p->vitality = 1000;
        p->turretActive = c.seated ? 1 : 0;
        if (c.alt)
            p->ForceDeathAlt();
        else
            p->ForceDeath();
        EXPECT_TRUE(p->IsAction(0, c.action));
        EXPECT_EQ(p->hp, 0);
    }
}

// ---- 406 and 407

TEST_F(SwitchActionsTest, CallRunLastsByThePartnersDistance)
{
    struct cCase {
        float distance;
        bool partner;
        int run;
    };
    // The figures fit 15 frames for each unit beyond 15, held between 15 and 60: 17 gives (17 -
    // 15) * 15 = 30, 19 gives 60, and 40 is cut to 60. Without a partner the shortest run is used.
    const cCase cases[] = {{16.0f, true, 15}, {17.0f, true, 30}, {19.0f, true, 60}, {40.0f, true, 60}, {0.0f, false, 15}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.distance);
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        cScriptedGimmick* partner = Place(pl0045::kId, D3DXVECTOR4(0.0f, 0.0f, c.distance, 1.0f));
        gCompanion.Set(c.partner ? partner : nullptr);
        p->StartPartnerCallRun();
        int idle = 0, run = 0, total = 0;
        while (p->IsAction(0, 406) && total < 500) {
            // Read before the dispatch, so the frame is credited to the step that ran it and not
            // to the one it switched to. Steps from 2 on are the run, the earlier ones the idles.
            const int before = p->step;
            Frame();
            ++total;
            (before >= 2 ? run : idle) += 1;
            // The last dispatch leaves the action, so the two words are checked only while it is
            // still running.
            if (p->IsAction(0, 406)) {
                EXPECT_EQ(p->eventReadyFlag, 1);
                EXPECT_EQ(p->lookAtEnabled, 1);
            }
        }
        EXPECT_EQ(run, c.run);
        EXPECT_EQ(idle, 30) << "two idles of 15";
        EXPECT_TRUE(p->IsAction(0, 0));
    }
}

TEST_F(SwitchActionsTest, ThePartnerCallsFromAfarGreetsCloseByAndNeverNearAnEnemy)
{
    gPlayer = p;
    pl0045* child = PlaceCompanion(D3DXVECTOR4(0.0f, 0.0f, 20.0f, 1.0f));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(gCompanion.Get(), child) << "her Init makes her the companion";
    // Her cry loop (step 3) with its timer run out, an enemy within 100 units: no call.
    cScriptedGimmick* enemy = Place(0x20000, D3DXVECTOR4(0.0f, 0.0f, 30.0f, 1.0f));
    // Makes the object a target and must be set before it is offered to the manager, whose Add is
    // asserted to accept it.
    enemy->flags.fetch_or(cObj::kFlagTargetable);
    ASSERT_EQ(TargetManager::Add(enemy), 1);
    TargetManager::Update(); // the frame's serial point: her search reads what it saw
    ASSERT_EQ(child->HasEnemyNear(100.0f), 1);
    child->SetAction(0, pl0045::kCall, 3, 0);
    child->timerB = 0.0f;
    child->Dispatch();
    EXPECT_TRUE(p->IsAction(0, 0)) << "an enemy near: no call";
    // Taking the enemy out is followed by another update, because her search reads what the last
    // update saw. The same cry with the same expired timer now ends in a call.
    TargetManager::Remove(enemy);
    TargetManager::Update();
    child->SetAction(0, pl0045::kCall, 3, 0);
    child->timerB = 0.0f;
    child->Dispatch();
    EXPECT_TRUE(p->IsAction(0, 406));
    EXPECT_GT(child->timerB, 100.0f) << "the next call waits";
    // Far again before the timer ran out: no second call yet.
    p->SetAction(0, 0, 0, 0);
    child->Dispatch();
    EXPECT_TRUE(p->IsAction(0, 0));
    // Within 15 units and beyond 3: nothing; within 3 the greet, and her relief.
    child->Position() = D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f);
    // The timer is expired again, so only the distance of 10 can be what keeps her quiet here.
    child->timerB = 0.0f;
    child->Dispatch();
    EXPECT_TRUE(p->IsAction(0, 0));
    child->Position() = D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f);
    child->Dispatch();
    EXPECT_TRUE(p->IsAction(0, 407));
    EXPECT_EQ(child->step, 5) << "the relief motion plays";
    gPlayer = nullptr;
}

TEST_F(SwitchActionsTest, GreetTurnsToThePartnerUntilTheIdleEnds)
{
    cScriptedGimmick* partner = Place(pl0045::kId, D3DXVECTOR4(2.0f, 0.0f, 0.0f, 1.0f));
    gCompanion.Set(partner);
    p->Angles().y = 0.0f;
    // Given a value other than 0, so the checks at the end show that the greet clears both.
    p->shotPatternStep = p->shotPatternCycles = 3;
    p->StartPartnerGreet();
    const int frames = RunOut(407);
    // The 20 is the idle length SetUp passes to SwitchPack. The partner stands on the +x side, so
    // the player has to end up at a yaw of a quarter turn within that time.
    EXPECT_EQ(frames, 20) << "the idle motion's frames";
    EXPECT_NEAR(p->Angles().y, 1.5707964f, 1e-2f);
    EXPECT_EQ(p->shotPatternStep, 0);
    EXPECT_EQ(p->shotPatternCycles, 0);
    EXPECT_TRUE(p->IsAction(0, 0));
}

} // namespace
