#pragma once
// em020d: the body of em0200 for cut-scenes and room 0x200, from its own
// pack "em020d.dat": the same parts and seven weak points, one idle action,
// no hit points and never a target. A cut-scene actor runs its Init,
// CreateChildren and extra motions; a room script returns it to its idle.

#include "obj/cEnemyObj.h"
#include "obj/cEnemyPart.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;
class cMeshCtrl;
class cMotion;

class em020d : public cCatalogueObj<cEnemyObj> {
public:
    using Handler = void (em020d::*)();
    static constexpr std::uint32_t kId = 0x2020d, kOwner = 0x20200;
    static constexpr int kActionCount = 1, kMeshControls = 7, kWeakSlots = 9;
    enum ePart : std::size_t { kPartArmA, kPartArmB, kPartCore, kPartEm0205, kParts };

    em020d(const ObjClass& cls, std::byte* storage);
    ~em020d() override = default;

    // Put at the position with the rotation and scale (room 0x200), then
    // started.
    static void StartAt(cGameObj* boss, const D3DXVECTOR4& position, const D3DXVECTOR4& rotation,
                        const D3DXVECTOR4& scale);

    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    // 0 when its model does not load.
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override { TickEffectCooldown(); }
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    int IsDefeated() override { return defeated; }

    // The room's return to the idle (action 0).
    void ReturnToIdle();
    // The two extra motion players stepped at the time scale (a cut-scene
    // actor's motion step).
    void StepExtraMotions();
    // The figure's name of the step.
    void StepPartMotions() { StepExtraMotions(); }
    void ReleaseChildren();
    void SetDisabled(int flag);
    void TickFrame();
    void RunActions();
    void ActIdle();
    void CheckNone() {}
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];

    cMeshCtrl* meshControl(int i) const { return meshCtrl_[i]; }
    cMotion* extraMotion(int i) const { return extra_[i]; }

    cObjRef heldProp;
    cPartSlots<kParts> parts;
    cPartSlots<kWeakSlots> weakPoints;
    std::int32_t defeated = 0;
    std::int32_t returnsToIdle = 0;

private:
    cMeshCtrl* meshCtrl_[kMeshControls] = {};
    cMotion* extra_[2] = {};
};

em020d* AsEm020d(cObj* object);
