// The boss attack object (et0003) on fixture packs, spawned by a creator
// as its owners do: the variant table (out of range runs action 0), Init
// without the placeholder, the volume only in frames whose action asks for
// it, variant 32's pair, the player-only variants, markers and holders that
// end once their parent or owner is gone, the mortar bomb, the vortex, the
// re-arming trap, the warning markers and the released holders.

#include "AttackOwner.h"
#include "EffectFixture.h"
#include "ShotRoom.h"

#include "demodata/DemoWeapons.h"
#include "effectobj/et0000.h"
#include "effectobj/et0001.h"
#include "effectobj/et0003.h"
#include "esp/EspManager.h"
#include "hit/HitPhases.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "state/TimeScale.h"

#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace et0003_test {

constexpr int kRoom = 0x192;
constexpr std::uint32_t kBanks[] = {et0003::kEm0100, et0003::kEm0300, et0003::kEm0600};

// A w of 1 marks a point, so a matrix applied to it also moves it by its translation row.
D3DXVECTOR4 At(float x, float y, float z)
{
    return D3DXVECTOR4(x, y, z, 1.0f);
}

// The tests count on this box's size of 200: the floor lies at y = -200 and a wall at z = 200, so
// an object spawned at z = 170 has 30 units ahead of it.
fixtures::Bytes AttackRoom()
{
    fixtures::ColBlockSpec spec;
    effectobj_test::AddInwardBox(spec, 200.0f);
    return fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
}

// Compares by address, and has to be asked before HitPhaseMain runs, since that phase empties the
// list.
bool Listed(const cAtHit* volume)
{
    for (int i = 0; i < AtHitList::Count(); ++i)
        if (AtHitList::At(i) == volume)
            return true;
    return false;
}

// The byte buffers are declared before the world, so they are destroyed after it. A derived
// fixture can replace the collision bytes in its constructor, because they are handed to the world
// only in SetUp.
struct Et0003Test : effectobj_test::cCoreFixture {
    fixtures::Bytes collision = AttackRoom();
    fixtures::Bytes effects = demodata::WeaponBank({13, 14, 15, 21, 22, 38, 62, 65});
    effectobj_test::cShotWorld world;
    // Stays null until a test first calls Owner(), so TearDown has to check it.
    effectobj_test::cAttackOwner* owner = nullptr;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        // A fatal failure here makes the test framework skip the test body, but TearDown still
        // runs.
        ASSERT_TRUE(world.Start(&env.heap, effects, kBanks, collision, kRoom));
        GameFlags::ClearWords(0, 20);
    }
    // Runs even after an ASSERT has left a test halfway, so the globals that many tests change are
    // put back here and not only at the end of a test. The owner goes before the world and the
    // base fixture, because its memory comes from the object heap.
    void TearDown() override
    {
        gPlayer = nullptr;
        GameFlags::ClearWords(0, 20);
        GameSpeedScale = 1.0f;
        if (owner != nullptr) {
            // With the flag off, the owner's release does not retire its children itself.
            owner->retireInRelease = false;
            owner->Destroy(true);
        }
        world.Stop();
        effectobj_test::cCoreFixture::TearDown();
    }
    // Left out of SetUp on purpose of order: one test has to spawn before et0000 is registered and
    // see Init fail. Tests that spawn an attack object or a player call this first.
    void Core() { RegisterCore({"et0000"}); }
    // Creates the owner on the first call and returns the same one afterwards, so the objects a
    // test spawns through it share one owner.
    effectobj_test::cAttackOwner& Owner()
    {
        if (owner == nullptr) {
            owner = ObjNew<effectobj_test::cAttackOwner>(ObjManager::Heap().GetHeap());
            // Step never updates the owner, so its matrices are computed here, before the first
            // spawn.
            owner->UpdateMatrices();
        }
        return *owner;
    }
    // An et0000 plays the part of the player, so Core() must have run. Position and centre are
    // both set before the matrices are rebuilt. A null return leaves gPlayer as it was, which is
    // why callers assert on the result.
    et0000* PlayerAt(const D3DXVECTOR4& at)
    {
        auto* p = Make<et0000>(et0000::kId);
        if (p == nullptr)
            return nullptr;
        p->Position() = p->centre = at;
        p->UpdateMatrices();
        gPlayer = p;
        return p;
    }
    // One frame of the object's phases, then the hit phase (which empties
    // the attack list).
    static void Step(et0003& o, bool* listed = nullptr)
    {
        // SerialUpdate is not among these phases; a test that needs it, such as the vortex one,
        // calls it by hand.
        o.PreUpdate();
        o.Update();
        o.PostUpdate();
        // The only moment to look: the update phases have built the volume and the hit phase below
        // has not yet emptied the list.
        if (listed != nullptr)
            *listed = Listed(o.AttackVolume());
        RunHitChecks();
        HitPhaseMain();
    }
    // Frames until the object reaches the end action (the frame count), or
    // -1 within the limit.
    static int FramesToEnd(et0003& o, int limit)
    {
        // Frames count from one and the action is tested after the step, so an object that ends in
        // its very first frame gives 1.
        for (int f = 1; f <= limit; ++f) {
            Step(o);
            if (o.action == et0003::kEndAction)
                return f;
        }
        return -1;
    }
};

TEST_F(Et0003Test, TheVariantTablePicksActionChannelAndParameterAndOutsideRunsActionZero)
{
    struct cCase {
        int variant, action, channel, parameter;
    };
    // The first row holds the numbers that give action 0: variant 0, two inside numbers (42 and
    // 60) and values outside on both sides. Variants 6 and 7 share action 6, so from 8 on the
    // action no longer equals the variant. Variants 35 and 36 share action 34 and differ only in
    // their parameter.
    const cCase cases[] = {
        {0, 0, 1, 0},   {42, 0, 1, 0},  {60, 0, 1, 0},  {-1, 0, 1, 0},  {-60, 0, 1, 0}, {1000, 0, 1, 0},
        {1, 1, 2, 0},   {5, 5, 2, 0},   {6, 6, 2, 0},   {7, 6, 2, 0},   {8, 7, 2, 0},   {32, 31, 2, 0},
        {33, 32, 1, 0}, {34, 33, 2, 0}, {35, 34, 1, 0}, {36, 34, 1, 1}, {37, 35, 2, 0}, {41, 39, 2, 0},
        {43, 40, 2, 0}, {50, 47, 2, 0}, {51, 48, 1, 0}, {53, 48, 1, 2}, {54, 49, 1, 0}, {55, 49, 1, 1},
        {56, 50, 1, 0}, {59, 53, 1, 0},
    };
    Core();
    for (const cCase& c : cases) {
        SCOPED_TRACE("variant " + std::to_string(c.variant));
        // The row is checked twice, once straight from the table and once through a spawned
        // object, so a fault in the lookup can be told from one in Init.
        const et0003::cVariantRow row = et0003::VariantRow(c.variant);
        EXPECT_EQ(row.action, c.action);
        EXPECT_EQ(row.channel, c.channel);
        EXPECT_EQ(row.parameter, c.parameter);
        et0003* o = Owner().Spawn(c.variant, At(0, 0, 0));
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->action, c.action);
        EXPECT_EQ(o->parameter, c.parameter);
        EXPECT_EQ(o->markKind, c.variant);
        o->Retire();
    }
}

TEST_F(Et0003Test, InitFailsWithoutThePlaceholderModel)
{
    // Runs before Core(), so et0000 is not registered yet. The same call succeeds two lines later,
    // which shows that nothing but the registration made the difference.
    EXPECT_EQ(Owner().Spawn(0, At(0, 0, 0)), nullptr);
    Core();
    EXPECT_NE(Owner().Spawn(0, At(0, 0, 0)), nullptr);
}

TEST_F(Et0003Test, TheAttackObjectJoinsTheMoveListSoMovingGroundCarriesIt)
{
    // The list may already be running. The test starts it only if needed and shuts down only what
    // it started itself.
    const bool started = OnMoveObjList::IsStarted();
    if (!started)
        OnMoveObjList::Init();
    Core();
    et0003* o = Owner().Spawn(0, At(0, 0, 0));
    ASSERT_NE(o, nullptr);
    const auto entries = OnMoveObjList::Entries();
    EXPECT_NE(std::find(entries.begin(), entries.end(), o), entries.end());
    // Taken off the list before it is retired, so that no entry is left pointing at it.
    OnMoveObjList::Forget(o);
    o->Retire();
    if (!started)
        OnMoveObjList::Shutdown();
}

TEST_F(Et0003Test, TheVolumeExistsOnlyInFramesWhoseActionSetsItAndItsHitFlagClearsEveryFrame)
{
    Core();
    et0003* o = Owner().Spawn(0, At(0, 0, 0));
    ASSERT_NE(o, nullptr);
    std::vector<int> frames;
    for (int f = 1; f <= 60 && o->action == 0; ++f) {
        bool listed = false;
        // Set by hand before the frame, so the zero read after Step proves that the frame cleared
        // it and not that it was never set.
        o->AttackVolume()->hit.store(1);
        Step(*o, &listed);
        EXPECT_EQ(o->AttackVolume()->hit.load(), 0) << "cleared by the frame's PostUpdate";
        if (listed)
            frames.push_back(f);
    }
    // Asserted, not just expected, because the next check reads frames[0].
    ASSERT_EQ(frames.size(), 1u) << "one attack frame";
    EXPECT_EQ(frames[0], 1 + 45 + 2) << "after the 45-frame wait and 2 more frames";
    EXPECT_EQ(o->action, et0003::kEndAction);
    EXPECT_EQ(o->AttackVolume()->attackType, 357);
    EXPECT_EQ(o->AttackVolume()->power, 100);
    EXPECT_FLOAT_EQ(o->AttackVolume()->radius, 2.0f);
    bool listed = true;
    // One frame beyond the end action, with listed preset to true so that Step has to write false.
    Step(*o, &listed);
    EXPECT_FALSE(listed) << "the end builds nothing";
}

TEST_F(Et0003Test, VariantThirtyTwoHitsBothSidesWithItsFullPower)
{
    Core();
    et0003* o = Owner().Spawn(32, At(0, 0, 0));
    ASSERT_NE(o, nullptr);
    // BuildAttack is called directly here without running the action, so the switch is set by
    // hand.
    o->attackOn = 1;
    o->BuildAttack();
    const cAtHit* volumes[2] = {o->AttackVolume(), o->AttackVolume2()};
    // The two volumes differ in target filter and radius but carry the same power and attack type,
    // so neither side gets a reduced hit.
    const int filters[2] = {0, 1};
    const float radii[2] = {1.5f, 5.0f};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Listed(volumes[i]));
        EXPECT_EQ(volumes[i]->power, 999999);
        EXPECT_EQ(volumes[i]->attackType, 390);
        EXPECT_EQ(volumes[i]->targetFilter, filters[i]);
        EXPECT_FLOAT_EQ(volumes[i]->radius, radii[i]);
    }
    HitPhaseMain();
}

// BuildAttack keeps the row it looked up: a variant written after a build
// (or one outside the table) still gets its own row's volume.
TEST_F(Et0003Test, AVariantChangedAfterABuildBuildsTheNewVariantsVolume)
{
    Core();
    et0003* o = Owner().Spawn(8, At(0, 0, 0));
    ASSERT_NE(o, nullptr);
    struct {
        int variant, type, power;
        float radius;
    } const cases[] = {{8, 357, 300, 2.5f}, {29, 377, 400, 1.0f}, {-1, 357, 100, 2.0f}, {44, 371, 100, 1.0f},
                       {0, 357, 100, 2.0f}, {8, 357, 300, 2.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        // Written straight into the live object, without a new spawn. The list starts and ends
        // with variant 8, so it also returns to a row used earlier, and -1 and 0 expect the same
        // volume because a number outside the table uses row zero.
        o->variant = c.variant;
        o->BuildAttack();
        EXPECT_TRUE(Listed(o->AttackVolume()));
        EXPECT_EQ(o->AttackVolume()->attackType, c.type);
        EXPECT_EQ(o->AttackVolume()->power, c.power);
        EXPECT_FLOAT_EQ(o->AttackVolume()->radius, c.radius);
        // Empties the list, so that finding the volume in the next round proves a new build and
        // not a leftover.
        HitPhaseMain();
    }
}

TEST_F(Et0003Test, ThePlayersVariantsBuildNothingAndShowNothingWithoutAPlayer)
{
    Core();
    // gPlayer is still null at this point, since SetUp creates no player.
    for (int variant : {54, 55, 56, 57}) {
        SCOPED_TRACE(variant);
        et0003* o = Owner().Spawn(variant, At(0, 0, 0));
        ASSERT_NE(o, nullptr);
        o->BuildAttack();
        EXPECT_FALSE(Listed(o->AttackVolume()));
        o->Retire();
    }
    ASSERT_NE(PlayerAt(At(0, 0, 5)), nullptr);
    et0003* o = Owner().Spawn(54, At(0, 0, 0));
    ASSERT_NE(o, nullptr);
    o->BuildAttack();
    EXPECT_TRUE(Listed(o->AttackVolume())) << "with a player it builds";
    // The player's own hit owner is attached as the second owner, so this variant cannot build
    // without a player.
    EXPECT_EQ(o->AttackVolume()->secondOwner, &gPlayer->hitOwner);
    HitPhaseMain();
    // Taken away again, because the two markers below must run out their life without a player.
    gPlayer = nullptr;
    for (int variant : {58, 59}) {
        SCOPED_TRACE(variant);
        et0003* m = Owner().Spawn(variant, At(0, 0, 0));
        ASSERT_NE(m, nullptr);
        // One frame to start and then kMarkLife frames of counting.
        EXPECT_EQ(FramesToEnd(*m, 200), 1 + static_cast<int>(et0003::kMarkLife));
    }
}

// Markers and holders without an end of their own stay while their parent
// or owner lives and end at their next update once its link reads null.
TEST_F(Et0003Test, MarkersAndHoldersEndOnceTheirParentIsGone)
{
    Core();
    et0003* bomb = Owner().Spawn(8, At(0, 10, 0));
    ASSERT_NE(bomb, nullptr);
    // The marker is there straight after the spawn, before the bomb has run a single frame.
    auto* marker = AsEt0003(bomb->Child());
    ASSERT_NE(marker, nullptr) << "the mortar bomb's landing marker";
    EXPECT_EQ(marker->variant, 9);
    EXPECT_EQ(marker->action, 8);
    // Only the marker is stepped. The bomb stands still and stays alive, so the marker has no
    // reason to end.
    for (int f = 0; f < 300; ++f)
        Step(*marker);
    EXPECT_EQ(marker->action, 8) << "a marker never ends by itself";
    // Clearing the link by hand gives the marker the null it would read once its parent was gone,
    // without destroying the bomb.
    marker->parentLink.Set(nullptr);
    Step(*marker);
    EXPECT_EQ(marker->action, et0003::kEndAction);

    for (int variant : {3, 16, 50}) {
        SCOPED_TRACE(variant);
        et0003* h = Owner().Spawn(variant, At(0, 0, 0));
        ASSERT_NE(h, nullptr);
        for (int f = 0; f < 200; ++f)
            Step(*h);
        EXPECT_NE(h->action, et0003::kEndAction);
        h->parentLink.Set(nullptr);
        Step(*h);
        EXPECT_EQ(h->action, et0003::kEndAction);
    }
}

TEST_F(Et0003Test, AnOwnerRetiredMidActionLeavesNoLiveChildTwoFramesLater)
{
    Core();
    const int variants[] = {3, 16, 50, 35, 51, 8, 0, 33, 38, 40};
    // Held through references, because the objects may be gone by the time they are counted. A
    // deque grows without moving the references already in it.
    std::deque<cObjRef> children;
    for (bool releaseRetires : {true, false}) {
        SCOPED_TRACE(releaseRetires ? "retired by the owner's release" : "ended by the lost link");
        // A parent of its own and not Owner(), because it is destroyed inside the loop, once for
        // each way of ending.
        auto* parent = ObjNew<effectobj_test::cAttackOwner>(ObjManager::Heap().GetHeap());
        ASSERT_NE(parent, nullptr);
        parent->UpdateMatrices();
        parent->retireInRelease = releaseRetires;
        children.clear();
        for (int i = 0; i < 20; ++i) {
            // Twenty objects over ten variants, so each variant is spawned twice, one unit apart
            // along x.
            et0003* o = parent->Spawn(variants[i % 10], At(static_cast<float>(i), 0, 0));
            ASSERT_NE(o, nullptr);
            children.emplace_back().Set(o);
        }
        // Lets the actions get going, so that the owner disappears in the middle of them.
        for (int f = 0; f < 5; ++f)
            ObjManager::UpdateFrame();
        parent->Release();
        parent->Destroy(true);
        for (int f = 0; f < 2; ++f)
            ObjManager::UpdateFrame();
        int live = 0;
        for (cObjRef& r : children) {
            et0003* o = AsEt0003(r.Get());
            // A child counts as finished in three ways: its reference reads null, it is retired,
            // or it has reached the end action.
            if (o != nullptr && !o->IsRetired() && o->action != et0003::kEndAction)
                ++live;
        }
        EXPECT_EQ(live, 0);
        // Clears the objects of this round, so the second way of ending starts without them.
        ObjManager::RetireAll();
        ObjManager::UpdateFrame();
    }
}

TEST_F(Et0003Test, AMortarBombRisesUnscaledButFallsAndCountsWithTheTimeScale)
{
    Core();
    ASSERT_NE(PlayerAt(At(0, -150, 0)), nullptr);
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        et0003* o = Owner().Spawn(8, At(0, 0, 0));
        ASSERT_NE(o, nullptr);
        // Changed after the spawn but before the first step, so the object meets the new scale in
        // its first frame.
        GameSpeedScale = scale;
        Step(*o);
        ASSERT_EQ(o->step, 1);
        // Read only after the first frame has moved the bomb to step 1, so the count below covers
        // exactly the three frames of the loop.
        const float timer = o->actionTimer;
        for (int f = 0; f < 3; ++f) {
            const float y = o->Position().y, speed = o->timer2;
            Step(*o);
            // At scale 0.5 the speed drops by 0.01 a frame instead of 0.02, while the height still
            // changes by the full speed. Three such frames take 1.5 off the timer.
            EXPECT_NEAR(o->timer2, speed - 0.02f * o->timeScale, 1e-6f) << "slows with the time scale";
            EXPECT_NEAR(o->Position().y - y, o->timer2, 1e-5f) << "rises by its speed, not scaled";
        }
        EXPECT_NEAR(timer - o->actionTimer, 3.0f * o->timeScale, 1e-4f) << "counts with the time scale";
        EXPECT_NEAR(o->timeScale, scale, 1e-6f);
        o->Retire();
    }
    GameSpeedScale = 1.0f;
}

// The lobbed rock (variant 14) stops on a water surface above it, at the
// surface's height; without a surface, or with the field off this frame,
// it falls on to the room's floor.
TEST_F(Et0003Test, ALobbedRockStopsOnAWaterSurfaceAboveItOrFallsToTheFloor)
{
    Core();
    std::vector<std::uint8_t> picture(256 * 256 * 4, 0);
    for (std::size_t texel = 0; texel < 256 * 256; ++texel)
        picture[texel * 4 + 1] = 10; // green: the height byte
    D3DXMATRIX field;
    // With a scale of 256 the height byte 10 stands for a surface at y = 10, which is the stop
    // expected in the water case.
    D3DXMatrixScaling(&field, 256.0f, 256.0f, 256.0f);
    enum class eWater { kNone, kOn, kOff };
    struct cCase {
        eWater water;
        float stopsAt;
    };
    for (const cCase& c : {cCase{eWater::kNone, -200.0f}, cCase{eWater::kOn, 10.0f}, cCase{eWater::kOff, -200.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.water));
        if (c.water != eWater::kNone) {
            ASSERT_EQ(EspManager::CopyHeightRows(picture.data(), 256 * 4), 1);
            EspManager::SetHeightFieldMatrix(field);
            // The rows stay copied and only the field is switched off, so this case tells a
            // disabled field from one that was never set.
            if (c.water == eWater::kOff)
                EspManager::DisableHeightField();
        }
        // Starts at y = 20, above both the surface at 10 and the floor at -200, so its final
        // height tells which of the two stopped it.
        et0003* o = Owner().Spawn(14, At(0, 20, 0), D3DXVECTOR4(0.5f, 0.0f, 0.0f, 1.0f));
        ASSERT_NE(o, nullptr);
        int frames = 0;
        // The frame limit and the end action keep the loop from running on if the rock never
        // lands; the check on step then fails.
        while (o->step < 2 && o->action != et0003::kEndAction && frames < 240) {
            Step(*o);
            ++frames;
        }
        EXPECT_EQ(o->step, 2) << "the rock lands within its 240 frames";
        EXPECT_NEAR(o->Position().y, c.stopsAt, 1e-3f);
        o->Retire();
        // Freed in each round, so no surface carries over into the next case.
        EspManager::FreeHeightField();
    }
}

TEST_F(Et0003Test, EveryFourthBombOrMeteorByCreationNumberAimsExactlyAtThePlayer)
{
    Core();
    ASSERT_NE(PlayerAt(At(3, -150, 7)), nullptr);
    // The mortar bomb keeps its target in timer3 and timer4; the meteor
    // starts 60 frames of (0, -2, 1) before it.
    for (int variant : {8, 18, 25}) {
        SCOPED_TRACE(variant);
        int exact = 0, off = 0, others = 0;
        for (int i = 0; i < 12; ++i) {
            et0003* o = Owner().Spawn(variant, At(0, 0, 0));
            ASSERT_NE(o, nullptr);
            Step(*o);
            // Exact float comparison is meant: an aimed shot takes the player's coordinates
            // unchanged. For the meteor, the player's z of 7 means a start at z = -53, and -53 +
            // 60 gives 7 without rounding.
            const bool atPlayer = variant == 8 ? o->timer3 == 3.0f && o->timer4 == 7.0f
                                               : o->Position().x == 3.0f && o->Position().z + 60.0f == 7.0f;
            // The serial decides and not the loop index, as other objects may take numbers in
            // between.
            if ((o->serial & 3u) == 0) {
                EXPECT_TRUE(atPlayer) << o->serial;
                ++exact;
            } else {
                ++others;
                off += atPlayer ? 0 : 1;
            }
            o->Retire();
        }
        // Guards against an empty pass: without shots of both kinds among the twelve, the checks
        // inside the loop would prove little.
        EXPECT_GE(exact, 2);
        EXPECT_GE(others, 2);
        EXPECT_EQ(off, others) << "the others aim at a random point round the player";
    }
}

TEST_F(Et0003Test, TheVortexPullGrowsToItsCapUnscaledAndDropsNearThePlayer)
{
    Core();
    et0000* p = PlayerAt(At(0, 0, 30));
    ASSERT_NE(p, nullptr);
    et0003* o = Owner().Spawn(32, At(0, 0, 0));
    ASSERT_NE(o, nullptr);
    // Half speed shows that the growth ignores the time scale: the steps below stay at 1/600 a
    // frame.
    GameSpeedScale = 0.5f;
    Step(*o);
    EXPECT_NEAR(o->timeScale, 0.5f, 1e-6f);
    // The pull waits for the serial phase: the action only records it.
    EXPECT_EQ(o->pullPending, 1);
    // The recorded pull is the starting 0.01, while timer2 has already grown by one step to about
    // 0.01167.
    EXPECT_FLOAT_EQ(o->pullStrength, 0.01f);
    EXPECT_NEAR(o->pullCentre.z, 40.0f, 1e-4f) << "10 behind the player: the force pushes it from there";
    // Called by hand because Step leaves this phase out. It uses up the pending pull.
    o->SerialUpdate();
    EXPECT_EQ(o->pullPending, 0);
    EXPECT_FLOAT_EQ(o->timer2, 0.01f + 1.0f / 600.0f);
    float before = o->timer2;
    for (int f = 0; f < 20; ++f) {
        Step(*o);
        EXPECT_NEAR(o->timer2 - before, 1.0f / 600.0f, 1e-6f);
        before = o->timer2;
    }
    // From 0.01 to 0.4 takes 0.39 * 600 = 234 frames, so 300 more are enough to reach the cap.
    for (int f = 0; f < 300 && o->step == 1; ++f)
        Step(*o);
    EXPECT_FLOAT_EQ(o->timer2, 0.4f) << "capped";
    GameSpeedScale = 1.0f;
    // At z = 20 it is 10 units from the player at z = 30, inside the 15-unit limit.
    et0003* near = Owner().Spawn(32, At(0, 0, 20));
    ASSERT_NE(near, nullptr);
    Step(*near);
    EXPECT_FLOAT_EQ(near->timer2, 0.26666668f) << "within 15 units";
    // Armed from its 90th frame on.
    et0003* armed = Owner().Spawn(32, At(0, 0, 0));
    ASSERT_NE(armed, nullptr);
    int first = -1;
    for (int f = 1; f <= 120 && first < 0; ++f) {
        bool listed = false;
        Step(*armed, &listed);
        if (listed)
            first = f;
    }
    // Frames count from one, so 90 pass without a volume before this one.
    EXPECT_EQ(first, 91);
}

TEST_F(Et0003Test, TheTrapsFireAgainAndAgainUntilTheirFlagBitClears)
{
    Core();
    // Ten above the room's floor (y = -200), the player beside the spot.
    ASSERT_NE(PlayerAt(At(0, -195, 5)), nullptr);
    struct cCase {
        int variant, action;
        std::uint32_t bit;
    };
    for (const cCase& c : {cCase{34, 33, 0x2000u}, cCase{39, 37, 0x800u}}) {
        SCOPED_TRACE(c.variant);
        // Set before the spawn, since the trap ends as soon as it finds its bit cleared. Each of
        // the two variants watches a different bit of word 18.
        GameFlags::SetBits(18, c.bit);
        et0003* o = Owner().Spawn(c.variant, At(0, -190, 0));
        ASSERT_NE(o, nullptr);
        int bursts = 0;
        bool wasOn = false;
        for (int f = 0; f < 600; ++f) {
            bool listed = false;
            Step(*o, &listed);
            // Counts only the change from off to on, so a volume listed for several frames in a
            // row is one burst.
            if (listed && !wasOn)
                ++bursts;
            wasOn = listed;
        }
        EXPECT_GE(bursts, 3) << "it re-arms";
        EXPECT_EQ(o->action, c.action);
        GameFlags::ClearBits(18, c.bit);
        Step(*o);
        EXPECT_EQ(o->action, et0003::kEndAction) << "the cleared bit stops it";
    }
}

TEST_F(Et0003Test, WarningMarkersEndAfterSixtyFramesAndHoldersOnlyWhenReleased)
{
    Core();
    for (int variant : {40, 41}) {
        SCOPED_TRACE(variant);
        et0003* m = Owner().Spawn(variant, At(0, 0, 0), D3DXVECTOR4(0, 0, 0, 1), false);
        ASSERT_NE(m, nullptr);
        // The starting frame plus the 60 frames of life.
        EXPECT_EQ(FramesToEnd(*m, 200), 61);
    }
    for (int variant : {35, 36, 51, 52, 53}) {
        SCOPED_TRACE(variant);
        et0003* h = Owner().Spawn(variant, At(0, 0, 0));
        ASSERT_NE(h, nullptr);
        // Here -1 is the wanted answer: the end action was not reached within 400 frames.
        EXPECT_EQ(FramesToEnd(*h, 400), -1) << "held until released";
        effectobj_test::cAttackOwner::AskRelease(*h);
        EXPECT_EQ(FramesToEnd(*h, 100), 31) << "the release fades over 30 frames";
        int retired = -1;
        for (int f = 1; f <= 200 && retired < 0; ++f) {
            Step(*h);
            if (h->IsRetired())
                retired = f;
        }
        // The end action does not retire the object at once. It lingers for kLinger frames first,
        // counted from the frame after the end.
        EXPECT_EQ(retired, 1 + static_cast<int>(et0003::kLinger));
    }
}

TEST_F(Et0003Test, TheGroundWaveStopsTrackingForGoodBeyondSixtyDegrees)
{
    Core();
    struct cCase {
        float degrees;
        bool tracking;
    };
    for (const cCase& c : {cCase{30.0f, true}, cCase{90.0f, false}, cCase{-120.0f, false}}) {
        SCOPED_TRACE(c.degrees);
        const float a = c.degrees * 0.017453292f;
        // The angle is measured from +z, the way the wave faces: 90 degrees puts the player at
        // about (20, 0, 0), and -120 degrees behind it on the -x side.
        et0000* p = PlayerAt(At(20.0f * std::sin(a), 0, 20.0f * std::cos(a)));
        ASSERT_NE(p, nullptr);
        et0003* o = Owner().Spawn(4, At(0, 0, 0));
        ASSERT_NE(o, nullptr);
        Step(*o);
        Step(*o);
        // For this variant attackLanded serves as the tracking switch: nonzero while the wave
        // follows the player.
        EXPECT_EQ(o->attackLanded != 0, c.tracking);
        if (c.tracking) {
            // The product is positive when the turn and the player's angle have the same sign,
            // whichever side that is.
            EXPECT_GT(o->Angles().y * a, 0.0f) << "turned toward the player";
        } else {
            // Brought back ahead, the player is no longer followed.
            p->Position() = p->centre = At(0, 0, -20);
            const float before = o->Angles().y;
            Step(*o);
            EXPECT_EQ(o->attackLanded, 0);
            // The limit is in radians, about one degree.
            EXPECT_LT(std::fabs(o->Angles().y - before), 0.0175f) << "only the wobble";
        }
        o->Retire();
        p->Retire();
        gPlayer = nullptr;
    }
}

// A floor sloping up along +x (y = x / 2): the landing markers lie on it,
// the fire bomb stands on it and the ground wave leans onto it.
struct Et0003SlopeTest : Et0003Test {
    // Runs before SetUp, so the world starts with this slope instead of the box. There is no flat
    // floor or wall in these tests.
    Et0003SlopeTest()
    {
        fixtures::ColBlockSpec spec;
        using V = D3DXVECTOR3;
        // The corners rise from y = -25 at x = -50 to y = 25 at x = 50. The normal is not of unit
        // length: it measures sqrt(1.25), which DegreesOffSlope divides out.
        effectobj_test::Quad(spec, V(-50, -25, -50), V(50, 25, -50), V(50, 25, 50), V(-50, -25, 50),
                             V(-0.5f, 1.0f, 0.0f));
        collision = fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
    }
    // The angle in degrees between an object's frame up and the slope's
    // normal.
    static float DegreesOffSlope(const cGameObj& o)
    {
        const D3DXMATRIX& m = o.RotationMatrix();
        const float n = std::sqrt(1.25f);
        // The second row of the matrix is the object's up axis. Its dot product with the normal is
        // divided by both lengths, so a scaled matrix gives the same angle.
        const float c = (m._21 * -0.5f + m._22) / n /
                        std::sqrt(m._21 * m._21 + m._22 * m._22 + m._23 * m._23);
        // Rounding can push the cosine slightly above 1, where acos would return NaN.
        return std::acos(std::fmin(1.0f, c)) * 57.29578f;
    }
};

TEST_F(Et0003SlopeTest, MarkersFireBombsAndWavesTakeTheSlopesNormal)
{
    Core();
    ASSERT_NE(PlayerAt(At(0, 0, 0)), nullptr);
    // The meteor's marker, placed along its drift each frame.
    et0003* meteor = Owner().Spawn(18, At(0, 30, 0));
    ASSERT_NE(meteor, nullptr);
    Step(*meteor);
    ASSERT_NE(meteor->Child(), nullptr);
    EXPECT_LT(DegreesOffSlope(*meteor->Child()), 1.0f) << "the meteor's marker";
    // The mortar's marker, placed straight below it.
    et0003* mortar = Owner().Spawn(8, At(10, 12, 0));
    ASSERT_NE(mortar, nullptr);
    Step(*mortar);
    Step(*mortar);
    ASSERT_NE(mortar->Child(), nullptr);
    EXPECT_LT(DegreesOffSlope(*mortar->Child()), 1.0f) << "the mortar's marker";
    // The fire bomb stands on the face it sticks to.
    et0003* bomb = Owner().Spawn(2, At(4, 4, 0), D3DXVECTOR4(0, -0.5f, 0, 1));
    ASSERT_NE(bomb, nullptr);
    // At x = 4 the slope lies at y = 2, so the bomb starts two units above it. Step 2 means that
    // it has stuck.
    for (int f = 0; f < 40 && bomb->step < 2; ++f)
        Step(*bomb);
    ASSERT_EQ(bomb->step, 2);
    EXPECT_LT(DegreesOffSlope(*bomb), 1.0f) << "the fire bomb";
    // The ground wave leans 30% of the way (at most 10 degrees) a frame.
    et0003* wave = Owner().Spawn(4, At(0, 0.5f, 0));
    ASSERT_NE(wave, nullptr);
    Step(*wave);
    // The slope is atan(0.5) = 26.565 degrees. 30% of that is about 8, below the limit of 10, so
    // 70% or about 18.6 degrees remain.
    EXPECT_NEAR(DegreesOffSlope(*wave), 26.565f * 0.7f, 0.5f) << "the first frame's lean";
    // In the tower room the crawling wave stands up toward the room's axis.
    GameFlags::SetBits(2, 0x1000);
    gGameProgress.checkpoint.areaRoom = 0x520;
    et0003* tower = Owner().Spawn(4, At(10, 5.5f, 0));
    ASSERT_NE(tower, nullptr);
    Step(*tower);
    // The wave is at x = 10, so up toward the axis points along -x.
    EXPECT_NEAR(tower->RotationMatrix()._21, -1.0f, 1e-3f) << "up toward the axis";
    // TearDown clears the flag words but does not touch gGameProgress, so the room is put back
    // here.
    gGameProgress.checkpoint.areaRoom = 0;
    GameFlags::ClearBits(2, 0x1000);
    for (cGameObj* o : {static_cast<cGameObj*>(meteor), static_cast<cGameObj*>(mortar),
                        static_cast<cGameObj*>(bomb), static_cast<cGameObj*>(wave), static_cast<cGameObj*>(tower)})
        o->Retire();
}

TEST_F(Et0003Test, TheBeamGrowsHalfAUnitAFrameToFiftyAndIsCutAtTheFirstBackgroundHit)
{
    // The beam is drawn by an et0001 child, so that model is registered along with the
    // placeholder.
    RegisterCore({"et0000", "et0001"});
    struct cCase {
        float z;
        float reach;
    };
    // The wall of the room stands at z = 200.
    for (const cCase& c : {cCase{0.0f, 50.0f}, cCase{180.0f, 20.0f}}) {
        SCOPED_TRACE(c.z);
        et0003* o = Owner().Spawn(49, At(0, 0, c.z));
        ASSERT_NE(o, nullptr);
        float last = 0.0f;
        for (int f = 1; f <= 120; ++f) {
            Step(*o);
            ASSERT_NE(o->Beam(), nullptr);
            const float length = o->beamEnd.z - c.z;
            // Frame 1 gives 0.1 and frame 2 gives 0.6. The cap of 50 is reached at frame 101,
            // inside the 120 frames run here.
            const float grown = std::min(0.1f + 0.5f * static_cast<float>(f - 1), 50.0f);
            EXPECT_NEAR(length, std::min(grown, c.reach), 1e-3f) << f;
            last = length;
        }
        EXPECT_NEAR(last, c.reach, 1e-3f);
        auto* line = dynamic_cast<et0001*>(o->Beam());
        ASSERT_NE(line, nullptr);
        EXPECT_NEAR(line->endPoint.z, o->beamEnd.z, 1e-4f) << "the line's far end";
        EXPECT_NEAR(line->startPoint.z, c.z, 1e-4f) << "from the object's origin";
        o->Retire();
    }
}

TEST_F(Et0003Test, TheGunBurstPausesThreeFramesAfterAHitAndSparksAtMostOnceAFrameOfTimeScale)
{
    Core();
    ASSERT_NE(PlayerAt(At(0, 0, -50)), nullptr);
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        GameSpeedScale = scale;
        // 30 from the wall: every spark meets it.
        et0003* o = Owner().Spawn(56, At(0, 0, 170));
        ASSERT_NE(o, nullptr);
        int frames = 0, firing = 0;
        while (o->action == 50 && frames < 200) {
            bool on = false;
            Step(*o, &on);
            firing += on ? 1 : 0;
            ++frames;
        }
        // At half scale the timer needs 60 frames to cover the window, and the frame that
        // completes it no longer fires: 60 - 1 = 59, against 30 - 1 = 29 at full scale.
        EXPECT_EQ(firing, scale == 1.0f ? 29 : 59) << "the 30-frame window, counted before it is tested";
        // At half scale 59 * 0.5 = 29.5 rounds up to 30 sparks, since the first one comes at once.
        EXPECT_EQ(o->sparks, static_cast<int>(std::ceil(static_cast<float>(firing) * scale)))
            << "one a frame of time scale";
        o->Retire();
    }
    GameSpeedScale = 1.0f;
    et0003* o = Owner().Spawn(56, At(0, 0, 170));
    ASSERT_NE(o, nullptr);
    bool listed = false;
    Step(*o, &listed);
    // The volume is not there until the second frame, so two steps are needed before a hit can be
    // faked.
    Step(*o, &listed);
    ASSERT_TRUE(listed);
    // Stored once only. The next frame reads it and its PostUpdate clears it, so it causes a
    // single pause: three frames off, then firing again.
    o->AttackVolume()->hit.store(1);
    std::vector<bool> on;
    for (int f = 0; f < 5; ++f) {
        Step(*o, &listed);
        on.push_back(listed);
    }
    EXPECT_EQ(on, (std::vector<bool>{false, false, false, true, true}));
}

} // namespace et0003_test
