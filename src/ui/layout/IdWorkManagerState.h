#pragma once
// The object manager's state, shared by its two files (IdWorkManager.cpp:
// groups, objects, lists and layers; IdWorkFrame.cpp: the frame). Nothing
// outside the manager includes it.

#include "hw/graphic/HwVertexPool.h"
#include "hw/memory/HwHeapFixed.h"
#include "hw/thread/HwCriticalSection.h"
#include "render/cFixedList.h"
#include "ui/layout/IdNodeRecord.h"
#include "ui/layout/IdWorkManager.h"

#include <atomic>
#include <cstdint>

class cIdWorkBase;

namespace IdWorkManager {

// The objects one worker (or scene half) steps: kUpdateArrayObjects in the
// first pass, the rest of the object list in a second.
struct cUpdateArray {
    static constexpr int kOverflow = kObjects - kUpdateArrayObjects;
    int count = 0;
    int overflowCount = 0;
    cIdWorkBase** objects = nullptr;  // kUpdateArrayObjects
    cIdWorkBase** overflow = nullptr; // kOverflow

    void Clear() { count = overflowCount = 0; }
    void Add(cIdWorkBase* o)
    {
        if (count < kUpdateArrayObjects)
            objects[count++] = o;
        else if (overflowCount < kOverflow)
            overflow[overflowCount++] = o;
    }
    int Total() const { return count + overflowCount; }
};

// What CreateGroup and SpawnParticles of one worker use, and its vertex
// staging.
struct cWorkerScratch {
    cIdWorkBase* objects[kGroupNodes];
    IdNodeRecord* records[kGroupNodes];
    cUpdateArray update;
    cStaging staging;
};

struct cManagerState {
    std::atomic<int> started{0};
    HwCriticalSection lock;
    // One block a layout object, each the size of the largest type: taking
    // and freeing one is a list step.
    Hw::cHeapFixed objectHeap;
    Hw::cHeap* uiHeap = nullptr;
    cFixedList lists[3];
    std::uint32_t groupBits[17] = {};
    std::uint32_t layerBits[3] = {};
    std::uint32_t clearedWord = 0;
    std::atomic<std::uint32_t> modeMask{0};
    std::atomic<std::uint32_t> pauseMask{0};
    std::atomic<int> layerFilter{-1};
    // The pools are used by the draw job (the swap) and the main thread
    // while the UI starts and ends on the game task: users count in and
    // look at `buffering`; the end switches it off and waits them out.
    std::atomic<int> buffering{0};
    std::atomic<int> poolUsers{0};
    std::atomic<int> current{0};
    Hw::cVertexPool pools[2];
    int poolMade[2] = {};
    D3DXMATRIX projection;
    // The identity before Startup too: draws of records made elsewhere read
    // it.
    D3DXMATRIX world{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::atomic<int> layoutsUpdated{0};
    // The steppers run (halves started, or KickUpdate).
    std::atomic<int> stepping{0};
    int halvesKicked = 0;
    JobManager* moveJob = nullptr;
    int workers = 1;
    // max(workers, 2) of them: the scene halves use arrays 0 and 1.
    cWorkerScratch* scratch = nullptr;
    int scratchCount = 0;
    // Records below it are in use (AllocNodeRecords starts there).
    int recordHint = 0;
    int suspended = 0;
    int suspendedSecond = 0;
    IdNodeRecord records[kObjects];
};

cManagerState& State();

// Debug builds: a write to objects or node records from a thread that does
// not step them while the steppers run stops the program (the steppers take
// no lock). `what` names the operation.
void CheckNotStepping(const char* what);
// The calling thread steps objects (set by the steppers for their run).
void MarkStepperThread(bool on);

} // namespace IdWorkManager
