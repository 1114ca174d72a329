#pragma once
// The soldier as a prop for scripts and cut-scenes (em0009): the em0000
// model of "em0009.dat" with its four pieces of equipment, no update, no
// actions, no hit points, no damage volumes and never a target. Scripts
// place, hide and show it and switch its normal and grabbed looks; events
// pose it.

#include "obj/cEnemyObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

class cMeshCtrl;

class em0009 : public cCatalogueObj<cEnemyObj> {
public:
    using cCatalogueObj<cEnemyObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x20009;
    static constexpr int kMeshControllers = 12;

    void SetMeshFlag10(int on) override;
    void SetMeshFlag20(int on) override;
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override;
    void Release() override;
    void Disable() override;
    void Enable() override;
    void SetMeshFlag40000On() override { SetMeshMark(1); }
    void SetMeshFlag40000Off() override { SetMeshMark(0); }
    void OnEventBegin(int kind) override;
    void OnEventEnd(int kind) override;

    // The room scripts' two looks.
    void ShowGrabbedLook();
    void ShowNormalLook();

    cMeshCtrl& MeshController(int n) const;

    cObjRef weaponMain; // wp0100 on bone 3
    cObjRef heldProp;   // wp0200 on bone 8, held
    cObjRef armor;      // wp0110 on bone 0
    cObjRef helmet;     // wp0120 on bone 7
    std::int32_t eventPalettes = 0;

private:
    void SetUpMeshes();
    void SetMeshMark(int on);
    void ShowLook(int shown, int bodyGroup);
};
