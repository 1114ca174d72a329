#pragma once
// The breakables that fade while they stand between the camera and the
// player (bm005a, bm005e, bm052d) and the four that carry a cloth (bm0056,
// bm0058, bm005d, bm006d). The fades run only with the collision flag on;
// a cut-scene holds every mesh opaque.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/ObjOcclusionFade.h"
#include "prop/break/cBreakObj.h"

#include <cstdint>

class cCloth;

namespace BreakFade {

// GameFlags word 2: a cut-scene plays (the fade wrapper's test) and the
// bits that hold the alpha at 1 inside a fade.
constexpr std::uint32_t kCutScene = 0x40000000u | 0x400000u;
constexpr std::uint32_t kHeldOpaque = 0x80000000u | 0x40000000u;

// The common front of the three fades: nothing without the collision flag;
// a cut-scene sets every mesh to 1 at once. True when the fade itself runs.
bool Begins(cObj& o);
bool HeldOpaque();

// The fades for a given sight (the player's bone 0 to the camera's eye).
// bm005a: the first shown, fading mesh decides one alpha, its sphere and
// box placed by the object's world matrix; a mesh whose sphere misses the
// sight ends the scan.
void FirstMesh(cObj& o, const ObjOcclusionFade::cSight& sight);
// bm005e: one alpha against a box halfWidth either side of the centre in x
// and z and the model's height; the camera inside it gives 0.
void FixedWidth(cObj& o, const ObjOcclusionFade::cSight& sight, float halfWidth);
// bm052d: each mesh its own alpha; with near set every mesh but `kept`
// returns to opaque.
void PerMeshNear(cObj& o, const ObjOcclusionFade::cSight& sight, int near, int kept);

} // namespace BreakFade

// bm005a: a capsule taking type 399, one hit point; fades as one by the
// first hiding mesh.
class bm005a : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr int kAcceptedType = 399;

    int Init() override;
    void UpdateFade() override;
    cDmgWk* Volume() const;
};

// bm005e: a capsule taking type 399 that never breaks (99999 hit points);
// its fade tests only the middle 8 units, its floor is 0.4.
class bm005e : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr int kAcceptedType = 399;
    static constexpr int kHp = 99999;
    static constexpr float kHalfWidth = 4.0f;
    static constexpr float kFloor = 0.4f;

    int Init() override;
    void UpdateFade() override;
    float GetFadeAlpha() override { return kFloor; }
    cDmgWk* Volume() const;
};

// bm052d: a model box of 15000 hit points (least power 400) with an idle
// effect 20; each mesh fades by itself, and while the player is within 2.7
// (XZ) only mesh 2 keeps fading. Broken, it shows the "bt_" meshes.
class bm052d : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr int kHp = 15000;
    static constexpr int kMinPower = 400;
    static constexpr int kIdleEffect = 20, kIdleKey = 20;
    static constexpr int kBreakEffect = 10;
    static constexpr float kNearRange = 2.7f;
    static constexpr float kNearGain = 0.1f;
    static constexpr int kKeptMesh = 2;

    int Init() override;
    void PreUpdate() override;
    void UpdateFade() override;
    void ShowIntactMeshes() override;
    void ShowStageMeshes() override;
    void OnPartBroken(BreakObjData* part) override;
    void PlayBreakEffect(BreakObjData* part) override;
    void StartIdleEffect(BreakObjData* part) override { static_cast<void>(part); }
    cDmgWk* Volume() const;

    std::int32_t nearFlag = 0;
};

// The cloth breakables: a capsule on the root and the first ".clp" cloth
// attached to the part.
class cBreakClothObj : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;

    cCloth* Cloth() const;
    cDmgWk* Volume() const;

protected:
    // The base init, the bank, the capsule and the cloth; 0 on failure.
    int InitCloth(std::uint32_t modeWord, int keepReacting);
};

// bm0056: 150 hit points, the player pushes its cloth from bone 1; cue 10
// when a push begins, cue 11 the frame after it ends. Its collision stays
// once broken.
class bm0056 : public cBreakClothObj {
public:
    using cBreakClothObj::cBreakClothObj;
    static constexpr int kCuePushBegin = 10, kCuePushEnd = 11;

    int Init() override;
    void Update() override;
    void OnPartPushed(BreakObjData* part) override;
    void DisablePartCollision(BreakObjData* part) override { static_cast<void>(part); }
    // The push cues at the part (-1: every part).
    virtual void PlayPushSe(int cue, int part) { PlayPartSeAll(cue, part); }

    std::int32_t pushedNow = 0;
    std::int32_t pushedBefore = 0;
};

// bm0058: one hit point, no push; its collision stays once broken.
class bm0058 : public cBreakClothObj {
public:
    using cBreakClothObj::cBreakClothObj;
    int Init() override;
    void DisablePartCollision(BreakObjData* part) override { static_cast<void>(part); }
};

// bm005d: invulnerable, 150 hit points that hits never lower.
class bm005d : public cBreakClothObj {
public:
    using cBreakClothObj::cBreakClothObj;
    int Init() override;
};

// bm006d: 150 hit points, a weak push and no push cues; its collision stays
// once broken.
class bm006d : public cBreakClothObj {
public:
    using cBreakClothObj::cBreakClothObj;
    int Init() override;
    void DisablePartCollision(BreakObjData* part) override { static_cast<void>(part); }

    std::int32_t pushedNow = 0;
    std::int32_t pushedBefore = 0;
};
