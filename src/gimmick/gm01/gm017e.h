#pragma once
// The breaking row gm017e of room 0x110's battle: seven parts (meshes "N00"
// to "N06" on bones 0-6), each broken by attack type 402 alone, its standing
// neighbours then showing a broken edge; a one-shot motion the room starts
// brings the row down at its first part. On the easier settings an unseen
// wall (et0206) follows the breaks along the row.

#include "gimmick/base/cGimmickObj.h"
#include "gimmick/gm00/gm00Bank.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cDmgWk;
class cHitScr;

class gm017e : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5017e;
    static constexpr int kParts = 7, kPushedBone = 7;
    static constexpr int kBreakType = 402;
    static constexpr float kIdleTimer = 9999.0f, kCollisionDelay = 30.0f;
    static constexpr float kRunLimit = 600.0f, kPushFrames = 38.0f, kPushStep = 0.32f;
    static constexpr std::uint32_t kWalkableFlag = 32;
    static constexpr int kTimeChannel = 2;
    static constexpr std::uint32_t kWallId = 0x60206;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // The room's calls.
    void StartMotion();
    void Reset();
    void BreakAll();

    cDmgWk* PartVolume(int i) const { return volumes_.Get(*this, i); }

    cHitScr* partCollision[kParts] = {};
    std::uint32_t broken[kParts] = {};
    std::uint32_t edgeShown[kParts] = {};
    float collisionTimer[kParts] = {kIdleTimer, kIdleTimer, kIdleTimer, kIdleTimer,
                                    kIdleTimer, kIdleTimer, kIdleTimer};
    std::uint32_t running = 0;
    float runTime = 0.0f;
    cObjRef wall;

private:
    void SetPartCollision(int i, bool on);
    void ShowEdge(int k);
    void HidePart(int i);
    void ShowPart(int i);
    cOwnEffectBank bank;
    cObjMemberCache<cDmgWk, ObjMem::DmgWk, kParts> volumes_;
};
