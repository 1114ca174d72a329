#pragma once
// The object manager: owns every game object from creation to deletion.
// It creates objects by id through the factory table, keeps them in six
// lists, runs the frame's object phases between the hit phases, prepares
// drawing, retires and purges, and keeps the pools every model is built
// from and three wait timers that enemies share.

#include "hw/memory/HwHeap.h"

#include <cstdint>

class BoneNodePool;
class JobManager;
class cMeshPool;
class cModelBuildContext;
class cObj;
class cObjHeap;
class cObjList;
class cObjListBase;
class HwCriticalSection;
struct ObjSpawnInfo;

enum eObjList : int { kObjListMain, kObjListScroll, kObjListThird, kObjListSpecial, kObjListEvent, kObjListOverflow };

class ObjManager {
public:
    static constexpr int kMeshPoolBlocks = 5120;
    static constexpr int kBonePoolBlocks = 8192;
    static constexpr int kArrayHeapSize = 0x40000;
    static constexpr int kObjectHeapSize = 0x500000;
    static constexpr int kMainListCapacity = 1024;
    static constexpr int kScrollListCapacity = 256;
    static constexpr int kThirdListCapacity = 256;
    static constexpr int kSpecialListCapacity = 64;
    static constexpr int kEventListCapacity = 64;
    static constexpr int kOverflowListCapacity = 256;
    static constexpr int kCategoryAsTable = -1;
    static constexpr int kCategoryOverflow = 255;
    static constexpr int kBaselineCount = 33;
    // Shutdown waits at most this many task turns for the meshes to go.
    static constexpr int kMeshWaitPasses = 30;

    // What start-up hands over: the object phases run on moveJob, the
    // overflow list on lowerJob; Init's pools and lists come from heap, its
    // two virtual heaps from virtualParent (a variable heap cannot hold
    // them). Null heaps: Init's parent for both.
    static void SetStartupServices(JobManager* moveJob, JobManager* lowerJob, Hw::cHeap* heap,
                                   Hw::cHeap* virtualParent = nullptr);
    // The seam the progress record fills in: the difficulty (1-4) that
    // StartWaitB reads. Null: difficulty 1.
    static void SetDifficultySource(int (*difficulty)());

    // Builds the pools, heaps and lists from parent (null: the start-up
    // heaps, else "GLB ") and starts the per-frame services; 1, or 0 with
    // nothing left created.
    static int Init(Hw::cHeap* parent = nullptr);
    // Deletes every object, destroys lists, heaps and pools, ends the
    // services.
    static void Shutdown();
    static int IsStarted();
    static const cModelBuildContext& BuildContext();
    static cMeshPool& MeshPool();
    static BoneNodePool& NodePool();

    // Creation; null when refused. category -1: the table's; 255: the
    // overflow list. Any thread; the manager lock is held throughout.
    static cObj* Create(std::uint32_t id, const ObjSpawnInfo* spawn, int category);
    static cObj* CreateWithFiles(std::uint32_t id, const ObjSpawnInfo* spawn, int category);
    static cObj* CreateObj(std::uint32_t id, const ObjSpawnInfo* spawn, int category, bool requestFiles);
    static cObj* CreateEventObj(std::uint32_t id);
    static cObj* CreateListThreeObj(std::uint32_t id);

    static void UpdateFrame();
    static void PrepareDraw();
    static void RunListThree();
    static void RunEventList();
    static void PurgeAllLists();
    static void PurgeFlagged();
    // The overflow list's background run of all its phases on "LowerJob",
    // kicked by the scene frame around UpdateFrame and joined (at the
    // latest) before its purges. Without the queue the kick runs it at once.
    static void KickOverflowJob();
    static void JoinOverflowJob();

    static void RetireAll();
    static void RetireAllButResident();
    static int IsClearedButResident();
    static int IsAtBaseline();
    // Every active game object 0x60062 of the main list whose second spawn
    // word is 2 to 5 is frozen for that many frames.
    static void FreezeEt0062(float frames);

    static int IsWaitAOver();
    static void ExtendWaitA(float frames);
    static int IsWaitBOver();
    static void ExtendWaitB(float frames);
    static void StartWaitB();
    static int IsWaitCOver();
    static void StartWaitC();
    static void Nop(int value);
    static float WaitA();
    static float WaitB();
    static float WaitC();

    static cObjListBase& List(eObjList list);
    static cObjList& WorkerList(eObjList list);
    static HwCriticalSection& Lock();
    static cObjHeap& Heap();
    // The serial the next object gets.
    static std::uint32_t NextSerial();
    // Objects whose Init failed, waiting for the next purge.
    static int PendingFailedCount();
};
