#pragma once
// em0400's attack plate: invisible, with collision file 0 and em0400's
// effect 6 on it while it runs. Its attack box (type 397, power 100, half
// extents 50 x 1 x 50) is out on the frames the enemy asks for it: the
// enemy queues AttackOn for the next frame (PushAttackOn), the plate takes
// it as its own Update starts, and the flag lives for that frame only.
// Action 1 ends it: its effect and loop cue stop and 121 frames later it
// retires. Actions outside 0-1 become 0.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class cAtHit;
class cHitScr;

class gm0572 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50572;
    static constexpr std::uint32_t kEnemyBank = 0x20400;
    static constexpr int kEffect = 6;
    static constexpr int kAttackType = 397, kAttackPower = 100;
    static constexpr float kHalfX = 50.0f, kHalfY = 1.0f, kHalfZ = 50.0f;
    static constexpr float kEndFrames = 121.0f;
    enum eAction : std::int32_t { kRun, kEnd, kActionCount };
    enum eCommand : std::int32_t { kCommandAttackOn = 1 };

    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // From another object's worker: the box is out on the plate's next
    // frame.
    static void PushAttackOn(cObj* plate);
    void ApplyCommand(std::int32_t command, std::int32_t value);
    void SetLoopCue(std::uint32_t cue) { loopCue = cue; }
    void End() { SetAction(kModeNormal, kEnd, 0, 0); }

    void ExecRun();
    void ExecEnd();
    cAtHit* Attack() const;

    std::uint32_t AttackOn = 0;
    float value = 0.0f;
    cHitScr* colMesh = nullptr;
    std::uint32_t loopCue = 0;
    float timer = 0.0f;

private:
    void StopLoopCue();
};
