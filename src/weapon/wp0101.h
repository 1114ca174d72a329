#pragma once
// The takeable arm weapon of the em0000 family (wp0101, and wp0104 and
// wp010f of its group): its motions are in the motion holder wp012e, its
// child, which registers the group's effect bank. It plays motions by type
// for its enemy holder, lies in a held pose on the ground and follows the
// player's grip with the shared motion switch.
//
// Threads: category 7 on the MoveJob workers; only its own words.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "sound/cObjRef.h"

#include <cstdint>

class wp0101 : public cCatalogueObj<cEnemyWeapon> {
public:
    using cCatalogueObj<cEnemyWeapon>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x30101, kId104 = 0x30104, kId10f = 0x3010F;
    static constexpr std::uint32_t kHolderId = 0x3012E;
    static constexpr std::uint32_t kBank = 0x30101;
    static constexpr int kTypes = 18;
    static constexpr std::uint32_t kDurability = 3;
    static constexpr int kGripABone = 12, kGripBBone = 3;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void Release() override;
    void OnEventBegin(int kind) override;
    void OnEventEnd(int kind) override;
    void PlayIdleMotion() override;

    void PlayMotion(int type);
    // The motion number and sequence of a type (null sequence for none).
    static const char* MotionByType(int type, const char** seq);
    void PlayLyingMotion();

    // The holders' call on a child that may be another class.
    static void SetState(cGameObj* weapon, int state);

    std::int32_t hudIcon = -1;
    cObjRef motionHolder;
};

// The object as a member of the wp0101 group, or null.
wp0101* AsWp0101(cObj* object);
