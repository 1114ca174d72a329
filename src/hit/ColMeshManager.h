#pragma once
// The registry of every collision mesh instance: room meshes and meshes
// bound to objects' bones. It turns ".col" members into instances, updates
// them once a frame, removes those whose owner has gone and answers the
// lookups of game code.
//
// The registry is a fixed array of 512 with an atomic count: registration
// appends under the lock and publishes with a release store, an object's
// mesh only once bound and placed (objects register from their Init on
// workers, while others query); walks read up to the acquired count
// without the lock; removals happen only in Prune and RemoveRoom, which run
// at serial points of the frame. Registration numbers only grow; holders
// keep (number, instance) pairs and check them with HasEntry, which passes
// over instances marked for removal as the other lookups do.

#include <cstddef>
#include <cstdint>

class cColMeshOwner;
class cDatPack;
class cHitScr;
namespace Hw {
class cHeap;
}

class ColMeshManager {
public:
    static constexpr int kCapacity = 512;
    static constexpr std::uint32_t kDefaultSurfaceMask = 0x8000;
    static constexpr int kMaxObjectBlocks = 255;
    static constexpr int kOwnBindBone = -1;

    // The lock, the instance pool (512 blocks of sizeof(cHitScr) from
    // parent, "GLB " when null), the counter, the surface mask and the group
    // sets. 0 when the pool cannot be had.
    static int Startup(Hw::cHeap* parent = nullptr);
    static void Shutdown();
    static bool IsStarted();

    // An instance with an owner always takes working copies (copy is for
    // unowned meshes): queries meet owned faces where the owner places them.
    // One block of `size` bytes; the instance or null.
    static cHitScr* Register(const void* block, std::size_t size, cColMeshOwner* owner, int copy);
    // Every block of a room member (a container; its letters are not tested;
    // "err" registers nothing), a block that fails skipped; the last
    // instance registered or null.
    static cHitScr* LoadRoom(const void* member, std::size_t size, cColMeshOwner* owner, int copy, int room);
    // An object member (a container of at most 255 blocks, or one block),
    // each block bound to its own bone; the head part or null. At a failing
    // block the parts bound before it stay registered until the owner
    // retires, the last of them marked for removal.
    static cHitScr* LoadObject(const void* member, std::size_t size, cColMeshOwner* object, int copy);
    static cHitScr* RegisterFile(const void* member, std::size_t size, cColMeshOwner* object, int copy)
    {
        return LoadObject(member, size, object, copy);
    }
    // One block bound to a bone of the object (-1: the block's own bone).
    static cHitScr* BindBlock(const void* block, std::size_t size, cColMeshOwner* object, int bone, int copy);

    // Serial, "AppOnMoveObj": every instance's Update in list order.
    static void UpdateAll();
    // Serial: removes instances whose owner retired or died, detached ones,
    // and unowned instances marked for removal.
    static void Prune();
    static void RemoveRoom(int room);
    static void EnableRoom(int room);
    static void DisableRoom(int room);
    // The owner's meshes leave while it lives on: skipped by queries and
    // lookups at once, destroyed by the next Prune. Their blocks must stay
    // until HasOwnerMeshes answers 0.
    static void DetachOwner(const cColMeshOwner* owner);
    // 1 while a mesh of the owner is listed, detached ones included.
    static int HasOwnerMeshes(const cColMeshOwner* owner);
    static void SetOwnerMeshEnabled(const cColMeshOwner* owner, const void* bindMatrix, bool enable);
    static void SetFlagsByOwner(const cColMeshOwner* owner, std::uint32_t mask);
    static void ClearFlagsByOwner(const cColMeshOwner* owner, std::uint32_t mask);
    // The flags of every mesh the owner has, as the two above.
    static void SetOwnerMeshFlags(const cColMeshOwner* owner, std::uint32_t mask) { SetFlagsByOwner(owner, mask); }
    static void ClearOwnerMeshFlags(const cColMeshOwner* owner, std::uint32_t mask) { ClearFlagsByOwner(owner, mask); }
    static cHitScr* FindByOwner(const cColMeshOwner* owner, const void* bindMatrix);
    // The owner's live mesh bound to the bone (a part of an object member), or null.
    static cHitScr* FindOwnerMesh(const cColMeshOwner* owner, int bone);
    static cHitScr* FindByNumber(int number);
    static int HasNumber(int number);
    static int HasEntry(int number, const void* instance);
    static int IsStandingOn(const cColMeshOwner* object, const cColMeshOwner* owner);
    static void SetGlobalSurfaceMask(std::uint32_t mask);
    static std::uint32_t GetGlobalSurfaceMask();
    static int GetCount();
    // Instance i of the registry in list order (i below GetCount), for walks.
    static cHitScr* GetAt(int i);
};

// Collision member n of an object's own pack, registered as an object member
// (bone -2) or bound to one bone (-1: the block's own); the instance or null.
constexpr int kCollisionAsMember = -2;
cHitScr* CreateCollisionFromPack(const cDatPack& pack, int n, cColMeshOwner* object, int bone, int copy);

