#pragma once
// The cloth and expression props of one model: es0001, es0006, es007a,
// es007f, es0080, es008a and es0093. Each is its pack's model with its
// expression and up to eight cloths hanging from its bones; they differ in
// the row of kClothExpressionRows (cloth files, time-scale channel, mesh
// flags, draw layer) and in a few steps of their own.

#include "obj/catalogue/cCatalogueObj.h"
#include "prop/scene/SceneClothProps.h"
#include "prop/scene/SceneEventHooks.h"

#include <cstdint>

struct cClothExpressionRow {
    std::uint32_t id;
    const char* stem; // "es0001": "es0001.dat\es0001_0_N.clp"
    int cloths;
    std::uint32_t clhMask, clwMask; // bit N: cloth N has that file
    int channel;                    // -1: the default channel, and no refresh
    bool flag20, layer7;
};

inline constexpr cClothExpressionRow kClothExpressionRows[] = {
    {0xb0001, "es0001", 6, 0x0b, 0x1f, 3, false, true},
    {0xb007a, "es007a", 1, 0x00, 0x00, 3, false, false},
    {0xb007f, "es007f", 1, 0x01, 0x00, -1, false, true},
    {0xb0080, "es0080", 1, 0x00, 0x00, 3, false, false},
    {0xb008a, "es008a", 2, 0x00, 0x00, 3, true, false},
    {0xb0093, "es0093", 8, 0x01, 0x01, 3, true, true},
};

// The row of an id, or null.
const cClothExpressionRow* FindClothExpressionRow(std::uint32_t id);

class cClothExpressionProp : public cSceneHooked<cSceneClothObj<cCatalogueObj<cGameObj>>> {
public:
    using cSceneHooked<cSceneClothObj<cCatalogueObj<cGameObj>>>::cSceneHooked;

    int Init() override;
    void PostUpdate() override;
    void UpdateCloth() override;
    void EventHide() override;

    // The scale the cloths step with (es0006: 1.0).
    virtual float ClothScale() const { return timeScale; }

protected:
    const cClothExpressionRow* row = nullptr;
};

// Meshes 1, 7 and 8 carry flag 0x20 over into 0x800000 every post-update.
class es0001 : public cClothExpressionProp {
public:
    using cClothExpressionProp::cClothExpressionProp;
    void PostUpdate() override;
};

// Four cloths from the pack's ".clp" files by extension, stepped at 1.0
// whatever the time scale; its own mesh set-up.
class es0006 : public cClothExpressionProp {
public:
    using cClothExpressionProp::cClothExpressionProp;
    static constexpr std::uint32_t kId = 0xb0006;
    int Init() override;
    float ClothScale() const override { return 1.0f; }
};

// A model only: while a kind-0 event plays its meshes lose flag 0x2000 and
// take per-mesh word 0, or in event 48 take 0x2000 and word 20.
class es0090 : public cSceneHooked<cCatalogueObj<cGameObj>> {
public:
    using cSceneHooked<cCatalogueObj<cGameObj>>::cSceneHooked;
    static constexpr std::uint32_t kId = 0xb0090;
    static constexpr int kLitEvent = 48;

    int Init() override { return LoadOwnModel() != 0 ? 1 : 0; }
    void PostUpdate() override;
    void UpdateEventMeshes(bool kind0, int event);
};
