#pragma once
// The takeable enemy weapons that share one pattern (the wp0101 group,
// wp0103, wp0105, wp0107, wp0128 and wp0170): they load their model, bank,
// cue table and HUD icon, play motions by type for their enemy holder, hold
// a lying pose on the ground and, while the player holds them, run the
// shared motion switch. Each member is a row.
//
// Threads: category 7 on the MoveJob workers; only their own words.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "obj/cObjRef.h"

#include <cstdint>

struct cHeldMotionRow;
class cHeldMotionExtras;

struct cTakeableMotion {
    const char* number;
    const char* seq;
};

struct cTakeableRow {
    std::uint32_t ids[3];
    int hudIcons[3];
    const char* tag;
    // The bank: registered by the weapon from its pack unless the motion
    // holder child (holderId) registers it.
    std::uint32_t bank;
    const char* bankName;
    const char* bankFile;
    std::uint32_t holderId;
    std::uint32_t durability;
    int gripABone;
    // printf pattern of the motions with one %s for the number.
    const char* motionPattern;
    const char* lying;
    const char* idle;
    bool idleKeepsEnded;
    float typeBlend;
    const cTakeableMotion* types;
    int typeCount;
    const int* events;
    int eventCount;
    bool firesSequence;
    const cHeldMotionRow* held;
};

class cTakeableWeapon : public cCatalogueObj<cEnemyWeapon> {
public:
    using cCatalogueObj<cEnemyWeapon>::cCatalogueObj;

    static constexpr int kGripBBone = 3;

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
    const char* MotionByType(int type, const char** seq) const;
    void PlayLyingMotion();
    virtual const cTakeableRow& Row() const = 0;
    // What the member adds to the held switch's start states (none).
    virtual cHeldMotionExtras* HeldExtras() { return nullptr; }

    std::int32_t hudIcon = -1;
    cObjRef motionHolder;
    // What the log has said of the weapon: one bit a kLogged* word.
    std::uint32_t logged = 0;
    static constexpr std::uint32_t kLoggedLying = 1u << 0, kLoggedTaken = 1u << 1, kLoggedWornOut = 1u << 2,
                                   kLoggedBroken = 1u << 3;

protected:
    // Says once in the log that it lies, is taken, is worn out, breaks.
    void LogChanges();

    // The holders' call on a child that may be another class.
    template <class Member>
    static void SetStateOf(cGameObj* weapon, int state);
};

class wp0101 : public cTakeableWeapon {
public:
    using cTakeableWeapon::cTakeableWeapon;
    static constexpr std::uint32_t kId = 0x30101, kId104 = 0x30104, kId10f = 0x3010F;
    static constexpr std::uint32_t kHolderId = 0x3012E;
    static constexpr std::uint32_t kDurability = 3;
    static const cTakeableRow kRow;
    const cTakeableRow& Row() const override { return kRow; }
    static void SetState(cGameObj* weapon, int state);
};

class wp0107 : public cTakeableWeapon {
public:
    using cTakeableWeapon::cTakeableWeapon;
    static constexpr std::uint32_t kId = 0x30107;
    static const cTakeableRow kRow;
    const cTakeableRow& Row() const override { return kRow; }
    static void SetState(cGameObj* weapon, int state);
};

class wp0103 : public cTakeableWeapon {
public:
    using cTakeableWeapon::cTakeableWeapon;
    static constexpr std::uint32_t kId = 0x30103;
    static const cTakeableRow kRow;
    const cTakeableRow& Row() const override { return kRow; }
    static void SetState(cGameObj* weapon, int state);
};

class wp0105 : public cTakeableWeapon {
public:
    using cTakeableWeapon::cTakeableWeapon;
    static constexpr std::uint32_t kId = 0x30105;
    static const cTakeableRow kRow;
    const cTakeableRow& Row() const override { return kRow; }
};

// The gimmicks' weapon: it never times out lying (the keep flag), its
// meshes 1 and 2 glow, and the gimmick calls start its show and return it
// to an anchor.
class wp0128 : public cTakeableWeapon {
public:
    using cTakeableWeapon::cTakeableWeapon;
    static constexpr std::uint32_t kId = 0x30128;
    static constexpr float kGlowTop = 0.5f;
    static const cTakeableRow kRow;
    const cTakeableRow& Row() const override { return kRow; }
    int Init() override;
    void Update() override;

    void StartShow() { SetSpecial(0); }
    void StartShowLoop() { SetSpecial(4); }
    void SetAnchor(cGameObj* object, int bone, const D3DXVECTOR4& position, const D3DXVECTOR4& rotation);
    void ReturnToAnchor();
    // The holders' call on a child that may be another class.
    static void SetAppear(cGameObj* weapon);

    float glowOffset = 0.0f;
    std::int32_t glowRising = 0;
    float glowAlpha = 0.0f;
    float glowScroll = 0.0f;
    std::int32_t special = 0;
    std::int32_t specialStep = 0;
    std::int32_t appear = 0;
    cObjRef anchor;
    std::int32_t anchorBone = 0;
    D3DXVECTOR4 anchorPosition{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 anchorRotation{0.0f, 0.0f, 0.0f, 0.0f};
    // 1 once a weapon stand made it or put it on itself.
    std::int32_t onStand = 0;
    // The special program's wait (step 1).
    float specialTimer = 0.0f;

private:
    void SetSpecial(int firstStep)
    {
        special = 1;
        specialStep = firstStep;
    }
    void StepGlow();
    // The show on its stand: steps 0-1 the lift on the parent's bone 3,
    // 2-3 the turn on bone 12 (then 6 and 7, idle), 4-5 the loop.
    void StepSpecial();
    void ReattachTo(int bone);
    void PlaySpecialMotion(const char* path, float startFrame);
    // On the parent's bone, the motion from the frame, then the step.
    void StartSpecialMotion(int bone, const char* path, float startFrame, int next);
};

// The object as a member of the wp0101 group, or null.
wp0101* AsWp0101(cObj* object);
wp0107* AsWp0107(cObj* object);
