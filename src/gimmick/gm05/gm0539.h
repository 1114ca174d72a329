#pragma once
// The small room objects of room r520: gm0539, the breakable piece the
// sinking tower's storeys carry (only attack type 386 breaks it, once);
// gm052e, one class for gm052e, gm053a, gm0546 and gm0547 (a UV scroll,
// and by id a motion on the script's start, an effect while shown, a fade
// of mesh 0, swaying bones); gm053b, meshes whose V offset scrolls at a
// speed of their own.

#include "gimmick/base/cGimmickObj.h"
#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cDmgWk;

class gm0539 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50539;
    static constexpr int kAttackType = 386;
    static constexpr int kHp = 10;
    static constexpr int kRoomCue = 615;

    int Init() override;
    void PreUpdate() override;
    void Update() override { timeScale = timeScaleHandle.GetScale(); }
    void PostUpdate() override { UpdateMatrices(); }

    // The broken look with no hit points left (the storey's own piece).
    void ShowBroken();
    void ShowWhole();
    void ShowBrokenLook();
    cDmgWk* Hurt() const;
};

class gm052e : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5052e, kIdGlow = 0x5053a, kIdFade = 0x50546, kIdSway = 0x50547;
    static constexpr float kFadeFrames = 60.0f;
    static constexpr int kFadeCollisionAttr = 58;

    int Init() override;
    void Update() override;
    void UpdateFade() override;
    // gm0546: 0 whole; 1 whole, then the fade.
    void SetSwitch(int value) override;
    void OnEventCommand(int value) { SetSwitch(value); }

    // gm052e: its motion and effect from the next update.
    void StartSequence() { SetAction(0, 0, 1, 0); }
    // 0: mesh 0 opaque and shown; 1: clear, hidden and out of collision 58.
    void SetMeshState(int state);

    // The landed room calls under their first names.
    static gm052e* Of(cObj* object);
    static void Open(cObj* door);
    static void SetVanished(cObj* gimmick, int on);

    std::uint32_t EffectOn = 0;
    std::int32_t UvMesh = -1;
    float UvSpeed = 0.0f;
    std::uint32_t Fading = 0;
    float FadeFrames = 0.0f;

private:
    void ScrollUv();
    void StepSequence();
    void StepFade();
    void Sway();
};

class gm053b : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5053b;

    int Init() override;
    void Update() override;

    float UvU = 0.0f;
    float UvV = 0.0f;
    float UvStep = 0.0f;
};
