// The enemy figures of the model viewer: the soldiers' figures set up as
// em0000 of their types, posed from the viewer's pack, standing still under
// their reduced frame; the crawler's and the drones' bare models with their
// held blades; the models missing.

#include "enemy/em0030/Em0030World.h"
#include "enemy/em0070/Em0070World.h"
#include "scene/battle/BattleWorld.h"

#include "demodata/DemoEm0010.h"
#include "enemy/figure/BareFigures.h"
#include "enemy/figure/id0500.h"
#include "enemy/figure/id050d.h"
#include "enemy/figure/id0600.h"
#include "demodata/DemoEm0500.h"
#include "demodata/DemoEm0300.h"
#include "demodata/DemoEm0400.h"
#include "demodata/DemoEm00d0.h"
#include "demodata/DemoEm00c0.h"
#include "demodata/DemoEm00b0.h"
#include "demodata/DemoEm0100.h"
#include "demodata/DemoEm0200.h"
#include "demodata/DemoEm0600.h"
#include "demodata/DemoEm0090.h"
#include "enemy/figure/id0518.h"
#include "enemy/figure/id0517.h"
#include "demodata/DemoEm0080.h"
#include "demodata/DemoEm0020.h"
#include "demodata/DemoEm0022.h"
#include "demodata/DemoEm0040.h"
#include "file/FileRegistry.h"
#include "enemy/em0060.h"
#include "demodata/DemoEm0050.h"
#include "demodata/DemoEm0060.h"
#include "demodata/DemoEm00a0.h"
#include "enemy/em00a0.h"
#include "fixtures/motion/GimmickPackWriter.h"
#include "model/cMeshCtrl.h"
#include "model/cModelMesh.h"
#include "file/ObjFileManager.h"
#include "fixtures/DatWriter.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "weapon/cHeldWeapon.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using enemytest::At;

constexpr std::uint32_t kWp0200 = 0x30200, kWp0201 = 0x30201, kEm0013 = 0x20013;

// The viewer's pack with the soldiers' pose motions of these numbers.
fixtures::Bytes PosePack(std::initializer_list<int> numbers)
{
    // Each number goes into the member's name as three hex digits, so 0x309 becomes
    // em0000_309.mot, and also into the motion image. The name must match what FigurePoseMotion
    // looks up.
    std::vector<fixtures::DatMember> members;
    char name[24];
    for (int n : numbers) {
        std::snprintf(name, sizeof name, "em0000_%03x.mot", static_cast<unsigned>(n));
        members.push_back({name, "mot", demodata::FamilyMotionImage({n, 40, true, 0.02f, 0, 0, 0})});
    }
    return fixtures::BuildDat(members);
}

// The inherited constructors matter: one test passes empty bytes to get a world without the
// crawler's pack.
struct cFigureWorld : em0030test::cCrawlerWorld {
    using cCrawlerWorld::cCrawlerWorld;
    cObj* Figure(std::uint32_t id, const D3DXVECTOR4& at = At(0, 0))
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        return Make(id, spawn);
    }
};

// Compares the address of the motion data, not its content. Test packs often give several poses
// the same image, and the address still tells which member is playing. The validity check keeps a
// pose that was not found from matching a figure that plays nothing.
bool SameMotion(const cObjMot& o, const MotFile& m)
{
    return m.IsValid() && o.motion.GetMotion().Data() == m.Data();
}

TEST(EnemyFigureTest, TheSoldiersFiguresAreEm0000OfTheirTypesInTheirPoses)
{
    cFigureWorld world;
    ASSERT_TRUE(world.ready);
    // Registered before any figure is made: the poses are compared right after creation, so the
    // figures must find them during their set-up.
    ASSERT_TRUE(world.AddPack(PosePack({0x000, 0x309}), "ra80.dat"));
    struct cCase {
        std::uint32_t id;
        std::int32_t type;
        int pose;
    };
    // The ids of the em0000 pack (the others need packs the test has not).
    const cCase cases[] = {{0xa0500, 1, 0x000}, {0xa0501, 2, 0x000}, {0xa0503, 9, 0x309},
                           {0xa0505, 6, 0x000}, {0xa0506, 4, 0x000}};
    for (const cCase& c : cases) {
        auto* figure = dynamic_cast<id0500*>(world.Figure(c.id));
        ASSERT_NE(figure, nullptr) << std::hex << c.id;
        EXPECT_EQ(figure->type, c.type) << std::hex << c.id;
        EXPECT_EQ(id0500::PoseOf(c.id), c.pose);
        EXPECT_TRUE(SameMotion(*figure, FigurePoseMotion("em0000", c.pose))) << std::hex << c.id;
        // Counts the frames the cloth has been settled for. It is 0 before the first update and
        // goes up by one a frame, so the next test reads 120 after 120 steps.
        EXPECT_EQ(figure->settleFrames, 0u);
    }
    // An id that is not one of the soldiers' gives null, so VariantOf's result has to be tested
    // before use. 0xa0527 does have an entry, and its model comes from pack 0x20007.
    EXPECT_EQ(id0500::VariantOf(0xa0508), nullptr);
    EXPECT_EQ(id0500::VariantOf(0xa0527)->pack, 0x20007u);
}

TEST(EnemyFigureTest, ASoldiersFigureRunsNoActionWhereTheSoldierWouldAndSettlesItsCloth)
{
    cFigureWorld world;
    ASSERT_TRUE(world.ready);
    ASSERT_TRUE(world.AddPack(PosePack({0x000}), "ra80.dat"));
    // The player stands close by so that there is something to react to. The same player makes the
    // soldier act in the second half, which shows that the figure's stillness is its own doing.
    ASSERT_NE(world.Player(At(3, 2)), nullptr);
    // The figure alone, then a soldier in its place with the same player.
    auto* figure = dynamic_cast<id0500*>(world.Figure(0xa0500, At(0, 0)));
    ASSERT_NE(figure, nullptr);
    const std::int32_t figureAction = figure->action;
    for (int frame = 0; frame < 120; ++frame) {
        enemytest::cSoldierMaker::Step(*figure);
        ASSERT_EQ(figure->action, figureAction) << "frame " << frame;
        // Looked at on every frame and for every volume, since one that was active for a few
        // frames would be missed by a check at the end.
        for (int v = 0; v < em0000::kAttackVolumes; ++v)
            ASSERT_EQ(figure->AttackVolume(v).active, 0) << "frame " << frame;
    }
    EXPECT_EQ(figure->settleFrames, 120u);
    EXPECT_NE(figure->IsActive(), 0);
    EXPECT_GT(figure->motion.GetFrame(), 0.0f) << "the pose plays on";
    // The figure goes before the soldier is made, so the two do not stand in the same place and
    // the soldier meets the player alone.
    figure->Retire();

    em0000* soldier = world.Soldier();
    ASSERT_NE(soldier, nullptr);
    const std::int32_t soldierAction = soldier->action;
    bool soldierActed = false;
    // Stops at the first change of action. 120 frames is the limit, the same span in which the
    // figure kept its action.
    for (int frame = 0; frame < 120 && !soldierActed; ++frame) {
        enemytest::cSoldierMaker::Step(*soldier);
        soldierActed = soldier->action != soldierAction;
    }
    EXPECT_TRUE(soldierActed) << "a soldier in its place acts";
}

// Counts the wp0200 objects that are not retired. Retired ones are left out because the manager
// can still list them. Eight indices are tried, enough for the two blades expected here; a ninth
// would not be counted.
int LiveBlades()
{
    int n = 0;
    for (int i = 0; i < 8; ++i)
        if (const cObj* o = ObjManager::FindByIdIndex(kWp0200, i); o != nullptr && !o->IsRetired())
            ++n;
    return n;
}

// The figures made by the object manager, their blades' packs loaded.
struct cBladeWorld : battletest::cBattleWorld {
    bool packsLoaded = false;
    cBladeWorld()
        : cBattleWorld({{em0030::kId, demodata::Em0030Pack()},
                        {kWp0200, demodata::Wp0200Pack()},
                        {kEm0013, demodata::Em0013Pack()},
                        {em0060::kId, demodata::Em0060Pack()},
                        {kWp0201, demodata::Wp0201Pack()}})
    {
        // Loaded left to right and stopped at the first failure, so packsLoaded is true only if
        // all five are in.
        packsLoaded = ready && LoadPack(em0030::kId) && LoadPack(kWp0200) && LoadPack(kEm0013) &&
                      LoadPack(em0060::kId) && LoadPack(kWp0201);
    }
    // The cast gives null both when nothing was created and when the object is of another class,
    // so the one null check in each test covers both cases.
    template <class T>
    T* Figure(std::uint32_t id)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        return dynamic_cast<T*>(ObjManager::Create(id, &spawn, -1));
    }
};

TEST(EnemyFigureTest, TheCrawlersFigureHoldsTwoBladesOnBoneOneAndTakesThemAlongWhenReleased)
{
    cBladeWorld world;
    ASSERT_TRUE(world.packsLoaded);
    auto* figure = world.Figure<id0508>(id0508::kId);
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(SameMotion(*figure, FigureMotion("em0030.dat\\em0030_000.mot")));
    // Plain pointers are taken before the figure retires. Its own references are empty afterwards,
    // and the blades' retired state could no longer be read through them.
    cObj* blades[2] = {figure->children[0], figure->children[1]};
    for (int i = 0; i < 2; ++i) {
        auto* blade = dynamic_cast<cHeldWeapon*>(blades[i]);
        ASSERT_NE(blade, nullptr) << i;
        EXPECT_EQ(blade->objId, kWp0200);
        EXPECT_EQ(blade->holder.Get(), figure);
        EXPECT_EQ(blade->bone, 1);
    }
    // An empty third slot, together with the count of two live blades, shows that no more than two
    // were made.
    EXPECT_EQ(figure->children[2], nullptr);
    EXPECT_EQ(LiveBlades(), 2);
    for (int frame = 0; frame < 10; ++frame)
        world.Frame();
    figure->Retire();
    for (cObj* blade : blades)
        EXPECT_TRUE(blade->IsRetired());
    EXPECT_EQ(figure->children[0], nullptr);
    EXPECT_EQ(LiveBlades(), 0);
}

TEST(EnemyFigureTest, TheDronesFiguresHoldOneBladeOnBone17AtTheirScale)
{
    cBladeWorld world;
    ASSERT_TRUE(world.packsLoaded);
    // The two ids share one class and one pack and differ in size. The blade's scale has to follow
    // the figure's id: 1 for the first and 1.5 for the large one.
    for (const auto& [id, scale] : {std::pair{id0509::kId, 1.0f}, std::pair{id0509::kLargeId, 1.5f}}) {
        auto* figure = world.Figure<id0509>(id);
        ASSERT_NE(figure, nullptr) << std::hex << id;
        EXPECT_TRUE(SameMotion(*figure, FigureMotion("em0013.dat\\em0010_000.mot")));
        // The slot is a reference object, so it is first turned into a plain pointer, which
        // dynamic_cast needs.
        auto* blade = dynamic_cast<cHeldWeapon*>(static_cast<cObj*>(figure->children[0]));
        ASSERT_NE(blade, nullptr);
        EXPECT_EQ(blade->holder.Get(), figure);
        EXPECT_EQ(blade->bone, id0509::kWeaponBone);
        EXPECT_FLOAT_EQ(blade->Scale().x, scale);
        // A quarter turn about x, the same for both sizes.
        EXPECT_FLOAT_EQ(blade->Angles().x, 1.5707964f);
    }
}

TEST(EnemyFigureTest, TheGunnersFigureHoldsThreeGunsAndItsChannelsSettleATenthAFrame)
{
    cBladeWorld world;
    ASSERT_TRUE(world.packsLoaded);
    auto* figure = world.Figure<id0516>(id0516::kId);
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(SameMotion(*figure, FigureMotion("em0060.dat\\em0060_000.mot")));
    // Slot i holds the gun of bone kWeaponBones[i], so the order of the children follows the order
    // of that table.
    for (int i = 0; i < 3; ++i) {
        auto* gun = dynamic_cast<cHeldWeapon*>(static_cast<cObj*>(figure->children[i]));
        ASSERT_NE(gun, nullptr) << i;
        EXPECT_EQ(gun->holder.Get(), figure);
        EXPECT_EQ(gun->bone, em0060::kWeaponBones[i]);
        EXPECT_EQ(gun->reseedOnce, 1);
        EXPECT_EQ(gun->reseedAlways, 1);
    }
    EXPECT_FLOAT_EQ(figure->children[1]->Scale().x, 2.5f);
    // From 1, a tenth of the way a frame at time scale 1: after n frames each
    // channel is target + (1 - target) * 0.9^n.
    figure->timeScale = 1.0f;
    figure->brightness = 1.0f;
    // left is 0.9^n, the part of the way still to go. A channel with target 0.5 would stand at
    // 0.95 after one frame and at 0.5 + 0.5 * 0.81 = 0.905 after two. After 30 frames about 4% is
    // left, so the channels are near their targets but not on them.
    float left = 1.0f;
    for (int frame = 1; frame <= 30; ++frame) {
        figure->Update();
        left *= 0.9f;
        for (int c = 0; c < id0516::kChannels; ++c) {
            const float target = id0516::kChannelTargets[c];
            ASSERT_NEAR(figure->channels[c], target + (1.0f - target) * left, 1e-4f) << frame << " " << c;
        }
    }
    const cModelMesh* mesh = figure->GetMesh(0);
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->DrawState(), nullptr);
    // Taken once and read again after the brightness changes, which relies on the mesh keeping its
    // draw state in the same place between updates.
    const float* colour = mesh->DrawState()->colour;
    // With brightness 1 the colour is the channel itself, so this checks that the channels reach
    // the mesh before the factor comes in.
    EXPECT_NEAR(colour[0], figure->channels[0], 1e-5f);
    EXPECT_NEAR(colour[2], figure->channels[2], 1e-5f);
    // Above 1 the blue rises at half the rate.
    figure->brightness = 3.0f;
    figure->Update();
    EXPECT_NEAR(colour[0], figure->channels[0] * 3.0f, 1e-4f);
    // At brightness 3 the red factor is 3, while the blue one is 1 + (3 - 1) / 2 = 2.
    EXPECT_NEAR(colour[2], figure->channels[2] * 2.0f, 1e-4f);
}

// The view player's packs go two purges after its figure: the retired
// figure's model points into them until then.
TEST(EnemyFigureTest, AFilesSetLeftToLaterGoesTwoPurgesOn)
{
    cBladeWorld world;
    ASSERT_TRUE(world.packsLoaded);
    const int id = static_cast<int>(em0030::kId);
    ASSERT_EQ(ObjFileManager::IsLoaded(id, 0), 1);
    // The list of sets left for later has a lock of its own that works.
    std::vector<std::string> lines;
    // The sink writes into the local lines by reference. The old sink is therefore put back before
    // the lines are checked and go out of scope.
    const Hw::DebugSink old = Hw::SetDebugSink([&lines](const std::string& line) { lines.push_back(line); });
    ObjManager::ReleaseFilesLater(id, 0, 0);
    // Runs for every purge but the last, and the files must still be loaded after each. With two
    // purges the body runs once and the purge after the loop is the second.
    for (std::uint32_t purge = 1; purge < ObjManager::kFilePurges; ++purge) {
        ObjManager::PurgeAllLists();
        EXPECT_EQ(ObjFileManager::IsLoaded(id, 0), 1) << "after purge " << purge;
    }
    ObjManager::PurgeAllLists();
    Hw::SetDebugSink(old);
    // Searches the captured output for a message that names the critical section, which a lock
    // used before its set-up would leave there.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("HwCriticalSection"), std::string::npos) << line;
    // Read after two more frames, so the release need not be finished inside the purge itself.
    world.Frames(2);
    EXPECT_EQ(ObjFileManager::IsLoaded(id, 0), 0);
}

// The figures whose frame is their pose alone, on their enemies' packs and
// the viewer's poses.
struct cPosedWorld : battletest::cBattleWorld {
    // A second form of the em0040 family. Its pack comes from the same builder under another name,
    // and a figure tells the forms apart by the id it shows.
    static constexpr std::uint32_t kEm0041 = 0x20041;
    // Packs the object manager does not load: the viewer's poses and the
    // serpents'.
    std::vector<std::pair<fixtures::Bytes, const char*>> loose;
    bool packsLoaded = false;
    cPosedWorld()
        : cBattleWorld({{em0040::kFirstId, demodata::Em0040Pack()},
                        {kEm0041, demodata::Em0040Pack("em0041")},
                        {em004f::kId, demodata::Em004fPack()},
                        {em0050::kId, demodata::Em0050Pack()},
                        {em005f::kId, demodata::Em005fPack()},
                        {em0510::kId, demodata::Em0510Pack()},
                        {em00c0::kId, demodata::Em00c0Pack()},
                        {0x200c1, demodata::Em00c0PartPack(0x200c1)},
                        {0x200c2, demodata::Em00c0PartPack(0x200c2)},
                        {0x200c4, demodata::Em00c0PartPack(0x200c4)},
                        {0x200c5, demodata::Em00c0PartPack(0x200c5)},
                        {0x200a2, demodata::Em00a2Pack()},
                        {em00b0::kId, demodata::Em00b0Pack()},
                        {0x200b1, demodata::Em00b0PartPack(1)},
                        {0x200b2, demodata::Em00b0PartPack(2)},
                        {0x200b3, demodata::Em00b0PartPack(3)},
                        {0x200b4, demodata::Em00b0PartPack(4)},
                        {em0100::kId, demodata::Em0100Pack()},
                        {0x20101, demodata::Em0101Pack()},
                        {0x20102, demodata::Em0102Pack()},
                        {0x20103, demodata::Em0103Pack()},
                        {0x20104, demodata::Em0104Pack()},
                        {0x20105, demodata::Em0105Pack()},
                        {0x20106, demodata::Em0106Pack()},
                        {0x20107, demodata::Em0107Pack()}})
    {
        std::vector<fixtures::DatMember> poses;
        for (const char* name : {"em0020_125.mot", "em0040_900.mot"})
            poses.push_back({name, "mot", demodata::FamilyMotionImage({0x125, 40, true, 0.02f, 0, 0, 0})});
        // Each entry pairs the bytes with the file name they are looked up by. The figures' pose
        // paths, such as ra80.dat\em0020_125.mot, begin with that name.
        loose = {{fixtures::BuildDat(poses), "ra80.dat"},
                 {demodata::Em0020Pack(), "em0020.dat"},
                 {demodata::Em002fPack(), "em002f.dat"},
                 {demodata::Em0022Pack(), "em0022.dat"}};
        packsLoaded = ready;
        for (const auto& [bytes, name] : loose)
            packsLoaded = packsLoaded &&
                          FileRegistry::Add(const_cast<std::uint8_t*>(bytes.data()),
                                            static_cast<std::uint32_t>(bytes.size()), name) == 1;
        // Lists the bodies' packs only. The parts' packs, such as 0x200b1 or 0x20101, were given
        // to the world above but are not loaded by this loop. The first failure names its id and
        // stops the rest.
        for (std::uint32_t id : {em0040::kFirstId, kEm0041, em004f::kId, em0050::kId, em005f::kId, em0510::kId,
                                 em00c0::kId, em00b0::kId, em0100::kId})
            if (packsLoaded && !LoadPack(id)) {
                ADD_FAILURE() << "pack " << std::hex << id << " does not load";
                packsLoaded = false;
            }
    }
    cObj* Figure(std::uint32_t id)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        return ObjManager::Create(id, &spawn, -1);
    }
};

TEST(EnemyFigureTest, ThePosedFiguresAreTheirEnemiesInTheirPosesAndActNever)
{
    cPosedWorld world;
    ASSERT_TRUE(world.packsLoaded);
    struct cCase {
        std::uint32_t id;
        const char* pose;
    };
    // The order matters: the checks below reach the figures by index and cast them without a
    // check. 0 is id050d, 3 and 4 are the two id051f forms, 6 is id0606, 7 is id0605 and 8 is
    // id0600. New cases belong at the end.
    const cCase cases[] = {{id050d::kId, "em005f.dat\\em0050_000.mot"},
                           {id0514::kFigureId, "ra80.dat\\em0020_125.mot"},
                           {id0515::kFigureId, "ra80.dat\\em0020_125.mot"},
                           {id051f::kFigureId, "ra80.dat\\em0040_900.mot"},
                           {id051f::kFigureId + 1, "ra80.dat\\em0040_900.mot"},
                           {id060a::kFigureId, "em0510.dat\\em0510_000.mot"},
                           {id0606::kFigureId, "em00c0.dat\\em0200_001.mot"},
                           {id0605::kFigureId, nullptr},
                           {id0600::kFigureId, "em0100.dat\\em0100_021.mot"}};
    std::vector<cObj*> made;
    for (const cCase& c : cases) {
        cObj* o = world.Figure(c.id);
        auto* figure = dynamic_cast<cEnemyObj*>(o);
        ASSERT_NE(figure, nullptr) << std::hex << c.id;
        // id0605 has no pose listed here; its parts' poses are checked further down instead.
        if (c.pose != nullptr) {
            EXPECT_TRUE(SameMotion(*figure, FigureMotion(c.pose))) << std::hex << c.id;
        }
        made.push_back(o);
    }
    // The forms are the family's by the id each shows.
    EXPECT_EQ(static_cast<id051f*>(made[3])->FamilyId(), em0040::kFirstId);
    EXPECT_EQ(static_cast<id051f*>(made[4])->FamilyId(), cPosedWorld::kEm0041);
    EXPECT_EQ(static_cast<id050d*>(made[0])->activeLook, 1);
    // em00b0's and em0100's parts start in their poses.
    auto* beast = static_cast<id0605*>(made[7]);
    // Each row ties a part's slot to the motion it has to play. The path names the part's own
    // pack, not the body's.
    const std::pair<em00b0::ePart, const char*> partPoses[] = {{em00b0::kPartB1, "em00b1.dat\\em0101_000.mot"},
                                                               {em00b0::kPartB2, "em00b2.dat\\em0102_000.mot"},
                                                               {em00b0::kPartB4, "em00b4.dat\\em0104_021.mot"}};
    for (const auto& [slot, path] : partPoses) {
        // An empty slot gives a null pointer, which the cast passes on, so the next line catches a
        // missing part as well as one of another class.
        auto* part = dynamic_cast<cObjMot*>(beast->parts[slot].Get());
        ASSERT_NE(part, nullptr) << path;
        EXPECT_TRUE(SameMotion(*part, FigureMotion(path))) << path;
    }
    auto* boss = static_cast<id0600*>(made[8]);
    // The two heads share one pack and one motion, so both rows name the same path.
    const std::pair<em0100::ePart, const char*> bossPoses[] = {{em0100::kPartEm0101, "em0101.dat\\em0101_000.mot"},
                                                               {em0100::kPartHeadA, "em0102.dat\\em0102_000.mot"},
                                                               {em0100::kPartHeadB, "em0102.dat\\em0102_000.mot"},
                                                               {em0100::kPartEm0104, "em0104.dat\\em0104_021.mot"}};
    for (const auto& [slot, path] : bossPoses) {
        auto* part = dynamic_cast<cObjMot*>(boss->parts[slot].Get());
        ASSERT_NE(part, nullptr) << path;
        EXPECT_TRUE(SameMotion(*part, FigureMotion(path))) << path;
    }
    // Recorded for each figure, as they need not start in the same action. The order is that of
    // made and cases, so one index serves all three.
    std::vector<std::int32_t> actions;
    for (cObj* o : made)
        actions.push_back(o->action);
    // All nine figures run in one world. The actions are compared after every frame, since one
    // that changed and came back would be missed at the end.
    for (int frame = 0; frame < 120; ++frame) {
        world.Frame();
        for (std::size_t i = 0; i < made.size(); ++i)
            ASSERT_EQ(made[i]->action, actions[i]) << std::hex << cases[i].id << std::dec << " frame " << frame;
    }
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_FALSE(made[i]->IsRetired()) << std::hex << cases[i].id;
        // A kept action alone would also hold for a figure that is not run at all; a motion frame
        // above 0 shows that its pose is being played.
        EXPECT_GT(static_cast<cObjMot*>(made[i])->motion.GetFrame(), 0.0f) << std::hex << cases[i].id;
    }
    // em0100's cloth reset word lasts one frame.
    boss->clothReset = 1;
    boss->Update();
    EXPECT_EQ(boss->clothReset, 0);
    // em00c0's two part motion players run under the figure's frame.
    for (const cMotion& m : static_cast<id0606*>(made[6])->auxMotion)
        EXPECT_GT(m.GetFrame(), 0.0f);
}

// em0500's figure: its body with its strands, posed, under a frame that
// never acts and reports no defeat.
TEST(EnemyFigureTest, TheBeastsFigureStandsPosedWithItsStrandsAndActsNever)
{
    std::vector<test::cObjectPackFiles::cOwnPack> packs = {{em0500::kId, demodata::Em0500Pack()},
                                                           {0x20508, demodata::Em0508Pack()}};
    // Adds 0x20501 to 0x20507, one pack for each strand index from 0 to 6.
    for (int i = 0; i < 7; ++i)
        packs.push_back({0x20501u + static_cast<std::uint32_t>(i), demodata::Em0501Pack(i)});
    battletest::cBattleWorld world(packs);
    ASSERT_TRUE(world.ready);
    ASSERT_TRUE(world.LoadPack(em0500::kId));
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.position = D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f);
    auto* figure = dynamic_cast<id0604*>(ObjManager::Create(id0604::kFigureId, &spawn, -1));
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(SameMotion(*figure, FigureMotion("em0500.dat\\em0500_000.mot")));
    EXPECT_EQ(figure->GetEventPart(2), 1);
    // The starting action is the reference for all 120 frames, whatever its number.
    const std::int32_t action = figure->action;
    for (int frame = 0; frame < 120; ++frame) {
        world.Frame();
        ASSERT_EQ(figure->action, action) << "frame " << frame;
    }
    EXPECT_GT(figure->motion.GetFrame(), 0.0f);
    EXPECT_EQ(figure->IsDefeated(), 0);
    EXPECT_FALSE(figure->IsRetired());
    // The frame state is the body's own: its one-frame words are cleared.
    figure->cameraHold = 1;
    figure->Update();
    EXPECT_EQ(figure->cameraHold, 0);
}

// em0300's figure: at the origin, posed, its parts made by its own set-up
// and run at its time scale, acting never.
TEST(EnemyFigureTest, TheRingBossFigureStandsAtTheOriginWithItsPartsAtItsTimeScaleAndActsNever)
{
    // 0x20305 and 0x50370 are packs without members, there so that their ids can be found. Only
    // the body's 0x20300 is loaded by the test.
    const std::vector<test::cObjectPackFiles::cOwnPack> packs = {
        {0x20300, demodata::Em0300Pack()}, {0x20301, demodata::Em0301Pack()}, {0x20302, demodata::Em0302Pack()},
        {0x20303, demodata::Em0303Pack()}, {0x20305, fixtures::BuildDat({})},  {0x20306, demodata::Em0306Pack()},
        {0x20307, demodata::Em0307Pack()}, {0x20308, demodata::Em0308Pack()}, {0x50370, fixtures::BuildDat({})}};
    battletest::cBattleWorld world(packs);
    ASSERT_TRUE(world.ready);
    ASSERT_TRUE(world.LoadPack(0x20300));
    ObjSpawnInfo spawn;
    spawn.Init();
    // Away from the origin on all three axes, so the position check below shows that the figure
    // puts itself there and ignores its spawn place.
    spawn.position = D3DXVECTOR4(3.0f, 1.0f, -2.0f, 1.0f);
    auto* figure = dynamic_cast<id0602*>(ObjManager::Create(id0602::kFigureId, &spawn, -1));
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(SameMotion(*figure, FigureMotion("em0300.dat\\em0300_000.mot")));
    EXPECT_EQ(figure->Position(), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    std::vector<cObjMot*> parts;
    // An object without a motion is stored as null. It still counts toward the 17, and the loop at
    // the end then fails on it.
    figure->ForEachPart([&](cObj& o) { parts.push_back(dynamic_cast<cObjMot*>(&o)); });
    EXPECT_EQ(parts.size(), 17u);
    const std::int32_t action = figure->action;
    for (int frame = 0; frame < 120; ++frame) {
        world.Frame();
        ASSERT_EQ(figure->action, action) << "frame " << frame;
    }
    EXPECT_GT(figure->motion.GetFrame(), 0.0f);
    for (cObjMot* p : parts) {
        ASSERT_NE(p, nullptr);
        // The parts' motions must run at the figure's own time scale, or they would drift apart
        // from the body they belong to.
        EXPECT_FLOAT_EQ(p->motion.GetSpeed(), figure->timeScale);
    }
    EXPECT_FALSE(figure->IsRetired());
}

// em0400's figure: at the origin, posed, acting never; after each frame
// its wall word follows its up and its mesh groups stay its own.
TEST(EnemyFigureTest, TheBurrowerFigureStandsAtTheOriginPosedAndItsWallWordFollowsItsUp)
{
    const std::vector<test::cObjectPackFiles::cOwnPack> packs = {
        {0x20400, demodata::Em0400Pack()}, {0x20401, demodata::Em0401Pack()}, {0x20402, demodata::Em0402Pack()},
        {0x20403, demodata::Em0403Pack()}, {0x20404, demodata::Em0404Pack()}, {0x2040e, demodata::Em040ePack()}};
    battletest::cBattleWorld world(packs);
    ASSERT_TRUE(world.ready);
    ASSERT_TRUE(world.LoadPack(0x20400));
    ObjSpawnInfo spawn;
    spawn.Init();
    // Again a place off the origin, which the figure must not take over.
    spawn.position = D3DXVECTOR4(-4.0f, 2.0f, 6.0f, 1.0f);
    auto* figure = dynamic_cast<id0603*>(ObjManager::Create(id0603::kFigureId, &spawn, -1));
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(SameMotion(*figure, FigureMotion("em0400.dat\\em0400_000.mot")));
    EXPECT_EQ(figure->Position(), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    const std::int32_t action = figure->action;
    for (int frame = 0; frame < 120; ++frame) {
        world.Frame();
        ASSERT_EQ(figure->action, action) << "frame " << frame;
    }
    EXPECT_GT(figure->motion.GetFrame(), 0.0f);
    // Still upright after 120 frames, so the word is off. This is the state the tipped check below
    // starts from.
    EXPECT_EQ(figure->onWall, 0);
    // Tipped onto its side: the wall word comes on after the frame.
    D3DXMATRIX side;
    // A quarter turn about z takes the figure's up from (0, 1, 0) to (-1, 0, 0), so it no longer
    // points upward.
    D3DXMatrixRotationZ(&side, 1.5707964f);
    figure->SetRotationMatrix(side);
    // The word is worked out in the post-update, so no Update is needed between setting the
    // rotation and reading it.
    figure->PostUpdate();
    EXPECT_EQ(figure->onWall, 1);
    EXPECT_FALSE(figure->IsRetired());
}

// em00d0's figure: turned to face +x whatever its spawn turn, at the origin,
// posed, its parts made by its own set-up and run at its time scale.
TEST(EnemyFigureTest, TheTowerFigureFacesPlusXAtTheOriginWithItsPartsAtItsTimeScale)
{
    const std::vector<test::cObjectPackFiles::cOwnPack> packs = {
        {0x200d0, demodata::Em00d0Pack()}, {0x200d1, demodata::Em00d1Pack()}, {0x200d2, demodata::Em00d2Pack()},
        {0x200d3, demodata::Em00d3Pack()}, {0x200d5, demodata::Em00d5Pack()}, {0x20308, demodata::Em0308Pack()}};
    battletest::cBattleWorld world(packs);
    ASSERT_TRUE(world.ready);
    ASSERT_TRUE(world.LoadPack(0x200d0));
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.position = D3DXVECTOR4(5.0f, 0.0f, 5.0f, 1.0f);
    // Chosen unlike the expected turn, so a figure that kept its spawn angle would fail.
    spawn.angles[1] = 2.5f;
    auto* figure = dynamic_cast<id0607*>(ObjManager::Create(id0607::kFigureId, &spawn, -1));
    ASSERT_NE(figure, nullptr);
    // atan2(1, 0) is a quarter turn, about 1.5708: the yaw of the direction x = 1, z = 0.
    EXPECT_NEAR(figure->Angles().y, std::atan2(1.0f, 0.0f), 1e-5f);
    EXPECT_TRUE(SameMotion(*figure, FigureMotion("em00d0.dat\\em0300_000.mot")));
    EXPECT_EQ(figure->Position(), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    std::vector<cObjMot*> parts;
    figure->ForEachPart([&](cObj& o) { parts.push_back(dynamic_cast<cObjMot*>(&o)); });
    // Of the twelve slots em00d0's set-up fills three segments, the three
    // arms and two side pieces.
    EXPECT_EQ(parts.size(), 8u);
    const std::int32_t action = figure->action;
    for (int frame = 0; frame < 120; ++frame) {
        world.Frame();
        ASSERT_EQ(figure->action, action) << "frame " << frame;
    }
    // Read a second time after the frames, as the set-up could turn the figure rightly and its
    // frame turn it away again.
    EXPECT_NEAR(figure->Angles().y, std::atan2(1.0f, 0.0f), 1e-5f);
    EXPECT_GT(figure->motion.GetFrame(), 0.0f);
    for (cObjMot* p : parts) {
        ASSERT_NE(p, nullptr);
        // As with the ring boss, the parts have to play at the speed of the body that owns them.
        EXPECT_FLOAT_EQ(p->motion.GetSpeed(), figure->timeScale);
    }
}

// em00e0's figure: posed at the origin with no turn whatever its spawn
// record, acting never.
TEST(EnemyFigureTest, TheBurrowersTwinFigureStandsPosedAtTheOriginUnturnedAndActsNever)
{
    const std::vector<test::cObjectPackFiles::cOwnPack> packs = {{0x200e0, demodata::Em00e0Pack()},
                                                                 {0x20403, demodata::Em0403Pack()}};
    // The pose pack outlives the world that registers it.
    const fixtures::Bytes poses = fixtures::BuildDat(
        {{"em0400_000.mot", "mot", demodata::FamilyMotionImage({0x000, 40, true, 0.02f, 0, 0, 0})}});
    battletest::cBattleWorld world(packs);
    ASSERT_TRUE(world.ready);
    ASSERT_EQ(FileRegistry::Add(const_cast<std::uint8_t*>(poses.data()), static_cast<std::uint32_t>(poses.size()),
                                "ra80.dat"),
              1);
    ASSERT_TRUE(world.LoadPack(0x200e0));
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.position = D3DXVECTOR4(2.0f, 0.0f, -3.0f, 1.0f);
    // Not 0, so the unturned yaw expected below has to come from the figure's set-up.
    spawn.angles[1] = 2.5f;
    auto* figure = dynamic_cast<id0608*>(ObjManager::Create(id0608::kFigureId, &spawn, -1));
    ASSERT_NE(figure, nullptr);
    // The motion bears em0400's name but is taken from the viewer's pack, where em0400's own
    // figure plays the one in em0400.dat.
    EXPECT_TRUE(SameMotion(*figure, FigureMotion("ra80.dat\\em0400_000.mot")));
    EXPECT_EQ(figure->Position(), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(figure->Angles().y, 0.0f);
    const std::int32_t action = figure->action;
    for (int frame = 0; frame < 120; ++frame) {
        world.Frame();
        ASSERT_EQ(figure->action, action) << "frame " << frame;
    }
    EXPECT_GT(figure->motion.GetFrame(), 0.0f);
    EXPECT_FALSE(figure->IsRetired());
}

TEST(EnemyFigureTest, TheFormsPairStandsAtPlusAndMinusOnePointSevenAndGoesWithIt)
{
    cPosedWorld world;
    ASSERT_TRUE(world.packsLoaded);
    auto* pair = dynamic_cast<id050b*>(world.Figure(id050b::kId));
    ASSERT_NE(pair, nullptr);
    // Copied out of the pair's slots, since those are empty after Retire while the two objects
    // still have to be asked whether they went with it.
    cObj* first = pair->children[0];
    cObj* second = pair->children[1];
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The pair is made of the two forms of id051f with consecutive ids, the first on the positive
    // side.
    EXPECT_EQ(first->objId, id051f::kFigureId);
    EXPECT_EQ(second->objId, id051f::kFigureId + 1);
    EXPECT_FLOAT_EQ(static_cast<cGameObj*>(first)->Position().x, 1.7f);
    EXPECT_FLOAT_EQ(static_cast<cGameObj*>(second)->Position().x, -1.7f);
    EXPECT_EQ(static_cast<cGameObj*>(first)->GetAttachParent(), pair);
    world.Frame();
    // The pair owns its two figures: retiring it retires both and clears its references to them.
    pair->Retire();
    EXPECT_TRUE(first->IsRetired());
    EXPECT_TRUE(second->IsRetired());
    EXPECT_EQ(pair->children[0], nullptr);
}

TEST(EnemyFigureTest, Em0070sFiguresStandPosedAndAllButTheSmallOneDriftTowardTheOrigin)
{
    em0070test::cEm0070World world;
    ASSERT_TRUE(world.packReady);
    // id050f runs em0071's loader (em0070's table of its scene actors).
    ASSERT_TRUE(world.AddPack(demodata::Em0070Pack("em0071"), "em0071.dat"));
    ASSERT_TRUE(world.AddPack(
        fixtures::BuildDat({{"em0070_000.mot", "mot", demodata::FamilyMotionImage({0x000, 40, true, 0.02f, 0, 0, 0})}}),
        "ra80.dat"));
    ObjSpawnInfo spawn;
    spawn.position = At(10, 0, 0);
    auto* figure = dynamic_cast<id050f*>(world.Make(id050f::kFigureId, spawn));
    // Given the same x as the first figure, so the two can be compared directly: one drifts along
    // x and the other must not.
    spawn.position = At(10, 0, 5);
    auto* small = dynamic_cast<id050f*>(world.Make(id050f::kSmallId, spawn));
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(small, nullptr);
    for (id050f* f : {figure, small})
        EXPECT_TRUE(SameMotion(*f, FigureMotion("ra80.dat\\em0070_000.mot")));
    EXPECT_FLOAT_EQ(small->Scale().y, 0.5f) << "em0073's set-up";
    const std::int32_t actions[2] = {figure->action, small->action};
    for (int frame = 0; frame < 100; ++frame) {
        // Only the two figures are stepped, not the world, so the command queue's frame is begun
        // by hand, once for both.
        ObjCommandQueue::BeginFrame();
        for (id050f* f : {figure, small}) {
            f->Update();
            f->PostUpdate();
        }
        ASSERT_EQ(figure->action, actions[0]) << frame;
        ASSERT_EQ(small->action, actions[1]) << frame;
    }
    // 0.99999 a frame: 10 * (1 - 0.99999^100) = 0.00995 toward the origin
    // (the pose's root movement is along z).
    EXPECT_NEAR(figure->Position().x, 10.0f * std::pow(0.99999f, 100.0f), 1e-4f);
    EXPECT_FLOAT_EQ(small->Position().x, 10.0f);
}

TEST(EnemyFigureTest, TheTrioStandsItsThreeSmallFiguresInTheirPlacesAndPosesAndTakesThemAlong)
{
    em0070test::cEm0070World world;
    ASSERT_TRUE(world.packReady);
    // The three poses share one image and differ by name only. SameMotion still tells them apart,
    // because each member has its own place in the pack.
    std::vector<fixtures::DatMember> poses;
    for (const char* name : {"em0070_32c.mot", "em0070_326.mot", "em0070_329.mot"})
        poses.push_back({name, "mot", demodata::FamilyMotionImage({0x326, 40, true, 0.0f, 0, 0, 0})});
    ASSERT_TRUE(world.AddPack(fixtures::BuildDat(poses), "ra80.dat"));
    ObjSpawnInfo spawn;
    auto* trio = dynamic_cast<id0513*>(world.Make(id0513::kId, spawn));
    ASSERT_NE(trio, nullptr);
    struct cWant {
        float x, z, yaw;
        const char* pose;
    };
    // In the order of the trio's child slots. The first figure stands turned by half a circle, the
    // other two unturned, and each has a pose of its own.
    const cWant want[3] = {{2.0f, -1.0f, 3.14159265f, "ra80.dat\\em0070_32c.mot"},
                           {-2.0f, -1.0f, 0.0f, "ra80.dat\\em0070_326.mot"},
                           {0.0f, 1.0f, 0.0f, "ra80.dat\\em0070_329.mot"}};
    cObj* made[3] = {};
    for (int i = 0; i < 3; ++i) {
        auto* child = dynamic_cast<id050f*>(static_cast<cObj*>(trio->children[i]));
        ASSERT_NE(child, nullptr) << i;
        // Kept outside the trio, so the children can still be asked for their state once it has
        // retired.
        made[i] = child;
        EXPECT_EQ(child->objId, id050f::kSmallId);
        EXPECT_EQ(child->GetAttachParent(), trio);
        EXPECT_FLOAT_EQ(child->Position().x, want[i].x) << i;
        EXPECT_FLOAT_EQ(child->Position().z, want[i].z) << i;
        EXPECT_FLOAT_EQ(child->Angles().y, want[i].yaw) << i;
        EXPECT_TRUE(SameMotion(*child, FigureMotion(want[i].pose))) << i;
    }
    // The slot after the third is empty, so the trio made exactly its three figures.
    EXPECT_EQ(trio->children[3], nullptr);
    trio->Retire();
    for (cObj* child : made)
        EXPECT_TRUE(child->IsRetired());
}

TEST(EnemyFigureTest, TheGiantsFigureStandsAtTheOriginAndPassesItsMeshSwitchesToItsHeldObjects)
{
    battletest::cBattleWorld world({{em0078::kId, demodata::Em0070Pack("em0078")}, {kWp0201, demodata::Wp0201Pack()}});
    ASSERT_TRUE(world.ready && world.LoadPack(em0078::kId) && world.LoadPack(kWp0201));
    ObjSpawnInfo spawn;
    // Off the origin, to show that the figure takes no notice of its spawn place.
    spawn.position = At(6, 0, 4);
    auto* figure = dynamic_cast<id0511*>(ObjManager::Create(id0511::kFigureId, &spawn, -1));
    ASSERT_NE(figure, nullptr);
    EXPECT_FLOAT_EQ(figure->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(figure->Position().z, 0.0f);
    std::vector<cObj*> held;
    // Which of the five references are filled is up to the set-up, so the filled ones are
    // collected. If there were none, the loops below would check nothing and still pass, hence the
    // assertion after this.
    for (cObjRef* r : {&figure->heldItem, &figure->weapon, &figure->spare[0], &figure->spare[1], &figure->spare[2]})
        if (cObj* o = r->Get())
            held.push_back(o);
    ASSERT_FALSE(held.empty()) << "em0078's set-up holds something";
    const std::int32_t action = figure->action;
    for (int frame = 0; frame < 60; ++frame) {
        figure->Update();
        ASSERT_EQ(figure->action, action) << frame;
    }
    // On and then off: a switch that was passed on only when set would leave the bit on the held
    // objects and fail in the second round.
    for (int on : {1, 0}) {
        figure->SetMeshFlag10(on);
        for (cObj* o : held) {
            const cModelMesh* mesh = static_cast<cObjMot*>(o)->GetMesh(0);
            ASSERT_NE(mesh, nullptr) << std::hex << o->objId;
            // Read from the held object's own mesh, as the call was made on the figure alone. Bit
            // 0x10 is the one SetMeshFlag10 changes.
            EXPECT_EQ((mesh->GetFlags() & 0x10u) != 0, on != 0) << std::hex << o->objId;
        }
    }
}

TEST(EnemyFigureTest, AFigureWithoutItsModelIsNotMade)
{
    // No em0030, em0013, em0002, em0040 or em0050 pack.
    cFigureWorld world(fixtures::Bytes{});
    ASSERT_TRUE(world.ready);
    for (std::uint32_t id :
         {id0508::kId, id0509::kId, 0xa0502u, id051f::kFigureId, id050d::kId, id051d::kId, id051e::kId})
        EXPECT_EQ(world.Figure(id), nullptr) << std::hex << id;
}

// The walker's and the rod stand's bare models: the object packs of the
// walker (with its arm's, missile's and shot's), the gun and the rod; the
// rod stand's and the pose's packs loose.
struct cModelFigureWorld : battletest::cBattleWorld {
    static constexpr std::uint32_t kWp0202 = 0x30202;
    bool packsLoaded = false;
    std::vector<fixtures::Bytes> loose;
    cModelFigureWorld()
        : cBattleWorld({{em00a0::kId, demodata::Em00a0Pack()},
                        {em00a1::kId, demodata::Em00a1Pack()},
                        {0x200a2, demodata::Em00a2Pack()},
                        {0x200a3, demodata::Em00a3Pack()},
                        {kWp0201, demodata::Wp0201Pack()},
                        {kWp0202, fixtures::GimmickPack({"wp0202"})}})
    {
        loose = {fixtures::GimmickPack({"gm0556", 6}),
                 fixtures::BuildDat(
                     {{"gm0555_001.mot", "mot", demodata::FamilyMotionImage({1, 40, true, 0.0f, 0, 0, 0})}})};
        packsLoaded = ready;
        // names[i] is the file name that loose[i] is registered under, so the two lists have to
        // keep the same order.
        const char* names[] = {"gm0556.dat", "ra80.dat"};
        for (std::size_t i = 0; i < loose.size(); ++i)
            packsLoaded = packsLoaded && FileRegistry::Add(loose[i].data(), static_cast<std::uint32_t>(loose[i].size()),
                                                           names[i]) == 1;
        // Loads the walker, the gun and the rod. The packs of the walker's arm, missile and shot
        // were given to the world above but are not loaded here.
        for (std::uint32_t id : {em00a0::kId, kWp0201, kWp0202})
            if (packsLoaded && !LoadPack(id)) {
                ADD_FAILURE() << "pack " << std::hex << id << " does not load";
                packsLoaded = false;
            }
    }
    template <class T>
    T* Figure(std::uint32_t id, const D3DXVECTOR4& at)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.position = at;
        return dynamic_cast<T*>(ObjManager::Create(id, &spawn, -1));
    }
};

TEST(EnemyFigureTest, TheWalkersFigureHoldsItsGunAndBothArmsAndStandsWhereItWasPlaced)
{
    cModelFigureWorld world;
    ASSERT_TRUE(world.packsLoaded);
    auto* figure = world.Figure<id051d>(id051d::kId, At(4, 2));
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(SameMotion(*figure, FigureMotion("em00a0.dat\\em00a0_000.mot")));
    // Two controllers of two one-mesh groups each.
    for (int n = 0; n < 2; ++n) {
        // Member hands back an untyped pointer, so the cast holds only as long as the kind asked
        // for is MeshCtrl.
        const auto* control = static_cast<const cMeshCtrl*>(figure->Member(ObjMem::MeshCtrl, n));
        ASSERT_NE(control, nullptr) << n;
        EXPECT_EQ(control->GetCount(0), 1) << n;
        EXPECT_EQ(control->GetCount(1), 1) << n;
    }
    auto* gun = dynamic_cast<cHeldWeapon*>(static_cast<cObj*>(figure->children[0]));
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->objId, kWp0201);
    EXPECT_EQ(gun->holder.Get(), figure);
    EXPECT_EQ(gun->bone, 1);
    EXPECT_FLOAT_EQ(gun->Scale().x, 2.0f);
    EXPECT_FLOAT_EQ(gun->Position().y, 2.5f);
    for (int arm = 0; arm < 2; ++arm) {
        // Child 0 is the gun and children 1 and 2 are the arms, so arm n sits in slot n + 1.
        em00a1* part = AsEm00a1(figure->children[1 + arm]);
        ASSERT_NE(part, nullptr) << arm;
        EXPECT_EQ(part->Arm(), arm);
        EXPECT_EQ(part->link.Parent(), figure);
        // Both arms use one pack. The first plays motion 000 and the second motion 100.
        const char* pose = arm == 0 ? "em00a1.dat\\em00a1_000.mot" : "em00a1.dat\\em00a1_100.mot";
        EXPECT_TRUE(SameMotion(*part, FigureMotion(pose)));
    }
    // No drift toward the origin.
    const D3DXVECTOR4 start = figure->Position();
    for (int frame = 0; frame < 10; ++frame)
        world.Frame();
    EXPECT_FLOAT_EQ(figure->Position().x, start.x);
    EXPECT_FLOAT_EQ(figure->Position().z, start.z);
    // Read out before Retire, since the figure's references cannot be relied on afterwards.
    cObj* made[3] = {figure->children[0], figure->children[1], figure->children[2]};
    figure->Retire();
    for (cObj* child : made)
        EXPECT_TRUE(child->IsRetired());
}

TEST(EnemyFigureTest, TheRodStandHoldsFourRodsOnBonesTwoToFiveMirroredInPairs)
{
    cModelFigureWorld world;
    ASSERT_TRUE(world.packsLoaded);
    auto* figure = world.Figure<id051e>(id051e::kId, At(0, 0));
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(SameMotion(*figure, FigureMotion("ra80.dat\\gm0555_001.mot")));
    EXPECT_FLOAT_EQ(figure->Scale().y, id051e::kScale);
    // Rods 0 and 1 stand on the positive side, 2 and 3 at the same distances on the other. The
    // sign of their yaw changes with the side, so rod 2 has x = -0.3 and a yaw of minus a quarter
    // turn.
    constexpr float kX[id051e::kRods] = {0.3f, 0.1f, -0.3f, -0.1f};
    cObj* rods[id051e::kRods] = {};
    for (int i = 0; i < id051e::kRods; ++i) {
        auto* rod = dynamic_cast<cHeldWeapon*>(static_cast<cObj*>(figure->children[i]));
        ASSERT_NE(rod, nullptr) << i;
        rods[i] = rod;
        EXPECT_EQ(rod->holder.Get(), figure) << i;
        // Rod i hangs on bone 2 + i, which gives bones 2 to 5.
        EXPECT_EQ(rod->bone, 2 + i);
        EXPECT_FLOAT_EQ(rod->Position().x, kX[i]) << i;
        EXPECT_FLOAT_EQ(rod->Angles().y, i >= 2 ? -1.5707964f : 1.5707964f) << i;
        EXPECT_FLOAT_EQ(rod->Scale().z, id051e::kRodScale) << i;
    }
    world.Frame();
    figure->Retire();
    for (cObj* rod : rods)
        EXPECT_TRUE(rod->IsRetired());
}

TEST(EnemyFigureTest, TheArenaBossStandsPosedWithItsArmLimbsPosedAtTheirOwnTimeScales)
{
    battletest::cBattleWorld world({{em0600::kId, demodata::Em0600Pack()},
                                    {0x20601, demodata::Em0601Pack()},
                                    {0x2060c, demodata::Em060cPack()},
                                    {0x2060a, demodata::Em0600CompanionPack("em060a")},
                                    {0x20609, demodata::Em0609Pack()}});
    std::vector<fixtures::DatMember> poses;
    for (const char* name : {"em0600_016.mot", "em0601_1ff.mot", "em0601_4ff.mot"})
        poses.push_back({name, "mot", demodata::FamilyMotionImage({0x16, 40, true, 0.0f, 0, 0, 0})});
    const fixtures::Bytes pack = fixtures::BuildDat(poses);
    ASSERT_TRUE(world.ready);
    ASSERT_EQ(
        FileRegistry::Add(const_cast<std::uint8_t*>(pack.data()), static_cast<std::uint32_t>(pack.size()), "ra80.dat"),
        1);
    ASSERT_TRUE(world.LoadPack(em0600::kId));
    ObjSpawnInfo spawn;
    spawn.Init();
    auto* figure = dynamic_cast<id0609*>(ObjManager::Create(id0609::kFigureId, &spawn, -1));
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(SameMotion(*figure, FigureMotion("ra80.dat\\em0600_016.mot")));
    em0601* arms[2] = {};
    for (int i = 0; i < 2; ++i) {
        // kArmLimbs and kArmPoses are read with the same index, so entry i of the one has to
        // belong to entry i of the other.
        arms[i] = figure->Limb(id0609::kArmLimbs[i]);
        ASSERT_NE(arms[i], nullptr) << i;
        EXPECT_TRUE(SameMotion(*arms[i], FigureMotion(id0609::kArmPoses[i]))) << i;
    }
    const std::int32_t action = figure->action;
    for (int frame = 0; frame < 30; ++frame)
        world.Frame();
    // The boss's own frames run with its limbs attached for 30 world frames and still leave its
    // action as it was.
    EXPECT_EQ(figure->action, action);
    EXPECT_GT(figure->motion.GetFrame(), 0.0f);
}

// em0090 and its five companions' packs; the viewer's pack with the golem
// forms' poses and their bodies'.
struct cRingFigureWorld : battletest::cBattleWorld {
    bool packsLoaded = false;
    fixtures::Bytes poses;
    cRingFigureWorld()
        : cBattleWorld({{em0090::kId, demodata::Em0090Pack()},
                        {0x20091, demodata::Em0090CompanionPack(1)},
                        {0x20092, demodata::Em0090CompanionPack(2)},
                        {0x20093, demodata::Em0090CompanionPack(3)},
                        {0x20094, demodata::Em0090CompanionPack(4)},
                        {0x20095, demodata::Em0090CompanionPack(5)}})
    {
        std::vector<fixtures::DatMember> members;
        // The first five are the poses of the golem forms, the other five those of the bodies they
        // stand on. All share one image and are told apart by their place in the pack.
        for (const char* name : {"em0091_000.mot", "em0092_000.mot", "em0093_000.mot", "em0094_000.mot",
                                 "em0095_000.mot", "em0090_003.mot", "em0090_004.mot", "em0090_005.mot",
                                 "em0090_006.mot", "em0090_007.mot"})
            members.push_back({name, "mot", demodata::FamilyMotionImage({3, 40, true, 0.0f, 0, 0, 0})});
        poses = fixtures::BuildDat(members);
        packsLoaded = ready &&
                      FileRegistry::Add(poses.data(), static_cast<std::uint32_t>(poses.size()), "ra80.dat") == 1 &&
                      LoadPack(em0090::kId);
    }
    template <class T>
    T* Figure(std::uint32_t id)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        return dynamic_cast<T*>(ObjManager::Create(id, &spawn, -1));
    }
};

TEST(EnemyFigureTest, TheRingsFigureStandsPosedWithItsCompanionsAndShowsNoGaugeAndReportsNoDefeat)
{
    cRingFigureWorld world;
    ASSERT_TRUE(world.packsLoaded);
    // The figure's checks mean something only with a player there: the absent gauge and the
    // unchanged action must not be owed to an empty world.
    ASSERT_NE(gPlayer, nullptr);
    auto* figure = world.Figure<id0518>(id0518::kFigureId);
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(SameMotion(*figure, FigureMotion("em0090.dat\\em0090_000.mot")));
    // Counts the filled slots and wants all of them. The later loop skips empty ones, so without
    // this count it could pass without checking anything.
    int companions = 0;
    for (int i = 0; i < em0090::kCompanions; ++i)
        companions += figure->Companion(i) != nullptr ? 1 : 0;
    EXPECT_EQ(companions, em0090::kCompanions);
    const std::int32_t action = figure->action;
    for (int frame = 0; frame < 60; ++frame) {
        world.Frame();
        ASSERT_EQ(figure->action, action) << frame;
    }
    for (int i = 0; i < em0090::kCompanions; ++i)
        if (const em009xCompanion* c = figure->Companion(i)) {
            // The ring hands its time scale to its companions, so they slow down and speed up
            // together.
            EXPECT_FLOAT_EQ(c->timeScale, figure->timeScale) << i;
        }
    // Checked after the 60 frames, since a gauge could be made in a frame as well as in the
    // set-up.
    EXPECT_EQ(figure->healthGauge, nullptr);
    EXPECT_EQ(figure->defeatReported, 0u);
    EXPECT_GT(figure->motion.GetFrame(), 0.0f);
}

// The forms have no common type with a Body function, so the case table holds one instance of this
// template for each class. A form of another class gives null, which the test treats as a missing
// body.
template <class Form>
cObj* BodyOf(cObj* form)
{
    auto* f = dynamic_cast<Form*>(form);
    return f != nullptr ? f->Body() : nullptr;
}

TEST(EnemyFigureTest, TheGolemFormsStandOnABodyThatDrawsOnlyItsCoreAndGoWithIt)
{
    cRingFigureWorld world;
    ASSERT_TRUE(world.packsLoaded);
    struct cCase {
        std::uint32_t id;
        const char* pose;
        const char* bodyPose;
        cObj* (*body)(cObj*);
    };
    // The pairs do not follow the order of the ids: id051a goes with 0093 and 005, while id0524,
    // the last, goes with 0092 and 004.
    const cCase cases[] = {
        {id0519::kFigureId, "ra80.dat\\em0091_000.mot", "ra80.dat\\em0090_003.mot", BodyOf<id0519>},
        {id051a::kFigureId, "ra80.dat\\em0093_000.mot", "ra80.dat\\em0090_005.mot", BodyOf<id051a>},
        {id051b::kFigureId, "ra80.dat\\em0095_000.mot", "ra80.dat\\em0090_006.mot", BodyOf<id051b>},
        {id051c::kFigureId, "ra80.dat\\em0094_000.mot", "ra80.dat\\em0090_007.mot", BodyOf<id051c>},
        {id0524::kFigureId, "ra80.dat\\em0092_000.mot", "ra80.dat\\em0090_004.mot", BodyOf<id0524>}};
    for (const cCase& c : cases) {
        auto* form = dynamic_cast<cGameObj*>(world.Figure<cObj>(c.id));
        ASSERT_NE(form, nullptr) << std::hex << c.id;
        auto* mot = static_cast<cObjMot*>(form);
        EXPECT_TRUE(SameMotion(*mot, FigureMotion(c.pose))) << std::hex << c.id;
        // The body has to be an id0526, a figure in its own right that poses separately from the
        // form on it.
        auto* body = dynamic_cast<id0526*>(c.body(form));
        ASSERT_NE(body, nullptr) << std::hex << c.id;
        EXPECT_TRUE(SameMotion(*body, FigureMotion(c.bodyPose))) << std::hex << c.id;
        const D3DXVECTOR4 start = form->Position();
        for (int frame = 0; frame < 3; ++frame)
            world.Frame();
        // No damping toward the origin; the body draws its core mesh alone.
        EXPECT_FLOAT_EQ(form->Position().x, start.x);
        ASSERT_EQ(body->GetMeshCount(), em0090::kMeshes);
        for (int m = 0; m < em0090::kMeshes; ++m) {
            // kShown is the lowest bit, so the masked value is 1 for the core mesh and 0 for the
            // others.
            EXPECT_EQ(body->GetMesh(m)->GetFlags() & cModelMesh::kShown, m == id0526::kCoreMesh ? 1u : 0u) << m;
        }
        // Only the form is retired; the body must follow. It also clears the shared world for the
        // next case.
        form->Retire();
        EXPECT_TRUE(body->IsRetired()) << std::hex << c.id;
    }
}

TEST(EnemyFigureTest, TheTwinsFigureStandsPosedShowsItsMesh19AndNoGaugeAndActsNever)
{
    battletest::cBattleWorld world(
        {{em0080::kId, demodata::Em0080Pack()}, {em0080::kHolderId, demodata::Em008fPack()}});
    fixtures::Bytes pose = fixtures::BuildDat(
        {{"pl0010_010.mot", "mot", demodata::FamilyMotionImage({0x10, 40, true, 0.0f, 0, 0, 0})}});
    ASSERT_TRUE(world.ready);
    ASSERT_EQ(FileRegistry::Add(pose.data(), static_cast<std::uint32_t>(pose.size()), "ra80.dat"), 1);
    ASSERT_TRUE(world.LoadPack(em0080::kId));
    ASSERT_NE(gPlayer, nullptr);
    ObjSpawnInfo spawn;
    spawn.Init();
    auto* figure = dynamic_cast<id0517*>(ObjManager::Create(id0517::kFigureId, &spawn, -1));
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(SameMotion(*figure, FigureMotion("ra80.dat\\pl0010_010.mot")));
    const std::int32_t action = figure->action;
    for (int frame = 0; frame < 60; ++frame) {
        world.Frame();
        ASSERT_EQ(figure->action, action) << frame;
    }
    // The mesh is reached by its index next, so the model has to have more meshes than that.
    ASSERT_GT(figure->GetMeshCount(), id0517::kShownMesh);
    EXPECT_NE(figure->GetMesh(id0517::kShownMesh)->GetFlags() & cModelMesh::kShown, 0u);
    EXPECT_EQ(figure->healthGauge, nullptr);
    EXPECT_EQ(figure->defeatReported, 0u);
    // A fall request knocks it back (action 29) along the player's down.
    figure->fallRequest = 1;
    figure->Update();
    EXPECT_EQ(figure->action, id0517::kFallAction);
}

// em020d's figure: its own set-up with its weapon and four parts, posed,
// its culling off, its two extra motion players stepping under its frame,
// acting never; its mesh switches reach all five, flag 20 deactivates the
// first arm.
TEST(EnemyFigureTest, TheTowerBodysFigureStepsItsExtraMotionsAndPassesItsMeshSwitchesOn)
{
    battletest::cBattleWorld world({{em020d::kId, demodata::Em020dPack()},
                                    {0x20201, demodata::Em0200ArmPack(1)},
                                    {0x20202, demodata::Em0200ArmPack(2)},
                                    {0x20204, demodata::Em0204Pack()},
                                    {0x20205, demodata::Em0205Pack()},
                                    {0x2020c, demodata::Em020cPack()}});
    const fixtures::Bytes poses = fixtures::BuildDat(
        {{"em0200_001.mot", "mot", demodata::FamilyMotionImage({0x001, 40, true, 0.0f, 0, 0, 0})}});
    ASSERT_TRUE(world.ready);
    ASSERT_EQ(FileRegistry::Add(const_cast<std::uint8_t*>(poses.data()), static_cast<std::uint32_t>(poses.size()),
                                "ra80.dat"),
              1);
    // Here the parts' packs are loaded by hand as well, each with a check that names its id.
    for (std::uint32_t id : {em020d::kId, 0x20201u, 0x20202u, 0x20204u, 0x20205u, 0x2020cu})
        ASSERT_TRUE(world.LoadPack(id)) << std::hex << id;
    ObjSpawnInfo spawn;
    spawn.Init();
    auto* figure = dynamic_cast<id0601*>(ObjManager::Create(id0601::kFigureId, &spawn, -1));
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(SameMotion(*figure, FigureMotion("ra80.dat\\em0200_001.mot")));
    EXPECT_EQ(figure->GetMeshFlag8(), 0);
    ASSERT_NE(figure->extraMotion(0), nullptr);
    // The extra motion need not start at 0, so its progress is measured from the frame it had
    // after the set-up.
    const float extraStart = figure->extraMotion(0)->GetFrame();
    const std::int32_t action = figure->action;
    for (int frame = 0; frame < 30; ++frame) {
        world.Frame();
        ASSERT_EQ(figure->action, action) << "frame " << frame;
    }
    EXPECT_GT(figure->extraMotion(0)->GetFrame(), extraStart);
    EXPECT_GT(figure->motion.GetFrame(), 0.0f);
    std::vector<cObj*> attached;
    // Five slots: the weapon and the four parts. Empty ones are left out of the list, and slot 1
    // is required separately because the flag 20 check needs it.
    for (int i = 0; i < 5; ++i)
        if (cObj* o = figure->Attached(i))
            attached.push_back(o);
    ASSERT_NE(figure->Attached(1), nullptr) << "the first arm";
    // Set and then cleared, so the switch has to be passed on in both directions.
    for (int on : {1, 0}) {
        figure->SetMeshFlag10(on);
        for (cObj* o : attached) {
            if (const cModelMesh* mesh = static_cast<cObjMot*>(o)->GetMesh(0)) {
                EXPECT_EQ((mesh->GetFlags() & 0x10) != 0, on == 1) << std::hex << o->objId;
            }
        }
    }
    // Activated first, so that the 0 read below can only come from the flag 20 call.
    figure->Attached(1)->Activate();
    figure->SetMeshFlag20(1);
    EXPECT_EQ(figure->Attached(1)->IsActive(), 0);
    // The flag itself still reaches every attached object, the first arm included, though that arm
    // is now inactive.
    for (cObj* o : attached) {
        if (const cModelMesh* mesh = static_cast<cObjMot*>(o)->GetMesh(0)) {
            EXPECT_NE(mesh->GetFlags() & 0x20, 0u) << std::hex << o->objId;
        }
    }
    figure->Retire();
}

// The bosses' figures keep their source's timed state after each frame, as
// the source's own late frame does: a full gauge begins it, it counts down,
// and it ends as soon as an event holds the game. The ring's body tints its
// five companions while it runs and clears them at its end.
TEST(EnemyFigureTest, TheBossFiguresTimedStateBeginsCountsDownAndEndsWhenAnEventHoldsTheGame)
{
    // The word and bit that tell the game an event is running, then the mesh bit the ring sets on
    // its companions while the state lasts.
    constexpr int kAppWord = 2;
    constexpr std::uint32_t kEventHolds = 0x40000000u;
    constexpr std::uint32_t kHighlight = 0x40000;
    // pack is the id to load and figure the id to create; a figure has an id of its own, apart
    // from the enemy whose pack it uses.
    struct cCase {
        const char* name;
        std::vector<test::cObjectPackFiles::cOwnPack> packs;
        std::uint32_t pack, figure;
    };
    const cCase cases[] = {
        {"em0400's",
         {{0x20400, demodata::Em0400Pack()},
          {0x20401, demodata::Em0401Pack()},
          {0x20402, demodata::Em0402Pack()},
          {0x20403, demodata::Em0403Pack()},
          {0x20404, demodata::Em0404Pack()},
          {0x2040e, demodata::Em040ePack()}},
         0x20400,
         id0603::kFigureId},
        {"em00e0's", {{0x200e0, demodata::Em00e0Pack()}, {0x20403, demodata::Em0403Pack()}}, 0x200e0,
         id0608::kFigureId},
        {"the ring's body",
         {{em0090::kId, demodata::Em0090Pack()},
          {0x20091, demodata::Em0090CompanionPack(1)},
          {0x20092, demodata::Em0090CompanionPack(2)},
          {0x20093, demodata::Em0090CompanionPack(3)},
          {0x20094, demodata::Em0090CompanionPack(4)},
          {0x20095, demodata::Em0090CompanionPack(5)}},
         em0090::kId,
         id0518::kBodyId},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The flags are global and outlive a world. A bit left on by something earlier would end
        // the state in the same call that should begin it.
        GameFlags::ClearBits(kAppWord, kEventHolds);
        battletest::cBattleWorld world(c.packs);
        ASSERT_TRUE(world.ready);
        ASSERT_TRUE(world.LoadPack(c.pack));
        ObjSpawnInfo spawn;
        spawn.Init();
        auto* figure = dynamic_cast<cEnemyObj*>(ObjManager::Create(c.figure, &spawn, -1));
        ASSERT_NE(figure, nullptr);
        // Null for the first two cases. This pointer decides whether the companion checks below
        // run at all.
        auto* ring = dynamic_cast<id0526*>(figure);
        // Does nothing without a ring. A failed ASSERT in here leaves the lambda but not the test,
        // so the lines after the call still run.
        auto companionsLit = [&](bool lit) {
            for (int i = 0; ring != nullptr && i < em0090::kCompanions; ++i)
                if (const em009xCompanion* co = ring->Companion(i)) {
                    ASSERT_NE(co->GetMesh(0), nullptr);
                    EXPECT_EQ((co->GetMesh(0)->GetFlags() & kHighlight) != 0, lit) << "companion " << i;
                }
        };
        // em0400's own set-up leaves the switch to its room.
        figure->timedStateEnable = 1;
        figure->timeScale = 1.0f;
        // Fills the gauge in one go. Together with the enable word set above, this is what lets
        // the next post-update begin the state.
        figure->damageTotal = 1000.0f;
        figure->PostUpdate();
        ASSERT_EQ(figure->timedStateActive, 1u);
        // The call that begins the state sets the full 600 and does not count it down yet.
        EXPECT_FLOAT_EQ(figure->timedStateLength, 600.0f);
        companionsLit(true);
        figure->PostUpdate();
        // At time scale 1 each further post-update takes off 1, so the second call leaves 599.
        EXPECT_FLOAT_EQ(figure->timedStateLength, 599.0f);
        GameFlags::SetBits(kAppWord, kEventHolds);
        // Some 599 frames are still left, so it is the event bit that ends the state here and not
        // the count.
        figure->PostUpdate();
        // Cleared straight after the call and before any check, so the bit stays on for one
        // post-update only.
        GameFlags::ClearBits(kAppWord, kEventHolds);
        EXPECT_EQ(figure->timedStateActive, 0u);
        companionsLit(false);
        if (ring != nullptr) {
            for (int i = 0; i < em0090::kCompanions; ++i)
                if (const em009xCompanion* co = ring->Companion(i)) {
                    EXPECT_EQ(co->follow, 0) << "the ring answers no event part";
                }
        }
        figure->Retire();
    }
}

// Every bone's world matrix, the place and the turn, bit for bit.
void ExpectSameBits(cObjMot& a, cObjMot& b, int frame)
{
    // The loop below reads both objects by the same index, so unequal bone counts have to stop the
    // check here.
    ASSERT_EQ(a.GetBoneCount(), b.GetBoneCount());
    // memcmp compares bits, not values: 0.0 and -0.0 count as different, and a NaN equals the same
    // NaN. An ordinary float comparison would decide both the other way.
    EXPECT_EQ(std::memcmp(&a.Position(), &b.Position(), sizeof(D3DXVECTOR4)), 0) << "frame " << frame;
    EXPECT_EQ(std::memcmp(&a.RotationMatrix(), &b.RotationMatrix(), sizeof(D3DXMATRIX)), 0) << "frame " << frame;
    EXPECT_EQ(std::memcmp(&a.Root().world, &b.Root().world, sizeof(D3DXMATRIX)), 0) << "frame " << frame;
    // An ASSERT, so the first differing bone ends the check instead of reporting every bone after
    // it. It leaves only this function, and callers have to ask HasFatalFailure.
    for (int i = 0; i < a.GetBoneCount(); ++i)
        ASSERT_EQ(std::memcmp(&a.GetBoneAt(i)->world, &b.GetBoneAt(i)->world, sizeof(D3DXMATRIX)), 0)
            << "bone " << i << " frame " << frame;
}

// The soldier's figure frame as the figure's table lists it, the matrices
// updated after the ground and again after the pose.
void SoldierFigureFrameWithTwoMatrixUpdates(id0500& f)
{
    // The settling takes a list of cloths and their number. The soldier has one, and settleFrames
    // is passed along so that the count goes on from frame to frame.
    cCloth* cloths[] = {&f.Cloth()};
    SettleFigureCloth(f.settleFrames, cloths, 1, FigureOps::kPushY);
    f.Activate();
    // Saved before anything in this frame can move the figure, so that it holds the place of the
    // frame before.
    f.previousPosition = f.Position();
    // The scale is read first and then given to the motion. The other way round the pose would
    // play at the speed of the last frame.
    f.timeScale = f.timeScaleHandle.GetScale();
    f.motion.SetSpeed(f.timeScale);
    f.BeginFrame();
    f.gravity = 0.01f;
    f.parried = 0;
    f.UpdateLookAt();
    f.UpdateFaceMotion();
    f.UpdateHeldObject();
    f.SettleOnGround();
    // The pose is stepped after the ground has been settled, so it is laid over the final place of
    // the frame.
    StepFigureMotion(f);
    // The update that counts: the bones' world matrices compared by ExpectSameBits are those left
    // by this call.
    f.UpdateMatrices();
}

// em0070's figure frame as the table lists it, matrices before and after
// the pose.
void Em0070FigureFrameWithTwoMatrixUpdates(id050f& f)
{
    f.Activate();
    f.previousPosition = f.Position();
    // Channel 2: the posed one.
    f.timeScale = f.timeScaleHandle.SetChannel(f.usePlayerTime != 0 ? 1 : 2);
    // Holds for one frame: it is cleared as soon as the channel has been chosen, so whoever wants
    // the player's time has to set it again each frame.
    f.usePlayerTime = 0;
    f.motion.SetSpeed(f.timeScale);
    f.ResetFrameState();
    f.UpdateFadeRamp();
    f.gravity = 0.01f;
    f.StepPartMotions();
    f.UpdateLookAt();
    f.ScrollMeshUv();
    f.RaiseBrightness();
    // Read before StepFigureMotion moves the motion on, so the held objects follow the sequence as
    // the last frame left it.
    const bool rest = f.motion.seq.TestFlagB(5) != 0;
    for (cObjRef* held : {&f.weapon, &f.heldItem})
        if (cObj* o = held->Get()) {
            // Both held objects are switched every frame and not just when the flag changes, so
            // one that is picked up later falls into step by itself.
            if (rest)
                o->Deactivate();
            else
                o->Activate();
        }
    f.stance = f.motion.seq.TestFlagB(6) != 0 ? 1 : 0;
    f.repelled = 0;
    // The flag goes off only when the bit for piece 31 is set and the brightness is exactly 1.
    // With the bit set and a brightness of 1.2 it stays on.
    f.SetMeshFlag2((f.pieceDamage & em0070::kPiece31) != 0 && f.brightness == 1.0f ? 0 : 1);
    f.AlignToSurface();
    // The first of the two updates, after the figure has been aligned and before the pose changes
    // its bones.
    f.UpdateMatrices();
    // The second argument is false for the small figure alone, the one that does not drift toward
    // the origin.
    StepFigureMotion(f, f.objId != id050f::kSmallId);
    f.UpdateMatrices();
}

// em0078's figure frame as the table lists it, matrices before and after
// the pose.
void Em0078FigureFrameWithTwoMatrixUpdates(id0511& f)
{
    // Shorter than em0070's frame: it keeps no previous position, sets no gravity, does not align
    // to a surface and leaves the held objects alone.
    f.Activate();
    f.timeScale = f.timeScaleHandle.SetChannel(f.usePlayerTime != 0 ? 1 : 2);
    f.usePlayerTime = 0;
    f.motion.SetSpeed(f.timeScale);
    f.ResetFrameState();
    f.UpdateFadeRamp();
    f.StepPartMotions();
    f.UpdateLookAt();
    f.ScrollMeshUv();
    // Set without a condition, where em0070's frame makes it depend on a damaged piece and the
    // brightness.
    f.SetMeshFlag2(1);
    // The update under test: if anything between here and the last line read the matrices, the
    // twin that leaves this one out would end with other bits.
    f.UpdateMatrices();
    StepFigureMotion(f);
    f.UpdateMatrices();
}

// The figures update their matrices once, after the pose: the update the
// table also lists before the pose is overwritten before anything reads it.
// Twins, one on each frame, keep the same bits over 90 frames.
TEST(EnemyFigureTest, TheFiguresOneMatrixUpdateGivesTheBitsOfTheTablesTwo)
{
    {
        cFigureWorld world;
        ASSERT_TRUE(world.ready);
        ASSERT_TRUE(world.AddPack(PosePack({0x000}), "ra80.dat"));
        // Both twins get the same id and the same place, so from the first frame on any difference
        // comes from the way they are stepped.
        auto* one = dynamic_cast<id0500*>(world.Figure(0xa0500, At(2, -3)));
        auto* two = dynamic_cast<id0500*>(world.Figure(0xa0500, At(2, -3)));
        ASSERT_NE(one, nullptr);
        ASSERT_NE(two, nullptr);
        for (int frame = 0; frame < 90; ++frame) {
            // The first twin runs its own frame and the second the written-out one, within the
            // same pass, so both see the same state of the world.
            one->Update();
            SoldierFigureFrameWithTwoMatrixUpdates(*two);
            ExpectSameBits(*one, *two, frame);
            // The ASSERTs in ExpectSameBits return from that function only. Without this the loop
            // would go on and report the same fault for the remaining frames.
            if (HasFatalFailure())
                return;
        }
        // Twins that never moved would agree as well, so the motion has to have advanced for the
        // comparison to count.
        EXPECT_GT(one->motion.GetFrame(), 0.0f);
    }
    // The soldier's world has ended with its block, so this one can register a ra80.dat of its own
    // with other poses in it.
    em0070test::cEm0070World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_TRUE(world.AddPack(demodata::Em0070Pack("em0071"), "em0071.dat"));
    ASSERT_TRUE(world.AddPack(
        fixtures::BuildDat({{"em0070_000.mot", "mot", demodata::FamilyMotionImage({0x000, 40, true, 0.02f, 0, 0, 0})}}),
        "ra80.dat"));
    // Both ids are run, as they take different ways through the frame: one drifts toward the
    // origin and the small one does not.
    for (std::uint32_t id : {id050f::kFigureId, id050f::kSmallId}) {
        SCOPED_TRACE(id);
        ObjSpawnInfo spawn;
        spawn.position = At(6, 0, -4);
        auto* one = dynamic_cast<id050f*>(world.Make(id, spawn));
        auto* two = dynamic_cast<id050f*>(world.Make(id, spawn));
        ASSERT_NE(one, nullptr);
        ASSERT_NE(two, nullptr);
        for (int frame = 0; frame < 90; ++frame) {
            // Once for both twins, so neither steps in a command frame of its own.
            ObjCommandQueue::BeginFrame();
            one->Update();
            Em0070FigureFrameWithTwoMatrixUpdates(*two);
            ExpectSameBits(*one, *two, frame);
            if (HasFatalFailure())
                return;
        }
        EXPECT_GT(one->motion.GetFrame(), 0.0f);
        // Both go before the next id is tried, so its twins do not share the world with these.
        one->Retire();
        two->Retire();
    }
}

TEST(EnemyFigureTest, TheGiantsOneMatrixUpdateGivesTheBitsOfTheTablesTwo)
{
    // The pose pack outlives the world that registers it.
    const fixtures::Bytes poses = fixtures::BuildDat(
        {{"em0070_000.mot", "mot", demodata::FamilyMotionImage({0x000, 40, true, 0.02f, 0, 0, 0})}});
    battletest::cBattleWorld world({{em0078::kId, demodata::Em0070Pack("em0078")}, {kWp0201, demodata::Wp0201Pack()}});
    ASSERT_TRUE(world.ready && world.LoadPack(em0078::kId) && world.LoadPack(kWp0201));
    ObjSpawnInfo spawn;
    // Made from the same spawn record, so the two start out alike.
    auto* one = dynamic_cast<id0511*>(ObjManager::Create(id0511::kFigureId, &spawn, -1));
    auto* two = dynamic_cast<id0511*>(ObjManager::Create(id0511::kFigureId, &spawn, -1));
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // The demo pack has no pose of its own: both play one of the viewer's.
    ASSERT_EQ(FileRegistry::Add(const_cast<std::uint8_t*>(poses.data()), static_cast<std::uint32_t>(poses.size()),
                                "ra80.dat"),
              1);
    // Started on both before the first frame and with the same arguments, so that the poses run in
    // step.
    for (id0511* f : {one, two})
        f->motion.Play(FigureMotion("ra80.dat\\em0070_000.mot"), 0.0f, 0.0f, 1.0f, 0, 0);
    for (int frame = 0; frame < 90; ++frame) {
        one->Update();
        Em0078FigureFrameWithTwoMatrixUpdates(*two);
        ExpectSameBits(*one, *two, frame);
        if (HasFatalFailure())
            return;
    }
    // Shows that the pose started by hand did play, so the 90 equal frames were not frames of
    // standing still.
    EXPECT_GT(one->motion.GetFrame(), 0.0f);
    one->Retire();
    two->Retire();
}

} // namespace
