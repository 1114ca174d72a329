#pragma once
// The opening's flying body gm01d0: plays em0100 motions from its own pack,
// carries its head, arms and tail (gm01d1-gm01d4) and the prop weapon
// wp0203, fires et0002 shots from its arms and builds attack volumes from
// its sequences' windows. Room scripts place it, switch it on and off, give
// it a point to fly to, the object to follow and its maximum speed, and set
// its action (0, 1, 9); actions 1-7 then chain by themselves. gm01e4 drags
// it through its queue (x and z moved as its Update starts).

#include "model/cSeqPlayer.h"
#include "obj/ObjActionTable.h"
#include "obj/cEnemyPart.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;
class cCloth;
class cObjHit;
class gm01d2;
class gm01d4;

class gm01d0 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501d0;
    static constexpr std::uint32_t kHeadId = 0x501d1, kLeftArmId = 0x501d2, kRightArmId = 0x501d3,
                                   kTailId = 0x501d4, kWeaponId = 0x30203;
    static constexpr int kActionCount = 11;
    enum eAction : int {
        kActHover, kActRise, kActJoin, kActCircle, kActDetach, kActVolley, kActLunge, kActDive, kActArmShots,
        kActArmsOpen, kActStationary
    };
    enum ePart : int { kPartHead, kPartLeftArm, kPartRightArm, kPartTail, kPartWeapon, kParts };
    static constexpr int kTimeChannel = 2;
    static constexpr int kBodyVolumes = 5, kAttackVolumes = 10;
    static constexpr int kTypeA = 335, kTypeB = 267;
    static constexpr int kShotBone = 8;
    static constexpr int kVolleyType = 12, kAimedType = 13;
    static constexpr float kVolleySpeed = 0.45f, kAimedSpeed = 0.6f;
    static constexpr float kFadeStep = 0.1f, kFadeBehind = 0.3f;
    // Pad rumble on sequence flags 25 and 26 (none in slow motion).
    static constexpr ObjSeqRumble kSeqRumble[] = {{25, 0.6f}, {26, 0.2f}};

    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateCloth() override;
    void Disable() override { SetDisabledAll(1); }
    void Enable() override { SetDisabledAll(0); }
    void UpdateFade() override;

    // Stores the point; an attached body is detached at bone 0's world place.
    void SetTargetPoint(const D3DXVECTOR4& point);
    // The disabled flag of the body, and Disable (1) or Enable (0) of each
    // carried object.
    void SetDisabledAll(int flag);
    // The object the body joins and circles (the player after Init).
    void SetFollowed(cGameObj* object) { followed.Set(object); }
    cGameObj* Followed() const;

    // The rotation turned so that the up axis nears the reference
    // orientation's, about bone 0.
    void LevelToReference();
    // Mode 1 at the player (when there is one), else at the look point.
    void FireVolleyShot(int mode);
    void FireAimedShot(int mode);
    // Side 0 left, 1 right, at the look point.
    void FireTargetShot(int side);
    // Both lists rebuilt from the sequence's windows; the number built.
    int UpdateAttackHits();
    void ReleaseParts();
    // Carries a head, arm or tail part in its slot on its bone (the head on
    // 42, the others on 1), as CreateChildren does with the ones it makes.
    void AdoptPart(ePart slot, cGameObj* part);

    cGameObj* PartAt(ePart slot) const;
    gm01d2* Arm(int side) const;
    gm01d4* Tail() const;
    cCloth* Cloth() const;
    cObjHit* BodyVolume(int n) const;
    cAtHit* AttackA(int n) const;
    cAtHit* AttackB(int n) const;

    D3DXVECTOR4 targetPoint{0, 0, 0, 1};
    D3DXVECTOR4 lookPoint{0, 0, 0, 1};
    D3DXMATRIX reference{};
    cObjRef followed;
    float maxSpeed = 0.0f;
    D3DXVECTOR4 velocity{0, 0, 0, 0};
    float timer = 0.0f;
    float climb = 0.0f;
    std::int32_t repeat = 0;
    std::int32_t circling = 0;
    std::int32_t vibration = 0;
    D3DXVECTOR4 savedScale{1, 1, 1, 1};
    D3DXVECTOR4 storedPosition{0, 0, 0, 1};
    // The cloth reset request is the cloth's own (cCloth::resetRequest),
    // which its step takes.
    std::int32_t clothPauseRequest = 0, clothPaused = 0;
    std::int32_t clothLoaded = 0;
    float brightness = 1.0f;
    std::int32_t volumesBuilt = 0;
    std::int32_t shotsFired = 0;
    std::uint32_t enteredActions[1] = {};
    SeqWindow windows[kAttackVolumes] = {};

private:
    void Dispatch();
    int Play(int number, float blend, int seq = -1);
    int StepRooted();
    void ArmMode(int side, int mode);
    void EffectOnPart(ePart slot, int effect, int subVariant);
    void Shoot(int side, const D3DXVECTOR3& aim, bool spread, float speed, int type);
    void FaceLookPoint(float step);
    void Settle(float height, float rate);

    void ActNone() {}
    void ActHover();
    void ActRise();
    void ActJoin();
    void ActCircle();
    void ActDetach();
    void ActVolley();
    void ActLunge();
    void ActDive();
    void ActArmShots();
    void ActArmsOpen();
    void ActStationary();

    cPartSlots<kParts> parts;
    cObjMemberCache<cCloth, ObjMem::Cloth, 1> cloth_;
    cObjMemberCache<cObjHit, ObjMem::ObjHit, kBodyVolumes> body_;
    cObjMemberCache<cAtHit, ObjMem::AtHit, 2 * kAttackVolumes> attack_;
};

gm01d0* AsGm01d0(cObj* object);
