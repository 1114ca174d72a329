// The shooting weapons wp0109 / wp0150 / wp0151: who may load a shot, the
// wear of each fired shot, the placed weapon counted as free, the motions
// by type and their follow-ups, the placement program, and wp010b's
// refused Init.

#include "EnemyWeaponWorld.h"

#include "camera/CameraManager.h"
#include "effectobj/et0041.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "weapon/cHeldMotionSwitch.h"
#include "weapon/wp0109.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using weapon_world::cWeaponWorld;
using weapon_world::Wp;

// wp012f: the motions of the group and the bank its holder registers.
fixtures::Bytes GunMotionPack()
{
    // Each entry becomes a file such as wp0109_600.mot inside wp012f.dat, so code finds it by the
    // pack name, then the gun's prefix and three digits. A number left out of this list is a
    // missing motion to the tests.
    std::vector<fixtures::DatMember> members;
    for (const char* n : {"000", "001", "002", "003", "005", "006", "070", "600", "601", "605", "800", "801", "803"})
        members.push_back({std::string("wp0109_") + n + ".mot", "mot", fullbody_world::Motion(6, false)});
    members.push_back({"wp0109.eff", "eff", weapon_world::TestBank()});
    return fixtures::BuildDat(members);
}

// The three guns get their own packs with an empty list, while the shared motions and the effect
// bank sit in wp012f.dat. Tests set `gPlayer` themselves when they need a player and clear it
// again, because it is a global.
struct Wp0109Test : ::testing::Test {
    cWeaponWorld w;
    // Held by pointer so that it can be created after the packs are added and ended in TearDown
    // before the made objects are destroyed.
    std::unique_ptr<enemy_weapon_world::cNoPackTables> tables;

    void SetUp() override
    {
        // A failed ASSERT here ends SetUp and gtest skips the test body, but TearDown still runs,
        // so it has to cope with `tables` still being null.
        ASSERT_TRUE(w.ready);
        for (const char* id : {"wp0109", "wp0150", "wp0151"})
            ASSERT_TRUE(w.AddPack(enemy_weapon_world::OwnPack(id, {}), std::string(id) + ".dat"));
        ASSERT_TRUE(w.AddPack(GunMotionPack(), "wp012f.dat"));
        gPlayer = nullptr;
        tables = std::make_unique<enemy_weapon_world::cNoPackTables>();
        // The flight time is static state shared by all shots. Three frames let a shot finish well
        // inside the ten-frame loop of the wear test.
        et0041::SetFlightFrames(3);
    }
    void TearDown() override
    {
        // Put back because the value would otherwise outlive this test and shorten flights in
        // later ones.
        et0041::SetFlightFrames(et0041::kDefaultFlightFrames);
        tables.reset();
        w.DestroyMade();
    }
    // Returns null when the object can't be made or is not of this class, and activates it only
    // otherwise. The wp010b test depends on that null.
    wp0109* Gun(std::uint32_t id, std::int32_t variant = 0x40000000)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.variant = variant;
        auto* g = AsWp0109(w.Make(id, spawn));
        if (g != nullptr)
            g->Activate();
        return g;
    }
    // One frame of the gun with its pre-update, and of its shot.
    static void Frame(wp0109& g)
    {
        // The order is the gun's pre-update, then the shot's update, then the gun's full step, so
        // the step sees what the shot did in the same frame. The shot pointer is fetched anew each
        // frame because it is null once the shot has retired.
        g.PreUpdate();
        if (cObj* s = g.Shot())
            s->Update();
        cWeaponWorld::Step(g);
    }
};

// Each gun is tried in the player's hands, so the refusal of wp0151 comes from its id and not from
// its holder.
TEST_F(Wp0109Test, OnlyWp0109AndWp0150LoadShotsAndOnlyOneAtATime)
{
    struct Case {
        std::uint32_t id;
        int loads;
        int hudIcon;
    } cases[] = {{wp0109::kId, 1, 8}, {wp0109::kId150, 1, 13}, {wp0109::kId151, 0, 8}};
    for (const Case& c : cases) {
        wp0109* g = Gun(c.id);
        ASSERT_NE(g, nullptr) << std::hex << c.id;
        EXPECT_EQ(g->durability, wp0109::kDurability);
        EXPECT_EQ(g->hudIcon, c.hudIcon) << std::hex << c.id;
        g->SetAction(0, cEnemyWeapon::kHeldByPlayer, 0, 0);
        EXPECT_EQ(g->LoadShot(), c.loads) << std::hex << c.id;
        // A refused load must also leave no shot active, so the same 1 or 0 is expected from both
        // calls.
        EXPECT_EQ(g->ShotActive(), c.loads);
        EXPECT_EQ(g->LoadShot(), 0) << "a shot is out already, or none may load";
    }
}

// The wear count is read after every shot has ended: 1 after the first, 2 after the second. Wear
// counted per frame would give more, since a flight lasts several frames.
TEST_F(Wp0109Test, EachFiredShotWearsTheGunOnceAndTwoWearItOut)
{
    wp0109* g = Gun(wp0109::kId);
    ASSERT_NE(g, nullptr);
    g->SetAction(0, cEnemyWeapon::kHeldByPlayer, 0, 0);
    for (int shot = 1; shot <= 2; ++shot) {
        ASSERT_EQ(g->LoadShot(), 1) << shot;
        bool attacker = false;
        // Ends as soon as the shot is no longer active. The limit of ten frames keeps a shot that
        // never ends from hanging the test.
        for (int f = 0; f < 10 && g->ShotActive() != 0; ++f) {
            Frame(*g);
            // The mark is gathered over the frames, since it need not still be set when the loop
            // ends.
            attacker = attacker || g->Attacker() != 0;
        }
        EXPECT_EQ(g->wearCount, static_cast<std::uint32_t>(shot)) << "worn once by shot " << shot;
        EXPECT_TRUE(attacker) << "the finished shot marks the attacker frame";
        EXPECT_EQ(g->Shot(), nullptr) << "the finished shot retired";
    }
    EXPECT_EQ(g->IsWornOut(), 1);
}

// Follows one gun from its enemy's hands through the placement to the player's hands, checking the
// free state at each stage.
TEST_F(Wp0109Test, APlacedGunCountsAsFreeAndLiesStillAfterItsPlacement)
{
    wp0109* g = Gun(wp0109::kId);
    ASSERT_NE(g, nullptr);
    // A gun fresh from the helper is not free, which makes the 1 after `StartPlacement` a real
    // change.
    EXPECT_EQ(g->IsFree(), 0) << "held by its enemy";
    g->StartPlacement();
    EXPECT_EQ(g->IsFree(), 1);
    EXPECT_EQ(g->IsReady(), 1) << "the manager counts it";
    // The program returns to 0 when it has finished. Forty frames are the upper limit, and the
    // check after the loop fails if it is still running then.
    for (int f = 0; f < 40 && g->placementProgram != 0; ++f)
        cWeaponWorld::Step(*g);
    EXPECT_EQ(g->placementProgram, 0);
    EXPECT_EQ(g->action, cEnemyWeapon::kDropped);
    EXPECT_EQ(g->step, 2);
    EXPECT_EQ(g->parameter, 3);
    // Free status must outlast the program: `placementProgram` is 0 by now, yet the gun still
    // counts as free.
    EXPECT_EQ(g->IsFree(), 1);
    // Taken by the player the placement ends.
    g->SetAction(0, cEnemyWeapon::kHeldByPlayer, 0, 0);
    // `placed` is read only after a step, so the test asks for the flag to be gone one frame after
    // the take.
    cWeaponWorld::Step(*g);
    EXPECT_EQ(g->placed, 0);
}

// First checks the lookup from type to motion number, then plays some types to their end to see
// which type follows.
TEST_F(Wp0109Test, MotionsByTypeAndTheirFollowUps)
{
    wp0109* g = Gun(wp0109::kId);
    ASSERT_NE(g, nullptr);
    struct Case {
        int type;
        const char* number;
        // Whether the lookup also hands back a sequence. The number alone doesn't tell: types 34
        // and 33 both give 083, but only 34 has one. Types 0 and 46 both give 000, while 45 still
        // gives 100.
        bool seq;
    } cases[] = {{1, "002", false}, {5, "100", false}, {45, "100", false}, {21, "07a", true}, {34, "083", true},
                 {33, "083", false}, {40, "086", true}, {44, "136", false}, {0, "000", false}, {46, "000", false}};
    for (const Case& c : cases) {
        // Starts at null for every case, so a sequence left from the case before can't pass for a
        // new one.
        const char* seq = nullptr;
        EXPECT_STREQ(g->MotionByType(c.type, &seq), c.number) << c.type;
        EXPECT_EQ(seq != nullptr, c.seq) << c.type;
        // The lookup is not a pure query: it also stores the type on the gun, even for 46.
        EXPECT_EQ(g->motionType, c.type);
    }
    // Type 2 passes to 1, and both 15 and 17 pass to 14. Type 1 is the control that stays as it
    // is.
    struct Follow {
        int type, after;
    } follows[] = {{2, 1}, {15, 14}, {17, 14}, {1, 1}};
    for (const Follow& f : follows) {
        g->PlayMotion(f.type);
        for (int i = 0; i < 12; ++i)
            cWeaponWorld::Step(*g);
        EXPECT_EQ(g->motionType, f.after) << f.type;
    }
}

// The argument is read as hex digits: 0x600 names wp0109_600.mot.
TEST_F(Wp0109Test, ANumberedMotionPlaysByItsThreeHexDigitsAndAMissingOneNothing)
{
    wp0109* g = Gun(wp0109::kId);
    ASSERT_NE(g, nullptr);
    std::uint32_t size = 0;
    void* file = FindFile("wp012f.dat\\wp0109_600.mot", &size);
    const MotFile m = MotFile::Make(file, size);
    ASSERT_TRUE(m.IsValid());
    EXPECT_EQ(g->PlayNumberedMotion(0x600), 1);
    // Compares data pointers, so the gun must play this very file from the pack and not one with
    // equal content.
    EXPECT_EQ(g->motion.GetMotion().Data(), m.Data());
    // 0x123 is a valid number whose file is not in the pack; -1 and 0x1000 don't fit in three hex
    // digits. All three must return 0.
    for (int n : {0x123, -1, 0x1000})
        EXPECT_EQ(g->PlayNumberedMotion(n), 0) << n;
    EXPECT_EQ(g->motion.GetMotion().Data(), m.Data()) << "a missing one leaves the motion";
}

TEST_F(Wp0109Test, Wp010bMapsToTheClassButDoesNotInitialise)
{
    EXPECT_EQ(Gun(wp0109::kId10b), nullptr);
}

// Feeds the selector one row of grip state at a time. With grip A in state 3 the variant decides:
// 2 gives 8, 6 gives 16 and 7 gives 4. In state 5 a changed grip turns the result from 5 to 4.
TEST_F(Wp0109Test, TheHeldSwitchTakesTheGunPairs)
{
    wp0109* g = Gun(wp0109::kId);
    ASSERT_NE(g, nullptr);
    struct Case {
        int state, gripA, variant, normal, alternate, changed;
        int expected;
        float blend;
    } cases[] = {
        {0, 1, 0, 0, 0, 0, 4, 0.0f},   {1, 0, 0, 1, 0, 0, 2, 0.0f},   {0, 0, 0, 0, 1, 0, 6, 0.0f},
        {3, 1, 2, 0, 0, 0, 8, 0.0f},   {3, 1, 6, 0, 0, 0, 16, 0.0f},  {3, 1, 7, 0, 0, 0, 4, 0.0f},
        {5, 1, 1, 0, 0, 0, 5, 0.0f},   {5, 1, 1, 0, 0, 1, 4, 0.0f},   {5, 0, 0, 1, 0, 0, 2, 0.0f},
        {9, 0, 0, 1, 0, 0, 2, 10.0f},  {7, 0, 0, 0, 1, 0, 7, 10.0f},
    };
    for (const Case& c : cases) {
        // Every input is written for each row, so nothing carries over from the row before.
        g->playerMotionState = c.state;
        g->gripAActive = c.gripA;
        g->gripAVariant = c.variant;
        g->gripBNormal = c.normal;
        g->gripBAlternate = c.alternate;
        g->gripChanged = c.changed;
        // No row expects -1, so a blend that the selector fails to write shows up as an error.
        float blend = -1.0f;
        EXPECT_EQ(HeldMotionSwitch::Select(*g, HeldMotionSwitch::kWp0109, &blend), c.expected) << c.state;
        EXPECT_EQ(blend, c.blend) << c.state;
    }
    EXPECT_STREQ(HeldMotionSwitch::MotionOf(HeldMotionSwitch::kWp0109, 4), "800");
    // The numbers are not a plain offset from the state: 4 gives 800, but 14 gives 80c, which is
    // 12 further on and not 10. State 18 has no motion and gives null.
    EXPECT_STREQ(HeldMotionSwitch::MotionOf(HeldMotionSwitch::kWp0109, 14), "80c");
    EXPECT_EQ(HeldMotionSwitch::MotionOf(HeldMotionSwitch::kWp0109, 18), nullptr);
}

// The sound hook below captures nothing, so it counts through this variable; the test sets it to 0
// before use.
int gGunCues = 0;

TEST_F(Wp0109Test, TheTakeBlendsTowardTheGripWithItsCueAndEffect)
{
    wp0109* g = Gun(wp0109::kId);
    ASSERT_NE(g, nullptr);
    // The hooks are global, so the old set is kept and put back at the end. The checks in between
    // are EXPECTs, which don't return early and skip that.
    const cEnemyWeaponHooks before = EnemyWeaponHooks();
    cEnemyWeaponHooks hooks = before;
    hooks.playSe = [](cGameObj*, int cue) {
        if (cue == wp0109::kTakeCue)
            ++gGunCues;
        return 0;
    };
    SetEnemyWeaponHooks(hooks);
    gGunCues = 0;
    // Live effects are counted before the take, and the test then expects one more, so effects
    // already running don't matter.
    const int effects = weapon_world::CountLive(wp0109::kRow.bank, wp0109::kTakeEffect);
    g->SetAction(0, cEnemyWeapon::kHeldByPlayer, 0, 0);
    // From state 0, one step must move to state 1 and fire the cue and the effect; the next step
    // must not fire the cue again.
    g->playerMotionState = 0;
    cWeaponWorld::Step(*g);
    EXPECT_EQ(g->playerMotionState, 1);
    EXPECT_EQ(gGunCues, 1);
    EXPECT_EQ(weapon_world::CountLive(wp0109::kRow.bank, wp0109::kTakeEffect), effects + 1);
    cWeaponWorld::Step(*g);
    EXPECT_EQ(gGunCues, 1) << "once per take";
    SetEnemyWeaponHooks(before);
}

// The holder doubles as the player and is placed relative to the camera's eye.
TEST_F(Wp0109Test, OnAnEm0070TheFadeDropsNearTheCameraAndStaysUnderTheHolders)
{
    wp0109* g = Gun(wp0109::kId);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->AttachToBone(w.holder, 12), 1);
    const std::uint32_t holderId = w.holder->objId;
    gPlayer = w.holder;
    const D3DXVECTOR4 eye = CameraManager::GetEye(0);
    // The rows run in order on one gun and build on each other. The first ends at 0.3, so three
    // frames at 0.1 give 0.6. The next frame would reach 0.7 but is held to the holder's 0.5. The
    // last row jumps to 1.0 in one frame although the holder is at the eye.
    struct Case {
        std::uint32_t holder;
        float away;
        float holderAlpha;
        int frames;
        float alpha;
    } cases[] = {
        {wp0109::kNearHolderId, 0.0f, 1.0f, 10, 0.3f}, // near the eye: down to the floor
        {wp0109::kNearHolderId, 50.0f, 1.0f, 3, 0.6f}, // away: up by 0.1 a frame
        {wp0109::kNearHolderId, 50.0f, 0.5f, 1, 0.5f}, // never above the holder's
        {0x20000, 0.0f, 1.0f, 1, 1.0f},                // another holder: shown
    };
    for (const Case& c : cases) {
        w.holder->objId = c.holder;
        w.holder->fadeAlpha = c.holderAlpha;
        w.holder->Position() = D3DXVECTOR4(eye.x + c.away, eye.y, eye.z, 1.0f);
        // Needed after the move, so the holder's matrices match its new position before the gun
        // steps.
        w.holder->UpdateMatrices();
        for (int f = 0; f < c.frames; ++f)
            cWeaponWorld::Step(*g);
        EXPECT_NEAR(g->fadeAlpha, c.alpha, 1e-4f) << c.holder << " " << c.away;
    }
    // The id, alpha, position and global player were changed for this test alone and are put back
    // here.
    w.holder->objId = holderId;
    w.holder->fadeAlpha = 1.0f;
    w.holder->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    w.holder->UpdateMatrices();
    gPlayer = nullptr;
}

TEST_F(Wp0109Test, TheResetPutsTheWeaponBackAtTheOriginUnscaled)
{
    wp0109* g = Gun(wp0109::kId);
    ASSERT_NE(g, nullptr);
    g->Position() = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
    g->Angles() = D3DXVECTOR4(0.5f, 0.5f, 0.5f, 0.0f);
    g->Scale() = D3DXVECTOR4(2.0f, 2.0f, 2.0f, 1.0f);
    g->ResetTransform();
    // The fourth components differ: 1 for position and scale, 0 for the angles.
    EXPECT_EQ(g->Position(), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(g->Angles(), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(g->Scale(), D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f));
}

} // namespace
