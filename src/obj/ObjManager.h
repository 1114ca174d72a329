#pragma once
// The object manager: owns every game object from creation to deletion.
// It creates objects by id through the factory table, keeps them in six
// lists, runs the frame's object phases between the hit phases, prepares
// drawing, retires and purges, and keeps the pools every model is built
// from and three wait timers that enemies share.

#include "hw/memory/HwHeap.h"

#include <cstddef>
#include <cstdint>

class BoneNodePool;
class JobManager;
class cMeshPool;
class cModelBuildContext;
class cGameObj;
class cObj;
class cObjHeap;
class cObjList;
class cObjListBase;
class HwCriticalSection;
class ScrFileView;
class cScrollLinkObj;
class ScrollPiece;
struct ObjSpawnInfo;
struct cRoomContext;
struct D3DXMATRIX;
struct D3DXVECTOR4;

enum eObjList : int { kObjListMain, kObjListScroll, kObjListThird, kObjListSpecial, kObjListEvent, kObjListOverflow };

class ObjManager {
public:
    static constexpr int kMeshPoolBlocks = 5120;
    static constexpr int kBonePoolBlocks = 8192;
    static constexpr int kArrayHeapSize = 0x40000;
    // 64-bit objects are larger than their records' byte sizes suggest: a
    // full room's objects take half of 6 MiB, leaving the rest to their
    // model, cloth and collision data.
    static constexpr int kObjectHeapSize = 0x600000;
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
    // Purges of a started manager so far, the frame's own and PurgeAllLists
    // (counts up, never reset): data that retired objects point into may go
    // two purges on.
    static std::uint32_t PurgeCount();
    // The file set released (ObjFileManager::Release) that many purges on,
    // where the objects retired now may still point into it (their last
    // frame's draw among them); at Shutdown at the latest.
    static constexpr std::uint32_t kFilePurges = 2;
    static void ReleaseFilesLater(int id, int variant, int refKind);
    // The overflow list's background run of all its phases on "LowerJob",
    // kicked by the scene frame around UpdateFrame and joined (at the
    // latest) before its purges. Without the queue the kick runs it at once.
    static void KickOverflowJob();
    static void JoinOverflowJob();

    static void RetireAll();
    static void RetireAllButResident();
    static int IsClearedButResident();
    static int IsAtBaseline();

    // The shared waits are read and started by enemies on several workers:
    // a caller that acts when a wait is over and then starts it claims it
    // (1 for the one caller that found it over and started it, else 0).
    static int IsWaitAOver();
    static void ExtendWaitA(float frames);
    static int ClaimWaitA(float frames);
    static int IsWaitBOver();
    static void ExtendWaitB(float frames);
    static void StartWaitB();
    static int ClaimWaitB();
    static int IsWaitCOver();
    static void StartWaitC();
    // One frame of wait C (a frame, whatever the time scale).
    static void TickWaitC();
    // The 30-frame wait: restarted by the one caller that found it over.
    static int ClaimWaitC();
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

    // Background pieces (ObjScrollPieces.cpp). Load and release run on the
    // room slot's thread; each piece is made under the manager lock.
    static void LoadScrollPieces(const cRoomContext& room);
    static ScrollPiece* CreateScrollPiece(const ScrFileView& file, std::uint32_t index, int room);
    static void ReleaseRoomScrollPieces(const cRoomContext& room);
    static void BindScrollPieces(cScrollLinkObj* anchor);
    static void UnbindScrollPieces(cScrollLinkObj* anchor);
    // Once a frame before drawing: Show or Hide by the room's layer set,
    // then by the mask when one is given (room, piece number, visible ->
    // visible).
    using PieceMask = int (*)(int room, int piece, int visible);
    static void RefreshScrollPieceVisibility(PieceMask mask = nullptr);
    // The scene frame's serial update of the scroll-piece list.
    static void RunScrollPieces();

    // Queries (ObjQueries.cpp): each walks its lists in list order under
    // the manager lock; "first" is first in that order.
    static int CountById(std::uint32_t id, int livingOnly);
    static cObj* FindByIdIndex(std::uint32_t id, int n);
    static cObj* FindActiveById(std::uint32_t id);
    // The living object of that serial (an object's unique handle), or null;
    // the scroll pieces are not searched.
    static cObj* FindBySerial(std::uint32_t serial);
    static int CountReadyById(std::uint32_t id);
    // The same over every id of an object kind (id >> 16).
    static int CountReady(int kind);
    static cObj* FindNearestInIdRange(const D3DXVECTOR4& point, float radius, std::uint32_t lowest,
                                      std::uint32_t highest);
    static cObj* FindByIdNear(std::uint32_t id, const D3DXVECTOR4& point, float radius);
    static cObj* FindInRadius(std::uint32_t id, const D3DXVECTOR4& point, float radius)
    {
        return FindByIdNear(id, point, radius);
    }
    // The nearest live, active object of the id within the radius of the
    // player (null without a player).
    static cObj* FindNearestObjToPlayer(std::uint32_t id, float radius);
    static int ExistsByIdNear(std::uint32_t id, const D3DXVECTOR4& point, float radius);
    static int IsIdNear(std::uint32_t id, const D3DXVECTOR4& point, float radius)
    {
        return ExistsByIdNear(id, point, radius);
    }
    // The live targetable objects of the main list and their positions, as
    // they stand now (UpdateFrame takes it before the pre-update phase).
    static void SnapshotTargets();
    // The snapshot emptied (shut-down, and a test's world before its
    // first frame: objects of an earlier world are not counted).
    static void ClearTargetSnapshot();
    // The player's rotation as the snapshot saw it, or null when the
    // snapshot holds another player or none.
    static const D3DXMATRIX* SnapshotPlayerRotation(const cObj* player);
    // CopyGround from the player as the snapshot saw it: 0 (nothing
    // copied) when the snapshot holds another player or none.
    static int CopySnapshotPlayerGround(const cObj* player, cGameObj& into);
    // Counted on that snapshot, without the lock: the objects other than a
    // and b that stand at most as far from b as a does.
    static int CountCloserTargets(cObj* a, cObj* b);
    // CountReadyById as the snapshot saw the weapons, without the lock.
    static int CountSnapshotReadyById(std::uint32_t id);
    static cObj* FindFreeEnemyWeapon();
    static int HasTwoNewerDroppedWeapons(std::uint32_t serial);
    static int HasTwoNewerThrownWeapons(std::uint32_t serial) { return HasTwoNewerDroppedWeapons(serial); }
    static void SetKindDisabled(std::uint32_t id, int disable);
    // Disable / Enable on every object of the main and overflow lists.
    static void DisableAll();
    static void EnableAll();
    static void SetIdDisabled(std::uint32_t id, int disable);
    static void DisableEnemyWeapons();
    static void EnableEnemyWeapons();
    // Around the player: null, 0 or nothing without one.
    static cObj* FindTargetNearPlayer();
    static cObj* FindAimTarget(int mode, float pitch, cObj* preferred);
    static cObj* FindFlingTarget(float yaw);
    static cObj* FindNearestPartner();
    static cObj* FindNearestPasserBy() { return FindNearestPartner(); }
    static cObj* FindNearestPl0105();
    static cObj* FindGimmickUnderPlayer();
    static cObj* FindPlatformUnderPlayer();
    // 1 and the bone-0 position (its position without bones) of the first
    // stage piece of the type (its action state), else 0 with (0, 0, 0, 1).
    static int FindStagePiecePoint(D3DXVECTOR4* out, int type);
    // For particular actions.
    static cObj* FindSightedObjectA(cObj* viewer, float heading, cObj* excluded);
    static cObj* FindSightedObjectB(cObj* viewer, float heading);
    // The pole action's names of the two searches: the next pole (gm011a,
    // gm7f04) and the gm0119 ahead along a yaw of the asker's frame.
    static cObj* FindPoleAhead(cObj* asker, float yaw, cObj* excluded) { return FindSightedObjectA(asker, yaw, excluded); }
    static cObj* FindGm0119Ahead(cObj* asker, float yaw) { return FindSightedObjectB(asker, yaw); }
    static void NotifyNearbyGm0111(const D3DXVECTOR4& point, float margin, cObj* excluded, int mode);
    static cObj* FindGrabTarget(cObj* excluded, float angleLimit, float distanceLimit);
    static cObj* FindGrabTargetB(cObj* excluded, float angleLimit, float distanceLimit);
    static cObj* RequestBounceTarget(float angleLimit, float distanceLimit);
    // The bounce search under its other name.
    static cObj* FindBounceTarget(float angleLimit, float distanceLimit)
    {
        return RequestBounceTarget(angleLimit, distanceLimit);
    }
    // The platform search (gm0523): the nearest active platform other than
    // `from` whose bone 0 (its position without bones) lies within the
    // distance of the grounded player and within the angle of its facing;
    // marked (its blink) after the walk. Null when none.
    static cObj* FindBounceTarget(cObj* from, float angleLimit, float distanceLimit);
    // The next flying-debris piece (gm0135's class) for the player to bounce
    // to: an active one other than the asker, its heading from the player
    // and its up axis each within the angle of the player's, the nearest
    // within the distance; marked selected (its pulse) after the walk.
    static cObj* FindNextDebris(cObj* asker, float angleLimit, float distanceLimit);
    // The pieces the search's index holds; -1 while it is not kept (none
    // built yet, or dropped after an overflow or a shutdown).
    static int DebrisIndexCount();
    static int GetBounceAnchor(D3DXVECTOR4* out, int selector);
    static cObj* RequestHangTarget(cObj* excluded, float angleLimit, float distanceLimit);
    // The pads' names: the search and each pad's find operation
    // (cObjQueryTarget::TestHangTarget), the chosen one marked after the walk.
    static cObj* FindPadBounceTarget(cObj* excluded, float angleLimit, float startDistance)
    {
        return RequestHangTarget(excluded, angleLimit, startDistance);
    }
    static void RetireAllGm0244();
    // The bosses' name for it: every live falling piece retired.
    static void RetireDebris() { RetireAllGm0244(); }
    static cObj* FindPlatformByHeading(const D3DXVECTOR4& point, float heading);
    static void NotifyPlatforms(cObj* excluded);
    // em0300's names: the ring ahead along a heading, the other rings told
    // to sink.
    static cObj* FindRingByHeading(const D3DXVECTOR4& point, float heading)
    {
        return FindPlatformByHeading(point, heading);
    }
    static void SinkOtherRings(cObj* ring) { NotifyPlatforms(ring); }
    static void SinkGm0370Except(cObj* ring) { NotifyPlatforms(ring); }
    static void BreakPlatformsExcept(cObj* kept) { NotifyPlatforms(kept); }
    static int HasFiveItemsReady();
    static int ExistsWp0128();
    static void FreezeEt0062(float frames);
    // The hit stop of the special props that share the player's: temporary
    // et0062 (variant 1) and et0063 (variant 2), et0064 of variant 1. Only
    // their own time-scale words are set, inside the list walk.
    static void FreezePairedProps(float frames);
    static void FreezeEt006x(float frames) { FreezePairedProps(frames); }
    // The hit stop an enemy's hit gives the player (and et0062 when the
    // player's action asks for it): while the object phases run on the
    // workers it is queued, and the longest of the phase is applied when
    // the phase ends; outside the phases at once.
    static void RequestHitStopFreeze(float frames, bool et0062);
    // The longest hit stop queued in the running phase (0: none; tests).
    static float PendingHitStopFreeze(bool et0062);

    // Scroll-piece groups (ObjScrollGroups.cpp): room is the room a piece
    // was made for, group its entry's signed 16-bit group, name a part of
    // its 16-character name.
    static ScrollPiece* FindScrollPieceByName(const char* name);
    // cModel::SetMeshFlag20 on every piece of the list.
    static void SetScrollPiecesMeshFlag20(int value);
    static ScrollPiece* FindScrollPiece(int room, int group, int n);
    static void ActivateScrollPiecesByName(const char* name);
    static void NotifyByName(const char* name);
    static void ActivateScrollGroup(int room, int group);
    static void DeactivateScrollGroup(int room, int group);
    static void ActivateScrollGroupAnyRoom(int group);
    static void DeactivateScrollGroupAnyRoom(int group);
    static void SetScrollGroupMeshFlag20(int value, int room, int group);
    static void SetScrollGroupMeshFlag80(int value, int room, int group);
    // Mesh flags 0x20 and 0x8000 on (1) or off of the room's pieces placed
    // in that placement group.
    static void SetGroupMeshFlag20(int on, int room, int group) { SetScrollGroupMeshFlag20(on, room, group); }
    static void SetGroupMeshFlag8000(int on, int room, int group);
    static void EnableScrollGroupCollision(int room, int group, float alpha);
    static void DisableScrollGroupCollision(int room, int group);
    // Collision of the objects placed in the room with that placement
    // group (with the shadow radius when enabled).
    static void EnableCollisionOfGroup(int room, int group, float shadowRadius);
    static void DisableCollisionOfGroup(int room, int group);
    static void SetScrollGroupAlpha(float alpha, int room, int group);
    static void SetScrollGroupAlphaAnyRoom(float alpha, int group);
    static float GetScrollGroupAlpha(int room, int group);
    // The alpha of the first piece of that object id in the group (the
    // piece key) of any room, -1.0 when none; the set writes every match.
    // By the key alone: the AnyRoom forms.
    static float GetPieceAlpha(std::uint32_t objectId, int key);
    static void SetPieceAlpha(float alpha, std::uint32_t objectId, int key);
    static float GetScrollGroupAlphaAnyRoom(int group);
    static void SetScrollGroupTextureBank(const void* wtb, std::size_t size, int room, int group);
    static void ClearScrollGroupTextureBank(int room, int group);
    static void ResetScrollGroupMeshBanks(int room, int group);

    // ---- the catch search
    // The preferred object when it qualifies, else the qualifying object
    // whose lock-on point lies nearest the searcher, else null. Qualifying:
    // flags 0x8, 0x10 and 0x20, hp above 0, IsTargetable, and the lock-on
    // point inside the region of the searcher's frame turned by pitch about
    // X (mode 0: x -2..2, y -2..2, z 0..20; mode 1: the column above,
    // elevation 60 degrees or more, x -2..2, y 2..10, z 0..2).
    static cGameObj* FindCatchTarget(cGameObj* searcher, int mode, float pitch, cObj* preferred);
    // 1 when the object qualifies for that search.
    static int IsInCatchRegion(cGameObj* searcher, cGameObj* object, int mode, float pitch);
};
