#pragma once
// The standard breakables of the later id range that differ only in data:
// one part, one volume (capsule, sphere or rotated box), an accepted attack
// type, hit points and a few flags, a row each. bm0054, bm0055 and bm0057
// keep their collision solid after the break; bm0200, bm0202 and bm0203
// placed with variant 1 or 2 start broken.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"
#include "prop/break/cBreakObj.h"

#include <cstdint>

class cDmgWk;

struct BreakLaterRow {
    // A model box is a box on the root round the model's bounds.
    enum eShape : std::uint8_t { kCapsule, kSphere, kRotatedBox, kModelBox };
    // Flags.
    static constexpr std::uint32_t kNoDrop = 0x1;
    static constexpr std::uint32_t kKeepCollision = 0x2;
    static constexpr std::uint32_t kBrokenVariants = 0x4;
    // bm0054's break effect: the stage's, then effect 21.
    static constexpr std::uint32_t kSecondEffect = 0x8;
    // The capsule's radius is the scale's x, its half length 0.8 of its y.
    static constexpr std::uint32_t kScaledCapsule = 0x10;
    // No collision from the start (before the volume) or after the hp.
    static constexpr std::uint32_t kNoCollisionFirst = 0x20;
    static constexpr std::uint32_t kNoCollision = 0x40;
    static constexpr std::uint32_t kCollision = 0x80;
    // The intact meshes shown before the volume.
    static constexpr std::uint32_t kShowIntact = 0x100;
    static constexpr std::uint32_t kInvulnerable = 0x200;
    static constexpr std::uint32_t kMuted = 0x400;
    // Every mesh hidden.
    static constexpr std::uint32_t kHideMeshes = 0x800;
    // Mesh flag 0x20 on.
    static constexpr std::uint32_t kMeshFlag20 = 0x1000;
    // A counted hit once every 300000 frames, counting nothing for the
    // attacker (part flag 0x40, the volume silent).
    static constexpr std::uint32_t kRareHits = 0x2000;
    // The object's own hp 80.
    static constexpr std::uint32_t kObjectHp80 = 0x4000;
    // Fade mode 2 (each mesh on its own).
    static constexpr std::uint32_t kFadePerMesh = 0x8000;
    static constexpr std::uint32_t kTargetable = 0x10000;
    static constexpr float kRareHitInterval = 300000.0f;
    static constexpr std::uint32_t kRarePartFlag = 0x40;
    static constexpr int kObjectHp = 80;

    std::uint32_t id;
    eShape shape;
    std::int8_t side;
    std::int8_t bone;
    float centre[3];
    // Radius and half length; for a box its size and rotation.
    float radius;
    float halfLength;
    float size[3];
    float rotation[3];
    std::int16_t acceptedType; // -1: none, every type counts
    std::int16_t rejectedType; // -1: none
    std::int32_t hp;           // 0: the constructed hit points
    // The uniform hit shake's amplitude (duration -1, decay 0.4, random), 0: none.
    float shake;
    std::int32_t minPower; // 0: none
    std::uint32_t flags;
};

// The volume on the root round the model's bounds (centre and size; a zero
// size component made leastSize).
void BreakSetModelBox(cBreakObj& o, cDmgWk& v, int side, float raiseZ, float leastSize = 0.0f);

// The row of an id, or null.
const BreakLaterRow* BreakLaterRowOf(std::uint32_t id);
const BreakLaterRow* BreakLaterRows(int* count);

class cBreakLaterPart : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr int kSecondEffect = 21;
    static constexpr int kStageEffectBase = 10;

    int Init() override;
    void DisablePartCollision(BreakObjData* part) override;
    void PlayBreakEffect(BreakObjData* part) override;

    cDmgWk* Volume() const;
    const BreakLaterRow* row = nullptr;
};

// The state command of room scripts and events (cGameObj::SetSwitch): 1
// breaks every part, 0 makes them whole, other values do nothing.
class cBreakCommanded : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    void SetSwitch(int value) override;

    cDmgWk* Volume() const;
};

// bm006a: an invulnerable, silent model box, solid only for variants other
// than 0.
class bm006a : public cBreakCommanded {
public:
    using cBreakCommanded::cBreakCommanded;
    int Init() override;
};

// bm0070-bm0077: a model box taking only type 378 (0xc0073's raised by 5 on
// z); its break sets collision attributes 70-76.
class bm0070 : public cBreakCommanded {
public:
    using cBreakCommanded::cBreakCommanded;
    static constexpr std::uint32_t kRaised = 0xc0073;
    static constexpr float kRaise = 5.0f;
    static constexpr int kAcceptedType = 378;
    static constexpr int kFirstBrokenAttr = 70, kLastBrokenAttr = 76;

    int Init() override;
    void OnPartBroken(BreakObjData* part) override;

    std::int32_t classWord = 0;
};

// bm0120: a capsule that tells who broke it. An enemy's hit plays cue 30
// and effect 1, the player's (or a hit without attacker) the common break;
// without a last hit nothing plays.
class bm0120 : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr int kEnemyCue = 30;
    static constexpr int kEnemyEffect = 1;

    int Init() override;
    int PlayBreakSe(BreakObjData* part) override;
    void PlayBreakEffect(BreakObjData* part) override;

private:
    // 1 when part 0's last hit came from an attacker other than the player.
    int BrokenByEnemy() const;
};

// bm0121: a sphere whose effect 1, started at Init, runs until it breaks.
class bm0121 : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr int kRunningEffect = 1;

    int Init() override;
    void Update() override;
};

// bm0060: the state command stores its low byte as the step word; in step 1
// every frame asks the break and sets flag 2 on the collision mesh, step 2
// mends it and returns to step 0.
class bm0060 : public cBreakLaterPart {
public:
    using cBreakLaterPart::cBreakLaterPart;
    static constexpr std::uint32_t kBrokenColFlag = 0x2;

    void Update() override;
    void SetSwitch(int value) override;
};

// bm0083: vulnerable and audible only while the player stands short of its
// centre on z; without a player neither.
class bm0083 : public cBreakLaterPart {
public:
    using cBreakLaterPart::cBreakLaterPart;
    static constexpr float kTargetRadius = 20.0f;

    int Init() override;
    void PreUpdate() override;
};

// bm0524: its break shakes the pad by the player's distance.
class bm0524 : public cBreakLaterPart {
public:
    using cBreakLaterPart::cBreakLaterPart;
    static constexpr float kReach = 250.0f;
    static constexpr float kFalloff = 0.004f;
    static constexpr float kStrength = 0.3f;
    static constexpr int kFrames = 30;

    void OnPartBroken(BreakObjData* part) override;
    // The low motor's strength at the distance.
    static float Strength(float distance);
};

// bm0530: its break plays cue 598 of the room bank.
class bm0530 : public cBreakLaterPart {
public:
    using cBreakLaterPart::cBreakLaterPart;
    static constexpr int kRoomCue = 598;

    int PlayBreakSe(BreakObjData* part) override;
};

// bm0532: breaks when the parent it is attached to is a 0xc0531 whose
// parts are all broken; a retired parent breaks nothing.
class bm0532 : public cBreakLaterPart {
public:
    using cBreakLaterPart::cBreakLaterPart;
    static constexpr std::uint32_t kParentId = 0xc0531;

    void PreUpdate() override;
};

// bm0064: carries a bm005e on bone 0 that breaks with it, is active while it
// is and goes with it. Once, the child's meshes take the percent of mesh 0's
// red to the stored colour (mesh 0's red at Init); a stored colour of 0
// leaves them as they are. The child is a reference that clears itself when
// the child goes; it updates in a later category, so the writes to it are
// done before it runs.
struct ObjSpawnInfo;

class bm0064 : public cBreakLaterPart {
public:
    using cBreakLaterPart::cBreakLaterPart;
    static constexpr std::uint32_t kChildId = 0xc005e;
    static constexpr int kSecondAcceptedType = 400;
    static constexpr float kFullColour = 100.0f;

    int Init() override;
    void CreateChildren() override;
    void Update() override;
    void Release() override;
    void OnPartBroken(BreakObjData* part) override;

    cBreakObj* Child() const;

    cObjRef child;
    float storedColour = kFullColour;
    std::int32_t colourPending = 0;

protected:
    // The child from its spawn record (tests make their own).
    virtual cObj* CreateChild(const ObjSpawnInfo& spawn);

private:
    void ApplyChildColour(cBreakObj& c);
};

// bm003d: one class for fourteen ids (the catalogue's class gm012e, whose
// rows they are; 0x5012e is the gimmick's own id): a model box on the root
// whose side and hit points go by id. 0xc0325 takes damage only while the
// player stands inside its local box (faces included); without a player
// never.
class bm003d : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr std::uint32_t kBoxed = 0xc0325;

    struct Rule {
        std::uint32_t id;
        std::int8_t side;
        std::int32_t hp; // 1: the first hit points only
        float shake;     // 0: none
        std::int16_t rejectedType;
        bool noCollision;
    };
    // The rule of an id (0x5012e's hp 1000 among them), or null.
    static const Rule* RuleOf(std::uint32_t id);

    int Init() override;
    int CanTakeDamage(BreakObjData* part) override;

    cDmgWk* Volume() const;
    D3DXVECTOR3 boxMin{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 boxMax{0.0f, 0.0f, 0.0f};
};

// bm0063: bm0068 under its own id: the model, cues and effects of
// "bm0068.dat" in place of a pack of its own, then bm0068's row. Without
// that pack it is not made.
class bm0063 : public cBreakLaterPart {
public:
    using cBreakLaterPart::cBreakLaterPart;
    static constexpr std::uint32_t kModelId = 0xc0068;
    static constexpr const char* kModelPack = "bm0068.dat";
    // bm0068's cue bank, registered as an object bank (kind 2).
    static constexpr const char* kSoundBankPath = "bm0068.dat\\bm0068.sdx";
    static constexpr std::int32_t kSoundBankKind = 2;
    static constexpr const char* kModelName = "bm0068";

    int Init() override;
};
