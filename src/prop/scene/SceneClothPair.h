#pragma once
// The cloth-dressed pair es0003 and es000a: es0003 carries three cloths and
// its expression and owns es000a, a second model on its bone 0 that copies
// the parent's bone 3 and carries three cloths colliding with the parent's
// body. es0003 forwards its mesh switches, disable, enable and EventHide to
// the child; in event 76 its meshes 6 and 7 light by the event's cut.

#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/scene/SceneClothProps.h"
#include "prop/scene/SceneEventHooks.h"

#include <cstdint>

class es000a;

class es0003 : public cSceneHooked<cSceneClothObj<cCatalogueObj<cGameObj>>> {
public:
    using cSceneHooked<cSceneClothObj<cCatalogueObj<cGameObj>>>::cSceneHooked;
    static constexpr std::uint32_t kId = 0xb0003;
    static constexpr std::uint32_t kChildId = 0xb000a;
    static constexpr int kChildBone = 0;
    // Event 76 lights meshes 6 and 7 for its cuts 79-81.
    static constexpr int kLitEvent = 76, kLitFirstCut = 79, kLitLastCut = 81;

    int Init() override;
    void CreateChildren() override;
    void PostUpdate() override;
    void UpdateCloth() override { SimulateCloths(); }
    void Release() override;
    void SetMeshFlag10(int on) override;
    void SetMeshFlag20(int on) override;
    void SetMeshFlag40000On() override;
    void SetMeshFlag40000Off() override;
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    void Disable() override;
    void Enable() override;
    void EventHide() override;

    // While a kind-0 event plays: meshes 6 and 7 mirror flag 0x20 into
    // 0x800000, and in event 76 take 0x2000 for cuts 79-81 only.
    void UpdateEventMeshes(bool kind0, int event, int cut);
    // The child made and attached (tests give one of their own).
    void TakeChild(es000a* child);
    es000a* Child() const;

    cObjRef child;
};

class es000a : public cSceneClothObj<cCatalogueObj<cGameObj>> {
public:
    using cSceneClothObj<cCatalogueObj<cGameObj>>::cSceneClothObj;
    static constexpr std::uint32_t kId = 0xb000a;
    static constexpr int kLinkBone = 3;

    int Init() override;
    void CreateChildren() override {}
    void PostUpdate() override;
    void UpdateCloth() override { SimulateCloths(); }
    void EventHide() override { ResetCloths(); }
    // Its three cloths, colliding with the parent.
    void LoadCloths(cGameObj& parent);
};
