#pragma once
// pl0047: a figure that stands in a scene and loops its motions by itself:
// an idle with an occasional second motion, or (placement parameter 1) a
// performance with a prop that appears and goes. It wears the cape pl0048
// (a cloth-only object on its bone 0) and holds the prop es0022; nothing
// outside its own children calls it.

#include "obj/ObjActionTable.h"
#include "obj/cEnemyObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cColck;
class cCloth;

class pl0048 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x10048;
    static constexpr int kCloths = 3;

    int Init() override;
    void PostUpdate() override;
    void UpdateCloth() override;
    void EventHide() override;
    // The three cloths of "pl0048.dat" on the wearer's bones.
    void LoadCloth(cGameObj* wearer);
    cCloth* Cloth(int i) const;
};

class alignas(32) pl0047 : public cCatalogueObj<cEnemyObj> {
public:
    static constexpr std::uint32_t kId = 0x10047;
    static constexpr std::uint32_t kBankOwner = 0x10047;
    static constexpr std::uint32_t kEs0022 = 0xb0022, kEs0050 = 0xb0050;
    static constexpr int kActions = 2;
    static constexpr int kCloths = 3;
    enum : std::int32_t { kIdleLoop, kPerformance };

    // A draw in [0, 1) above 0.75 plays the second motion after an idle.
    static bool TakesSecondMotion(float r) { return r > 0.75f; }
    // The pause before motion 004: 120 to 240 frames.
    static float PauseFrames(float r) { return 120.0f + r * 120.0f; }
    // Motion 004's effect frames: crossed when the previous frame lies below
    // and the current at or above.
    static bool Crossed(float previous, float current, float at) { return previous < at && current >= at; }

    pl0047(const ObjClass& cls, std::byte* storage);

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateCloth() override;
    void Disable() override;
    void Enable() override;
    void EventHide() override;
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;

    void Dispatch();
    cCloth* Cloth(int i) const;

    cObjRef cape, heldProp, handProp;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    float gravity = 0.01f;
    std::int32_t moveSwitch = 1;
    std::int32_t bankRegistered = 0;
    float timerA = 0.0f;
    float previousFrame = 0.0f;
    std::int32_t motionEnded = 0;
    // The second motions played after an idle cycle, and motion 004's effects.
    std::int32_t secondMotions = 0, effectCalls = 0;

private:
    friend class ObjActionTable<pl0047, kActions>;
    using Actions = ObjActionTable<pl0047, kActions>;
    static const Actions::Handler kExec[kActions];

    bool Play(const char* name, float blend);
    void Effect(int n);
    void RetireChild(cObjRef& r);
    void ExecIdleLoop();
    void ExecPerformance();

    cColck* sweep_ = nullptr;
    cColck* probes_[2] = {};
};
