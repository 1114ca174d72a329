#pragma once
// A turning wheel or saw: one class for gm03e0, gm03e1, gm0400 and
// gm0411-gm0413. It spins on its pack's looping motion, hurts the player
// with boxes on its faces once it has existed for 100 frames, and can be
// reversed, flung away or stopped. gm030e and the room-400 machine make
// them as children and write their speed, owner and child index.
//
// Actions: 0 spin (large box), 1 spin (small box), 2 hazard (two boxes,
// reverses by chance at difficulty 4), 3 reverse, 4 fling, 5 stop.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class cAtHit;
class cHitScr;

class gm0411 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50411, kIdGm0412 = 0x50412, kIdGm0413 = 0x50413;
    static constexpr std::uint32_t kIdGm03e0 = 0x503e0, kIdGm03e1 = 0x503e1, kIdGm0400 = 0x50400;
    static constexpr std::uint32_t kIdMachine = 0x50410;
    enum eAction : std::int32_t {
        kActionSpinA,
        kActionSpinB,
        kActionHazard,
        kActionReverse,
        kActionFling,
        kActionStop,
        kActionCount
    };
    static constexpr int kArmFrames = 100;
    static constexpr float kReArmA = 60.0f, kReArmB = 120.0f;
    static constexpr float kSlowSpeed = 0.02f;
    // GameFlags word 2: the idle loops are silenced.
    static constexpr std::uint32_t kSilenceFlag = 0x40000000u;

    // The action a placement variant starts in (0 for other variants).
    static int StartActionOf(int placementVariant);
    // The machine's part effect of a child index (4, 5, 6, 9, 10 -> 6-10),
    // -1 for the others.
    static int ParentEffectOf(int childIndex);
    // How a wheel reaches its machine's effects (the machine installs it).
    using PartEffectFn = void (*)(cObj* machine, int effect);
    static void SetPartEffectHook(PartEffectFn fn);

    int Init() override;
    void Update() override;
    void Release() override;

    void StartAction3() { StartIfNot(kActionReverse); }
    void StartAction4() { StartIfNot(kActionFling); }
    void StartAction5() { StartIfNot(kActionStop); }
    void PlayParentEffect();
    // The owner writes these after creating the wheel.
    void AttachTo(cObj* machine, int index)
    {
        owner.Set(machine);
        childIndex = index;
    }

    cAtHit* AttackA() const;
    cAtHit* AttackB() const;
    bool IsMachinePart() const { return objId == kIdGm0412 || objId == kIdGm0413; }

    float speed = 1.0f;
    cHitScr* collisionMesh = nullptr;
    std::int32_t childIndex = -1;
    float reArmB = 0.0f;
    float reArmA = 0.0f;
    float speedMultiplier = 1.0f;
    std::int32_t armed = 0;
    std::int32_t soundLoopOn = 0;
    std::uint32_t soundId = 0;
    float fling[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t counter = 0;
    std::int32_t framesSinceInit = 0;
    // Cleared when the machine goes.
    cObjRef owner;

private:
    void StartIfNot(int a);
    // Counts the frames since Init; 1 once armed.
    bool Arm();
    bool CanAttack() const { return armed != 0 && collisionMesh != nullptr; }
    // Sign of the face toward the player: (0, 0, 1) or (0, 0, -1).
    D3DXVECTOR4 FaceDirection(bool fromCentres);
    void SetFaceAttack(const D3DXVECTOR4& halfExtents);
    void SetBox(cAtHit* a, int type, int power, const D3DXVECTOR4& halfExtents, int side, bool fromCentres);
    void Spin(const D3DXVECTOR4& halfExtents);
    void AdvanceMotion(float rate);
    const char* BankName() const;
    void ExecSpinA();
    void ExecSpinB();
    void ExecSpinHazard();
    void ExecReverse();
    void ExecFling();
    void ExecStop();
};
