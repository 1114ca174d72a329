#pragma once
// The worn accessories it0360-it036b (one class for the twelve ids): a
// model on the object it is attached to, its bones following the parent's
// through bone links, up to four cloths, and the mesh set of its display
// mode (written by the wearer). it0369 scrolls two meshes and keeps an
// effect running while it is shown.

#include "obj/EspHandle.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/scene/SceneClothProps.h"

#include <cstdint>

class it0360 final : public cSceneClothObj<cCatalogueObj<cGameObj>> {
public:
    using cSceneClothObj<cCatalogueObj<cGameObj>>::cSceneClothObj;

    static constexpr std::uint32_t kFirstId = 0x90360;
    static constexpr std::uint32_t kLastId = 0x9036b;
    static constexpr std::uint32_t kScrollId = 0x90369;
    static constexpr std::uint32_t kPauseBit = 0x40000000;
    // Word 2: script control and events.
    static constexpr std::uint32_t kHideBits = 0xc0400000;
    static constexpr std::int32_t kHidingCostume = 31;
    static constexpr std::uint32_t kObjFlag80000 = 0x80000;
    static constexpr float kScrollU = 0.1f, kScrollV = 0.02f;

    // 0 for an id outside the twelve or a model that does not load.
    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override;
    void UpdateCloth() override;
    void Release() override;

    // The UV offset pair of it0369's scrolled meshes 2 and 3.
    const float* ScrollPair(int i) const { return i >= 0 && i < 2 ? scroll[i] : nullptr; }

    std::int32_t accessorySlot = 0;
    // 0, 1 or 2 (the owner writes it).
    std::int32_t displayMode = 0;
    std::int32_t effectStarted = 0;
    std::int32_t bankRegistered = 0;
    // Cloth steps run (the tests read it).
    std::int32_t clothSteps = 0;
    EspHandle effect;

private:
    void ShowByMode();
    void StepScrollAndEffect();
    bool hiddenForEvent_ = false;
    float scroll[2][2] = {};
};

// The object as an accessory display, or null.
inline it0360* AsAccessoryDisplay(cObj* object)
{
    return object != nullptr && object->objId >= it0360::kFirstId && object->objId <= it0360::kLastId
               ? dynamic_cast<it0360*>(object)
               : nullptr;
}
