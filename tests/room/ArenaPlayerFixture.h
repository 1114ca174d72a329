/*
 * Gives the room tests a player and a world that record what a room asks of them. The player's
 * overrides answer with fixed values and keep counts, lists or last values, which a test reads
 * once the room has run. The world installs its static functions as the arena hooks on
 * construction and takes them out on destruction. Those functions find their instance through one
 * shared pointer, so two worlds must not be alive at once. SetPad fills the pad words that a room
 * update works from.
 */
#pragma once
// A player for the room tests: a game object with the player view, which
// records its warps; fake enemies and props that the rooms' creation hook
// makes, and a segment query that stops at one wall.

#include "hw/input/InputPoll.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "room/ArenaPool.h"

#include <list>
#include <set>
#include <string>
#include <vector>

class cArenaTestPlayer : public cGameObj, public cPlayerView {
public:
    struct cWarp {
        D3DXVECTOR4 position;
        D3DXVECTOR4 angles;
    };
    void WarpToIdle(const D3DXVECTOR4& position, const D3DXVECTOR4& angles, int, int, int, int, int) override
    {
        // Both vectors are logged but the position alone is applied, so a check on the facing must
        // read the log.
        warps.push_back({position, angles});
        Position() = position;
    }
    void StopCommand(int) override {}
    using cGameObj::ApplyDamage;
    // An override hides the base overloads of the same name; the using-declaration above keeps
    // them callable. The damage comes back whole, with hp left alone.
    std::int32_t ApplyDamage(std::int32_t damage, int) override { return damage; }
    void SnapshotWorld() override { ++snapshots; }
    void ForgetObject(const cObj*) override {}
    void OfferLiftable(cGameObj* object) override { offers.push_back(object); }
    void StartPropHold() override
    {
        // Nothing here sets the flag back to 0, while the counter tells repeated holds apart.
        propHold = 1;
        ++propHolds;
    }
    int IsSettled() const override { return 1; }
    int LockOnHeld() const override { return lockOn; }
    int lockOn = 0;
    int IsGrounded() const override { return longFall == 0 ? 1 : 0; }
    cObj* EnemyLink(int) const override { return nullptr; }
    void GetTriggerPoints(D3DXVECTOR3 out[2]) override { out[0] = out[1] = D3DXVECTOR3(0, 0, 0); }
    int CanTrigger() const override { return 1; }
    int ActiveEchoes() const override { return 0; }
    void DropCarriedWeapon() override { ++weaponDrops; }
    void RestoreCarriedWeapon(std::int32_t id) override { weaponRestores.push_back(id); }
    void ReleaseCarriedWeapon() override { ++weaponReleases; }
    void SetPickupDelay(float frames) override { pickupDelay = frames; }
    int PlaySubMotionFile(const char* path, float) override
    {
        subMotions.emplace_back(path);
        return 1;
    }
    int PlayOverlayMotionFile(const char* path, float) override
    {
        overlayMotions.emplace_back(path);
        return 1;
    }

    std::vector<std::string> subMotions;
    std::vector<std::string> overlayMotions;
    std::vector<cWarp> warps;
    int propHolds = 0;
    // SnapshotWorld calls (the orientation's history copies taken).
    int snapshots = 0;
    std::vector<cGameObj*> offers;
    int weaponDrops = 0;
    std::vector<std::int32_t> weaponRestores;
    int weaponReleases = 0;
    float pickupDelay = 0.0f;
};

// What the rooms created, and the wall the segment query stops at.
struct cArenaWorld {
    struct cMade {
        std::uint32_t id;
        bool withRecord;
        ObjSpawnInfo spawn;
        cGameObj* object;
    };
    // A list, because made and the room keep pointers to these objects and a vector would move
    // them as it grows.
    std::list<cGameObj> objects;
    std::vector<cMade> made;
    bool refuse = false;
    // The wall: the plane x = wallX stops segments that cross it.
    float wallX = 1.0e9f;
    int segments = 0;
    D3DXVECTOR4 lastFrom{0, 0, 0, 1};
    std::uint32_t lastMask = 0;
    std::set<const cObj*> unliftable;

    static inline cArenaWorld* current = nullptr;

    static cObj* Create(std::uint32_t id, const ObjSpawnInfo* spawn)
    {
        cArenaWorld& w = *current;
        if (w.refuse)
            return nullptr;
        cGameObj& o = w.objects.emplace_back();
        o.objId = id;
        if (spawn != nullptr) {
            o.Position() = spawn->position;
            o.variant = spawn->variant;
        }
        w.made.push_back({id, spawn != nullptr, spawn != nullptr ? *spawn : ObjSpawnInfo(), &o});
        return &o;
    }
    static int Segment(D3DXVECTOR4* out, const D3DXVECTOR4& from, const D3DXVECTOR4& to, std::uint32_t mask)
    {
        cArenaWorld& w = *current;
        ++w.segments;
        w.lastMask = mask;
        w.lastFrom = from;
        *out = to;
        // The product is negative only with the ends strictly on opposite sides, so the division
        // below cannot be by zero. With the wall at 5, x from 0 to 10 gives -25 and t = 0.5; an
        // end exactly on the wall gives 0 and no hit.
        if ((from.x - w.wallX) * (to.x - w.wallX) < 0.0f) {
            const float t = (w.wallX - from.x) / (to.x - from.x);
            *out = D3DXVECTOR4(w.wallX, from.y + t * (to.y - from.y), from.z + t * (to.z - from.z), 1.0f);
            return 1;
        }
        return 0;
    }
    static int Liftable(cObj* o) { return current->unliftable.count(o) == 0 ? 1 : 0; }
    static constexpr cArenaHooks kHooks = {Create, Segment, Liftable};

    cArenaWorld()
    {
        // Set before the hooks go in, since Create and Segment dereference it unchecked; the
        // destructor undoes the two in reverse.
        current = this;
        SetArenaHooks(&kHooks);
    }
    ~cArenaWorld()
    {
        SetArenaHooks(nullptr);
        current = nullptr;
    }
    int Count(std::uint32_t id) const
    {
        int n = 0;
        for (const cMade& m : made)
            n += m.id == id ? 1 : 0;
        return n;
    }
};

// Pad 0's words for the next room update.
inline void SetPad(std::uint32_t held, std::uint32_t pressed = 0, std::uint32_t repeat = 0)
{
    // All three words are overwritten, so an argument left out clears the earlier pressed or
    // repeat bits.
    gPadState[0].down = held;
    gPadState[0].pressed = pressed;
    gPadState[0].repeat = repeat;
}
