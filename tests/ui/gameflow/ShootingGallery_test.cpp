/*
 * Tests the shooting gallery at two levels. The first half runs it against a scripted host whose
 * callbacks read a shared world record, so a test decides which shots hit and which targets die;
 * the HUD's state plays the other side for the intro, tutorial and result. The second half drives
 * the real host, which puts enemies on carriers and fires shot objects. A gallery needs its tokens
 * set before Init, one Step per frame and Cleanup at the end. Random choices are seeded, but which
 * targets are up still has to be asked for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "camera/CameraManager.h"
#include "hw/app/GameFlags.h"
#include "hw/math/cRandom.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "ui/ShootingGallery.h"

#include "effectobj/et0004.h"
#include "demodata/DemoWeapons.h"
#include "esp/EspBankTable.h"
#include "esp/EspManager.h"
#include "demodata/DemoEm0008.h"
#include "demodata/DemoEm0010.h"
#include "demodata/DemoGm004f.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "hw/memory/HwHeap.h"
#include "model/ModelFixture.h"
#include "enemy/em0008.h"
#include "enemy/em0010.h"
#include "gimmick/gm00/gm004f.h"
#include "file/ObjFileManager.h"
#include "file/ObjectPackFiles.h"
#include "obj/ObjTestSupport.h"
#include "obj/Player.h"
#include "obj/objset/ObjSetStage.h"
#include "room/GalleryObjects.h"
#include "ui/GalleryHud.h"

namespace {

// Shots and targets as the test says.
struct cWorld {
    // Counts the shots made; the count is also the shot's handle, so the first shot is 1 in the
    // hits and retired sets.
    int made = 0;
    std::set<int> hits;      // shots (by creation order) that report a hit
    std::set<int> retired;   // shots gone
    std::vector<std::pair<int, int>> spawned; // slot, type
    // A poll takes the slot out again, so a kill is reported once and not on every later frame.
    std::set<int> killNow;   // slots killed this frame
    std::set<int> special;   // of them, those killed by a special kill
    std::map<int, D3DXVECTOR4> placed; // where targets are (else x = slot)
    std::vector<int> retiredTargets;
    // One call to move a slot's carrier, kept with its arguments.
    struct Restart {
        int slot;
        D3DXVECTOR4 offset;
        int motion;
        float speed;
    };
    std::vector<Restart> restarts;
    // Makes the shot callback give null, as when no shot object can be created.
    bool refuseShots = false;
};
// The host's callbacks capture nothing, so they reach the running test's record through this
// pointer. It is valid only between SetUp and TearDown.
cWorld* gWorld = nullptr;

void* Shot(const D3DXVECTOR4&, const D3DXVECTOR4&)
{
    if (gWorld->refuseShots)
        return nullptr;
    // The count is raised before it is used, so a handle is never null and cannot be taken for a
    // failed shot.
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(++gWorld->made));
}
int Index(void* shot) { return static_cast<int>(reinterpret_cast<std::intptr_t>(shot)); }

// The entries are matched by position: make a shot, ask whether it is gone or has hit, retire it,
// then spawn, poll, locate, retire and restart a target. A poll answers 0 for nothing, 1 for a
// kill and 3 for a special kill.
const cGalleryHost kHost = {
    Shot,
    [](void* s) { return gWorld->retired.count(Index(s)) != 0; },
    [](void* s) { return gWorld->hits.count(Index(s)) != 0; },
    [](void* s) { gWorld->retired.insert(Index(s)); },
    [](int slot, int type) {
        gWorld->spawned.push_back({slot, type});
        return true;
    },
    [](int slot) { return gWorld->killNow.erase(slot) ? (gWorld->special.count(slot) ? 3 : 1) : 0; },
    [](int slot, D3DXVECTOR4* out) {
        // A target that was not placed stands at x = slot, so a marker's position tells which slot
        // it came from.
        const auto at = gWorld->placed.find(slot);
        *out = at != gWorld->placed.end() ? at->second : D3DXVECTOR4(static_cast<float>(slot), 0.0f, 0.0f, 1.0f);
        // The answer is 2 while a kill is still waiting for its poll, and 1 otherwise.
        return gWorld->killNow.count(slot) != 0 ? 2 : 1;
    },
    [](int slot) { gWorld->retiredTargets.push_back(slot); },
    [](int slot, const D3DXVECTOR4& offset, int motion, float speed) {
        gWorld->restarts.push_back({slot, offset, motion, speed});
    },
};

struct ShootingGalleryTest : ::testing::Test {
    void SetUp() override
    {
        cGameProgress::Clear();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        CameraManager::Init();
        // A fixed seed makes the random respawns the same on every run.
        gRandom.SetSeed(7);
        gWorld = &world;
        GalleryHud::Reset();
    }
    void TearDown() override
    {
        GalleryHud::Reset();
        CameraManager::Release();
        // The record is a member of the fixture, so the pointer must not outlive it.
        gWorld = nullptr;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
    }
    // Frames until every slot named holds a target.
    static bool RunUntilActive(ShootingGallery& g, std::initializer_list<int> slots)
    {
        const auto all = [&] {
            return std::all_of(slots.begin(), slots.end(), [&](int s) { return g.TargetActive(s); });
        };
        // Targets come up after random delays, so the run stops as soon as all are there or after
        // 300 frames; the last check tells the two apart.
        for (int i = 0; i < 300 && !all(); ++i)
            g.Step({});
        return all();
    }
    static cGalleryInput Press(std::uint32_t bits)
    {
        cGalleryInput in;
        in.trigger = bits;
        return in;
    }
    cWorld world;
};

TEST_F(ShootingGalleryTest, NoTokensNoShotsAndTheEndAtOnce)
{
    ItemSetCount(GalleryScore::kTokenItem, 0);
    ShootingGallery g;
    g.Init(&kHost);
    EXPECT_EQ(g.Score().ShotsLeft(), 0);
    // Starts at 1 because the step that answers 0 is not counted in the loop; the total is then
    // the number of steps taken.
    int frames = 1;
    while (g.Step(Press(0x40)) && frames < 500)
        ++frames;
    EXPECT_EQ(frames, ShootingGallery::kResultFrames);
    EXPECT_EQ(world.made, 0) << "no input is read without shots";
}

TEST_F(ShootingGalleryTest, ShotsHitsKillsAndTheLowShotSpecial)
{
    // Each token gives three shots, so 3 tokens make 9.
    ItemSetCount(GalleryScore::kTokenItem, 3);
    ShootingGallery g;
    g.Init(&kHost);
    ASSERT_EQ(g.Score().ShotsLeft(), 9);
    EXPECT_EQ(g.Step(Press(0x4000)), 1);
    EXPECT_EQ(world.made, 1);
    EXPECT_EQ(g.Score().ShotsLeft(), 8);
    // An empty step after the press must not fire again, since only the trigger counts.
    g.Step({});
    EXPECT_EQ(world.made, 1) << "one shot a press";

    // The special target of slot 0 comes after 200 frames with few shots.
    int frame = 0;
    auto spawnedSlot0 = [&] {
        for (auto [slot, type] : world.spawned)
            if (slot == 0)
                return true;
        return false;
    };
    // The frame limit only guards against a target that never comes; the range is checked below.
    while (!spawnedSlot0() && frame < 1000) {
        g.Step({});
        ++frame;
    }
    // The special needs its 200 frames, and up to 240 of respawn delay may come before them.
    EXPECT_GE(frame, 200);
    EXPECT_LE(frame, 200 + 240) << "its respawn delay, then the 200 frames";
    EXPECT_EQ(g.TargetType(0), 1);
    EXPECT_TRUE(g.TargetActive(0));
    // Other targets have spawned by now too, so a single restart shows that they leave their
    // carriers alone.
    ASSERT_EQ(world.restarts.size(), 1u) << "only slot 0's special moves its carrier";
    EXPECT_EQ(world.restarts[0].slot, 0);
    EXPECT_FLOAT_EQ(world.restarts[0].offset.x, 7.0f);
    EXPECT_FLOAT_EQ(world.restarts[0].offset.z, -10.0f);
    EXPECT_EQ(world.restarts[0].motion, 12);
    EXPECT_FLOAT_EQ(world.restarts[0].speed, 1.0f);

    // Two kills of the slots of type 2 in one run: the pair bonus.
    ASSERT_TRUE(g.TargetActive(1) || g.TargetActive(2) || g.TargetActive(3));
    // Shot 1, the one fired above, is marked as a hit before the kills are reported.
    world.hits.insert(1);
    int killed = 0;
    // Which of slots 1 to 3 are up depends on the random delays, so the test takes up to two that
    // are.
    for (int s = 1; s <= 3 && killed < 2; ++s)
        if (g.TargetActive(s)) {
            world.killNow.insert(s);
            ++killed;
        }
    g.Step({});
    // Each of these kills is worth 5. Two in one run add 10 for the pair: 5 + 5 + 10 = 20; a
    // single one stays at 5.
    EXPECT_EQ(g.Score().Points(), killed == 2 ? 20 : 5);

    world.refuseShots = true;
    const int before = g.Score().ShotsLeft();
    g.Step(Press(0x40));
    // The extra step shows that the failed shot is not tried and charged again.
    g.Step({});
    EXPECT_EQ(g.Score().ShotsLeft(), before - 1) << "a shot that cannot be made is spent once";

    g.Cleanup();
    EXPECT_EQ(world.retired.count(1), 1u);
    // After the clean-up no target is active and the host has been told to retire some, so their
    // objects do not stay behind.
    EXPECT_FALSE(g.TargetActive(0));
    EXPECT_FALSE(world.retiredTargets.empty());
}

TEST_F(ShootingGalleryTest, QuittingTalliesAndFinishes)
{
    ItemSetCount(GalleryScore::kTokenItem, 2);
    ShootingGallery g;
    // The gallery also runs with no host, which is enough for the tally.
    g.Init(nullptr);
    g.Step(Press(0x20));
    EXPECT_TRUE(g.TallyMode());
    g.Step({});
    // Both bits of the mask belong to the hold; the tutorial further down is checked with the
    // upper one alone.
    EXPECT_TRUE(GameFlags::Test(6, 0x88000000u)) << "the tally holds the player";
    g.Step(Press(0x20)); // back again: the tally mode is left
    EXPECT_FALSE(g.TallyMode());
    g.Step(Press(0x20));
    // Confirming is a press of its own: the tally is opened again first, then 0x10 accepts it.
    g.Step(Press(0x10));
    int frames = 0;
    while (g.Step({}) && frames < 100)
        ++frames;
    EXPECT_EQ(g.IsFinished(), 1);
    // Two tokens give six shots, all unused: 6 x 200 = 1200.
    EXPECT_EQ(gGameProgress.currency, 6 * 200) << "the unused shots";
    g.Cleanup();
    // The clean-up must lift the hold, or the player would stay stopped after the gallery.
    EXPECT_FALSE(GameFlags::Test(6, 0x88000000u));
}


TEST_F(ShootingGalleryTest, TheIntroRunsTheTargetsAloneThenTheTutorialOpensOnceAndHoldsThePlay)
{
    ItemSetCount(GalleryScore::kTokenItem, 4);
    // A reference into the HUD's shared state: the test sets the playing and held flags as the HUD
    // would and reads back what the gallery did.
    GalleryHud::cState& hud = GalleryHud::State();
    hud.introPlaying = true;
    hud.tutorialHeld = true;
    ShootingGallery g;
    g.Init(&kHost);
    // Fire is pressed in each frame, so a single shot getting through would show in the count
    // below.
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(g.Step(Press(0x4000)), 1);
    EXPECT_EQ(world.made, 0) << "no input during the intro";
    EXPECT_FALSE(world.spawned.empty()) << "the targets run";
    // The tutorial is marked as shown during the intro already, before it has opened.
    EXPECT_EQ(gGameProgress.galleryTutorialShown, 1u);
    EXPECT_EQ(hud.shots, 0) << "the HUD step waits for the intro";

    hud.introPlaying = false;
    // The frame that opens the tutorial also swallows its fire press.
    g.Step(Press(0x4000));
    EXPECT_TRUE(hud.tutorialOpen);
    EXPECT_TRUE(GameFlags::Test(6, 0x80000000u)) << "the tutorial holds the player";
    g.Step(Press(0x4000));
    EXPECT_EQ(world.made, 0) << "nor while the tutorial is open";
    // Once the tutorial is no longer held, the next step closes it, lifts the hold and reads the
    // press in the same frame.
    hud.tutorialHeld = false;
    g.Step(Press(0x4000));
    EXPECT_FALSE(hud.tutorialOpen);
    EXPECT_FALSE(GameFlags::Test(6, 0x80000000u));
    EXPECT_EQ(world.made, 1);
    // Four tokens give 12 shots and one has been fired.
    EXPECT_EQ(hud.shots, 11);
    EXPECT_FLOAT_EQ(hud.crosshair[0], 640.0f);
    EXPECT_FLOAT_EQ(hud.crosshair[1], 360.0f);
    EXPECT_EQ(hud.tutorialOpens, 1);

    // A second gallery with the tutorial shown opens none.
    g.Cleanup();
    // The intro runs again for the second gallery, so only the shown mark in game progress can
    // keep the tutorial shut.
    hud.introPlaying = true;
    ShootingGallery again;
    again.Init(&kHost);
    again.Step({});
    hud.introPlaying = false;
    again.Step({});
    EXPECT_EQ(hud.tutorialOpens, 1);
    again.Cleanup();
}

TEST_F(ShootingGalleryTest, PairedAndSpecialKillsShowTheirMarkersWhereTheTargetWas)
{
    ItemSetCount(GalleryScore::kTokenItem, 20);
    GalleryHud::cState& hud = GalleryHud::State();
    ShootingGallery g;
    g.Init(&kHost);
    // Both slots must be up together, since the pair bonus needs two kills in one frame.
    ASSERT_TRUE(RunUntilActive(g, {4, 5}));
    world.killNow = {4, 5};
    // Slot 5 is in both sets, so its poll answers 3 and slot 4's answers 1.
    world.special = {5};
    g.Step({});
    // Two kills at 3 and the pair's 10; the special kill shows a marker but adds no points of its
    // own.
    EXPECT_EQ(g.Score().Points(), 3 + 3 + 10);
    EXPECT_EQ(hud.bonusMarkers, 1);
    EXPECT_FLOAT_EQ(hud.bonusAt.x, 5.0f) << "the second of the pair";
    EXPECT_EQ(hud.specialMarkers, 1);
    EXPECT_FLOAT_EQ(hud.specialAt.x, 5.0f);
    EXPECT_EQ(hud.points, 16);
    g.Step({});
    EXPECT_EQ(hud.bonusMarkers, 1) << "once";
    g.Cleanup();
}

TEST_F(ShootingGalleryTest, TheAimMarkerShowsWhileALivingTargetIsUnderTheCrosshair)
{
    ItemSetCount(GalleryScore::kTokenItem, 2);
    GalleryHud::cState& hud = GalleryHud::State();
    ShootingGallery g;
    g.Init(&kHost);
    ASSERT_TRUE(RunUntilActive(g, {4}));
    // Every slot is moved far off first, so a target that comes up at random cannot set the
    // marker.
    for (int s = 0; s < ShootingGallery::kTargets; ++s)
        world.placed[s] = D3DXVECTOR4(1000.0f, 1000.0f, -1000.0f, 1.0f);
    g.Step({});
    EXPECT_EQ(hud.aimMarker, 0);
    const D3DXVECTOR4 eye = CameraManager::MainCamera().View().GetEye();
    // The line of sight is taken from the gallery's own look-at point and the camera's eye. A
    // factor of 3 puts the target at three times the look-at distance.
    const D3DXVECTOR4 at = g.LookAt();
    // On the line of sight, well past the look-at point.
    world.placed[4] = D3DXVECTOR4(eye.x + (at.x - eye.x) * 3.0f, eye.y + (at.y - eye.y) * 3.0f,
                                  eye.z + (at.z - eye.z) * 3.0f, 1.0f);
    g.Step({});
    EXPECT_EQ(hud.aimMarker, 1);
    // Behind the eye on the same line: not aimed.
    world.placed[4] = D3DXVECTOR4(eye.x - (at.x - eye.x) * 3.0f, eye.y - (at.y - eye.y) * 3.0f,
                                  eye.z - (at.z - eye.z) * 3.0f, 1.0f);
    // The target is still on the line but on its far side, so this fails if only the distance from
    // the line is tested.
    g.Step({});
    EXPECT_EQ(hud.aimMarker, 0);
    g.Cleanup();
}

TEST_F(ShootingGalleryTest, TheResultOpensAfter120FramesAndHoldsWhileItPlays)
{
    ItemSetCount(GalleryScore::kTokenItem, 0);
    GalleryHud::cState& hud = GalleryHud::State();
    // Holds the result open as a playing animation would; without it the gallery would end in the
    // frame the result opens.
    hud.resultPlaying = true;
    ShootingGallery g;
    g.Init(nullptr);
    int frames = 0;
    // The loop ends on the step that opens the result, which is counted, so the total equals the
    // result's frames exactly.
    while (!hud.resultOpen && frames < 200) {
        EXPECT_EQ(g.Step({}), 1);
        ++frames;
    }
    EXPECT_EQ(frames, ShootingGallery::kResultFrames);
    EXPECT_FLOAT_EQ(hud.mainFadeRate, 0.05f);
    EXPECT_EQ(g.Step({}), 1) << "the result plays";
    hud.resultPlaying = false;
    EXPECT_EQ(g.Step({}), 0);
    ShootingGallery::CloseHud();
    EXPECT_FALSE(hud.counterOpen);
}

// The host over the game's objects: shots, targets on their carriers.
struct GalleryObjectsTest : ::testing::Test {
    // Builds the real object world in the order of its needs: heaps, model services, pack files,
    // the carriers' motions, the stage area and the object manager, and only then the loaded packs
    // and the player.
    void SetUp() override
    {
        ASSERT_TRUE(fileHeap.Create(16u << 20));
        ASSERT_TRUE(modelHeap.Create(32u << 20));
        ASSERT_TRUE(models.Start(&modelHeap));
        constexpr std::uint32_t kPackIds[] = {0x20008, 0x20010, 0x20011, 0x20013, 0x5004f, 0x60004};
        // The em0008 loads its model from its pack, the drones from "em0013.dat".
        ASSERT_TRUE(files.Start(kPackIds, &fileHeap,
                                {{0x20008, demodata::Em0008Pack()},
                                 {0x20013, demodata::Em0013Pack()},
                                 {0x5004f, demodata::Gm004fPack()}}));
        // The carriers' gallery motions (types 12-14) come from the common pack.
        rc00 = fixtures::BuildDat({{"gm0056_000.mot", "mot", demodata::Gm004fMotion(demodata::kGm004fLongFrames)},
                                   {"gm0056_001.mot", "mot", demodata::Gm004fMotion(demodata::kGm004fLongFrames)},
                                   {"gm0056_002.mot", "mot", demodata::Gm004fMotion(demodata::kGm004fLongFrames)}});
        ASSERT_TRUE(FileRegistry::Add(rc00.data(), static_cast<std::uint32_t>(rc00.size()), "rc00.dat"));
        ASSERT_TRUE(stage.Create(1u << 20, &fileHeap));
        manager = std::make_unique<objtest::cManagerEnv>();
        ASSERT_TRUE(manager->ready);
        // The drones' motion layers come from the default heap.
        Hw::SetDefaultHeap(ObjManager::Heap().GetHeap());
        // The last pack is loaded as variant 0 and the others as variant 2.
        for (std::uint32_t id : kPackIds)
            ASSERT_TRUE(LoadPack(id, id == 0x60004 ? 0 : 2)) << std::hex << id;
        gRandom.SetSeed(11);
        player = static_cast<cGameObj*>(ObjManager::Create(objtest::kProbeBase + 63, nullptr, -1));
        ASSERT_NE(player, nullptr);
        // The shots take their owner from this pointer, so a plain probe object stands in as the
        // player.
        gPlayer = player;
    }
    void TearDown() override
    {
        // The targets are let go while the object manager still holds their enemies and carriers,
        // and the player pointer is cleared before its object goes.
        GalleryObjects::Reset();
        gPlayer = nullptr;
        manager.reset();
        // The motion file is removed by the address it was added with, so rc00 must not change in
        // between.
        FileRegistry::Remove(rc00.data());
        Hw::ClearDefaultHeap();
        stage.Remove();
        files.Stop();
        models.Stop();
    }
    static bool LoadPack(std::uint32_t id, int variant)
    {
        const int i = static_cast<int>(id);
        ObjFileManager::Request(i, variant, 0);
        // Loading runs over several turns, so the file system and the file manager are both served
        // until the pack is ready and loaded, at most 200 times.
        for (int n = 0; n < 200 && !(ObjFileManager::IsReady(i, variant) && ObjFileManager::IsLoaded(i, variant));
             ++n) {
            Hw::FileSystemServer();
            FileManager::Update();
        }
        return ObjFileManager::IsLoaded(i, variant) != 0;
    }
    fixtures::WorkingDirectoryGuard cwd;
    // Holds the bytes of the registered motion file, so it has to live as long as the
    // registration.
    fixtures::Bytes rc00;
    Hw::cHeapSystem fileHeap;
    // The em0008's model needs the model services.
    Hw::cHeapSystem modelHeap;
    model_test::cModelServices models;
    objsetstage::cLoadAreas stage;
    test::cObjectPackFiles files;
    std::unique_ptr<objtest::cManagerEnv> manager;
    cGameObj* player = nullptr;
    const cGalleryHost& host = GalleryObjects::Host();
};

TEST_F(GalleryObjectsTest, EachTypeSpawnsItsEnemyOnACarrierWithinItsArea)
{
    struct Case {
        int type;
        std::uint32_t enemy;
        int points, motion;
        float lo[3], hi[3];
        float speedLo, speedHi;
    };
    // Each row gives the type, its enemy, points and carrier motion, then the lowest and highest
    // corner of its area and the range of its speed factor.
    const Case cases[] = {
        {0, 0x20010, 3, 13, {0, 9, 10}, {5, 9.5f, 20}, 0.2f, 0.6f},
        {1, 0x20011, 10, 12, {-3, 0, 25}, {3, 2, 45}, 1.5f, 3.0f},
        {2, 0x20008, 5, 14, {-4.5f, 1, 11}, {4.5f, 2.5f, 23}, 0.2f, 1.0f},
    };
    // Place and speed are random, so each type is spawned 20 times to try more of its range.
    for (int round = 0; round < 20; ++round) {
        for (const Case& c : cases) {
            // Types 0, 1 and 2 go to slots 1, 2 and 3. The slot is freed at the end of each pass,
            // ready for the next round.
            const int slot = c.type + 1;
            ASSERT_TRUE(host.spawnTarget(slot, c.type)) << c.type;
            // The view keeps its pointers when the slot is emptied, which lets the end of the loop
            // check that both objects were retired.
            const GalleryObjects::cTargetView t = GalleryObjects::Target(slot);
            ASSERT_NE(t.enemy, nullptr);
            ASSERT_NE(t.carrier, nullptr);
            EXPECT_EQ(t.enemy->objId, c.enemy);
            EXPECT_EQ(t.points, c.points);
            EXPECT_EQ(t.loopSound, c.type == 1);
            gm004f* carrier = AsGm004f(t.carrier);
            ASSERT_NE(carrier, nullptr);
            EXPECT_EQ(carrier->motionType, c.motion);
            EXPECT_GE(carrier->speedFactor, c.speedLo);
            EXPECT_LE(carrier->speedFactor, c.speedHi);
            const D3DXVECTOR4& p = t.enemy->Position();
            const float at[3] = {p.x, p.y, p.z};
            for (int a = 0; a < 3; ++a) {
                EXPECT_GE(at[a], c.lo[a]) << c.type << " axis " << a;
                EXPECT_LE(at[a], c.hi[a]) << c.type << " axis " << a;
            }
            if (c.type == 2) {
                // Only this type is made to fly in.
                EXPECT_EQ(AsEm0008(t.enemy)->fliesIn, 1);
            }
            host.retireTarget(slot);
            EXPECT_EQ(GalleryObjects::Target(slot).enemy, nullptr);
            EXPECT_TRUE(t.enemy->IsRetired());
            EXPECT_TRUE(t.carrier->IsRetired());
        }
    }
}

TEST_F(GalleryObjectsTest, TargetsFadeRideTheirCarrierAndAreScoredOnceWhenKilled)
{
    // Slot 1 gets a type 2 enemy and slot 4 a type 0 one, to follow two kinds of fade side by
    // side.
    ASSERT_TRUE(host.spawnTarget(1, 2));
    ASSERT_TRUE(host.spawnTarget(4, 0));
    em0008* flier = AsEm0008(GalleryObjects::Target(1).enemy);
    em0010* walker = AsEm0010(GalleryObjects::Target(4).enemy);
    gm004f* carrier = AsGm004f(GalleryObjects::Target(4).carrier);
    ASSERT_NE(flier, nullptr);
    ASSERT_NE(walker, nullptr);
    // Ten polls at 0.05 each bring the fade to 0.5. They all answer 0, which means the target
    // lives on.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(host.pollTarget(1), 0);
        EXPECT_EQ(host.pollTarget(4), 0);
    }
    EXPECT_NEAR(flier->fade, 0.5f, 1e-5f) << "fading in by 0.05 a frame";
    EXPECT_NEAR(walker->partFade, 0.5f, 1e-5f) << "the body and its part";
    carrier->Position() = D3DXVECTOR4(1, 2, 3, 1);
    carrier->UpdateMatrices(); // its carry point is bone 0 as of its last matrices
    // Fading in alone would have reached 0.55 by this eleventh poll, so 0.5 shows that the
    // motion's end has taken over.
    carrier->motion.SetFrame(0.9f * carrier->MotionLength());
    EXPECT_EQ(host.pollTarget(4), 0);
    EXPECT_NEAR(walker->fade, 0.5f, 1e-4f) << "(1 - 0.9) x 5 near the carrier's motion end";
    EXPECT_FLOAT_EQ(walker->Position().z, 3.0f) << "carried at the carrier's point";
    // One frame before the end, a single step finishes the motion. The poll's answer 2 means the
    // target is gone without a score.
    carrier->motion.SetFrame(carrier->MotionLength() - 1.0f);
    carrier->StepNow();
    EXPECT_EQ(host.pollTarget(4), 2) << "the carrier's motion has ended";

    // A killing hit: scored the frame it is seen, then its popup, then gone.
    flier->hp = 0;
    flier->hitWord = 1;
    EXPECT_EQ(host.pollTarget(1), 1);
    // The poll consumes the hit word, so the same hit cannot score twice.
    EXPECT_EQ(flier->hitWord, 0);
    EXPECT_TRUE(GalleryObjects::Target(1).killed);
    int frames = 0;
    // Polls that answer 0 are the popup's frames. The one that ends it is not counted, hence the
    // minus one.
    while (host.pollTarget(1) == 0 && frames < 100)
        ++frames;
    EXPECT_EQ(frames, GalleryObjects::kPopupFrames - 1);

    // The weak point of an em0008 kills it as a special kill.
    ASSERT_TRUE(host.spawnTarget(2, 2));
    em0008* weak = AsEm0008(GalleryObjects::Target(2).enemy);
    // With 5 hp left and an ordinary hit this enemy would not be dead, so the answer 3 comes from
    // the weak point alone; the poll takes hp below zero itself.
    weak->hp = 5;
    weak->hitWord = 1;
    weak->firstVolumeHit = 1;
    EXPECT_EQ(host.pollTarget(2), 3) << "scored as a special kill";
    EXPECT_TRUE(GalleryObjects::Target(2).special);
    EXPECT_LT(weak->hp, 0);

    // A wounding hit alone on another type is only felt.
    ASSERT_TRUE(host.spawnTarget(5, 0));
    em0010* hurt = AsEm0010(GalleryObjects::Target(5).enemy);
    hurt->hp = 5;
    hurt->hitWord = 1;
    EXPECT_EQ(host.pollTarget(5), 0);
    EXPECT_EQ(hurt->hitWord, 0);
    // Retiring from outside must end the target as well, or the slot would keep an enemy that no
    // longer takes part.
    hurt->Retire();
    EXPECT_EQ(host.pollTarget(5), 2) << "a retired enemy ends its target";
    EXPECT_EQ(host.pollTarget(8), 2) << "an empty slot";
}

TEST_F(GalleryObjectsTest, ShotsFlyFromTheirStartReportHitsAndRetire)
{
    // The shots depend on the room's effect bank.
    EspManager::Init(&modelHeap);
    const fixtures::Bytes bank = demodata::WeaponBank({0});
    EspManager::RegisterBank(0xfc00, "rc00", bank.data(), static_cast<std::uint32_t>(bank.size()));
    // A guard rather than a call at the end, because a failed ASSERT returns early. It is declared
    // after the bank, so the effects shut down before the bank's bytes go.
    struct cEspDown {
        ~cEspDown() { EspManager::Shutdown(); }
    } espDown;
    // The first vector is the start and the second the movement per frame, here 2 along z.
    void* h = host.createShot(D3DXVECTOR4(0, 1, 2, 1), D3DXVECTOR4(0, 0, 2, 0));
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(host.shotRetired(h));
    EXPECT_FALSE(host.shotHit(h));
    ASSERT_EQ(ObjManager::CountById(et0004::kId, 0), 1);
    et0004* shot = AsEt0004(ObjManager::FindByIdIndex(et0004::kId, 0));
    ASSERT_NE(shot, nullptr);
    // The shot belongs to the player object made in SetUp.
    EXPECT_EQ(shot->shot.owner.Get(), player);
    EXPECT_EQ(shot->shot.attackType, 329);
    EXPECT_FLOAT_EQ(shot->shot.radius, 0.3f);
    EXPECT_EQ(shot->shot.power, 10000);
    EXPECT_EQ(shot->life, 60);
    // From z = 2 the first update moves a tenth of a step, 0.2, and the next a full 2, giving 2.2
    // and then 4.2.
    shot->Update();
    EXPECT_FLOAT_EQ(shot->Position().z, 2.2f) << "the first frame a tenth of the way";
    shot->Update();
    EXPECT_FLOAT_EQ(shot->Position().z, 4.2f);
    // The flag is set by hand, so the host's answer is tested without anything to collide with.
    shot->hasHit = 1;
    EXPECT_TRUE(host.shotHit(h));
    host.retireShot(h);
    EXPECT_TRUE(shot->IsRetired());
    EXPECT_TRUE(host.shotRetired(h));

    // Sixty frames of flight end it on its own; it retires after its
    // 120-frame linger.
    void* h2 = host.createShot(D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 0, 1, 0));
    ASSERT_NE(h2, nullptr);
    int frames = 0;
    for (; frames < 400 && !host.shotRetired(h2); ++frames)
        ObjManager::UpdateFrame();
    EXPECT_TRUE(host.shotRetired(h2));
    // 60 frames of flight and 120 of linger make 180; four more are allowed for the frames between
    // the stages.
    EXPECT_GE(frames, 180);
    EXPECT_LE(frames, 184);
}

} // namespace
