#pragma once
// The moving frame gm0179 and its breakable parts gm017a. The frame opens,
// stands open (its effect on), closes and stands closed (its collision
// turned), and shakes once from the open pose when a part is destroyed;
// by variant it carries parts A and B on bones 2 and 3 (0 both, 1 B, 2 A,
// 3 none) and sixteen breakable pieces bm0179 on bone 1. A part takes
// damage only from player actions 232 and 233 (233 never destroys it),
// fades near the camera's eye and, destroyed, tells its frame through the
// command queue.

#include "gimmick/gm00/gm00Bank.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cColck;
class cDmgWk;
class cHitScr;

class gm0179 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50179, kPieceId = 0xc0179;
    static constexpr std::int32_t kPartBrokenCommand = 0x5017a;
    static constexpr int kPieces = 16, kTimeChannel = 3, kHitPoints = 80;
    static constexpr int kPieceBone = 1, kPartABone = 2, kPartBBone = 3;
    enum eAction : int { kShut = 0, kOpen = 1, kOpened = 2, kClose = 3, kClosed = 4, kShake = 5, kActionCount = 6 };

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    void SetShut() { SetAction(kModeNormal, kShut, 0, 0); }
    void SetOpen() { SetAction(kModeNormal, kOpen, 0, 0); }
    void SetOpened() { SetAction(kModeNormal, kOpened, 0, 0); }
    void SetClose() { SetAction(kModeNormal, kClose, 0, 0); }
    void SetClosed() { SetAction(kModeNormal, kClosed, 0, 0); }
    // A part's destruction: the shake from the open pose (else nothing).
    void OnPartBroken();

    cObjRef partA, partB;
    cObjRef pieces[kPieces];
    cHitScr* collisionMesh = nullptr;
    cOwnEffectBank bank;

private:
    void ActShut();
    void ActOpen();
    void ActOpened();
    void ActClose();
    void ActClosed();
    void ActShake();
    // The motion from `start` (negative: its last frame) stepped once.
    void PlayStep(const char* path, float start);
    // 1 at the playing motion's end.
    int Step();
    void ForgetSpentPart(cObjRef& part);
};

class gm017a : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5017a;
    static constexpr int kHitPoints = 2400, kTimeChannel = 3, kAimBone = 30;
    static constexpr int kBreakAction = 232, kWearAction = 233;
    static constexpr float kEyeFadeDistance = 5.0f;
    static constexpr std::uint32_t kMeshOffFlag = 0x2;
    enum eAction : int { kIdle = 0, kHurt = 3, kDestroyed = 4, kActionCount = 5 };
    enum eCue : int { kCueHurt = 0, kCueDestroyed = 1 };

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateFade() override;

    cDmgWk* Hurt() const { return hurt_.Get(*this, 0); }

    cHitScr* collisionMesh = nullptr;
    cOwnEffectBank bank;
    // The colour value the fade's colour carries.
    float brightness = 1.0f;
    float alpha = 1.0f;
    float appliedAlpha = -1.0f;
    std::int32_t counter = 0;

private:
    void ActIdle();
    void ActHurt();
    void ActDestroyed();
    cObjMemberCache<cDmgWk, ObjMem::DmgWk, 1> hurt_;
};
