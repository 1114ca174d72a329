// The twelve pieces of three twin-piece sets made by the object manager and
// run through its frames on five "MoveJob" workers (the TSan pass runs this
// program): twirls, shots, hides and shows while they follow their holder.

#include "WeaponWorld.h"

#include "file/ObjPackTables.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "hw/thread/JobManager.h"
#include "obj/ObjFlags.h"
#include "weapon/wp0000.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using weapon_world::Wp;

// Makes three sets of four weapon pieces through the object manager and drives them for 40 frames
// on job workers, with spins, shots, a hide and a show requested between frames. The holder stays
// still, so at the end each piece must be active again with its bone exactly on the holder's. The
// piece number picks both the spawn variant and the holder bone: piece 2 goes on bone 21.
constexpr int kHolderBones[4] = {12, 18, 21, 25};
constexpr int kFrames = 40;

struct cWorkers {
    JobManager move;
    JobManager lower;
    cWorkers()
    {
        EXPECT_EQ(ThreadStartup(kHwThreadCount), 1);
        EXPECT_EQ(move.Startup(5, nullptr, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob), 1);
        EXPECT_EQ(lower.Startup(2, nullptr, 0, nullptr, "LowerJob", Hw::kThreadSlotLowerJob), 1);
        ObjManager::SetStartupServices(&move, &lower, nullptr);
    }
    ~cWorkers()
    {
        // Cleared first, so the manager keeps no pointer to a job manager that is shutting down.
        ObjManager::SetStartupServices(nullptr, nullptr, nullptr);
        move.Shutdown();
        lower.Shutdown();
        ThreadShutdown();
    }
};

TEST(WeaponWorkers, TwelvePiecesRunTheirPhasesOnTheWorkers)
{
    cWorkers workers;
    auto world = std::make_unique<weapon_world::cWeaponWorld>();
    ASSERT_TRUE(world->ready);
    ASSERT_TRUE(world->AddWeaponPack(Wp(0x00)));
    ASSERT_TRUE(world->AddWeaponPack(Wp(0x31)));
    // The pieces come without the object file manager's packs.
    const cObjPackTables* before = &ObjPackTables::Get();
    static cObjPackTables tables;
    tables = *before;
    static const int kNoPack[] = {static_cast<int>(Wp(0x00)), static_cast<int>(Wp(0x31)), -1};
    tables.noPackIds = kNoPack;
    ObjPackTables::Set(&tables);
    std::vector<wp0000*> pieces;
    for (int set = 0; set < 3; ++set)
        for (int piece = 0; piece < 4; ++piece) {
            ObjSpawnInfo spawn;
            spawn.Init();
            spawn.variant = piece;
            // Sets 0 and 2 share one id and set 1 uses the other, so pieces 4 to 7 are the 0x31
            // ones.
            auto* p = dynamic_cast<wp0000*>(ObjManager::Create(set == 1 ? Wp(0x31) : Wp(0x00), &spawn, -1));
            ASSERT_NE(p, nullptr);
            ASSERT_EQ(p->category, 3);
            p->AttachToBone(world->holder, kHolderBones[piece]);
            p->OnAttached();
            pieces.push_back(p);
        }
    for (int f = 0; f < kFrames; ++f) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            wp0000* p = pieces[i];
            // Staggers the spins: piece 3 starts at frames 3, 13, 23 and 33, and pieces 10 and 11
            // share the frames of pieces 0 and 1.
            if (f % 10 == static_cast<int>(i % 10))
                p->StartSpin();
            // All pieces fire at frames 0, 7, 14, 21, 28 and 35, so the shots at 21 and 28 fall
            // between the hide and the show.
            if (f % 7 == 0)
                p->Fire(static_cast<int>(i % 2));
            // The player's hide and show of the sets.
            if (f == 20) {
                p->Deactivate();
                p->deactivateRequest = 1;
                // Only the first set asks for this, so the hide runs with both values.
                p->followOnce = i < 4 ? 1 : 0;
            }
            // Leaves ten frames, 30 to 39, for the pieces to return before the checks.
            if (f == 30)
                p->activateRequest = 1;
        }
        ObjManager::UpdateFrame();
    }
    for (wp0000* p : pieces) {
        EXPECT_EQ(p->IsActive(), 1);
        EXPECT_EQ(p->GetBone(p->PieceBones().first)->world,
                  world->holder->GetBone(p->PieceBones().holder)->world);
    }
    for (wp0000* p : pieces)
        p->Retire();
    // The pieces came from Create and not from the world's Piece, so they are retired and purged
    // here, while their holder still exists.
    ObjManager::PurgeAllLists();
    ObjPackTables::Set(before);
}

} // namespace
