#pragma once
// The obstacle gm0103 of a forward run: three attack boxes that hurt what
// they touch; a hit they land breaks it in the next frame, and it goes
// once the player is 10 past it (100 once the run has ended).

#include "obj/cGameObj.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;

class gm0103 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50103;
    static constexpr int kBoxes = 3;
    static constexpr int kAttackType = 393, kAttackPower = 200;
    // Entries of sound table 0, the room's.
    static constexpr int kBreakCue = 32, kApproachCue = 33, kSoundTable = 0;
    static constexpr float kPassed = -10.0f, kPassedAfterRun = 100.0f, kApproach = 10.0f;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override { cGameObj::Release(); }

    cAtHit* Box(int n) const { return boxes_.Get(*this, n); }

    std::int32_t broken = 0;
    std::int32_t approachSounded = 0;

private:
    void Break();
    cObjMemberCache<cAtHit, ObjMem::AtHit, kBoxes> boxes_;
};
