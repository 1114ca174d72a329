/*
 * Runs the equipment reload pipeline against a fake world and checks what it requests, releases,
 * retires and creates. Start picks a kind of change, and Update moves a row of loaders (bodies,
 * weapons, accessories, held weapon, HUD) through detach, release, load and attach. The host table
 * kFakeHost sends the pipeline's calls to cFakeWorld, which records them and decides whether a
 * pack arrives, fails or is refused. What to load follows from global progress, so a test changes
 * that first, calls Start, then runs frames until the pipeline is idle.
 */
#include "file/ObjPackTables.h"
#include "hw/app/GameFlags.h"
#include "scene/LoadingLayouts.h"
#include "scene/EquipIds.h"
#include "scene/EquipKeepList.h"
#include "scene/EquipLoader.h"
#include "scene/EquipReload.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace EquipReload;

// The low half of a body's id is the hexadecimal number in its pack name: pl004b is 0x1004b.
constexpr int kPl0000 = 0x10000;
constexpr int kPl004b = 0x1004b;
constexpr int kPl0025 = 0x10025;

// Packs, the player and the layouts as a recording fake.
struct cFakeWorld {
    std::set<int> loaded;   // packs the file manager reports in
    std::set<int> failed;   // packs it gave up
    bool autoLoad = true;   // a request is in at once
    bool refuse = false;    // every request refused
    // Refused requests are listed too, and repeats are kept, so a test can count how often a pack
    // was asked for.
    std::vector<int> requested, released;
    std::vector<std::string> calls; // player-side calls in order
    bool player = false;
    int createdBody = -1;
    float createdAtY = 0.0f;
    D3DXMATRIX createdRotation{};
    // Layouts in hand, keyed by the two numbers that the ready and release calls pass.
    std::set<std::pair<int, int>> layoutFiles;
    std::vector<int> layoutRequests;
};
// The host functions get no context argument, so they reach the current test's world through this
// pointer.
cFakeWorld* gWorld = nullptr;

int LayoutRequest(int, int n)
{
    // The first argument is ignored and the file is in at once under key 1, so asking for the
    // layout with that key finds it ready straight away.
    gWorld->layoutRequests.push_back(n);
    gWorld->layoutFiles.insert({1, n});
    return 1;
}
int LayoutIsReady(int k, int n) { return gWorld->layoutFiles.count({k, n}) ? 1 : 0; }
void LayoutRelease(int k, int n) { gWorld->layoutFiles.erase({k, n}); }

cLoadingLayouts& FakeLayouts()
{
    // One object serves the whole run, because the host hands out a reference to it; SetUp assigns
    // a new value so that no layout state carries over between tests.
    static cLoadingLayouts layouts({LayoutRequest, LayoutRequest, LayoutIsReady, LayoutRelease});
    return layouts;
}

const cEquipHost kFakeHost = {
    [](int id) {
        gWorld->requested.push_back(id);
        // The request is already recorded at this point. The 0 tells the pipeline that it holds
        // nothing for this id.
        if (gWorld->refuse)
            return 0;
        if (gWorld->autoLoad)
            gWorld->loaded.insert(id);
        return 1;
    },
    [](int id) {
        // A released pack is no longer in, and with autoLoad off a new request would not bring it
        // back.
        gWorld->released.push_back(id);
        gWorld->loaded.erase(id);
    },
    [](int id) { return gWorld->loaded.count(id) ? 1 : 0; },
    [](int id) { return gWorld->failed.count(id) ? 1 : 0; },
    [] { return gWorld->player ? 1 : 0; },
    [](cEquipTransform* saved) {
        // Writes the position and leaves the rotation alone. The y of 2 is what the swap test
        // expects to see again when the new player is made.
        saved->position = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
        gWorld->calls.push_back("retire player");
        gWorld->player = false;
    },
    [](const cEquipTransform& saved) {
        gWorld->createdAtY = saved.position.y;
        gWorld->createdRotation = saved.rotation;
        gWorld->calls.push_back("create player");
        // Worked out from the variant in force at this moment, so it shows whether progress was
        // switched before the player was made.
        gWorld->createdBody = EquipIds::BodyOfVariant(gGameProgress.variant);
        gWorld->player = true;
    },
    [] { gWorld->calls.push_back("retire weapons"); },
    [] { gWorld->calls.push_back("create weapons"); },
    [] { gWorld->calls.push_back("retire accessories"); },
    [] { gWorld->calls.push_back("rebuild accessories"); },
    [](int c) { gWorld->calls.push_back("command " + std::to_string(c)); },
    FakeLayouts,
};

struct EquipReloadTest : ::testing::Test {
    // The member world is not cleared here. Packs loaded before a second SetUp or Init stay in
    // until a test assigns a fresh cFakeWorld.
    void SetUp() override
    {
        // Set before SetHost and Init, since the host functions go through gWorld as soon as they
        // are called.
        gWorld = &world;
        FakeLayouts() = cLoadingLayouts({LayoutRequest, LayoutRequest, LayoutIsReady, LayoutRelease});
        cGameProgress::Clear();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        gGameProgress.weaponSets.Reset();
        // No held weapon by default; a test that wants one puts its pack id here, as with 0x30050
        // further down.
        gGameProgress.valuePair[0] = -1;
        cGameProgress::SetVariant(0);
        SetHost(&kFakeHost);
        Init();
    }
    void TearDown() override
    {
        // The host goes first, so the pipeline no longer points at the fakes when gWorld turns
        // null.
        SetHost(nullptr);
        ObjPackTables::Set(nullptr);
        gWorld = nullptr;
    }
    // Frames until idle (at most limit).
    int RunToIdle(int limit = 200)
    {
        int n = 0;
        for (; !IsIdle() && n < limit; ++n)
            Update();
        return n;
    }
    // Loads what progress asks for now with a kind 0 reload, then empties the records but not the
    // set of loaded packs, so later checks see just the calls of the next reload. A failing
    // ASSERT_LT leaves this function and not the calling test.
    void Settle()
    {
        Start(0);
        ASSERT_LT(RunToIdle(), 200);
        world.requested.clear();
        world.released.clear();
        world.calls.clear();
        world.layoutRequests.clear();
    }
    // The planned steps as a bit mask; the tests read it once the first Update after Start has
    // run.
    std::uint32_t Planned(int loader) { return Loader(loader).planned; }
    // The cast is unchecked, so i has to be kBodyMain or kBodyAlternate. Weapons below takes 0 for
    // the main instance and 1 for the alternate one.
    BodyLoader& Body(int i) { return static_cast<BodyLoader&>(Loader(i)); }
    WeaponLoader& Weapons(int i) { return static_cast<WeaponLoader&>(Loader(kWeaponMain + i)); }

    cFakeWorld world;
};

TEST(EquipIds, TablesMapNumbersAndRefuseOthers)
{
    struct Case {
        int variant, body;
    };
    // Variants run from 0 to 31; the numbers just outside, -1 and 32, have no body.
    for (Case c : {Case{0, kPl0000}, {1, kPl0025}, {20, kPl004b}, {31, 0x10023}, {32, -1}, {-1, -1}, {99, -1}})
        EXPECT_EQ(EquipIds::BodyOfVariant(c.variant), c.body) << c.variant;
    struct Weapon {
        int code, slot, second, id;
    };
    // A weapon's id depends on slot and table: code 6 in slot 1 is 0x30041 in the first table and
    // 0x30043 in the second. Codes without an entry, and slots other than 0 and 1, give -1.
    for (Weapon w : {Weapon{1, 0, 0, 0x30001}, {6, 1, 0, 0x30041}, {6, 1, 1, 0x30043}, {15, 0, 1, 0x3003a},
                     {18, 1, 0, 0x30034}, {4, 0, 0, -1}, {0, 0, 0, -1}, {6, 2, 0, -1}, {6, -1, 0, -1}})
        EXPECT_EQ(EquipIds::WeaponOf(w.code, w.slot, w.second), w.id) << w.code << " " << w.slot;
    // Variants 15 to 30 use the second table; the checks sit on both sides of each end.
    EXPECT_EQ(EquipIds::UsesSecondWeaponTable(14), 0);
    EXPECT_EQ(EquipIds::UsesSecondWeaponTable(15), 1);
    EXPECT_EQ(EquipIds::UsesSecondWeaponTable(30), 1);
    EXPECT_EQ(EquipIds::UsesSecondWeaponTable(31), 0);
    // The ids are not consecutive: number 6 is 0x90368, where counting on from 0x90360 would give
    // 0x90365. Numbers outside 1 to 12 have none.
    for (auto [n, id] : {std::pair{1, 0x90360}, {6, 0x90368}, {12, 0x9036b}, {0, -1}, {13, -1}, {-1, -1}})
        EXPECT_EQ(EquipIds::AccessoryOf(n), id) << n;
}

// Planned steps of each loader, in table order, for each change kind on a
// fresh pipeline (nothing loaded: every loader with a wanted id changed).
TEST_F(EquipReloadTest, EachKindPlansEachLoadersSteps)
{
    // planned is a mask of four bits: 15 is 8 + 4 + 2 + 1, and the 6 of kind 0 lacks the lowest
    // and the highest. In a swap the main and alternate loaders differ at the ends: kind 3 gives
    // the main body 7 and the alternate one 14.
    struct Case {
        int kind;
        std::uint32_t planned[kLoaders];
    };
    // body, body alt, weapons, weapons alt, accessories, held weapon, HUD.
    const Case cases[] = {
        {0, {6, 0, 6, 0, 6, 0, 6}},       {1, {15, 0, 15, 0, 15, 0, 15}},
        {5, {15, 0, 15, 0, 15, 0, 15}},   {2, {6, 6, 6, 6, 6, 0, 6}},
        {3, {7, 14, 7, 14, 7, 1, 7}},     {4, {14, 1, 14, 1, 14, 8, 14}},
    };
    for (const Case& c : cases) {
        // Called by hand to get a fresh pipeline for each case; the framework's own SetUp and
        // TearDown still wrap the whole loop.
        SetUp();
        // A weapon and an accessory are worn so that their loaders have an id to load. No held
        // weapon is set, hence the 0 in its column for kinds 0, 1, 2 and 5.
        gGameProgress.weaponSets.SetWeapon(0, 0, 1);
        gGameProgress.weaponSets.EquipAccessory(0, 1);
        Start(c.kind);
        Update();
        for (int i = 0; i < kLoaders; ++i)
            EXPECT_EQ(Planned(i), c.planned[i]) << "kind " << c.kind << " loader " << i;
        RunToIdle();
        TearDown();
    }
}

TEST_F(EquipReloadTest, KindZeroWithNothingChangedWalksEveryPhaseInOneFrameTouchingNothing)
{
    gGameProgress.weaponSets.SetWeapon(0, 0, 6);
    world.player = true;
    // This first reload brings in the same equipment, so the second one finds each wanted id
    // already current and plans 0 for each loader.
    Settle();
    Start(0);
    Update();
    EXPECT_EQ(IsIdle(), 1);
    for (int i = 0; i < kLoaders; ++i)
        EXPECT_EQ(Planned(i), 0u) << i;
    EXPECT_TRUE(world.requested.empty());
    EXPECT_TRUE(world.released.empty());
    EXPECT_TRUE(world.calls.empty());
}

TEST_F(EquipReloadTest, StartWhileBusyChangesNothing)
{
    // With no pack arriving, the first reload is still running when the second Start comes.
    world.autoLoad = false;
    Start(1);
    Update();
    ASSERT_EQ(IsIdle(), 0);
    const int state = GetState();
    Start(3);
    EXPECT_EQ(GetKind(), 1);
    EXPECT_EQ(GetState(), state);
    EXPECT_EQ(gGameProgress.variantSwapActive, 0u) << "no swap bookkeeping while busy";
    EXPECT_EQ(SwapForm(2), 0);
    EXPECT_EQ(gGameProgress.variantSwapPrepared, 0u);
}

// The load wait has no time-out: a pack the file manager has not reported
// keeps the pipeline in its load phase, frame after frame, and nothing else
// moves; the pack's arrival lets it finish. A pack given up goes on.
TEST_F(EquipReloadTest, AMissingPackHoldsTheLoadPhaseUntilItArrives)
{
    world.autoLoad = false;
    world.player = true;
    Start(1);
    for (int i = 0; i < 300; ++i)
        Update();
    EXPECT_EQ(GetState(), kLoad);
    EXPECT_EQ(std::count(world.requested.begin(), world.requested.end(), kPl0000), 1) << "asked once";
    // Accessories are rebuilt in the attach step, so a count of 0 shows that it has not begun.
    EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), "rebuild accessories"), 0);
    world.loaded.insert(kPl0000);
    Update();
    EXPECT_EQ(GetState(), kLoad) << "the form packs are not in yet";
    // The four form packs belong to the body, so the load phase lasts until they are in as well.
    for (int id = 0x10001; id <= 0x10004; ++id)
        world.loaded.insert(id);
    Update();
    EXPECT_EQ(GetState(), kAttach);
    EXPECT_LT(RunToIdle(), 20);

    gGameProgress.weaponSets.SetWeapon(1, 1, 7);
    // The body packs are still in from the first reload. Had this reload released them, they would
    // not return with autoLoad off, and the run would never reach idle.
    world.autoLoad = false;
    world.failed.insert(0x30045);
    Start(1);
    EXPECT_LT(RunToIdle(), 40) << "a pack the file manager gave up is not waited for";
}

// The body brings the packs of the player's forms and summoned bodies
// (pl0001-pl0004; pl0005-pl0008 for the second weapon table's variants),
// each asked once: one given up is not waited for, and they go with the
// body.
TEST_F(EquipReloadTest, TheBodyBringsTheFormPacksOfItsGroup)
{
    struct cCase {
        int variant;
        int first;
    };
    for (const cCase& c : {cCase{0, 0x10001}, cCase{15, 0x10005}}) {
        // World and loaders are made fresh together; with just one of them reset, the loaders'
        // current ids would no longer match the packs reported in.
        world = cFakeWorld{};
        Init();
        cGameProgress::SetVariant(c.variant);
        world.autoLoad = false;
        world.failed.insert(c.first + 1);
        Start(0);
        for (int i = 0; i < 50; ++i)
            Update();
        for (int id = c.first; id < c.first + 4; ++id)
            EXPECT_EQ(std::count(world.requested.begin(), world.requested.end(), id), 1) << std::hex << id;
        EXPECT_EQ(GetState(), kLoad);
        world.loaded.insert(EquipIds::BodyOfVariant(c.variant));
        // first + 1 is missing from the list on purpose: it has failed, and the load has to end
        // without it.
        world.loaded.insert({c.first, c.first + 2, c.first + 3});
        EXPECT_LT(RunToIdle(), 40) << c.variant;
        // A new body lets the old one's form packs go. The failed pack is released once like the
        // others, since its request had been accepted.
        cGameProgress::SetVariant(c.variant + 1);
        world.autoLoad = true;
        Start(0);
        RunToIdle();
        for (int id = c.first; id < c.first + 4; ++id)
            EXPECT_EQ(std::count(world.released.begin(), world.released.end(), id), 1) << std::hex << id;
    }
}

// A refused request holds nothing: not waited for, never released, and the
// next reload does not count it as a change.
TEST_F(EquipReloadTest, ARefusedRequestIsNeitherWaitedForNorReleased)
{
    world.refuse = true;
    Start(0);
    EXPECT_LT(RunToIdle(), 40);
    // The id becomes current although its request was refused, which is why the next reload sees
    // no change and is idle after one frame.
    EXPECT_EQ(Body(kBodyMain).current, kPl0000);
    world.requested.clear();
    Start(0);
    Update();
    EXPECT_EQ(IsIdle(), 1);
    EXPECT_TRUE(world.requested.empty());
    // The wanted body now changes from 0x10000 to 0x10025, yet there is nothing to give back for
    // the old one.
    cGameProgress::SetVariant(1);
    Start(0);
    RunToIdle();
    EXPECT_TRUE(world.released.empty());
}

TEST_F(EquipReloadTest, SwapIntoFormAndBackRetiresAndRecreatesThePlayerWithEachBody)
{
    cGameProgress::SetVariant(1);
    world.player = true;
    Settle();
    Start(3);
    RunToIdle();
    // Progress now names the form, and savedVariant keeps the 1 that the swap back needs.
    EXPECT_EQ(gGameProgress.variant, kFormVariant);
    EXPECT_EQ(gGameProgress.savedVariant, 1);
    EXPECT_EQ(world.createdBody, kPl004b);
    EXPECT_EQ(world.createdAtY, 2.0f) << "at the place the detach saved";
    EXPECT_EQ(Body(kBodyMain).current, kPl0025) << "the main body stays loaded";
    EXPECT_EQ(Body(kBodyAlternate).current, kPl004b);
    // The weapons and accessories go with the retired player.
    EXPECT_EQ(world.calls, (std::vector<std::string>{"retire player", "create player"}));

    world.calls.clear();
    world.released.clear();
    // Kind 4 undoes the swap: the alternate body's pack is released and its loader returns to -1,
    // while the main body has been in all along.
    Start(4);
    RunToIdle();
    EXPECT_EQ(gGameProgress.variant, 1) << "the saved variant is back";
    EXPECT_EQ(gGameProgress.savedVariant, 0);
    EXPECT_EQ(gGameProgress.variantSwapActive, 0u);
    EXPECT_EQ(world.createdBody, kPl0025);
    EXPECT_EQ(Body(kBodyAlternate).current, -1);
    EXPECT_NE(std::find(world.released.begin(), world.released.end(), kPl004b), world.released.end());
    EXPECT_EQ(world.calls, (std::vector<std::string>{"retire player", "create player"}));
}

// A scene entered without a player (its body loaded, none retired since the
// game task started) gets one from the attach step: upright at the origin,
// not collapsed by an empty rotation.
TEST_F(EquipReloadTest, APlayerMadeBeforeAnyWasRetiredStandsUpright)
{
    Settle();
    // The kind 0 reload loads the body but makes no player, so the one made below is the first,
    // with no saved place to use.
    ASSERT_FALSE(world.player);
    Start(4);
    RunToIdle();
    ASSERT_EQ(world.calls, (std::vector<std::string>{"create player"}));
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(world.createdRotation.m[i / 4][i % 4], identity.m[i / 4][i % 4]) << i;
    EXPECT_EQ(world.createdAtY, 0.0f);
}

TEST_F(EquipReloadTest, AttachRunsLastLoaderFirst)
{
    world.player = true;
    Settle();
    gGameProgress.weaponSets.SetWeapon(0, 0, 2);
    gGameProgress.weaponSets.EquipAccessory(0, 3);
    Start(1);
    RunToIdle();
    // Position of a call's first entry. A call that never came gets calls.size(), so a missing
    // left-hand call fails the comparison.
    const auto at = [&](const char* call) {
        return std::find(world.calls.begin(), world.calls.end(), call) - world.calls.begin();
    };
    // Detach goes forward (weapons before accessories), attach backward.
    EXPECT_LT(at("retire weapons"), at("retire accessories"));
    EXPECT_LT(at("rebuild accessories"), at("create weapons"));
    EXPECT_EQ(world.calls.back(), "command 0");
    EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), "retire player"), 0) << "the body stays";
}

TEST_F(EquipReloadTest, PrepareFormTwiceRefusesTheSecond)
{
    EXPECT_EQ(SwapForm(2), 1);
    EXPECT_EQ(gGameProgress.savedVariant, kFormVariant);
    EXPECT_EQ(gGameProgress.variantSwapPrepared, 1u);
    // A marker: if the refused call wrote savedVariant, the 7 would be gone.
    gGameProgress.savedVariant = 7;
    EXPECT_EQ(SwapForm(2), 0);
    EXPECT_EQ(gGameProgress.savedVariant, 7);
    EXPECT_EQ(SwapForm(1), 0) << "only kinds 2 to 4";
}

TEST_F(EquipReloadTest, WeaponIdsFollowTheInstancesVariantAndRoom)
{
    WeaponSetState& w = gGameProgress.weaponSets;
    w.SetWeapon(0, 0, 6);
    w.SetWeapon(0, 1, 4); // outside the table
    w.SetWeapon(1, 0, 15);
    w.SetWeapon(1, 1, 14);
    // The four ids are the two slots of set 0, then those of set 1. A code outside the table
    // leaves -1 in its own place and the others do not move up.
    int ids[WeaponLoader::kIds];
    Weapons(0).WantedIds(ids);
    EXPECT_EQ(std::vector<int>(ids, ids + 4), (std::vector<int>{0x30002, -1, 0x30037, 0x30042}));
    Weapons(1).WantedIds(ids);
    EXPECT_EQ(std::vector<int>(ids, ids + 4), (std::vector<int>{-1, -1, -1, -1})) << "variant 32: none";
    // The swap gives the alternate instance a variant to dress, and it reads the second table:
    // code 15 in slot 0 turns from 0x30037 into 0x3003a.
    SwapForm(3);
    Weapons(1).WantedIds(ids);
    EXPECT_EQ(std::vector<int>(ids, ids + 4), (std::vector<int>{0x30025, -1, 0x3003a, 0x30044}));
    Weapons(0).WantedIds(ids);
    EXPECT_EQ(ids[0], 0x30002) << "the main instance dresses the saved variant";
    // Weapons and form stay as they were; being in this room is what makes the alternate instance
    // want none.
    GameFlags::SetBits(2, GameFlags::kInRoom);
    gGameProgress.checkpoint.areaRoom = 0x5a0;
    Weapons(1).WantedIds(ids);
    EXPECT_EQ(std::vector<int>(ids, ids + 4), (std::vector<int>{-1, -1, -1, -1})) << "room 0x5a0";
}

TEST_F(EquipReloadTest, KeepListsAddDependenciesSkipResidentIdsAndStopAt32)
{
    // Static, because the tables are handed over by pointer and stay set until TearDown, after the
    // test body's locals are gone.
    static cObjDependency deps[] = {{kPl0000, -1, {}}, {-1, -1, {}}};
    for (int i = 0; i < kObjDependencyCount; ++i)
        deps[0].dependencies[i] = i == 3 ? 0x80010 : 0x60100 + i; // one resident id
    static const int none[] = {-1};
    static const cObjPackTables tables = {deps, none, nullptr, nullptr, nullptr, nullptr, nullptr, none, 0};
    ObjPackTables::Set(&tables);
    gGameProgress.weaponSets.SetWeapon(0, 0, 1);
    gGameProgress.valuePair[0] = 0x30050;
    BuildKeepLists();
    const cObjLoadRecord* body = FindKeep(kPl0000);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->area, kEquipmentArea);
    EXPECT_NE(FindKeep(0x60100 + 29), nullptr);
    EXPECT_EQ(FindKeep(0x80010), nullptr) << "resident";
    const cObjLoadRecord* held = FindKeep(0x30050);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->area, kHeldWeaponArea);
    EXPECT_NE(FindKeep(0x30001), nullptr);
    EXPECT_EQ(FindKeep(0x30099), nullptr);

    cEquipKeepList list;
    // The pack and its 29 non-resident dependencies make 30 ids. Repeats are not merged, so the
    // second call fills the last 2 of the 32 places and the third adds nothing.
    for (int i = 0; i < 3; ++i)
        list.Add(kPl0000, kEquipmentArea); // 30 ids each
    EXPECT_EQ(list.Count(), cEquipKeepList::kCapacity);
}

// The HUD group follows the variant class: 0x300 normally, 0x100 for class
// 1; a change holds the release phase for the layouts' 20 frames.
TEST_F(EquipReloadTest, HudVariantSwitchesLayoutGroupsAndSnapshotsTheClass)
{
    // Brings in the layouts for variant 0 and empties the request record, so the requests compared
    // below come from the switch alone.
    Settle();
    EXPECT_EQ(IsHudVariantSnapshot(), 0);
    cGameProgress::SetVariant(16);
    Start(1);
    const int frames = RunToIdle();
    // The fake layouts are in at once, so the length of this run comes from the countdown and not
    // from waiting for files.
    EXPECT_GE(frames, cLoadingLayouts::kCountdown);
    EXPECT_EQ(world.layoutRequests, std::vector<int>{cLoadingLayouts::kLayoutA});
    EXPECT_EQ(world.layoutFiles.count({1, cLoadingLayouts::kLayoutB}), 0u) << "the other group let go";
    EXPECT_EQ(IsHudVariantSnapshot(), 1);
}

} // namespace
