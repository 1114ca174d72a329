#pragma once
// The one list of objects that can be targeted: lock-on and the searches of
// enemies and the player (nearest, in a cone, in a direction, by id, the
// player's nearest enemy) and a few group queries of enemy families walk
// it. Objects enter it when they are set up and leave it when they retire;
// the object manager starts it, compacts it once per frame and ends it.
//
// Threads: searches come from objects updating in parallel on the workers.
// Every operation takes the list's lock only to change the entries or to
// copy them; the tests that call objects (virtual operations) or the
// collision queries (sight tests) run on the copy after the lock is left,
// so the list never holds its lock into another subsystem's. A retired
// object's memory stays valid until the end of the next frame, and every
// search skips retired objects. The objects' own words change on their
// workers during the object phases: what those phases ask of objects of
// their own category (the near counts, the family counts, the *Seen
// searches, Seen) reads the records Update takes at the serial point.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;
class cModelNode;
class cObj;

// What the family queries ask of their members; the enemy classes of those
// families implement it (objects without it are passed over).
class cTargetFamilyMember {
public:
    // The member's own flag word (em0000 and em0020 families).
    virtual std::uint32_t GetFamilyFlag() { return 0; }
    // The member's own ring predicate (em0000 family).
    virtual int TestFamilyPredicate() { return 0; }
    // The call made on members near the player (em0000 family).
    virtual void OnFamilyNotify(int value) { static_cast<void>(value); }
    // The role word and its second word (em0073): a free member holds no role.
    virtual std::uint32_t GetRoleWord() { return 0; }
    virtual void SetRole(std::uint32_t role, std::uint32_t second)
    {
        static_cast<void>(role);
        static_cast<void>(second);
    }
    virtual int IsRoleFree() { return 0; }
    // A leader's empty partner slots (bit 0: the first, bit 1: the second).
    virtual std::uint32_t GetFreeSlots() { return 0; }
    // Takes the role over from another member; 1 when it accepts.
    virtual int AcceptHandOver(cGameObj* from)
    {
        static_cast<void>(from);
        return 0;
    }
    // The family key (em0080: the serial of the family's first member).
    virtual std::int32_t GetFamilyKey() { return 0; }

protected:
    ~cTargetFamilyMember() = default;
};

class TargetManager {
public:
    static constexpr int kCapacity = 512;
    static constexpr float kCooldownFrames = 300.0f;
    static constexpr std::uint32_t kSightMask = 0x20;
    static constexpr float kSightFreeDistance = 5.0f;

    // ---- upkeep
    static void Init();
    static void Shutdown();
    // Clears the entries, counter and cooldown without the lock: only while
    // no other thread uses the list.
    static void Reset();
    // Refused (0) for null, a retired object or a full list.
    static int Add(cGameObj* object);
    // The first entry holding the object becomes a hole until compaction.
    static void Remove(const cObj* object);
    // Once per frame, at a serial point: the cooldown falls by the global
    // time scale, retired objects' entries become holes, the holes are
    // compacted away, then the queued notices reach their members and the
    // em0000 family's counts are taken.
    static void Update();
    static void Compact();
    // Entries in use, holes included.
    static int Count();
    static cGameObj* Entry(int i);
    static void IncrementCounter();
    static int GetCounter();
    static void ClearCounter();
    // 1 (and a 300-frame cooldown) when no cooldown runs, else 0.
    static int TryCooldown();
    static float GetCooldown();

    // ---- searches returning one object (null when none qualifies)
    static cGameObj* FindNearest(cGameObj* searcher, float range, const cObj* excludedA, const cObj* excludedB,
                                 int any);
    // FindNearest on what the last Update saw of the candidates (hit
    // points, aim points, radii, exclusion): for searchers whose phases run
    // beside the candidates' on the other workers. Retired and unflagged
    // candidates are passed over as they are now.
    static cGameObj* FindNearestSeen(cGameObj* searcher, float range, const cObj* excludedA,
                                     const cObj* excludedB, int any);
    static cGameObj* FindInCone(cGameObj* searcher, float heading, float window, float range, const cObj* excluded,
                                int any, int sight, std::uint32_t excludedId);
    static cGameObj* FindFromObject(cGameObj* searcher, float heading, float window, float maxDistance,
                                    const cObj* excluded, int any, int sight);
    static cGameObj* FindInView(cGameObj* searcher, float heading, float lowestPitch, float highestPitch,
                                float window, float range, float heightLimit, const cObj* excluded, int any);
    static cGameObj* FindInDirection(const D3DXVECTOR4& origin, const D3DXVECTOR4& direction, float window,
                                     float range, const cObj* excluded, int any);
    // FindInDirection on what the last Update saw of the candidates (hit
    // points, aim points, radii), for the object phases; the found one's aim
    // point then goes to aim (when not null).
    static cGameObj* FindInDirectionSeen(const D3DXVECTOR4& origin, const D3DXVECTOR4& direction, float window,
                                         float range, const cObj* excluded, int any, D3DXVECTOR4* aim);
    static cGameObj* FindInDirectionNoSight(const D3DXVECTOR4& origin, const D3DXVECTOR4& direction, float window,
                                            float range, const cObj* excluded, int any);
    static cGameObj* FindFarthestByFilter4(cGameObj* searcher, float range);
    static cGameObj* FindNearestByFilter3(cGameObj* searcher, float range);
    // The same with the fourth getter (the player's second near target).
    static cGameObj* FindNearestByFilter4(cGameObj* searcher, float range);
    static cGameObj* FindNearestCatchable(const D3DXVECTOR4& point, float range);
    static cGameObj* FindNearestById(std::uint32_t id, float range, const D3DXVECTOR4& point, int liveOnly,
                                     const cObj* excluded);
    static cGameObj* FindNearestByIdNearPlayer(std::uint32_t id, float range, int liveOnly);
    static cGameObj* FindNearestEnemy(float range, int any);
    // The same on what the last Update saw of the candidates and the
    // player's centre (their words, hit points and places), for the object
    // phases; retired and disabled ones are passed over as they are now.
    static cGameObj* FindNearestEnemySeen(float range, int any);
    static cGameObj* FindUnderMatrix(const cModelNode* node);

    // ---- counts and tests
    static int AnyInRange(cGameObj* searcher, float range);
    static int CountNearPlayer(float range);
    static int CountIdNearPlayer(std::uint32_t id, float range);
    // The same for every id from first to last, in one look under the lock.
    static int CountIdsNearPlayer(std::uint32_t first, std::uint32_t last, float range);
    // Live targets of the id with hit points within the range of the
    // player's centre that were made before the serial (object serials
    // rise in creation order), as the last Update saw them.
    static int CountIdBelowNearPlayer(std::uint32_t id, std::uint32_t limit, float range);
    // A live target as the last Update saw it (another object's phases
    // read it so, while it moves and takes damage on its own worker): its
    // position, aim point, up and front axes and hit points; 0 when the
    // object was no live target then.
    struct cSeenTarget {
        D3DXVECTOR4 position{0.0f, 0.0f, 0.0f, 1.0f}, aim{0.0f, 0.0f, 0.0f, 1.0f};
        // Bone 0's point, or the position raised by 1 without bone 0.
        D3DXVECTOR4 body{0.0f, 1.0f, 0.0f, 1.0f};
        D3DXVECTOR3 up{0.0f, 1.0f, 0.0f}, front{0.0f, 0.0f, 1.0f};
        std::int32_t hp = 0;
    };
    static int Seen(const cObj* object, cSeenTarget* out);
    // These two write the words of the objects they find (the near mark,
    // the damage total): only from the serial point or from the phases of a
    // category the written objects do not share (the player's).
    static cGameObj* MarkNearTargets(const D3DXVECTOR4& point, float range);
    static int AddDamageNearPlayer();

    // ---- enemy family queries
    // The live, active em0000-family members with their flag (the lifted
    // flag) raised, as the last Update counted them.
    static int CountEm0000Flagged();
    // Live, active em0000-family members within the distance of the
    // player, as the last Update saw them (their centres).
    static int CountEm0000NearPlayer(float distance);
    // The members between the two distances of the player with their ring
    // predicate, as the last Update saw them (their centres and predicates).
    static int CountEm0000InRing(float nearDistance, float farDistance);
    // Queued (any worker); at the next Update every em0000-family member
    // within the distance of the player then gets OnFamilyNotify(value).
    // Of two notices of one value in a frame the wider one stands.
    static void NotifyEm0000NearPlayer(float distance, int value);
    // The player's words an enemy's defence sets (repelled, the second
    // deflect word, the hold word, the counter): queued from any worker, handed to the
    // player's hook at the next Update.
    static constexpr std::uint32_t kPlayerMarkRepelled = 0x1;
    static constexpr std::uint32_t kPlayerMarkDeflect = 0x2;
    static constexpr std::uint32_t kPlayerMarkHold = 0x4;
    // The player's counter answered a hit: its counter cleared.
    static constexpr std::uint32_t kPlayerMarkClearCounter = 0x8;
    // The hold blocks of the player's held strikes: raised and lowered by
    // the enemies' hit code (enemyHoldBlock) and the room scripts
    // (roomHoldBlock) from their workers.
    static constexpr std::uint32_t kPlayerMarkEnemyHoldBlockOn = 0x10;
    static constexpr std::uint32_t kPlayerMarkEnemyHoldBlockOff = 0x20;
    static constexpr std::uint32_t kPlayerMarkRoomHoldBlockOn = 0x40;
    static constexpr std::uint32_t kPlayerMarkRoomHoldBlockOff = 0x80;
    // A paired finisher's beat: the player slows the world to 0.05 for 30
    // frames, forced.
    static constexpr std::uint32_t kPlayerMarkFinisherSlow = 0x100;
    static void QueuePlayerMarks(std::uint32_t marks);
    // The tallies a dying enemy raises (any worker): kills in slow motion,
    // finishing deaths, carriers of wp0129. At the next Update the first
    // goes to gSlowMotionKillCount, the others to the player's hook.
    static void QueueKillTally(int slowMotionKills, int finishKills, int wp0129Kills);
    // A paired move's kills and combo count (any worker): handed to the
    // player's hook at the next Update.
    static void QueuePairedFinish(int kills, int comboCount);
    // A rumble of pad 0 an enemy asks for on its worker: the strongest of
    // the frame (strength 0-1 on both motors, then the longer) is started
    // at the next Update.
    static void QueuePadRumble(float strength, int frames);
    // The rumble queued since the last Update (strength 0: none; tests).
    static float PendingPadRumble(int* frames);
    // The marks queued since the last Update (tests).
    static std::uint32_t PendingPlayerMarks();
    // The live, active em0020-family members with their flag (airborne)
    // raised, as the last Update counted them.
    static int CountAirborneFamily();
    static int CountEm0020Flagged() { return CountAirborneFamily(); }

    // ---- the object phases' counts and claims (any worker, no lock): on the
    // snapshot the object manager takes at the serial point, and its waits.
    static int CountCloserTargets(cObj* a, cObj* b);
    static int CountReadyById(std::uint32_t id);
    static int ClaimWaitA(float frames);
    static int ClaimWaitB();
    static int ClaimWaitC();
    // The em0073 groups, on the members' role words as the serial point
    // saw them, so every worker count forms the same groups. The leader is
    // the first free member made (lowest serial) while no member leads and
    // at least two others are free: SetRole(1, 0) on the caller, 1. A free
    // member joins the first leader with an empty slot, the k-th free one
    // taking its k-th empty slot: 1..2 (0: none). The caller then links
    // itself; the leader's slot is its to fill (the command queue).
    static int TryBecomeLeader(cGameObj* member);
    static int Em0073ClaimRole(cGameObj* member) { return TryBecomeLeader(member); }
    static int JoinLeader(cGameObj* member, cGameObj** leader);
    // The em0073 of the serial as the last serial point saw it (null: gone).
    static cGameObj* GroupMember(std::uint32_t serial);
    static int Em0073PassOn(cGameObj* member);
    // Queues the clone count for every em0080 of the family (the command
    // queue's em0080 command); each applies it at its next Update while it
    // is not disabled and has hit points.
    static constexpr std::int32_t kEm0080CloneCountCommand = 0x80801;
    static void SetFamilyCloneCount(std::int32_t family, std::int32_t count);
    static void Em0080SetValue(std::int32_t family, std::int32_t count) { SetFamilyCloneCount(family, count); }
};
