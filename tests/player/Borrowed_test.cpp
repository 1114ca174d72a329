// The moves with a held enemy weapon on the fixture player: the pick-up and
// its take, the selectors' refusals, the use count and the break rule, the
// loose-weapon spin, a retired object at every step, and the room's words.

#include "HandFixture.h"
#include "SetTestSteps.h"

#include "demodata/DemoBorrowedMotions.h"
#include "effectobj/et0004.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "file/ObjPackTables.h"
#include "hw/input/HwPad.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/RoomEventFlags.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "player/PlayerTowerWords.h"
#include "player/action/borrowed/Borrowed.h"
#include "scene/GameOver.h"
#include "scene/InputMode.h"
#include "ui/WeaponGaugeHud.h"
#include "weapon/wp0106.h"
#include "weapon/wp0126.h"

#include <gtest/gtest.h>

#include "hw/math/HwAngle.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace bw = borrowed;

// An enemy weapon without model or motions: the fixture world updates only
// the player, so it stays in the action the player's calls put it in.
// The shots made (they stay where they were fired).
class cHeldShotProbe;
// Pointers without ownership, added by the probe's Init. Tests that count shots clear the list
// before each case, since shots of an earlier case would be counted again.
std::vector<cHeldShotProbe*> gHeldShots;
// Records itself and then runs the real Init, so the fields a test reads afterwards, such as
// shot.attackType, are those the firing code and et0004 put there.
class cHeldShotProbe : public et0004 {
public:
    using et0004::et0004;
    int Init() override
    {
        gHeldShots.push_back(this);
        return et0004::Init();
    }
};
cObj* CreateHeldShotProbe(cObjHeap& heap) { return ObjClassMakeAs<cHeldShotProbe>(&heap, ObjClasses::et0004, nullptr); }

// The shock rings made (et0013).
int gHeavyRingsMade = 0;
// Only counts that it was made. It derives from the plain object class, so no ring behaviour runs
// and the tests can judge the number of rings by the counter alone.
class cHeavyRingProbe : public cGameObj {
public:
    int Init() override
    {
        ++gHeavyRingsMade;
        return 1;
    }
};
cObj* CreateHeavyRingProbe(cObjHeap& heap) { return ObjNew<cHeavyRingProbe>(heap.GetHeap()); }

// With Init, child creation and both updates empty, nothing changes the weapon on its own from
// frame to frame. What the tests read from it, such as playerCommand, wearCount and action, comes
// from calls and writes of the player's code or of the test.
class cWeaponProbe : public cEnemyWeapon {
public:
    int Init() override { return 1; }
    void CreateChildren() override {}
    void Update() override {}
    void PostUpdate() override {}
};

// A wp0106 pair without its model: the main piece and the second piece
// the test gives it.
class cPairProbe : public wp0106 {
public:
    using wp0106::wp0106;
    // None of wp0106's own setup runs, so the link to the second piece is the one the test stores
    // in partnerPiece.
    int Init() override { return 1; }
    void CreateChildren() override {}
    void Update() override {}
    void PostUpdate() override {}
};

// A heavy weapon's first piece without its model, paired by the test.
class cHeavyPairProbe : public wp0126 {
public:
    using wp0126::wp0126;
    // As with the pair above, the base setup is skipped and the test links the second piece
    // itself, here through partner.
    int Init() override { return 1; }
    void CreateChildren() override {}
    void Update() override {}
    void PostUpdate() override {}
};

// Holds one player in a small world and the motion packs of the weapons. A test gets a weapon into
// the hand either by Take, which plays the real pick-up, or by writing mPartner and
// mTakenWeaponReady directly. It then advances with Frame, a whole world frame, or with
// DispatchAction, which runs just the current action's step. The packs are members so that the
// pointers given to the file registry stay valid for the whole test.
struct BorrowedTest : ::testing::Test {
    player_test::cHandWorld w;
    fixtures::Bytes weaponPack = fixtures::BuildDat(demodata::BorrowedWeaponMembers());
    fixtures::Bytes heavyPack = fixtures::BuildDat(demodata::BorrowedHeavyMembers());
    fixtures::Bytes chainPack = fixtures::BuildDat(demodata::BorrowedChainMembers());
    fixtures::Bytes slashPack = fixtures::BuildDat(demodata::BorrowedSlashMembers());
    fixtures::Bytes gunPack = fixtures::BuildDat(demodata::BorrowedGunMembers());
    fixtures::Bytes rapidPack = fixtures::BuildDat(demodata::BorrowedRapidMembers());
    fixtures::Bytes shieldPack = fixtures::BuildDat(demodata::BorrowedShieldMembers());
    fixtures::Bytes wp0170Pack = fixtures::BuildDat(demodata::BorrowedWp0170Members());
    fixtures::Bytes gm0189Pack = fixtures::BuildDat(demodata::BorrowedGimmickMembers(false));
    fixtures::Bytes gm018aPack = fixtures::BuildDat(demodata::BorrowedGimmickMembers(true));
    pl0000* p = nullptr;
    // Button masks read from the world in SetUp and passed to Frame: H starts the hand moves, F
    // the foot moves.
    std::uint32_t H = 0, F = 0;
    // Objects made by MakeObject and MakeWeapon, or added by hand, which TearDown destroys. Shots
    // and rings made by the factory are not in it.
    std::vector<cGameObj*> made;

    void SetUp() override
    {
        // The player's own pack is put together here: the idle motion first, then the members for
        // the borrowed moves. It must be complete before MakeWith, which builds the player from
        // it.
        std::vector<fixtures::DatMember> own{
            {"pl0010_000.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())}};
        for (fixtures::DatMember& m : demodata::BorrowedOwnMembers())
            own.push_back(std::move(m));
        ASSERT_TRUE(w.MakeWith(fixtures::BuildDat(own)));
        p = w.p;
        H = w.Button(0);
        F = w.Button(1);
        ASSERT_EQ(FileRegistry::Add(weaponPack.data(), static_cast<std::uint32_t>(weaponPack.size()), "wp012e.dat"),
                  1);
        ASSERT_EQ(FileRegistry::Add(gm0189Pack.data(), static_cast<std::uint32_t>(gm0189Pack.size()), "gm0189.dat"),
                  1);
        ASSERT_EQ(FileRegistry::Add(gm018aPack.data(), static_cast<std::uint32_t>(gm018aPack.size()), "gm018a.dat"),
                  1);
        ASSERT_EQ(FileRegistry::Add(rapidPack.data(), static_cast<std::uint32_t>(rapidPack.size()), "wp0106.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(chainPack.data(), static_cast<std::uint32_t>(chainPack.size()), "wp010d.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(slashPack.data(), static_cast<std::uint32_t>(slashPack.size()), "wp0107.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(gunPack.data(), static_cast<std::uint32_t>(gunPack.size()), "wp0103.dat"), 1);
        gHeldShots.clear();
        // Registers the probes under the ids of the real shot and ring, so the player's code makes
        // a probe when it asks the factory for one of them.
        w.weapons.rows.push_back({et0004::kId, CreateHeldShotProbe, 3});
        w.weapons.rows.push_back({0x60013, CreateHeavyRingProbe, 3});
        gHeavyRingsMade = 0;
        // The factory gets a raw pointer into the vector. It is taken after both push_back calls,
        // because growing the vector can move its storage; a row added later would need this call
        // again.
        ObjFactorySetExtraRows(w.weapons.rows.data(), w.weapons.rows.size());
        // The rings need no pack.
        w.weapons.noPack.insert(w.weapons.noPack.end() - 1, 0x60013);
        // The insert can move the list's storage, so the pointer is read again after it. Inserting
        // before the last entry keeps that entry at the end of the list.
        w.weapons.tables.noPackIds = w.weapons.noPack.data();
        ObjPackTables::Set(&w.weapons.tables);
        ASSERT_EQ(FileRegistry::Add(shieldPack.data(), static_cast<std::uint32_t>(shieldPack.size()), "wp012f.dat"),
                  1);
        ASSERT_EQ(FileRegistry::Add(heavyPack.data(), static_cast<std::uint32_t>(heavyPack.size()), "wp0162.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(wp0170Pack.data(), static_cast<std::uint32_t>(wp0170Pack.size()), "wp0170.dat"),
                  1);
        p->timeScale = 1.0f;
        // The event flags and the script word are globals, so values left by an earlier test are
        // cleared before the first frame.
        gRoomEventFlags.store(0);
        SetRoomScriptFlagWord(0);
        Frame();
    }
    void TearDown() override
    {
        // The player's held, pending and target pointers and the gauge's weapon are cleared before
        // the objects are destroyed, so none of them points at a destroyed object.
        p->mPartner = nullptr;
        p->pendingHeldObject = nullptr;
        p->mAttackTarget = nullptr;
        PlayerWeaponGauge().SetWeapon(nullptr);
        for (cGameObj* o : made)
            o->Destroy(true);
    }
    void Frame(std::uint32_t down = 0, float x = 0.0f, float y = 0.0f) { w.Frame(down, x, y); }
    std::string Where() const { return player_test::ActionWhere(*p); }
    cGameObj* MakeObject()
    {
        auto* o = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        made.push_back(o);
        return o;
    }
    // The limit is the number of uses before the weapon breaks. It starts in the dropped action,
    // as a weapon lying on the floor, and is neither pending nor held until the test or the
    // pick-up makes it so.
    cWeaponProbe* MakeWeapon(std::uint32_t id = bw::kWp0101, std::uint32_t limit = 3)
    {
        auto* o = ObjNew<cWeaponProbe>(ObjManager::Heap().GetHeap());
        made.push_back(o);
        o->objId = id;
        o->durability = limit;
        o->SetAction(0, cEnemyWeapon::kDropped, 0, 0);
        return o;
    }
    // A weapon taken by the pick-up (into the hand at B12).
    cWeaponProbe* Take(std::uint32_t id = bw::kWp0101, std::uint32_t limit = 3)
    {
        cWeaponProbe* weapon = MakeWeapon(id, limit);
        p->EnterAction245(weapon);
        // The bound turns a pick-up that never ends into a failed check instead of an endless
        // loop. The weapon is returned whether or not it was taken, so callers check HeldObject
        // themselves.
        for (int f = 0; f < 60 && p->action == bw::Pickup; ++f)
            Frame();
        return weapon;
    }
    // A hit of volume v on the object this frame.
    void Hit(int v, cGameObj* victim)
    {
        // Writes the result of a collision straight into the attack volume, since no real contact
        // takes place. Call it before the Frame that should see the hit. The victim is given by
        // its hitOwner, and null stands for a hit without a victim.
        p->mSeqVolume[v].hit.store(1);
        p->mSeqVolume[v].firstVictim.store(victim != nullptr ? &victim->hitOwner : nullptr);
    }
    cGameObj* Victim()
    {
        cGameObj* o = MakeObject();
        // A hit on such an object counts as a use of the weapon, while one on a bare MakeObject
        // does not. It is not marked targetable here; the test that needs it as an attack target
        // adds kFlagTargetable.
        o->flags.fetch_or(cObj::kFlagAlwaysLockable);
        o->hp = 10;
        return o;
    }
    void InAir()
    {
        // The previous position is set along with the current one, so the jump to height 40 does
        // not look like movement within the frame.
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 40.0f, 0.0f, 1.0f);
        p->groundFlag = 0;
    }
};

// ---- pick-up

TEST_F(BorrowedTest, ThePickUpTakesTheObjectIntoTheHandAtB12AndRaisesTheRoomEvent)
{
    cWeaponProbe* weapon = MakeWeapon();
    // This only makes the weapon pending. Until the take, HeldObject stays null and the weapon
    // carries pickupPending, which the loop below checks after each frame.
    p->EnterAction245(weapon);
    ASSERT_EQ(p->action, bw::Pickup);
    int frames = 0;
    for (; frames < 60 && p->HeldObject() == nullptr; ++frames) {
        Frame();
        if (p->HeldObject() == nullptr) {
            EXPECT_EQ(weapon->pickupPending, 1) << "frame " << frames;
            EXPECT_EQ(gRoomEventFlags.load() & kRoomEventObjectTaken, 0u);
        }
    }
    ASSERT_EQ(p->HeldObject(), weapon);
    // The loop counts the frame in which the weapon arrives, so the result is the number of frames
    // run: the motion frame of the take plus one, with one frame of slack.
    EXPECT_NEAR(frames, static_cast<int>(demodata::kPickupTake) + 1, 1);
    EXPECT_EQ(p->PendingHeldObject(), nullptr);
    EXPECT_EQ(weapon->pickupPending, 0);
    EXPECT_EQ(weapon->action, cEnemyWeapon::kHeldByPlayer) << "B31: a hand weapon";
    EXPECT_EQ(weapon->gripAActive, 1);
    EXPECT_EQ(p->heldObjectInHands, 0);
    EXPECT_NE(gRoomEventFlags.load() & kRoomEventObjectTaken, 0u);
    EXPECT_TRUE(TakeRoomEvent(kRoomEventObjectTaken)) << "a script polls and clears it";
    EXPECT_EQ(gRoomEventFlags.load() & kRoomEventObjectTaken, 0u);
    EXPECT_EQ(PlayerWeaponGauge().Weapon(), weapon);
    // The take happens once however long the motion plays on.
    const int starts = PlayerWeaponGauge().Starts();
    // The gauge's start counter shows a repeated take even when the held weapon is the same
    // afterwards. Forty more frames also carry the player out of the pick-up.
    for (int f = 0; f < 40; ++f)
        Frame();
    EXPECT_EQ(PlayerWeaponGauge().Starts(), starts);
    EXPECT_NE(p->action, bw::Pickup) << Where();
}

TEST_F(BorrowedTest, ASecondPickUpReleasesTheFirstObjectAtTheTake)
{
    cWeaponProbe* first = Take();
    ASSERT_EQ(p->HeldObject(), first);
    cWeaponProbe* second = MakeWeapon(bw::kWp0105);
    // The player now has a held and a pending object at once. The first one must stay in its held
    // action until the take swaps them, so the hand is not empty during the reach.
    p->EnterAction245(second);
    Frame();
    EXPECT_EQ(p->HeldObject(), first) << "held until B12";
    EXPECT_EQ(first->action, cEnemyWeapon::kHeldByPlayer);
    for (int f = 0; f < 60 && p->HeldObject() == first; ++f)
        Frame();
    EXPECT_EQ(p->HeldObject(), second);
    EXPECT_EQ(first->action, cEnemyWeapon::kDropped) << "the first is let go";
    EXPECT_EQ(PlayerWeaponGauge().Weapon(), second);
}

TEST_F(BorrowedTest, APickUpWithoutAnObjectPlaysThroughAndTakesNothing)
{
    // The action is set directly, without EnterAction245, so there is no pending object when the
    // motion reaches the take.
    p->SetAction(pl0000::kModeNormal, bw::Pickup, 0, 0);
    for (int f = 0; f < 40; ++f)
        Frame();
    EXPECT_EQ(p->HeldObject(), nullptr);
    EXPECT_EQ(gRoomEventFlags.load(), 0u);
    EXPECT_NE(p->action, bw::Pickup);
}

// ---- retired objects

TEST_F(BorrowedTest, ARetiredPendingOrHeldObjectIsGoneAtOnceAtEveryStep)
{
    // Each row names a move and says which object disappears during it. The id picks the weapon
    // whose move it is, because the moves read the held object for their motions.
    struct cCase {
        const char* name;
        int action;
        bool pending;  // retire the pending object (else the held one)
        std::uint32_t id;
    };
    const cCase cases[] = {
        {"pick-up, pending", bw::Pickup, true, bw::kWp0101},
        {"pick-up, old held", bw::Pickup, false, bw::kWp0101},
        {"ground string", bw::BorrowedGroundString, false, bw::kWp0101},
        {"spin", bw::BorrowedSpin, false, bw::kWp0101},
        {"default string", bw::DefaultGroundString, false, bw::kWp0105},
        {"rapid fire", bw::RapidFire, false, bw::kWp0106},
        {"shield throw", bw::ShieldThrow, false, bw::kWp0109},
        {"lift and carry", bw::HeavyCarry, false, bw::kWp0126},
        {"wp0170 string", bw::Wp0170GroundString, false, 0x30170},
        {"heavy foot technique", bw::HeavyTechniqueGround, false, bw::kWp0160},
    };
    for (const cCase& c : cases) {
        // Retires the object after 0, 3, 6 and so on up to 39 frames, fourteen points a row, so
        // that the loss falls before, during and after the events of the motion.
        for (int at = 0; at < 40; at += 3) {
            SCOPED_TRACE(std::string(c.name) + " at frame " + std::to_string(at));
            cWeaponProbe* held = MakeWeapon(c.id);
            cWeaponProbe* pending = MakeWeapon();
            p->mPartner = held;
            // Without this word the moves of a held weapon count as disabled.
            p->mTakenWeaponReady = 1;
            if (c.action == bw::Pickup)
                p->EnterAction245(pending);
            else
                p->SetAction(pl0000::kModeNormal, c.action, 0, 0);
            for (int f = 0; f < at; ++f)
                Frame();
            cWeaponProbe* gone = c.pending ? pending : held;
            // The first two checks follow without a frame between them, so the player's accessors
            // must stop returning a retired object by themselves. The three frames after that show
            // that the running move copes with the loss and does not bring the object back.
            gone->Retire();
            EXPECT_NE(p->HeldObject(), gone);
            EXPECT_NE(p->PendingHeldObject(), gone);
            for (int f = 0; f < 3; ++f)
                Frame();
            EXPECT_NE(p->HeldObject(), gone);
            EXPECT_NE(p->heavyThrown.Get(), gone) << "nor the thrown one";
            p->mPartner = nullptr;
            p->pendingHeldObject = nullptr;
            // Has to be cleared before EndAction, which goes back to the carry while this word is
            // set and would leak the heavy case into the next round.
            p->heavyCarry = 0;
            p->thrownObjectOut = 0;
            p->EndAction(0);
            Frame();
        }
    }
}

TEST_F(BorrowedTest, TheArenaDropsTheCarriedWeaponAndItsRestoreRetiresWhatIsHeldThen)
{
    cWeaponProbe* brought = Take(bw::kWp0105);
    ASSERT_EQ(p->HeldObject(), brought);
    // Set by hand to a value other than 0, so that the check below can see DropCarriedWeapon clear
    // it.
    gPlayerTowerWords.carriedWeapon = 1;
    p->DropCarriedWeapon();
    EXPECT_EQ(p->HeldObject(), nullptr);
    EXPECT_FALSE(brought->IsRetired()) << "dropped, not gone";
    EXPECT_EQ(gPlayerTowerWords.carriedWeapon, 0);
    // A floor weapon taken in the arena goes on leaving it; the word names
    // the weapon given back.
    cWeaponProbe* floor = Take(bw::kWp0101);
    ASSERT_EQ(p->HeldObject(), floor);
    // The weapon in the hand at this moment is retired, not dropped, and the id passed in goes
    // into the word. The floor weapon is a wp0101 while the word ends as wp0105, which shows that
    // the word does not come from the held object.
    p->RestoreCarriedWeapon(static_cast<std::int32_t>(bw::kWp0105));
    EXPECT_EQ(p->HeldObject(), nullptr);
    EXPECT_TRUE(floor->IsRetired());
    EXPECT_EQ(gPlayerTowerWords.carriedWeapon, static_cast<std::int32_t>(bw::kWp0105));
    // Nothing held and nothing given back: the word clears.
    p->RestoreCarriedWeapon(-1);
    EXPECT_EQ(gPlayerTowerWords.carriedWeapon, 0);
}

// ---- selectors

TEST_F(BorrowedTest, TheSelectorsStartTheHeldObjectsMoveOrLeaveThePressToTheComboTree)
{
    // Each row asks one selector for a move. The mode is the context passed to it, and spoil puts
    // one obstacle in the way after the weapon is in the hand; an action of -1 means that the
    // selector must refuse.
    struct cCase {
        const char* name;
        std::uint32_t id;
        bool foot, air;
        int mode;
        void (*spoil)(pl0000&, cEnemyWeapon&);
        int action;  // -1: refused
    };
    auto none = [](pl0000&, cEnemyWeapon&) {};
    const cCase cases[] = {
        {"wp0101 hand", bw::kWp0101, false, false, 0, none, bw::BorrowedGroundString},
        {"wp0101 hand, air", bw::kWp0101, false, true, 0, none, bw::BorrowedAirString},
        {"wp0101 foot", bw::kWp0101, true, false, 0, none, bw::BorrowedSpin},
        {"wp0105 hand", bw::kWp0105, false, false, 0, none, bw::DefaultGroundString},
        {"wp0128 air hand", bw::kWp0128, false, true, 0, none, bw::DefaultAirString},
        {"gm0189 foot", bw::kGm0189, true, false, 0, none, bw::GimmickString},
        {"gm018a foot", bw::kGm018a, true, false, 0, none, bw::GimmickThrow},
        {"context 3 bars the hand", bw::kWp0101, false, false, 3, none, -1},
        {"context 5 bars the foot", bw::kWp0101, true, false, 5, none, -1},
        {"broken, not released", bw::kWp0101, false, false, 0, [](pl0000&, cEnemyWeapon& o) { o.WearOut(); }, -1},
        {"a part away", bw::kWp0101, false, false, 0, [](pl0000&, cEnemyWeapon& o) { o.busy = 1; }, -1},
        {"the shield away", bw::kWp0101, true, false, 0, [](pl0000& q, cEnemyWeapon&) { q.thrownObjectOut = 1; }, -1},
        {"moves disabled", bw::kWp0101, false, false, 0, [](pl0000& q, cEnemyWeapon&) { q.mTakenWeaponReady = 0; }, -1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cWeaponProbe* weapon = MakeWeapon(c.id);
        p->mPartner = weapon;
        p->mTakenWeaponReady = 1;
        p->thrownObjectOut = 0;
        if (c.air)
            InAir();
        // Runs once the weapon is held and the player's words are reset, since the resets above
        // would undo a spoiled mTakenWeaponReady or thrownObjectOut.
        c.spoil(*p, *weapon);
        p->SetAction(0, 0, 0, 0);
        // A window of 10 stands for a recent press of that button and 0 for none. Only the button
        // under test is open, so the other move cannot start by accident.
        p->windows.Window(pl0000::kHandWindow) = c.foot ? 0 : 10;
        p->windows.Window(pl0000::kFootWindow) = c.foot ? 10 : 0;
        const int started = c.foot ? p->SelectHeldFootAction(c.mode) : p->SelectHeldHandAction(c.mode);
        EXPECT_EQ(started, c.action >= 0 ? 1 : 0);
        if (c.action >= 0) {
            EXPECT_EQ(p->action, c.action);
            // A new move starts from its first step and first hit, whatever the player did before.
            EXPECT_EQ(p->step, 0);
            EXPECT_EQ(p->parameter, 0);
        } else {
            EXPECT_EQ(p->action, 0);
            // The combo tree takes the press instead.
            p->windows.Window(pl0000::kHandWindow) = c.foot ? 0 : 10;
            // Both windows are filled again before the combo tree is asked, so the check does not
            // depend on whether the refusing selector used up the press.
            p->windows.Window(pl0000::kFootWindow) = c.foot ? 10 : 0;
            // The combo tree is asked only in context 0, as the rows with context 3 and 5 test the
            // bar on the held moves alone.
            if (c.mode == 0) {
                EXPECT_EQ(p->CheckAttackInput(0), 1);
                // The combo tree's attacks have numbers below 245, so this shows that the press
                // did not end in a move of the held weapon.
                EXPECT_LT(p->action, 245) << Where();
            }
        }
        p->mPartner = nullptr;
        p->thrownObjectOut = 0;
        // Undoes InAir and the height it left, so that the next row starts on the ground.
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->groundFlag = 1;
        p->EndAction(0);
        Frame();
    }
}

// ---- use count and break rule

TEST_F(BorrowedTest, AMotionThatHitsSeveralTimesAddsOneUseAndOnlyHitsOnTargetsCount)
{
    cWeaponProbe* weapon = Take();
    ASSERT_EQ(p->HeldObject(), weapon);
    cGameObj* victim = Victim();
    cGameObj* scenery = MakeObject();  // no 0x20 flag
    Frame(H);
    ASSERT_EQ(p->action, bw::BorrowedGroundString) << Where();
    // Four frames of hits on scenery come first, in the same motion. They must neither cost a use
    // nor spend the one use this motion can still cost when a real target is hit next.
    for (int f = 0; f < 4; ++f) {
        Hit(0, scenery);
        Frame();
    }
    EXPECT_EQ(weapon->wearCount, 0u) << "a hit on an object without 0x20 uses nothing";
    // Two volumes hit in four frames, eight hits in all, and the count goes from 0 to 1. The use
    // belongs to the motion and not to the volume or the frame.
    for (int f = 0; f < 4; ++f) {
        Hit(0, victim);
        Hit(2, victim);
        Frame();
    }
    EXPECT_EQ(weapon->wearCount, 1u);
    EXPECT_EQ(weapon->playerCommand, 0);
    // The second hit of the string counts again.
    for (int f = 0; f < 30 && !(p->parameter == 1); ++f)
        Frame(f % 2 == 0 ? H : 0);
    ASSERT_EQ(p->parameter, 1) << Where();
    Hit(0, victim);
    Frame();
    Hit(0, victim);
    Frame();
    // The next motion of the string may cost a use again, once: two more frames of hits bring the
    // count from 1 to 2.
    EXPECT_EQ(weapon->wearCount, 2u);
    EXPECT_EQ(weapon->playerCommand, 1);
}

TEST_F(BorrowedTest, AWeaponOfOneUseBreaksAtTheHitIsReleasedAtB14AndEndsTheString)
{
    // With a limit of 1, the first counted hit brings the weapon to its limit.
    cWeaponProbe* weapon = Take(bw::kWp0101, 1);
    ASSERT_EQ(p->HeldObject(), weapon);
    cGameObj* victim = Victim();
    Frame(H);
    ASSERT_EQ(p->action, bw::BorrowedGroundString);
    Hit(0, victim);
    Frame();
    EXPECT_EQ(weapon->IsWornOut(), 1);
    EXPECT_EQ(p->HeldObject(), weapon) << "broken, still held until B14";
    // The press in A6 no longer chains, and no selector starts a new move.
    int frame = 2;
    for (; frame < demodata::kBorrowedBreakFrom && p->HeldObject() != nullptr; ++frame) {
        Frame(frame % 2 == 0 ? H : 0);
        EXPECT_EQ(p->parameter, 0) << "frame " << frame;
    }
    // The weapon is still in the hand here, so the refusal comes from its being broken and not
    // from an empty hand.
    EXPECT_EQ(p->SelectHeldHandAction(0), 0);
    for (; frame < 30 && p->HeldObject() != nullptr; ++frame)
        Frame();
    EXPECT_EQ(p->HeldObject(), nullptr);
    EXPECT_NEAR(frame, demodata::kBorrowedBreakFrom + 1, 1);
    EXPECT_EQ(weapon->action, cEnemyWeapon::kBreaking);
    EXPECT_EQ(PlayerWeaponGauge().Weapon(), nullptr);
}

TEST_F(BorrowedTest, TheDefaultSetTakesTheBankOfItsObject)
{
    struct cCase {
        std::uint32_t id;  // 0: nothing held
        std::uint32_t bank;
    };
    // An object with a bank of its own gives that bank. 0x30140 stands for those without one and
    // falls back to the bank of wp0105; an empty hand gives 0.
    for (const cCase c : {cCase{bw::kWp0128, bw::kWp0128}, cCase{bw::kWp0105, bw::kWp0105},
                          cCase{0x30140, bw::kWp0105}, cCase{0, 0}}) {
        SCOPED_TRACE(c.id);
        p->mPartner = c.id != 0 ? MakeWeapon(c.id) : nullptr;
        EXPECT_EQ(bw::DefaultBank(*p), c.bank);
    }
}

// With nothing held the default, wp0170 and gimmick moves play their
// motions without starting an effect.
TEST_F(BorrowedTest, TheOwnBankMovesStartNoEffectWithoutAnObject)
{
    for (const int action : {bw::DefaultGroundString, bw::DefaultGroundFinisher, bw::Wp0170GroundString,
                             bw::Wp0170GroundFinisher, bw::GimmickString, bw::GimmickSwing}) {
        SCOPED_TRACE(action);
        p->mPartner = nullptr;
        p->SetAction(pl0000::kModeNormal, action, 0, 0);
        const int before = EspManager::EffectCallCount();
        // One step opens the motion, which is the point where the effects of a move start. The
        // step check makes sure that the move did open, so that an unchanged effect count means
        // something.
        p->DispatchAction();
        EXPECT_GE(p->step, 1) << Where();
        EXPECT_EQ(EspManager::EffectCallCount(), before);
        p->EndAction(0);
    }
}

TEST_F(BorrowedTest, TheBorrowedAirStringsThirdHitPlungesAndLands)
{
    cWeaponProbe* weapon = MakeWeapon();
    p->mPartner = weapon;
    p->mTakenWeaponReady = 1;
    InAir();
    // Begins at the third hit, parameter 2, without playing the first two.
    p->SetAction(pl0000::kModeNormal, bw::BorrowedAirString, 0, 2);
    for (int f = 0; f < 40 && p->step < 3; ++f) {
        // Keeps the player at height 40 until step 3, so that a landing cannot cut the move short
        // before the plunge begins.
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 40.0f, 0.0f, 1.0f);
        Frame();
    }
    ASSERT_EQ(p->step, 3) << Where();
    EXPECT_TRUE(p->IsPlayingMotion("wp012e.dat", 0x826));
    EXPECT_EQ(weapon->playerCommand, 6);
    // Putting the player on the ground ends the plunge. The move must go on with its own landing
    // motion and command 7 rather than end in a common landing.
    p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    p->groundFlag = 1;
    for (int f = 0; f < 5 && p->step < 5; ++f)
        Frame();
    EXPECT_EQ(p->action, bw::BorrowedAirString) << Where();
    EXPECT_TRUE(p->IsPlayingMotion("wp012e.dat", 0x827));
    EXPECT_EQ(weapon->playerCommand, 7);
}

// The string and plain Checks drop the transition window while A4 is
// closed; the plain-without-clear ones keep it.
TEST_F(BorrowedTest, TheStringAndPlainChecksClearTheTransitionWindowTheOthersKeepIt)
{
    struct Case {
        int action;
        std::uint32_t id;
        bool clears;
    };
    const Case cases[] = {{bw::BorrowedGroundString, bw::kWp0101, true}, {bw::RapidFire, bw::kWp0106, true},
                          {bw::BorrowedGroundChain, bw::kWp010d, false}, {bw::ShieldGroundStrike, bw::kWp0109, false},
                          {bw::BorrowedGunHand, 0x30103, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        cWeaponProbe* weapon = MakeWeapon(c.id);
        p->mPartner = weapon;
        p->mTakenWeaponReady = 1;
        p->SetAction(pl0000::kModeNormal, c.action, 0, 0);
        for (int f = 0; f < 3; ++f) {
            // Raised again before each step, so the value after the last one tells whether that
            // step's check cleared it. Three steps are early enough for A4 to be still closed.
            p->transitionWindowFlag = 1;
            p->DispatchAction();
        }
        ASSERT_EQ(p->action, c.action) << Where();
        EXPECT_EQ(p->transitionWindowFlag, c.clears ? 0 : 1);
        p->EndAction(0);
        p->mPartner = nullptr;
    }
    // wp0107's kick hangs while it opens: moveFrameWord held at 0.
    p->mPartner = MakeWeapon(bw::kWp0107, 50);
    p->SetAction(pl0000::kModeNormal, bw::BorrowedKick, 0, 0);
    p->DispatchAction();
    // Set by hand after the opening step; the next step must put it back to 0 while the kick is
    // still in step 1.
    p->frame.moveFrameWord = 1;
    p->DispatchAction();
    ASSERT_EQ(p->action, bw::BorrowedKick) << Where();
    EXPECT_EQ(p->step, 1);
    EXPECT_EQ(p->frame.moveFrameWord, 0);
    p->EndAction(0);
    p->mPartner = nullptr;
    // The pick-up holds auxMoveFlag at 0.
    p->frame.auxMoveFlag = 1;
    p->EnterAction245(MakeWeapon());
    p->DispatchAction();
    EXPECT_EQ(p->action, bw::Pickup);
    EXPECT_EQ(p->frame.auxMoveFlag, 0);
}

// The wp0106 string gives its second piece the commands and the copies
// the code-18 string puts on its second display.
TEST_F(BorrowedTest, TheWp0106StringsDriveTheSecondPieceToo)
{
    // The probe is made under the class entry of wp0106 and cast back down, and the check after it
    // would catch an object of another type. It goes through MakeWeapon in neither case, so it is
    // added to the cleanup list by hand.
    auto* pair = dynamic_cast<cPairProbe*>(
        static_cast<cGameObj*>(ObjClassMakeAs<cPairProbe>(&ObjManager::Heap(), ObjClasses::wp0106, nullptr)));
    ASSERT_NE(pair, nullptr);
    made.push_back(pair);
    pair->objId = bw::kWp0106;
    cWeaponProbe* second = MakeWeapon(wp0106::kSecondId);
    // This link is how SecondPart finds the second piece from the main one, and the check after it
    // proves the link before the moves depend on it.
    pair->partnerPiece.Set(second);
    ASSERT_EQ(wp0106::SecondPart(pair), second);
    p->mPartner = pair;
    p->mTakenWeaponReady = 1;
    struct Case {
        int action, parameter, command, effect;
    };
    // The second hit of the string gives command 1 and effect 2, the third command 2 and effect 4.
    // Both pieces must show the same command.
    const Case cases[] = {{bw::BorrowedGroundStringB, 1, 1, 2}, {bw::BorrowedGroundStringB, 2, 2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        p->SetAction(pl0000::kModeNormal, c.action, 0, c.parameter);
        p->DispatchAction();
        ASSERT_EQ(p->action, c.action) << Where();
        EXPECT_EQ(pair->playerCommand, c.command);
        EXPECT_EQ(second->playerCommand, c.command);
        // Only the last call is kept, so the copy for the second piece has to come after the
        // effect of the main one. Its parent is the second piece, while the owner, which names the
        // bank, stays wp0106; sub-variant 4 marks the copy.
        const EspManager::cEffectCall call = EspManager::LastEffectCall();
        EXPECT_EQ(call.parent, second);
        EXPECT_EQ(call.owner, static_cast<int>(bw::kWp0106));
        EXPECT_EQ(call.effect, c.effect);
        EXPECT_EQ(call.subVariant, 4);
        p->EndAction(0);
    }
    p->mPartner = nullptr;
}

// The borrowed air string's landing shakes as the code-18 one does; the
// wp0106 string pulses in A20 and A21 as its base does.
TEST_F(BorrowedTest, TheAirStringsLandingShakesAndThePairsStringPulses)
{
    p->mPartner = MakeWeapon();
    p->mTakenWeaponReady = 1;
    // Step 4 of the third hit is the landing, entered here directly. A single dispatch moves it on
    // to step 5 and must have started the shake and full vibration by then.
    p->SetAction(pl0000::kModeNormal, bw::BorrowedAirString, 4, 2);
    p->DispatchAction();
    ASSERT_EQ(p->step, 5) << Where();
    EXPECT_FLOAT_EQ(bw::Float(*p, 3), 9.0f);
    EXPECT_FLOAT_EQ(Hw::GetPadVibrationLeft(0), 1.0f);
    p->EndAction(0);
    for (const auto& [action, id] : {std::pair{bw::BorrowedGroundStringB, bw::kWp0106},
                                     std::pair{bw::BorrowedGroundKick, bw::kWp010d}}) {
        SCOPED_TRACE(action);
        p->mPartner = MakeWeapon(id);
        p->SetAction(pl0000::kModeNormal, action, 0, 0);
        std::vector<float> seen;
        // Takes the vibration after each of thirteen steps. The weak pulse of 0.2 has to appear at
        // the eighth step or later, and the strong one of 0.5 must be there at the thirteenth. A
        // move that ends early gives fewer samples and fails the size check.
        for (int f = 0; f < 13 && p->action == action; ++f) {
            p->DispatchAction();
            seen.push_back(Hw::GetPadVibrationLeft(0));
        }
        ASSERT_EQ(seen.size(), 13u) << Where();
        EXPECT_NE(std::find(seen.begin() + 7, seen.end(), 0.2f), seen.end());
        EXPECT_FLOAT_EQ(seen.back(), 0.5f);
        p->EndAction(0);
    }
    p->mPartner = nullptr;
}

// The borrowed gun shows its shot's effects from the gun's bank, bends
// toward the target's position and keeps the root-motion rule near it.
TEST_F(BorrowedTest, TheBorrowedGunShowsItsEffectsAndAimsAtTheTargetsPosition)
{
    ASSERT_NE(p->GetBone(3), nullptr);
    cGameObj* target = Victim();
    for (const auto& [action, effect] : {std::pair{bw::BorrowedGunHand, 7}, std::pair{bw::BorrowedGunFoot, 6}}) {
        SCOPED_TRACE(action);
        cWeaponProbe* gun = MakeWeapon(0x30103, 50);
        p->mPartner = gun;
        p->mTakenWeaponReady = 1;
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->groundFlag = 1;
        // Three units below the player and half a unit ahead: low enough that the aim has to bend,
        // and close enough for the rule on root motion near a target.
        target->Position() = D3DXVECTOR4(0.0f, -3.0f, 0.5f, 1.0f);
        p->SetAction(pl0000::kModeNormal, action, 0, 0);
        p->DispatchAction();
        const EspManager::cEffectCall call = EspManager::LastEffectCall();
        EXPECT_EQ(call.owner, 0x30103);
        EXPECT_EQ(call.effect, effect);
        EXPECT_EQ(call.parent, gun);
        EXPECT_EQ(call.subVariant, 3);
        // The target is given after the opening step, whose effect call has been read by then. The
        // approach of 5 is planted by hand, so the 0 below shows that the gun's step removed it
        // near the target.
        p->mLockTarget = p->mAttackTarget = target;
        p->attackApproach = 5.0f;
        p->DispatchAction();
        ASSERT_EQ(p->action, action) << Where();
        EXPECT_GT(p->blendLayerWeight, 0.0f);
        EXPECT_EQ(p->attackApproach, 0.0f);
        p->mLockTarget = p->mAttackTarget = nullptr;
        p->EndAction(0);
    }
    p->mPartner = nullptr;
}

TEST_F(BorrowedTest, TheDefaultAirStringsThirdHitEndsLikeTheFirstWithoutAPlunge)
{
    // Indexed by the hit's parameter, so slots 0 and 2 are filled and slot 1 stays unused.
    int ends[3] = {};
    for (int parameter : {0, 2}) {
        SCOPED_TRACE(parameter);
        p->mPartner = MakeWeapon(bw::kWp0105);
        p->mTakenWeaponReady = 1;
        InAir();
        p->SetAction(pl0000::kModeNormal, bw::DefaultAirString, 0, parameter);
        int f = 0;
        for (; f < 60 && p->action == bw::DefaultAirString; ++f) {
            // The height is set again before each frame, so the move can end only by its own
            // length. It then leads into a fall, and both hits must take the same number of
            // frames.
            p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 40.0f, 0.0f, 1.0f);
            Frame();
            if (p->action == bw::DefaultAirString) {
                EXPECT_LT(p->step, 2) << "no plunge step";
            }
        }
        EXPECT_EQ(p->action, pl0000::kActionFall) << Where();
        ends[parameter] = f;
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->groundFlag = 1;
        p->EndAction(0);
        Frame();
    }
    EXPECT_EQ(ends[2], ends[0]);
}

TEST_F(BorrowedTest, AFinisherHitBreaksTheObjectWhateverItsUsesAndReleasesItAtB14)
{
    // A limit of 50 is far from what one hit costs, so a break after one hit has to come from the
    // finisher's own rule.
    cWeaponProbe* weapon = Take(bw::kWp0105, 50);
    ASSERT_EQ(p->HeldObject(), weapon);
    cGameObj* victim = Victim();
    Frame(F);
    ASSERT_EQ(p->action, bw::DefaultGroundFinisher) << Where();
    EXPECT_EQ(weapon->playerCommand, 6);
    Hit(0, victim);
    Frame();
    EXPECT_EQ(weapon->IsWornOut(), 1) << "one hit breaks it";
    // The break shows in the count as well: it jumps from 0 to the limit instead of going to 1.
    EXPECT_EQ(weapon->wearCount, 50u);
    EXPECT_EQ(p->HeldObject(), weapon) << "held until B14";
    for (int f = 0; f < 30 && p->HeldObject() != nullptr; ++f)
        Frame();
    EXPECT_EQ(p->HeldObject(), nullptr);
    EXPECT_EQ(weapon->action, cEnemyWeapon::kBreaking);
}

// ---- the spin

TEST_F(BorrowedTest, TheSpinBreaksTheWeaponAtItsStartSpeedsUpWithTheStickAndReleasesIt)
{
    cWeaponProbe* weapon = Take();
    ASSERT_EQ(p->HeldObject(), weapon);
    Frame(F);
    ASSERT_EQ(p->action, bw::BorrowedSpin) << Where();
    EXPECT_EQ(weapon->playerCommand, 8);
    // The spin proper is step 3. The steps before it are the wind-up, during which the weapon is
    // not yet checked.
    for (int f = 0; f < 40 && p->step < 3; ++f)
        Frame();
    ASSERT_EQ(p->step, 3);
    // No hit was given, so the weapon breaks by the start of the spin alone. It stays in the hand,
    // following the player, until the spin ends.
    EXPECT_EQ(weapon->IsWornOut(), 1) << "broken whatever its count";
    EXPECT_EQ(weapon->followPlayer, 1);
    EXPECT_EQ(weapon->playerCommand, 9);
    EXPECT_EQ(p->HeldObject(), weapon);
    p->frame.moveFrameWord = 1;
    p->DispatchAction();
    EXPECT_EQ(p->frame.moveFrameWord, 0) << "held at 0 while it spins";
    // A global, set for the part with the stick and put back to 0 right after it, so that later
    // tests do not run in this mode.
    gInputModeWord.store(1);
    // Full tilt in the stick's units.
    const float sectors[4][2] = {{0.0f, 1000.0f}, {1000.0f, 0.0f}, {0.0f, -1000.0f}, {-1000.0f, 0.0f}};
    float turn = 0.0f;
    // The stick goes up, right, down and left and stays four frames in each place, so one round
    // takes 16 frames and 170 frames give more than ten rounds. That is enough to reach the top
    // speed checked below.
    for (int f = 0; f < 170 && p->step == 3; ++f) {
        const float before = p->Angles().y;
        Frame(0, sectors[(f / 4) % 4][0], sectors[(f / 4) % 4][1]);
        // Keeps only the turn of the last frame, when the speed is highest. WrapAngle is needed
        // because the yaw jumps by a full circle when it passes the end of its range.
        turn = WrapAngle(before - p->Angles().y);
    }
    gInputModeWord.store(0);
    // These two work values of the move sit at 1 and 10 after the stick's rounds, together with
    // the turn of 20 degrees a frame.
    EXPECT_FLOAT_EQ(bw::Float(*p, 5), 1.0f);
    EXPECT_FLOAT_EQ(bw::Float(*p, 6), 10.0f);
    EXPECT_NEAR(turn, 20.0f * Hw::kPi / 180.0f, 1e-3f) << "20 degrees a frame";
    // With the stick at rest the spin runs out and the move goes on, which is also when the weapon
    // leaves the hand.
    for (int f = 0; f < 30 && p->step == 3; ++f)
        Frame();
    EXPECT_GE(p->step, 4);
    EXPECT_EQ(p->HeldObject(), nullptr);
    EXPECT_EQ(weapon->followPlayer, 0);
    EXPECT_EQ(weapon->action, cEnemyWeapon::kBreaking);
}

TEST_F(BorrowedTest, Wp010dsKickUsesTwiceAHitAndItsChainLoopsTheMiddleThreeTimes)
{
    cWeaponProbe* weapon = MakeWeapon(bw::kWp010d, 20);
    p->mPartner = weapon;
    p->mTakenWeaponReady = 1;
    cGameObj* victim = Victim();
    Frame(F);
    ASSERT_EQ(p->action, bw::BorrowedGroundKick) << Where();
    // Three frames of hits in one motion count as one hit, and this kick charges two uses for it:
    // 0 to 2, not 6.
    for (int f = 0; f < 3; ++f) {
        Hit(0, victim);
        Frame();
    }
    EXPECT_EQ(weapon->wearCount, 2u);
    // Clears the foot press and ends the kick, so the next press starts the hand move from a
    // neutral state and not as a follow-up.
    p->windows.Window(pl0000::kFootWindow) = 0;
    p->EndAction(0);
    Frame();
    Frame(H);
    ASSERT_EQ(p->action, bw::BorrowedGroundChain) << Where();
    int middleFrames = 0;
    for (int f = 0; f < 120 && p->action == bw::BorrowedGroundChain; ++f) {
        Frame();
        // Counts the frames that show the middle motion, stopping when the closing one begins.
        // With twelve frames a loop, three loops give about 36, and the bounds accept 25 to 37.
        middleFrames += p->IsPlayingMotion("wp010d.dat", 0x861) ? 1 : 0;
        if (p->IsPlayingMotion("wp010d.dat", 0x862))
            break;
    }
    // Three loops of the twelve-frame middle: more than two, fewer than four.
    EXPECT_GT(middleFrames, 2 * 12);
    EXPECT_LT(middleFrames, 3 * 12 + 2);
    EXPECT_TRUE(p->IsPlayingMotion("wp010d.dat", 0x862)) << Where();
    EXPECT_EQ(weapon->playerCommand, 0);
}

TEST_F(BorrowedTest, Wp0107sMovesUseTheWeaponInEveryFrameOfA6)
{
    for (const bool foot : {false, true}) {
        SCOPED_TRACE(foot ? "kick" : "slash");
        // The limit of 500 keeps the weapon whole throughout the move, as a break would end the
        // counting early.
        cWeaponProbe* weapon = MakeWeapon(bw::kWp0107, 500);
        p->mPartner = weapon;
        p->mTakenWeaponReady = 1;
        p->windows.Window(foot ? pl0000::kFootWindow : pl0000::kHandWindow) = 10;
        ASSERT_EQ(foot ? p->SelectHeldFootAction(0) : p->SelectHeldHandAction(0), 1);
        const int action = p->action;
        EXPECT_EQ(action, foot ? bw::BorrowedKick : bw::BorrowedSlash);
        int a6 = 0;
        for (int f = 0; f < 120 && p->action == action; ++f) {
            Frame();
            // The window is read after the frame has run, while the move may have charged its use
            // earlier in that frame. This is why the comparison below allows a difference of one.
            a6 += p->action == action && p->motion.seq.TestFlagA(bw::kChainWindow) != 0 ? 1 : 0;
        }
        EXPECT_GT(a6, 1);
        EXPECT_NEAR(static_cast<int>(weapon->wearCount), a6, 1) << "a use a frame of A6";
        p->mPartner = nullptr;
        p->EndAction(0);
        Frame();
    }
}

// ---- the rapid fire

TEST_F(BorrowedTest, TheRapidFireHeldFullyFiresThreeShotsAndABrokenWeaponClosesTheCycles)
{
    // The shots and uses are those of the first cycle, up to step 7; loops tells whether the move
    // then returns to step 3 for another one.
    struct cCase {
        const char* name;
        std::uint32_t limit;
        bool hold;
        int shots;
        std::uint32_t uses;
        bool loops;  // a second cycle starts while the button stays down
    };
    const cCase cases[] = {
        {"held 60 frames", 20, true, 3, 3, true},
        {"let go at once", 20, false, 1, 1, false},
        {"one use left", 1, true, 3, 3, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        gHeldShots.clear();
        cWeaponProbe* gun = MakeWeapon(bw::kWp0106, c.limit);
        p->mPartner = gun;
        p->mTakenWeaponReady = 1;
        Frame(F);
        ASSERT_EQ(p->action, bw::RapidFire) << Where();
        int f = 0;
        // Step 7 is the end of a cycle, where the move decides between another cycle and the
        // closing motion. The button stays down or up for the whole wait, as the row says.
        for (; f < 200 && p->step < 7; ++f)
            Frame(c.hold ? F : 0);
        ASSERT_EQ(p->step, 7) << Where();
        EXPECT_EQ(static_cast<int>(gHeldShots.size()), c.shots);
        EXPECT_EQ(gun->wearCount, c.uses);
        if (c.limit == 1) {
            EXPECT_EQ(gun->IsWornOut(), 1) << "the first count breaks it; the shots still fly";
        }
        // Still held: another cycle, unless the weapon broke.
        for (f = 0; f < 40 && p->step == 7; ++f)
            Frame(c.hold ? F : 0);
        // Leaving step 7 only chooses the next stage, so one more frame lets that stage begin
        // before it is checked.
        Frame(c.hold ? F : 0);  // the next stage starts
        EXPECT_EQ(p->step == 3, c.loops) << Where();
        if (!c.loops) {
            EXPECT_TRUE(p->IsPlayingMotion("wp0106.dat", 0x884));
            // The closing motion costs a use of its own. Let go at once, the count ends at 1 + 1 =
            // 2; with the weapon broken it ends at 3 + 1 = 4.
            EXPECT_EQ(gun->wearCount, c.uses + 1) << "one more at the close";
        }
        p->mPartner = nullptr;
        p->EndAction(0);
        Frame();
    }
}

TEST_F(BorrowedTest, TheHeldWeaponShotFiresAndUsesInEveryFrameOfB14)
{
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "held" : "nothing held");
        gHeldShots.clear();
        cWeaponProbe* gun = MakeWeapon(0x30103, 20);
        // In the second round the weapon exists but is not held, so its count of 0 shows that the
        // move touches only what is in the hand, and no shot may appear.
        p->mPartner = held ? gun : nullptr;
        p->mTakenWeaponReady = 1;
        p->SetAction(pl0000::kModeNormal, bw::HeldWeaponShot, 0, 0);
        for (int f = 0; f < 40 && p->action == bw::HeldWeaponShot; ++f)
            Frame();
        if (held) {
            EXPECT_GE(gHeldShots.size(), 1u);
            // Both numbers come from the same frames of B14, so they are compared with each other
            // and not with a fixed figure.
            EXPECT_EQ(gun->wearCount, gHeldShots.size()) << "a use a shot";
            for (const cHeldShotProbe* shot : gHeldShots)
                EXPECT_EQ(shot->shot.attackType, 273);
        } else {
            EXPECT_TRUE(gHeldShots.empty());
            EXPECT_EQ(gun->wearCount, 0u);
        }
        p->mPartner = nullptr;
        p->EndAction(0);
        Frame();
    }
}

TEST_F(BorrowedTest, TheBorrowedGunFiresInEveryFrameOfA6WithItsUses)
{
    struct cCase {
        bool foot;
        int type;
        std::uint32_t usesPerShot;
    };
    // The foot version fires another attack type and costs three uses a shot: two shots take 6
    // uses, where the hand version takes 2.
    for (const cCase c : {cCase{false, 273, 1}, cCase{true, 274, 3}}) {
        SCOPED_TRACE(c.foot ? "foot" : "hand");
        gHeldShots.clear();
        cWeaponProbe* gun = MakeWeapon(0x30103, 500);
        p->mPartner = gun;
        p->mTakenWeaponReady = 1;
        // Opens the window of the wanted button by hand and asks the selector directly, which
        // skips the frame a real press would take.
        p->windows.Window(c.foot ? pl0000::kFootWindow : pl0000::kHandWindow) = 10;
        ASSERT_EQ(c.foot ? p->SelectHeldFootAction(0) : p->SelectHeldHandAction(0), 1);
        const int action = p->action;
        EXPECT_EQ(action, c.foot ? bw::BorrowedGunFoot : bw::BorrowedGunHand);
        for (int f = 0; f < 60 && p->action == action; ++f)
            Frame();
        ASSERT_GE(gHeldShots.size(), 2u) << "a shot a frame of A6";
        EXPECT_EQ(gun->wearCount, c.usesPerShot * gHeldShots.size());
        for (const cHeldShotProbe* shot : gHeldShots)
            EXPECT_EQ(shot->shot.attackType, c.type);
        p->mPartner = nullptr;
        p->EndAction(0);
        Frame();
    }
}

// ---- the shield

TEST_F(BorrowedTest, TheShieldsAirStrikeFallsAndLandsIntoItsLastBlow)
{
    cWeaponProbe* shield = MakeWeapon(bw::kWp0109, 5);
    p->mPartner = shield;
    p->mTakenWeaponReady = 1;
    InAir();
    p->windows.Window(pl0000::kHandWindow) = 10;
    ASSERT_EQ(p->SelectHeldHandAction(0), 1);
    ASSERT_EQ(p->action, bw::ShieldAirStrike);
    // Planted after the selector and before the first step, so the 0 below is written by the
    // strike's opening.
    p->frame.moveFrameWord = 1;
    p->DispatchAction();
    ASSERT_EQ(p->step, 1);
    EXPECT_EQ(p->frame.moveFrameWord, 0) << "held at 0 while it opens";
    for (int f = 0; f < 40 && p->step < 3; ++f) {
        // Held at height 40 until the fall begins in step 3, because touching the ground earlier
        // would skip it.
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 40.0f, 0.0f, 1.0f);
        Frame();
    }
    ASSERT_EQ(p->step, 3) << Where();
    EXPECT_EQ(shield->playerCommand, 3);
    p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // From the fall the strike must go on with its last blow, command 4, and stay the same action
    // instead of passing to a common landing.
    p->groundFlag = 1;
    for (int f = 0; f < 5 && p->step < 5; ++f)
        Frame();
    EXPECT_EQ(p->action, bw::ShieldAirStrike) << Where();
    EXPECT_TRUE(p->IsPlayingMotion("wp012f.dat", 0x814));
    EXPECT_EQ(shield->playerCommand, 4);
}

TEST_F(BorrowedTest, TheShieldThrowLaunchesAtA6WithoutATargetAndTheSelectorsRefuseUntilItIsBack)
{
    cWeaponProbe* shield = MakeWeapon(bw::kWp0109, 5);
    p->mPartner = shield;
    p->mTakenWeaponReady = 1;
    Frame(F);
    ASSERT_EQ(p->action, bw::ShieldThrow) << Where();
    EXPECT_EQ(shield->playerCommand, 5);
    // Begins at 1 because the frame with the press has run. The loop ends when the shield leaves
    // the hand, so f gives the frame of the launch.
    int f = 1;
    for (; f < 30 && p->thrownObjectOut == 0; ++f)
        Frame();
    EXPECT_EQ(p->thrownObjectOut, 1);
    EXPECT_NEAR(f, static_cast<int>(demodata::kBorrowedChainFrom) + 1, 1) << "A6";
    // The shield still counts as the held object while it flies; thrownObjectOut is what makes
    // both selectors refuse.
    EXPECT_EQ(p->SelectHeldHandAction(0), 0);
    EXPECT_EQ(p->SelectHeldFootAction(0), 0);
    EXPECT_EQ(shield->wearCount, 0u) << "the throw uses nothing";
    // Back: the common transitions catch it (267).
    for (; f < 40 && p->action == bw::ShieldThrow; ++f)
        Frame();
    // The probe never flies back by itself, so the test raises the word that reports its return.
    // The idle action set next gives the common transitions the chance to start the catch.
    shield->playerUse[1] = 1;
    p->SetAction(pl0000::kModeNormal, pl0000::kActionIdle, 0, 0);
    Frame();
    Frame();
    EXPECT_EQ(p->action, bw::ShieldCatch) << Where();
    EXPECT_EQ(p->thrownObjectOut, 0);
    EXPECT_EQ(shield->playerCommand, 6);
    // The catch has been seen, so the return word is taken down again by hand, as the probe would
    // not do it.
    shield->playerUse[1] = 0;
}

// ---- the wp0170 strings

TEST_F(BorrowedTest, Wp0170sStringCarriesAHitOnATargetIntoTheHoldAndItsClosing)
{
    // Each row lists the commands in the order the weapon receives them: one for the strike, then
    // one for the hold and one for the closing if the move gets that far. The uses follow from the
    // motions that hit.
    struct cCase {
        const char* name;
        int action;
        int parameter;
        bool hit;
        std::vector<int> commands;  // as they change
        int uses;
    };
    const cCase cases[] = {
        {"ground first hit, hit", bw::Wp0170GroundString, 0, true, {12, 18, 19}, 3},
        {"ground first hit, no hit", bw::Wp0170GroundString, 0, false, {12}, 0},
        {"ground second hit, hit", bw::Wp0170GroundString, 1, true, {13, 20, 21}, 3},
        {"ground third hit, no hit", bw::Wp0170GroundString, 2, false, {14}, 0},
        {"air first hit, hit", bw::Wp0170AirString, 0, true, {15, 24, 25}, 3},
        {"air third hit, no hit: the hold all the same", bw::Wp0170AirString, 2, false, {17, 28, 29}, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cWeaponProbe* weapon = MakeWeapon(0x30170, 50);
        p->mPartner = weapon;
        p->mTakenWeaponReady = 1;
        cGameObj* victim = Victim();
        // The move enters its hold only for a victim that can be a target, so the flag is added
        // here. The next test leaves it out on purpose.
        victim->flags.fetch_or(cObj::kFlagTargetable);
        if (c.action == bw::Wp0170AirString)
            InAir();
        p->mAttackTarget = nullptr;
        p->SetAction(pl0000::kModeNormal, c.action, 0, c.parameter);
        std::vector<int> commands;
        bool targeted = false;
        for (int f = 0; f < 120 && p->action == c.action; ++f) {
            // Every motion of the move hits in its strike while a hit is asked.
            if (c.hit && f % 12 == 5)
                Hit(0, victim);
            if (c.action == bw::Wp0170AirString)
                p->mVelocity.y = 0.0f;
            Frame();
            // Remembered over the whole move, because the target may be gone again by the time the
            // move ends.
            targeted = targeted || p->mAttackTarget == victim;
            // Adds a command only when it differs from the last one, so the list shows the changes
            // and not the frames.
            if (commands.empty() || commands.back() != weapon->playerCommand)
                commands.push_back(weapon->playerCommand);
        }
        EXPECT_EQ(commands, c.commands);
        EXPECT_EQ(weapon->wearCount, static_cast<std::uint32_t>(c.uses)) << "a use for each motion that hit";
        EXPECT_EQ(targeted, c.hit) << "the object hit became the target";
        p->mAttackTarget = nullptr;
        p->mPartner = nullptr;
        p->EndAction(0);
        Frame();
    }
}

TEST_F(BorrowedTest, Wp0170sStringChainsOnAPressInA6AndStopsOnceBroken)
{
    // The same strike with uses left and with its only use spent by the hit. Only the first may
    // chain to the second hit.
    for (const std::uint32_t limit : {50u, 1u}) {
        SCOPED_TRACE(limit);
        cWeaponProbe* weapon = MakeWeapon(0x30170, limit);
        p->mPartner = weapon;
        p->mTakenWeaponReady = 1;
        cGameObj* victim = Victim();
        Frame(H);
        ASSERT_EQ(p->action, bw::Wp0170GroundString) << Where();
        EXPECT_TRUE(p->IsPlayingMotion("wp0170.dat", 0x8b0));
        // A hit on an object that cannot be a target: the strike plays on
        // (no hold) and uses once.
        p->handPressBuffer = 0;
        Hit(0, victim);
        Frame();
        // Pressing on even frames only gives a fresh press every second frame, so one of them
        // falls into A6 for a weapon that may still chain.
        for (int f = 0; f < 12 && p->parameter == 0 && p->action == bw::Wp0170GroundString; ++f)
            Frame(f % 2 == 0 ? H : 0);
        if (limit == 1) {
            EXPECT_EQ(p->parameter, 0) << "a broken object does not chain";
        } else {
            EXPECT_EQ(p->parameter, 1) << Where();
            Frame();
            EXPECT_TRUE(p->IsPlayingMotion("wp0170.dat", 0x8b1));
            EXPECT_EQ(weapon->playerCommand, 13);
        }
        // Holds for both limits: the strike that hit costs one use, and the second hit, where it
        // was reached, has not touched anything.
        EXPECT_EQ(weapon->wearCount, 1u) << "one use for the strike";
        EXPECT_EQ(p->mAttackTarget, nullptr) << "no target: no hold";
        p->mPartner = nullptr;
        p->EndAction(0);
        Frame();
    }
}

// ---- the gimmick objects

TEST_F(BorrowedTest, TheGimmickPauseHoldsHitStopWhileTheRoomScriptRequestsIt)
{
    struct cCase {
        std::uint32_t word;
        bool held;
    };
    // The pause needs bit 0x8 without bit 0x1: 0x8 holds, 0x9 and 0 do not.
    for (const cCase c : {cCase{0x8, true}, cCase{0x9, false}, cCase{0x0, false}}) {
        SCOPED_TRACE(c.word);
        SetRoomScriptFlagWord(c.word);
        p->mPartner = MakeWeapon(bw::kGm0189);
        p->mTakenWeaponReady = 1;
        p->windows.Window(pl0000::kFootWindow) = 10;
        ASSERT_EQ(p->SelectHeldFootAction(0), 1);
        ASSERT_EQ(p->action, bw::GimmickString);
        Frame();
        // The opening frame loads the pause counter with 119 when the script asks for it and
        // leaves it at 0 otherwise.
        EXPECT_FLOAT_EQ(bw::Float(*p, 1), c.held ? 119.0f : 0.0f);
        int held = 0;
        for (int f = 0; f < 20; ++f) {
            Frame();
            // Hit stop has to be active in each of these twenty frames, not only at the start, for
            // the motion to stand still.
            held += p->hitStopLength > 0.0f ? 1 : 0;
        }
        EXPECT_EQ(held, c.held ? 20 : 0);
        // Held where it is through the pause, then played out.
        const float frame = p->motion.GetFrame();
        // One opening frame and the twenty counted ones have run, hence 21. The motion's position
        // must not change before frame 119 and may move on after that.
        int frames = 21;
        for (; frames < 400 && p->action == bw::GimmickString; ++frames) {
            Frame();
            if (c.held && frames < 119) {
                ASSERT_FLOAT_EQ(p->motion.GetFrame(), frame) << frames;
            }
        }
        EXPECT_NE(p->action, bw::GimmickString);
        if (c.held)
            EXPECT_GE(frames, 120 + demodata::kBorrowedHitFrames / 2) << "the motion plays on after the pause";
        else
            EXPECT_LE(frames, 60) << "no pause";
        SetRoomScriptFlagWord(0);
        p->mPartner = nullptr;
        p->EndAction(0);
        Frame();
    }
}

TEST_F(BorrowedTest, TheGimmickThrowWithNoEnemyNearFliesStraightAhead)
{
    cWeaponProbe* gimmick = MakeWeapon(bw::kGm018a);
    p->mPartner = gimmick;
    p->mTakenWeaponReady = 1;
    p->Angles().y = 0.5f;
    p->windows.Window(pl0000::kFootWindow) = 10;
    ASSERT_EQ(p->SelectHeldFootAction(0), 1);
    ASSERT_EQ(p->action, bw::GimmickThrow);
    // Read after the selector has started the throw, so a turn made at the start is included. The
    // flight direction is this yaw as a level vector of length one: for a yaw of 0.5, x is about
    // 0.479 and z about 0.878.
    const float yaw = p->Angles().y;
    for (int f = 0; f < 30 && p->HeldObject() != nullptr; ++f)
        Frame();
    EXPECT_EQ(p->HeldObject(), nullptr);
    EXPECT_EQ(gimmick->action, cEnemyWeapon::kThrown);
    EXPECT_NEAR(gimmick->flightVelocity.x, std::sin(yaw), 1e-4f);
    EXPECT_NEAR(gimmick->flightVelocity.z, std::cos(yaw), 1e-4f);
    EXPECT_NEAR(gimmick->flightVelocity.y, 0.0f, 1e-6f);
}

// ---- the drop

TEST_F(BorrowedTest, TheReleaseIsRefusedWhileAPartIsAwayAndHidesTheGauge)
{
    cWeaponProbe* weapon = Take();
    ASSERT_EQ(PlayerWeaponGauge().Weapon(), weapon);
    // A weapon with a part still in flight must stay in the hand. The same call works as soon as
    // busy is 0, and it also empties the gauge.
    weapon->busy = 1;
    p->ReleaseHeldObject();
    EXPECT_EQ(p->HeldObject(), weapon);
    weapon->busy = 0;
    p->ReleaseHeldObject();
    EXPECT_EQ(p->HeldObject(), nullptr);
    EXPECT_EQ(weapon->action, cEnemyWeapon::kDropped);
    EXPECT_EQ(PlayerWeaponGauge().Weapon(), nullptr);
}

// ---- the heavy weapons

struct BorrowedHeavyTest : BorrowedTest {
    // The weapon in the player's hand. Tests that need a fresh one, for instance after a throw,
    // replace this pointer and mPartner together.
    cWeaponProbe* heavy = nullptr;
    void SetUp() override
    {
        // The base fixture has to come first, since MakeWeapon needs its world and p is null
        // before it.
        BorrowedTest::SetUp();
        heavy = MakeWeapon(bw::kWp0126, 6);
        p->mPartner = heavy;
        p->mTakenWeaponReady = 1;
    }
    // The heavy weapons used here take their motions from the pack of wp0162, so the number alone
    // identifies a motion.
    bool Playing(int number) { return p->IsPlayingMotion("wp0162.dat", number); }
    // The first hit held until the carry (B16).
    void Carry()
    {
        // Holds the button from the first hit through the lift until step 3, the carry itself, and
        // leaves it there without releasing. A failed ASSERT ends only this helper, so the calling
        // test runs on and reports its own failures too.
        Frame(H);
        ASSERT_EQ(p->action, bw::HeavyString) << Where();
        for (int f = 0; f < 40 && p->action == bw::HeavyString; ++f)
            Frame(H);
        ASSERT_EQ(p->action, bw::HeavyCarry) << Where();
        for (int f = 0; f < 40 && p->step < 3; ++f)
            Frame(H);
        ASSERT_EQ(p->step, 3) << Where();
    }
};

TEST_F(BorrowedHeavyTest, HoldingTheFirstHitToB16CarriesAndEveryNeutralReturnGoesBackToTheCarry)
{
    Frame(H);
    ASSERT_EQ(p->action, bw::HeavyString);
    // Held through A6 the first hit lifts; a press let go at once plays on.
    int f = 0;
    for (; f < 40 && p->action == bw::HeavyString; ++f)
        Frame(H);
    ASSERT_EQ(p->action, bw::HeavyCarry) << Where();
    EXPECT_GE(f, static_cast<int>(demodata::kBorrowedChainFrom) - 1);
    EXPECT_EQ(p->parameter, 0);
    EXPECT_TRUE(Playing(0x807)) << "the lift of the first hit";
    for (int g = 0; g < 30 && p->step < 3; ++g)
        Frame(H);
    ASSERT_EQ(p->step, 3);
    EXPECT_EQ(p->heavyCarry, 1);
    EXPECT_TRUE(Playing(0x803));
    // A neutral return while the carry word is up goes back to the carry.
    p->EndAction(0);
    EXPECT_EQ(p->action, bw::HeavyCarry);
    EXPECT_EQ(p->step, 2);
    EXPECT_EQ(p->parameter, 3);
    for (int g = 0; g < 60; ++g)
        Frame(H);
    EXPECT_EQ(p->action, bw::HeavyCarry) << "carried as long as the button is down";
    EXPECT_EQ(p->HeldObject(), heavy);
}

TEST_F(BorrowedHeavyTest, AHoldThatRipensAfterA6GoesStraightIntoTheCarryAtB16)
{
    Frame(H);
    ASSERT_EQ(p->action, bw::HeavyString);
    // Let go through A6 and pressed again as it closes: the ten-frame hold
    // is complete only in B16.
    int f = 1;
    // Plays the string without the button until A6 has closed, so the lift of the first hit is no
    // longer possible.
    for (; f <= static_cast<int>(demodata::kBorrowedChainTo); ++f)
        Frame();
    for (; f < 40 && p->action == bw::HeavyString; ++f) {
        Frame(H);
        // The press is a hold only: no new string from A4.
        p->handPressBuffer = 0;
        p->windows.Window(pl0000::kHandWindow) = 0;
    }
    ASSERT_EQ(p->action, bw::HeavyCarry) << Where();
    // The hold starts after A6 and needs ten frames, so the change cannot come earlier than this
    // frame. Parameter 3 with step 2 or later shows that no lift is played.
    EXPECT_GE(f, 17);
    EXPECT_EQ(p->parameter, 3) << "not the lift of a later hit";
    EXPECT_GE(p->step, 2);
    EXPECT_EQ(p->heavyCarry, 1);
    EXPECT_TRUE(Playing(0x803));
}

TEST_F(BorrowedHeavyTest, LettingGoWhileCarryingThrowsAndClearsTheCarryWord)
{
    Carry();
    // A single frame without the button is enough to go from the carry to the throw in step 5. The
    // word is cleared at this point, while the weapon is still in the hand.
    Frame();
    EXPECT_EQ(p->step, 5) << Where();
    EXPECT_EQ(p->heavyCarry, 0);
    EXPECT_TRUE(Playing(0x804));
    int f = 0;
    for (; f < 20 && p->HeldObject() != nullptr; ++f)
        Frame();
    EXPECT_EQ(p->HeldObject(), nullptr) << "thrown at B14";
    EXPECT_EQ(heavy->action, cEnemyWeapon::kThrown);
    // Tells the rest of the player's code that the hand is empty again after the throw.
    EXPECT_EQ(p->frame.heldObjectFree, 1);
    for (int g = 0; g < 60 && p->action == bw::HeavyCarry; ++g)
        Frame();
    EXPECT_NE(p->action, bw::HeavyCarry) << "no carry word left to loop the player";
}

// B14 in the frame the throw's motion ends: the weapon flies and the
// follow-through starts in that same frame.
TEST_F(BorrowedHeavyTest, AThrowWhoseB14FallsOnItsLastFrameStillMovesOnAtItsEnd)
{
    Carry();
    Frame();
    ASSERT_EQ(p->step, 5) << Where();
    ASSERT_NE(p->HeldObject(), nullptr);
    // Puts the throw shortly before its end and speeds the motion up by 40, so one frame passes
    // both B14 and the last frame. The move must handle the throw and the end together; handling
    // only the first would leave it stuck in step 5.
    p->motion.SetFrame(6.5f);
    p->mMoveSpeedScale = 40.0f;
    Frame();
    EXPECT_EQ(p->HeldObject(), nullptr) << "thrown at B14";
    EXPECT_GE(p->step, 6) << Where();
}

TEST_F(BorrowedHeavyTest, AHitOfTheThrownWeaponCutsTheThrowShortIntoTheFollowThrough)
{
    for (const bool hit : {false, true}) {
        SCOPED_TRACE(hit);
        // The weapon of the round before has been thrown and left the hand, so each round starts
        // with a new one.
        heavy = MakeWeapon(bw::kWp0126, 6);
        p->mPartner = heavy;
        Carry();
        Frame();
        ASSERT_EQ(p->step, 5) << Where();
        for (int f = 0; f < 20 && p->HeldObject() != nullptr; ++f)
            Frame();
        ASSERT_EQ(p->HeldObject(), nullptr) << "thrown at B14";
        // One frame after the throw without a hit: the move must still be in step 5, which shows
        // that the cut below comes from the hit alone.
        Frame();
        EXPECT_EQ(p->step, 5) << "no hit yet: the throw plays on";
        if (hit)
            heavy->thrownAttack.hit.store(1);
        // With the hit stored by hand, as the probe has no flight of its own, the throw must pass
        // to the follow-through within this one frame. Without it the throw motion plays on.
        Frame();
        EXPECT_EQ(p->step >= 6, hit) << Where();
        EXPECT_EQ(Playing(0x805), hit);
        heavy->thrownAttack.hit.store(0);
        p->EndAction(0);
        Frame();
    }
}

TEST_F(BorrowedHeavyTest, TheResetsAndTheGameOverDropTheCarryWord)
{
    struct cCase {
        const char* name;
        // Each way of leaving gets the fixture itself, as it needs the player, Frame and the
        // button mask. The button stays down in two of them, so the word cannot fall by letting
        // go.
        void (*leave)(BorrowedHeavyTest&);
    };
    const cCase cases[] = {
        {"quiet reset", [](BorrowedHeavyTest& t) { t.p->ResetPlayerState(); }},
        {"scene reset (event mode)", [](BorrowedHeavyTest& t) {
             t.p->mode = pl0000::kModeEvent;
             t.Frame(t.H);
             t.p->mode = pl0000::kModeNormal;
         }},
        {"game over", [](BorrowedHeavyTest& t) {
             // The game over flags are global and are cleared within the same row, so the next row
             // and the next test run normally.
             GameOverBegin(0);
             t.Frame(t.H);
             GameOverClearFlags();
         }},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Given back for each row, because a reset may have taken the weapon out of the hand.
        p->mPartner = heavy;
        Carry();
        ASSERT_EQ(p->heavyCarry, 1);
        c.leave(*this);
        // Checked before EndAction, which would start the carry again if the word were still set.
        EXPECT_EQ(p->heavyCarry, 0);
        p->EndAction(0);
        EXPECT_NE(p->action, bw::HeavyCarry);
        Frame();
    }
}

TEST_F(BorrowedHeavyTest, ABrokenHeavyWeaponNoLongerLifts)
{
    // Broken before the string starts. The button is held the whole time, which would lift an
    // intact weapon.
    heavy->WearOut();
    p->SetAction(pl0000::kModeNormal, bw::HeavyString, 0, 0);
    for (int f = 0; f < 30 && p->action == bw::HeavyString; ++f)
        Frame(H);
    EXPECT_NE(p->action, bw::HeavyCarry) << Where();
}

TEST_F(BorrowedHeavyTest, TheRingFootMoveBreaksTheWeaponInA6AndReleasesItAtB14WithUsesLeft)
{
    Frame(F);
    ASSERT_EQ(p->action, bw::HeavyRingGround) << Where();
    EXPECT_EQ(heavy->playerCommand, 1);
    int f = 1;
    // The break comes without a hit and with six uses left, so it belongs to the move. It must
    // fall in the release motion, while the weapon is still in the hand.
    for (; f < 60 && heavy->IsBroken() == 0; ++f)
        Frame();
    EXPECT_EQ(heavy->IsBroken(), 1) << "broken in A6 of the release";
    EXPECT_TRUE(Playing(0x892));
    EXPECT_EQ(heavy->playerCommand, 3);
    EXPECT_EQ(p->HeldObject(), heavy);
    // Goes on with the same counter, so the break and the release together must fit into 80
    // frames.
    for (; f < 80 && p->HeldObject() != nullptr; ++f)
        Frame();
    EXPECT_EQ(p->HeldObject(), nullptr) << "released at B14";
    EXPECT_EQ(heavy->action, cEnemyWeapon::kBreaking);
}

TEST_F(BorrowedHeavyTest, TheRingsAreEightAfterAFullHoldAndFourAfterAShortOneWhateverTheHits)
{
    struct cCase {
        const char* name;
        bool fullHold;
        bool hit;  // a counted hit in the release before A6
        // The number of rings in one batch, not in the whole move.
        int rings;
    };
    const cCase cases[] = {
        {"let go", false, false, 4},
        {"let go, a hit", false, true, 4},
        {"full hold", true, false, 8},
        {"full hold, a hit", true, true, 8},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        heavy = MakeWeapon(bw::kWp0126, 50);
        p->mPartner = heavy;
        cGameObj* victim = Victim();
        Frame(F);
        ASSERT_EQ(p->action, bw::HeavyRingGround) << Where();
        std::vector<int> perFrame;
        bool hit = false;
        for (int f = 0; f < 120 && p->action == bw::HeavyRingGround; ++f) {
            // Lands one counted hit in step 5, the release, before the rings appear. The number of
            // rings must be the same as without it.
            if (c.hit && !hit && p->step == 5) {
                Hit(0, victim);
                hit = true;
            }
            const int before = gHeavyRingsMade;
            // The button is down until step 3 for a full hold. Without it the press of the first
            // frame is let go at once.
            Frame(c.fullHold && p->step <= 3 ? F : 0);
            // Notes how many rings each frame made and skips frames without one, so 8 must come as
            // one batch and not as two batches of 4.
            if (gHeavyRingsMade != before)
                perFrame.push_back(gHeavyRingsMade - before);
        }
        ASSERT_FALSE(perFrame.empty());
        for (int n : perFrame)
            EXPECT_EQ(n, c.rings);
        if (c.hit) {
            // The hit alone would have cost a single use. The count at its limit of 50 shows that
            // the break in A6 still takes place after it.
            EXPECT_EQ(heavy->wearCount, 50u) << "broken in A6 after the counted hit";
        }
        p->EndAction(0);
        Frame();
    }
}

// A heavy weapon's second piece takes the foot moves' commands, and a
// wp0165's the copies of every effect with sub-variant 4.
TEST_F(BorrowedHeavyTest, TheHeavyPairsSecondPieceTakesTheCommandsAndAWp0165sTheEffectCopies)
{
    struct cCase {
        std::uint32_t id;
        int action;
        // -1 marks the rows in which the move writes no command to either piece.
        int command;  // on both pieces; -1: none written
        int effect;
        bool toSecond;  // the last copy on the second piece (sub-variant 4)
    };
    const cCase cases[] = {
        {bw::kWp0165, bw::HeavyString, -1, 1, true},
        {bw::kWp0126, bw::HeavyString, -1, 1, false},
        {bw::kWp0165, bw::HeavyTechniqueGround, 1, 12, true},
        {bw::kWp0126, bw::HeavyRingGround, 1, 12, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.action);
        auto* first = dynamic_cast<cHeavyPairProbe*>(static_cast<cGameObj*>(
            ObjClassMakeAs<cHeavyPairProbe>(&ObjManager::Heap(), ObjClasses::wp0126, nullptr)));
        ASSERT_NE(first, nullptr);
        made.push_back(first);
        first->objId = c.id;
        first->durability = 6;
        // The second piece has the id after that of the first.
        cWeaponProbe* second = MakeWeapon(c.id + 1);
        first->partner.Set(second);
        // An arbitrary value that no command uses, so a piece that was not written to can be told
        // from one that was.
        first->playerCommand = second->playerCommand = -7;
        p->mPartner = first;
        p->SetAction(pl0000::kModeNormal, c.action, 0, 0);
        p->DispatchAction();
        ASSERT_EQ(p->action, c.action) << Where();
        EXPECT_EQ(first->playerCommand, c.command < 0 ? -7 : c.command);
        EXPECT_EQ(second->playerCommand, c.command < 0 ? -7 : c.command);
        const EspManager::cEffectCall call = EspManager::LastEffectCall();
        EXPECT_EQ(call.owner, static_cast<int>(c.id));
        EXPECT_EQ(call.effect, c.effect);
        // With a wp0165 the last call is the copy on the second piece with sub-variant 4; with a
        // wp0126 it is the effect on the first piece with 3. The cast only gives both branches a
        // common type.
        EXPECT_EQ(call.parent, c.toSecond ? static_cast<cGameObj*>(second) : first);
        EXPECT_EQ(call.subVariant, c.toSecond ? 4 : 3);
        p->EndAction(0);
        p->mPartner = nullptr;
    }
}

// The heavy string, the follow-through of the throw and the air ring drop
// the transition window while A4 is closed.
TEST_F(BorrowedHeavyTest, TheHeavyChecksClearTheTransitionWindowWhileA4IsClosed)
{
    struct cCase {
        const char* name;
        int action;
        int step;
        bool air;
    };
    const cCase cases[] = {
        {"string", bw::HeavyString, 0, false},
        {"follow-through", bw::HeavyCarry, 6, false},
        {"air ring", bw::HeavyRingAir, 0, true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.air)
            InAir();
        // The follow-through begins at step 6 of the carry, so that row enters it there and needs
        // no throw before it.
        p->SetAction(pl0000::kModeNormal, c.action, c.step, 0);
        for (int f = 0; f < 3; ++f) {
            p->transitionWindowFlag = 1;
            if (c.air)
                p->mVelocity.y = 0.0f;
            // The flag was raised just before, so a 0 after the third round is the work of this
            // step. In the air the fall speed is held at 0 as well, so the player does not sink
            // and land.
            p->DispatchAction();
        }
        ASSERT_EQ(p->action, c.action) << Where();
        EXPECT_EQ(p->transitionWindowFlag, 0);
        p->EndAction(0);
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->groundFlag = 1;
    }
}

// 271 and 272 hang while winding up (moveFrameWord and the fall held at
// 0); 270 and 273 do not.
TEST_F(BorrowedHeavyTest, TheAirRingAndTheGroundTechniqueHoldMoveFrameWordAtZero)
{
    for (const int action : {bw::HeavyRingGround, bw::HeavyRingAir, bw::HeavyTechniqueGround, bw::HeavyTechniqueAir}) {
        SCOPED_TRACE(action);
        // All four moves start in the air, also the two ground ones, so the difference below comes
        // from the move and not from the place.
        InAir();
        p->SetAction(pl0000::kModeNormal, action, 0, 0);
        p->DispatchAction();
        // Raised after the opening step, so the next step, still in the wind-up, either puts it
        // back to 0 or leaves the 1 alone.
        p->frame.moveFrameWord = 1;
        p->DispatchAction();
        ASSERT_EQ(p->step, 1) << Where();
        const bool hangs = action == bw::HeavyRingAir || action == bw::HeavyTechniqueGround;
        EXPECT_EQ(p->frame.moveFrameWord, hangs ? 0 : 1);
        p->EndAction(0);
    }
}

TEST_F(BorrowedHeavyTest, TheFootTechniqueBreaksTheWeaponAtTheDriftAndDriftsTwiceAsLongAfterAFullHold)
{
    // A full hold adds command 2 between the wind-up and the release and doubles the loops of the
    // drift. The last two rows repeat this in the air.
    struct cCase {
        const char* name;
        bool air;
        bool fullHold;
        bool stick;  // pushed through the drift
        std::vector<int> commands;
        int driftLoops;  // of the drift's loop motion (8 frames, a loop each 7)
    };
    const cCase cases[] = {
        {"ground, full hold", false, true, false, {1, 2, 4, 5, 6}, 10},
        {"ground, let go", false, false, true, {1, 4, 5, 6}, 5},
        {"air, full hold", true, true, false, {1, 2, 4, 5, 6}, 10},
        {"air, let go", true, false, false, {1, 4, 5, 6}, 5},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        // With 50 uses the weapon cannot wear out by itself, so the break at the drift is the
        // move's own.
        heavy = MakeWeapon(bw::kWp0160, 50);
        p->mPartner = heavy;
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        if (c.air)
            InAir();
        Frame(F);
        const int action = c.air ? bw::HeavyTechniqueAir : bw::HeavyTechniqueGround;
        ASSERT_EQ(p->action, action) << Where();
        std::vector<int> commands{heavy->playerCommand};
        int drift = 0;
        bool brokenAtDrift = false;
        D3DXVECTOR4 before{};
        for (int f = 0; f < 300 && p->action == action; ++f) {
            // Keeps the button down through step 3, which makes the hold a full one. In the other
            // rows it is up from the second frame on.
            const bool down = c.fullHold && p->step <= 3;
            const bool push = c.stick && p->step == 7;
            // Taken before the first frame in step 7 is counted, so the distance below covers the
            // drift alone and not the move up to it.
            if (p->step == 7 && drift == 0)
                before = p->Position();
            if (c.air)
                p->mVelocity.y = 0.0f;
            Frame(down ? F : 0, push ? 1000.0f : 0.0f, 0.0f);
            if (p->step == 7) {
                ++drift;
                // Only the first drift frame can set this, so a weapon that breaks later in the
                // drift fails the check.
                brokenAtDrift = brokenAtDrift || (drift == 1 && heavy->IsBroken() != 0);
            }
            if (commands.back() != heavy->playerCommand)
                commands.push_back(heavy->playerCommand);
        }
        EXPECT_NE(p->action, action) << "the move ended";
        EXPECT_EQ(commands, c.commands);
        // Ten loops of seven frames make 70 and five make 35, each with a frame of slack on both
        // sides.
        EXPECT_GE(drift, c.driftLoops * 7 - 1);
        EXPECT_LE(drift, c.driftLoops * 7 + 1);
        EXPECT_TRUE(brokenAtDrift) << "broken as the drift starts";
        EXPECT_EQ(p->HeldObject(), nullptr) << "released at the finish's B14 with uses left";
        EXPECT_EQ(heavy->action, cEnemyWeapon::kBreaking);
        const float dx = p->Position().x - before.x, dz = p->Position().z - before.z;
        if (c.stick) {
            // The squared distance on the ground plane must pass 1, which means more than one unit
            // of travel during the drift.
            EXPECT_GT(dx * dx + dz * dz, 1.0f) << "the stick steers the drift";
        }
        p->EndAction(0);
        Frame();
    }
}

} // namespace
