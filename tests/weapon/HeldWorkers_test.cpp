// A fixture em0080's weapons (four pieces, two copies, flying weapons) and
// eight held props made by the object manager and run through its frames
// on five "MoveJob" workers (the TSan pass runs this program) while the
// holder's bones move between the frames.

#include "FixtureEm0080.h"
#include "FullBodyWorld.h"

#include "enemy/em0080/em0080Weapons.h"
#include "esp/EspBankTable.h"
#include "file/ObjPackTables.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "hw/thread/JobManager.h"
#include "obj/Player.h"
#include "weapon/WeaponBank.h"
#include "weapon/cHeldWeapon.h"
#include "weapon/wp0183.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using weapon_world::Wp;

// Runs an enemy's weapons and eight props held on its bones through the object manager's frames on
// job workers, and checks how far each prop trails its bone. The test moves the bones and records
// their world x before each UpdateFrame; the props' final positions are then looked up in that
// record. The workers must be started before the manager runs a frame, and the weapons and props
// are retired before the enemy that holds them is destroyed.
constexpr int kHeldProps = 8;
constexpr int kHeldFrames = 40;

struct cHeldWorkers {
    JobManager move;
    JobManager lower;
    cHeldWorkers()
    {
        EXPECT_EQ(ThreadStartup(kHwThreadCount), 1);
        EXPECT_EQ(move.Startup(5, nullptr, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob), 1);
        EXPECT_EQ(lower.Startup(2, nullptr, 0, nullptr, "LowerJob", Hw::kThreadSlotLowerJob), 1);
        ObjManager::SetStartupServices(&move, &lower, nullptr);
    }
    ~cHeldWorkers()
    {
        // The manager drops its pointers to the two job managers before they shut down, and the
        // threads end last.
        ObjManager::SetStartupServices(nullptr, nullptr, nullptr);
        move.Shutdown();
        lower.Shutdown();
        ThreadShutdown();
    }
};


TEST(HeldWorkers, Em0080sWeaponsAndEightHeldPropsRunTheirPhasesOnTheWorkers)
{
    // Declared before the world, so it is destroyed after it: the world's objects go while the
    // workers still exist.
    cHeldWorkers workers;
    auto world = std::make_unique<weapon_world::cWeaponWorld>();
    ASSERT_TRUE(world->ready);
    ASSERT_TRUE(world->AddWeaponPack(Wp(0x181)));
    for (const char* id : {"wp0180", "wp0182", "wp0183", "wp0200"}) {
        const std::string n = id;
        ASSERT_TRUE(world->AddPack(fixtures::BuildDat({{n + ".wmb", "wmb", fullbody_world::LayoutModel(4, 2)},
                                                       {n + ".wtb", "wtb", demodata::TextureImage()},
                                                       {n + ".eff", "eff", weapon_world::TestBank()},
                                                       {n + "_000.mot", "mot", fullbody_world::Motion(30, true)}}),
                                   n + ".dat"));
    }
    // The path names a member of the wp0183 pack, so this follows the loop that adds the packs.
    ASSERT_EQ(RegisterFileBank(wp0183::kBank, "em0080", "wp0183.dat\\wp0183.eff"), 1);
    const cObjPackTables* before = &ObjPackTables::Get();
    // Static because Set is given its address. It starts as a copy of the current tables, so only
    // the list of ids without packs differs, and that list ends at -1.
    static cObjPackTables tables;
    tables = *before;
    static const int kNoPack[] = {0x30180, 0x30181, 0x30182, 0x30183, 0x30200, -1};
    tables.noPackIds = kNoPack;
    ObjPackTables::Set(&tables);

    // Made directly on the manager's heap instead of through Create, which is why the test
    // destroys it itself at the end.
    auto* enemy = ObjNew<cFixtureEm0080>(ObjManager::Heap().GetHeap());
    fixtures::Bytes& model = world->Keep(demodata::WeaponPiecesModel(27, {{0}}));
    fixtures::Bytes& tex = world->Keep(demodata::TextureImage());
    enemy->buildContext = &ObjManager::BuildContext();
    ASSERT_EQ(enemy->cObjMot::LoadModel(model.data(), model.size(), tex.data(), tex.size()), 1);
    enemy->Activate();
    enemy->hp = 10;
    enemy->UpdateMatrices();
    gPlayer = world->holder;
    EXPECT_EQ(enemy->CreateWeapons(*enemy), 6);
    for (int state : {0, 1, 3})
        EXPECT_NE(enemy->Launch(*enemy, 0, state), nullptr);
    std::vector<cHeldWeapon*> props;
    for (int i = 0; i < kHeldProps; ++i) {
        ObjSpawnInfo spawn;
        spawn.Init();
        auto* p = AsHeldWeapon(ObjManager::Create(Wp(0x200), &spawn, -1));
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->category, 7);
        p->Activate();
        // Prop i hangs on bone i + 1, so the eight props use bones 1 to 8 of the 27-bone model.
        ASSERT_NE(p->AttachTo(enemy, 1 + i), nullptr);
        // Odd props get 1 and even props 0; the position check at the end expects a different lag
        // for each group.
        p->reseedAlways = i % 2;
        p->followActivity = 1;
        props.push_back(p);
    }
    // The bones' world x of every frame.
    std::vector<std::vector<float>> boneX(kHeldProps);
    for (int f = 0; f < kHeldFrames; ++f) {
        // Every bone gets a new x each frame, so a late prop can be told from a current one: bone
        // 1 has translation 0.37 at frame 36 and 0.40 at frame 39.
        for (int b = 1; b <= kHeldProps; ++b)
            enemy->GetBone(b)->translation.x = 0.01f * static_cast<float>(f + b);
        enemy->UpdateMatrices();
        // Recorded after UpdateMatrices and before UpdateFrame, so the last entry is the pose that
        // the last frame worked with.
        for (int i = 0; i < kHeldProps; ++i)
            boneX[static_cast<std::size_t>(i)].push_back(enemy->GetBone(1 + i)->world._41);
        ObjManager::UpdateFrame();
    }
    for (int i = 0; i < kHeldProps; ++i) {
        cHeldWeapon* p = props[static_cast<std::size_t>(i)];
        EXPECT_EQ(p->IsActive(), 1);
        const std::vector<float>& x = boneX[static_cast<std::size_t>(i)];
        // With 40 entries, even props must match entry 36, three frames behind, and odd props
        // entry 39, the newest.
        EXPECT_FLOAT_EQ(p->Root().world._41, x[x.size() - (i % 2 == 0 ? 4 : 1)]) << i;
    }
    for (cHeldWeapon* p : props)
        p->Retire();
    enemy->ReleaseWeapons();
    EXPECT_EQ(enemy->FlyingCount(), 0);
    enemy->Retire();
    ObjManager::PurgeAllLists();
    enemy->Destroy(true);
    // Cleared before the world goes out of scope, since its destructor destroys the holder this
    // points to.
    gPlayer = nullptr;
    EspManager::ReleaseBank(wp0183::kBank, 0);
    ObjPackTables::Set(before);
}

} // namespace
