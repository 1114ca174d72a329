#pragma once
// The one-part breakables: classes on cBreakObjSingle that differ in their
// damage volume, hit points and a few flags (a row each of the table), and
// the few that add a small behaviour of their own. Init follows one recipe:
// the base Init, the effect bank of the object's id, the row's volume
// bound to the part, the row's hit points, the extras, the matrices.

#include "obj/catalogue/cCatalogueObj.h"
#include "prop/break/cBreakObj.h"

#include <cstdint>

class cAtHit;

struct BreakOnePartRow {
    // Extras.
    static constexpr std::uint32_t kInvulnerable = 0x1;
    static constexpr std::uint32_t kNoDrop = 0x2;
    static constexpr std::uint32_t kMuted = 0x4;
    static constexpr std::uint32_t kCollisionOff = 0x8;
    static constexpr std::uint32_t kNotTargetable = 0x10;
    static constexpr std::uint32_t kNoMatrixRefresh = 0x20;
    // ShowIntactMeshes and the part on bone 0 before the volume.
    static constexpr std::uint32_t kPartOnBone0 = 0x40;
    static constexpr std::uint32_t kNoVolume = 0x80;
    static constexpr std::uint32_t kSphere = 0x100;
    static constexpr std::uint32_t kOnlyType399 = 0x200;
    enum eHp : std::uint8_t { kHp1, kHp1b, kHp150, kHp250, kHp800, kHp1000 };

    std::uint32_t id;
    std::int8_t side;
    std::int8_t bone;
    float centre[3];
    float radius;
    float halfLength;
    eHp hp;
    std::uint32_t extras;
};

// The row of an object id, or null for an id of no one-part class.
const BreakOnePartRow* BreakOnePartRowOf(std::uint32_t id);
// Every row, in id order of the classes.
const BreakOnePartRow* BreakOnePartRows(int* count);

class cBreakOnePart : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;

    int Init() override;

    // The class's damage volume (its first), or null.
    cDmgWk* Volume() const;
    // Its attack volume (bm0010, bm001c, bm0032), or null.
    cAtHit* AttackVolume() const;
    const BreakOnePartRow* row = nullptr;

protected:
    // After the hit points, before the matrices.
    virtual void InitExtras() {}
};

// A shake on every counted hit and a second target-list entry.
class bm0009 : public cBreakOnePart {
public:
    using cBreakOnePart::cBreakOnePart;

protected:
    void InitExtras() override;
};

// Snapped to the ground once, in the move list.
class bm000a : public cBreakOnePart {
public:
    using cBreakOnePart::cBreakOnePart;
    void Update() override;

    std::int32_t landed = 0;

protected:
    void InitExtras() override;
};

// Never hit; bm000b swaps collision sets (bm0048 keeps the base forms).
class bm000b : public cBreakOnePart {
public:
    using cBreakOnePart::cBreakOnePart;
    void EnableCollision(BreakObjData* part) override;
    void DisablePartCollision(BreakObjData* part) override;
    using cBreakObj::EnableCollision;

private:
    bool SwapsCollision() const;
};

// bm000c and bm0044-bm0047: only bm000c has an idle effect (effect 10).
class bm000c : public cBreakOnePart {
public:
    using cBreakOnePart::cBreakOnePart;
    static constexpr std::uint32_t kId = 0xc000c;
    static constexpr int kIdleEffect = 10;
    // The common Init and a line when made.
    int Init() override;
    void StartIdleEffect(BreakObjData* part) override;
};

// Breaks when the gimmick 0x5012E it hangs on has broken.
class bm000f : public cBreakOnePart {
public:
    using cBreakOnePart::cBreakOnePart;
    static constexpr std::uint32_t kCarrier = 0x5012E;
    void PreUpdate() override;
};

// Shows only the mesh of its variant.
class bm0013 : public cBreakOnePart {
public:
    using cBreakOnePart::cBreakOnePart;

protected:
    void InitExtras() override;
};

// Coloured by its spawn texture; a blast on the fifth frame after breaking.
class bm001c : public cBreakOnePart {
public:
    using cBreakOnePart::cBreakOnePart;
    static constexpr int kBlastFrame = 5;
    static constexpr int kCounterCap = 100;
    void Update() override;

    std::int32_t blastCounter = 0;

protected:
    void InitExtras() override;
};

// Variant 2 drops nothing. Its collision switches: a mesh of attribute
// 10 keeps only attribute 10 + its stage, any other mesh is turned off or on.
class bm0032 : public cBreakOnePart {
public:
    using cBreakOnePart::cBreakOnePart;
    static constexpr int kStageAttribute = 10;
    virtual void CollisionOff();
    virtual void CollisionOn();

    std::int32_t classFlag = 0;
    std::int32_t classWord = 1;

protected:
    void InitExtras() override;
};

// Variants 1 and 2 start broken; its break in room 0x120 opens the way and
// is kept in progress flag 419 (bit 0x10000000 of the set's word 13), set at
// the serial point after the object phase.
class bm0033 : public cBreakOnePart {
public:
    using cBreakOnePart::cBreakOnePart;
    static constexpr int kRoom = 0x120;
    static constexpr int kCollisionGroup = 30;
    static constexpr int kBrokenFlag = 419;
    void OnPartBroken(BreakObjData* part) override;
    void SerialUpdate() override;

    // Broken in the room since the last serial point.
    std::int32_t pendingFlag = 0;

protected:
    void InitExtras() override;
    virtual int InRoom() const;
};

// Its effects point along -z instead of the hit.
class bm0039 : public cBreakOnePart {
public:
    using cBreakOnePart::cBreakOnePart;
    int PlayPartEffectDir(int effect, BreakObjData* part, int key) override;
};

// Once broken, kills its keyed effects every frame.
class bm003b : public cBreakOnePart {
public:
    using cBreakOnePart::cBreakOnePart;
    void Update() override;
};

// Its break turns the collision to attribute 0 and off.
class bm0049 : public cBreakOnePart {
public:
    using cBreakOnePart::cBreakOnePart;
    void DisablePartCollision(BreakObjData* part) override;
};

// The object as the bm000c class (any of its ids), or null.
bm000c* AsBm000c(cObj* object);
