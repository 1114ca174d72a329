#pragma once
// The layout model objects (ids 0xd0001-0xd0003, 0xd00f0, 0xd00f1): a
// model placed by a layout's 3D-object node, standing at (0, 0, 10), with
// no update of its own. Every one but 0xd00f0 makes a companion of id
// 0xd00f0 with its children, switches it on and off for the node and
// retires it on release; the companion makes none and releases nothing.
// The companion is held by a reference that clears when it goes.
// Release runs the base release for every id (bone links, the player's
// pointers).

#include "obj/cGameObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

// An entry of the scene light list as the object drives it.
struct cIcLight {
    D3DXVECTOR4 position{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    float param = 0.0f;
};

class cIcObj : public cGameObj {
public:
    static constexpr std::uint32_t kCompanionId = 0xD00F0;
    static constexpr std::uint32_t kMeshFlagShown = 0x200000;

    // The light list's return of an entry (none: the entry is dropped).
    using LightReturn = void (*)(cIcLight* light);
    static void SetLightReturn(LightReturn hook);

    // 0 when the own model does not load.
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;

    // The node's operations; each does nothing without the link it needs.
    void DeactivateCompanion();
    void ActivateCompanion();
    void SetLightOffset(const float offset[3]);
    void SetLightColor(const float colour[3]);
    void SetLightParam(float value);

    cObj* GetCompanion() const { return companion.Get(); }

    cIcLight* light = nullptr;
    // Retires the companion and hands the light back.
    void ReleaseCompanion();

    cObjRef companion;
};
