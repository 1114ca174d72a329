// Placed objects marked collected from several workers at once: every
// mark lands in both bit sets, though neighbouring serials share words.

#include "obj/objset/ObjSetTestSupport.h"

#include "state/ProgressBits.h"

#include <thread>

namespace {

using objsettest::At;
using objsettest::kProbe;

// Marks 256 placed objects as collected from four threads and then looks for each mark in both
// progress bit sets. The world is built, filled and run for a few frames on the main thread; the
// workers touch only the objects' links, and the results are read after they have joined.
TEST(ObjSetThreads, MarksFromWorkersAreNotLost)
{
    constexpr int kObjects = 256;
    constexpr int kWorkers = 4;
    objsettest::cObjSetWorld world;
    ASSERT_TRUE(world.ready);
    gGameProgress.checkpoint.stageAreaIndex = 1;
    std::vector<fixtures::ObiRecordSpec> records;
    for (int i = 0; i < kObjects; ++i)
        records.push_back(At(kProbe(i % 60), i, static_cast<float>(i % 10)));
    world.LoadRoom(0x120, records);
    world.MovePlayer(0, 0, 0);
    ObjSetBeginEntry();
    ObjSetEndEntry();
    world.Frames(3);
    std::vector<cObj*> objects;
    for (int i = 0; i < kObjects; ++i) {
        cObj* o = ObjSetFindObj(kProbe(i % 60), i, 0x120);
        ASSERT_NE(o, nullptr) << i;
        objects.push_back(o);
    }
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&objects, w] {
            // Worker w takes objects w, w + 4, w + 8 and so on, 64 each. Neighbouring serials
            // therefore belong to different workers, and a plain read and write of a shared 32-bit
            // word could drop another worker's bit.
            for (int i = w; i < kObjects; i += kWorkers) {
                objects[i]->placementLink.SetStateByte(i & 0x7F);
                objects[i]->placementLink.MarkCollected();
            }
        });
    for (std::thread& t : workers)
        t.join();
    for (int i = 0; i < kObjects; ++i) {
        const int serial = world.Entry(kProbe(i % 60), i)->serial;
        EXPECT_TRUE(ProgressBits::Test(gGameProgress.checkpoint.runPlacementBits, serial)) << i;
        EXPECT_TRUE(ProgressBits::Test(gGameProgress.placementBits[1], serial)) << i;
        EXPECT_EQ(objects[i]->placementLink.GetStateByte(), i & 0x7F) << i;
    }
}

} // namespace
