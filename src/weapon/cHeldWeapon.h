#pragma once
// The props an enemy, an event actor, a gimmick or a room script carries on
// one bone (wp0102, wp0200-wp0205): it follows the holder's bone matrix of
// three updates earlier (no lag with a reseed), plays its one idle motion
// and shows the holder's alert state with a tint and a pair of effects. Its
// holder makes it, attaches it and retires it.
//
// Threads: category 7 on the MoveJob workers; the prop reads its holder's
// bone matrix and writes only its own words.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cModelNode;

class cHeldWeapon : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr int kHistory = 3;
    static constexpr int kTimeChannel = 2;
    static constexpr int kLayer = 8, kSortKey = 8;
    static constexpr float kEffectFade = 10.0f;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // Looks the holder's bone up: null (nothing changes) when it is
    // missing; else keeps holder and bone, seeds the history and returns
    // the bone.
    cModelNode* AttachTo(cGameObj* newHolder, int newBone);

    // The holders' calls on a prop child (any object: a child that is no
    // held prop is attached to the bone as an object): null without the
    // bone.
    static cGameObj* AttachTo(cGameObj* weapon, cGameObj* holder, int bone);
    static void SetFollow(cGameObj* weapon, int on);
    // The holder moved far this frame: the next post-update reseeds.
    static void SetMoving(cGameObj* weapon, int on);
    // The prop's visible word.
    static void SetHeld(cGameObj* weapon, int on);
    static void RaiseRequestA(cGameObj* weapon);
    static void RaiseRequestB(cGameObj* weapon);

    D3DXMATRIX history[kHistory];
    cObjRef holder;
    std::int32_t bone = -1;
    std::int32_t historyIndex = 0;
    std::int32_t reseedOnce = 0;
    std::int32_t reseedAlways = 0;
    std::int32_t followActivity = 0;
    std::int32_t effectStarted = 0;
    std::int32_t alert = 0;
    std::int32_t suppress = 0;
    std::int32_t effectsOff = 0;
    std::int32_t alignToHolder = 0;
    std::int32_t reseedOnAttach = 0;
    std::int32_t visible = 0;
    // The start word a holder raises (em0200's finale), through the queue.
    static constexpr std::int32_t kCommandStart = 0x7e90;
    std::int32_t startWord = 0;

private:
    // True when the root's world matrix is the one the last update left
    // (the same bone matrix in use and the same root parts): it is not
    // built again.
    bool FollowBone(cGameObj& h);
    // The root's local matrix from its parts; the rotation rows are built
    // again only when the angles, order or scale moved. True when the
    // local matrix is the last one (translation included).
    bool BuildRootLocal(cModelNode& root);
    void StepAlertEffects(cGameObj* h);
    std::uint32_t bankHeld_ = 0;
    // The holder's bone, found again only when holder, bone or its bones
    // changed.
    cFoundBone holderBone_;
    struct cRootParts {
        float rotation[3];
        float scale[3];
        std::int32_t order;
    };
    cRootParts rootParts_{};
    D3DXMATRIX rootLocal_;
    bool rootLocalValid_ = false;
    // The pose the last matrix update left. The prop's bones move only by
    // its motion step, so while neither that step ran nor the root's world
    // changed, the update would write the same matrices and is skipped.
    D3DXMATRIX lastSource_;
    D3DXMATRIX lastWorld_;
    std::uint64_t posedStamp_ = 0;
    bool poseValid_ = false;
    bool bonesMoved_ = true;
};

// The object as a held prop, or null.
cHeldWeapon* AsHeldWeapon(cObj* object);
