#pragma once
// The breakable pillar gm0150 (800 hit points) and its top gm0151, made on
// the pillar's bone 0. Light hits (actions 0-7 below power 3) never hurt it;
// at 0 points the top falls with a crushing sphere until the segment under
// its bone 1 meets the floor, and the pillar stays deactivated while the top
// falls or lies. Variant 1 is the second model pair (gm0152/gm0153) with a
// tilted hurt capsule; variants 2 and up take the first pillar model with
// the tilted capsule and the second top.

#include "obj/cGameObj.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <atomic>
#include <cstdint>

class cAtHit;
class cColck;
class cDmgWk;

class gm0150 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50150;
    static constexpr int kHitPoints = 800;
    static constexpr int kTimeChannel = 3;
    enum eAction : int { kActionIdle = 0, kActionBreak = 1, kActionCount = 2 };

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    cDmgWk* Capsule() const { return capsule_.Get(*this, 0); }
    // The top while it lives, else null.
    class gm0151* Top() const;

    cObjRef top;

private:
    void ActIdle();
    void ActBreak();
    // Queues the top's fall unless it falls or lies already.
    void DropTop();
    cObjMemberCache<cDmgWk, ObjMem::DmgWk, 1> capsule_;
};

class gm0151 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50151;
    // The pillar's command: start the fall.
    static constexpr std::int32_t kFallCommand = 0x50151;
    static constexpr int kHitPoints = 9999;
    static constexpr int kTimeChannel = 3;
    enum eAction : int { kActionRest = 0, kActionFall = 1, kActionLanded = 2, kActionCount = 3 };
    static constexpr float kGravity = 0.007f, kMaxFall = 0.5f;
    static constexpr int kAttackType = 413, kAttackPower = 99999;
    static constexpr float kAttackRadius = 7.8f;
    // A fall this long without a floor is logged once.
    static constexpr int kLostFallFrames = 600;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    cAtHit* Crush() const { return crush_.Get(*this, 0); }
    cColck* Ground() const { return ground_.Get(*this, 0); }
    // 1 while the top falls or lies (cleared as each frame starts).
    int IsLanded() const { return landed.load(std::memory_order_relaxed) != 0 ? 1 : 0; }

    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    std::atomic<std::uint32_t> landed{0};
    // The crush sphere was set this frame (tests read it).
    std::int32_t crushOn = 0;
    std::int32_t fallFrames = 0;

private:
    void ActRest();
    void ActFall();
    void ActLanded();
    cObjMemberCache<cAtHit, ObjMem::AtHit, 1> crush_;
    cObjMemberCache<cColck, ObjMem::Colck, 1> ground_;
};

// The object as that class, or null.
gm0150* AsGm0150(cObj* object);
