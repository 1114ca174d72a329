#pragma once
// Background colliders: spheres, capsules and cylinders that move with bones
// (bodies and limbs an object can stand on and align to), and the direction
// fields a room script sets ("down" pointing anywhere, or away from a
// centre). For a probe point of an object the set answers where it touches,
// which way is up and which way it is pulled, into the object's
// cColliderContact.
//
// Threads: creation appends under the lock and may run on the move workers
// while ResolveContact, also on many workers at once, only reads the
// colliders. A removal only disables the collider and marks it; the serial
// PruneColliders of the next frame unlinks and frees it, since other workers
// may still be resolving against it. Update and PruneColliders run in the
// object manager's serial phases.

#include "platform/math/D3DXMath.h"

#include <atomic>
#include <cstdint>

class cColliderContact;
class cHitOwner;
namespace Hw {
class cHeap;
}

class cCollider {
public:
    enum eKind : std::uint32_t {
        kSphere = 0,   // about A
        kCapsule = 1,  // A to B
        kCylinder = 2, // A to B
    };

    // Sets or clears the enabled flag of this collider and every one linked
    // after it.
    void EnableChain();
    void DisableChain();
    // The push direction is this vector (turned by bone A) instead of the
    // computed one.
    void SetPushDirection(const D3DXVECTOR3& direction);
    void ClearPushDirection() { hasPushDirection = 0; }
    // The align rate and angle written with this collider's contacts; setting
    // takes effect only while a player character exists.
    void SetSurface(float rate, float angle);
    // The same pair as the push limit the gimmicks name it by.
    void SetPushLimit(float rate, float angle) { SetSurface(rate, angle); }
    void ClearSurface();
    void SetPriority(std::int32_t value) { priority = value; }
    cHitOwner* GetOwner() const { return owner; }
    bool IsEnabled() const { return enabled.load(std::memory_order_relaxed) != 0; }

    D3DXVECTOR4 worldA;
    D3DXVECTOR4 worldB;
    D3DXVECTOR4 offsetA; // in bone A's space
    D3DXVECTOR4 offsetB; // in bone B's space
    D3DXVECTOR4 pushDirection;
    std::uint32_t hasPushDirection;
    const D3DXMATRIX* boneA;
    const D3DXMATRIX* boneB; // null for a sphere
    cHitOwner* owner;
    float radius;
    cCollider* next; // the next link of a chain
    std::uint32_t kind;
    std::atomic<std::uint32_t> enabled;
    std::uint32_t flip; // swaps the roles of normal and push direction
    std::uint32_t surfaceOverride;
    float alignRate;  // -1 when cleared
    float alignAngle; // -1 when cleared
    std::int32_t priority;
    std::atomic<std::uint32_t> removed; // freed at the next prune
};

// What the set needs of the player character; both may be null (no player).
struct cColliderPlayerHooks {
    bool (*exists)() = nullptr;
    // Hands a surface override's align rate and angle to the player.
    void (*setSurface)(float rate, float angle) = nullptr;
};

class cColliderSet {
public:
    static constexpr int kMaxColliders = 512;
    // Field modes read by the effect system.
    enum eFieldMode : int { kFieldNone = 0, kFieldDirection = 1, kFieldCentre = 2 };

    static void SetPlayerHooks(const cColliderPlayerHooks& hooks);
    static bool PlayerExists();

    // The lock, the pool of 512 colliders from parent and the list; both
    // fields off. 0 when the pool cannot be had.
    static int Startup(Hw::cHeap* parent);
    // Releases every collider, the pool and the lock.
    static void Shutdown();
    // Both fields off, their vectors (0, 0, 0, 1).
    static void Reset();

    // Every frame: hands the system's surface override to the player, then
    // recomputes every collider's world points.
    static void Update();
    // Every frame, serially: frees the colliders removed since the last prune
    // and those whose owner retired.
    static void PruneColliders();

    // Null for a null owner, a missing bone or a full pool.
    static cCollider* CreateBoneSphere(cHitOwner* owner, int bone, float radius, int flip, int priority);
    static cCollider* CreateBoneSphereOffset(cHitOwner* owner, int bone, float radius, const D3DXVECTOR3& offset,
                                             int flip, int priority);
    static cCollider* CreateBoneSphereAlong(cHitOwner* owner, int bone, float radius, const D3DXVECTOR3& direction,
                                            float distance, int flip, int priority);
    static cCollider* CreateBoneCapsule(cHitOwner* owner, int boneA, int boneB, float radius, int flip,
                                        int priority);
    static cCollider* CreateBoneCapsuleOffset(cHitOwner* owner, int boneA, int boneB, float radius,
                                              const D3DXVECTOR3& offset, int flip, int priority);
    static cCollider* CreateBoneCapsuleOffsets(cHitOwner* owner, int boneA, int boneB, float radius,
                                               const D3DXVECTOR3& offsetA, const D3DXVECTOR3& offsetB, int flip,
                                               int priority);
    static cCollider* CreateBoneCapsuleAlong(cHitOwner* owner, int bone, float radius, const D3DXVECTOR3& direction,
                                             float distanceA, float distanceB, int flip, int priority);
    static cCollider* CreateBoneCylinder(cHitOwner* owner, int boneA, int boneB, float radius, int flip,
                                         int priority);
    static cCollider* CreateBoneCylinderOffset(cHitOwner* owner, int boneA, int boneB, float radius,
                                               const D3DXVECTOR3& offset, int flip, int priority);
    static cCollider* CreateBoneCylinderOffsets(cHitOwner* owner, int boneA, int boneB, float radius,
                                                const D3DXVECTOR3& offsetA, const D3DXVECTOR3& offsetB, int flip,
                                                int priority);
    static cCollider* CreateBoneCylinderAlong(cHitOwner* owner, int bone, float radius, const D3DXVECTOR3& direction,
                                              float distanceA, float distanceB, int flip, int priority);
    // count - 1 capsules, link i from bone i to bone i + 1 with offsets i and
    // i + 1 and radius i, each chained to the next; the first link, or null
    // (and no links) when a list is null, count < 2 or a link fails.
    static cCollider* CreateBoneChain(cHitOwner* owner, int count, const int* bones, const D3DXVECTOR3* offsets,
                                      const float* radii, int flip, int priority);
    // Disables the collider at once; it is unlinked and freed by the next
    // PruneColliders.
    static void RemoveCollider(cCollider* collider);
    // Colliders in the list, removed ones included until they are pruned.
    static int GetColliderCount();

    // Direction field: down is v.
    static void SetDirection(const D3DXVECTOR3& v);
    // Centre field: down is toward p.
    static void SetCentre(const D3DXVECTOR3& p);
    // Colliders of higher priority win over the fields.
    static void SetPriorityLimit(int limit);
    // The align rate and angle of field contacts (and, through Update, the
    // player's); setting takes effect only while a player character exists.
    static void SetSurface(float rate, float angle);
    // The gravity turn rate and angle of the platforms (the same record).
    static void SetTurnRate(float rate, float angle) { SetSurface(rate, angle); }
    static void ClearSurface();
    // The surface override is the set's push: its flag off, both values -1.
    static void ClearPush() { ClearSurface(); }

    // Resolves the contact of an object at probe point p: 1 when it touches
    // a collider or a field (written into contact). A contact that is not
    // enabled is left alone and gives 0.
    static int ResolveContact(const D3DXVECTOR3& p, cColliderContact* contact);
    // Resolves the contact; on a contact turns m so that its up axis points
    // along the contact normal, else m becomes the identity.
    static void AlignMatrix(D3DXMATRIX* m, const D3DXVECTOR3& p, cColliderContact* contact);

    // Read by the effect system.
    static int GetFieldMode();
    static D3DXVECTOR4 GetFieldDirection();  // D
    static D3DXVECTOR4 GetFieldNormal();     // N
    static D3DXVECTOR4 GetReversedDirection(); // R
    static bool IsReversedStraightDown();    // R forced to (0, -1, 0)
    static void GetRotation(D3DXMATRIX* out); // (0, 1, 0) turned toward R
    // (0, 1, 0) turned toward the direction from the centre field's point to
    // point.
    static void GetRotationToward(D3DXMATRIX* out, const D3DXVECTOR3& point);
};
