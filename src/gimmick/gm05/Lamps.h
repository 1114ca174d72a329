#pragma once
// The switchable lamps: gm0584 (its "_on_" or "_off_" meshes) and gm0586
// (a "wtb" of its own pack bound when on, mesh 2's UVs scrolling), the
// ring gm0585 (nine gm0584 round a hub, switched and shown through it)
// and the holder gm0587 (no model: three rings one above the other, every
// switch, show and enable forwarded). Every lamp starts switched off.
// The forwarding writes the children's atomic flags: no queue is needed.

#include "gimmick/base/cGimmickObj.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0584 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50584, kTextureId = 0x50586;
    static constexpr int kScrollMesh = 2;
    static constexpr float kUvSpeed = 0.1f;
    static constexpr std::int32_t kOffUpdates = 3;
    static constexpr float kPhaseSpread = 5.0f;

    int Init() override;
    void Update() override;
    void ExecOperate() override;
    virtual void SwitchOn();
    virtual void SwitchOff();

    std::uint32_t UseTexture = 0;
    std::uint32_t OnTextureIndex = 1;
    std::uint32_t Switchable = 0;
    std::uint32_t ScrollUv = 0;
    std::uint32_t MotionOn = 0;
    std::uint32_t PhaseSet = 0;
    float UvSpeed = kUvSpeed;
    std::uint32_t MotionStarted = 0;
    std::int32_t OffCountdown = 0;

protected:
    // The first "mot" of the own pack from `frame`; 0 without one.
    int PlayOwnMotion(float frame);
    void ScrollMesh();
    void SyncPhase();
};

class gm0585 : public gm0584 {
public:
    using gm0584::gm0584;
    static constexpr std::uint32_t kId = 0x50585;
    static constexpr int kLamps = 9;
    static constexpr float kRadius = 14.4f;

    int Init() override;
    void CreateChildren() override;
    void Update() override;
    void Release() override;
    void ExecOperate() override;
    void SwitchOn() override;
    void SwitchOff() override;
    void Show() override;
    void Hide() override;
    void Disable() override;
    void Enable() override;
    void Activate() override;
    void Deactivate() override;

    void PlayMotionAt(float frame);
    void SetCue(int on, int index)
    {
        CueOn = on != 0 ? 1 : 0;
        CueIndex = static_cast<std::uint32_t>(index);
    }
    void SetLampsDrawLayer(int layer);

    gm0584* Lamps[kLamps] = {};
    std::uint32_t CueOn = 0;
    std::uint32_t CueIndex = 0;
};

class gm0587 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50587;
    static constexpr int kRings = 3;
    static constexpr float kRingStep = 15.0f;

    int Init() override;
    void CreateChildren() override;
    void Update() override { cObj::Update(); }
    void Release() override;
    void Show() override;
    void Hide() override;
    void Disable() override;
    void Enable() override;
    void Activate() override;
    void Deactivate() override;

    // The three rings on (LabLamps::LampOn) and off.
    void SwitchOnAll();
    void SwitchOffAll();

    gm0585* Rings[kRings] = {};
};

gm0584* AsLamp(cObj* object);
gm0587* AsLampHolder(cObj* object);
