#pragma once
// The boss-fight platform gm015c that the player rides in room r120 and
// its static part gm015d on bone 0. The boss gm0180 chooses its motions,
// opens its five sections one by one and hides its plates; the platform
// keeps the player on its deck (a pull after a section breaks and in its
// last motion), lets the player shoot five hatches open until that last
// motion, and fades its camera-side meshes. Every mesh change is made on
// gm015d too.
//
// Threads: its own worker; the player is moved through the command queue.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cCollider;
class cDmgWk;
class cObjHit;

class gm015c : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5015c, kPartId = 0x5015d;
    static constexpr int kBodyVolumes = 7, kHatches = 5, kSections = 5;
    static constexpr int kMotionTypes = 12, kMotionRest = 0, kMotionReturns = 1, kMotionLast = 6;
    static constexpr float kBodyVolumeFrames = 120.0f, kSectionPullFrames = 10.0f, kDeckWaitFrames = 180.0f;
    static constexpr int kTimeChannel = 2;
    // The boss's orders through the queue: a motion type, a step (0 the
    // next section, 1 the side parts hidden), a freeze (float bits).
    static constexpr std::int32_t kCommandMotion = 0x7e20, kCommandStep = 0x7ebf, kCommandFreeze = 0x7ecb;
    // The boss's turn: the platform's Y angle (float bits).
    static constexpr std::int32_t kCommandYaw = 0x7e25;
    enum eStep : std::int32_t { kStepBreak = 0, kStepHideSideParts = 1 };

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override { cGimmickObj::PostUpdate(); }
    void Release() override;
    void UpdateFade() override;
    void OnEventBegin(int phase) override;
    void OnEventEnd(int phase) override;

    // The boss's operations. A type outside 0..11 does nothing; the second
    // argument has no effect.
    void PlayMotion(int type, int unused = 0);
    void BreakStep();
    void HideTopPlate() { HideOnBoth("_N51_"); }
    void HideSideParts();

    void ApplyCommand(std::int32_t command, std::int32_t value);
    // The mesh change on the platform, then on the attached part.
    void HideOnBoth(const char* name);

    cDmgWk* Hatch(int n) const { return hatch_.Get(*this, n); }
    cObjHit* BodyVolume(int n) const { return body_.Get(*this, n); }
    cGameObj* Part() const;

    std::int32_t motionType = 0;
    std::int32_t motionEnded = 0;
    float deckWait = 0.0f;
    cObjRef attachedPart;
    std::uint32_t breakStage = 0;
    float sectionPull = 0.0f;
    float bodyVolumeTimer = 0.0f;
    std::uint32_t hatchBroken[kHatches] = {};
    cCollider* deckPusher = nullptr;

private:
    int PlayFile(const char* member);
    void PullPlayer();
    cObjMemberCache<cDmgWk, ObjMem::DmgWk, kHatches> hatch_;
    cObjMemberCache<cObjHit, ObjMem::ObjHit, kBodyVolumes> body_;
};

class gm015d : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5015d, kOtherId = 0x5015f;

    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override;
    void Release() override { cRoomObj::Release(); }
};
