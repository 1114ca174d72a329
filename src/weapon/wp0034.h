#pragma once
// The holder of hand weapon code 18 (wp0034) on the player's bone 3: its
// meshes are the stowed weapons. For each attack the player's actions hand
// it the action's code every frame; it brings out one or two display
// objects (et0044) of the code's kinds on the player's hands or back, hands
// them the code, and dismisses them with a fade when the kind changes or
// the codes stop.

#include "obj/catalogue/cCatalogueObj.h"
#include "weapon/cPlayerWeapon.h"

#include <cstdint>

class et0044;

class wp0034 : public cCatalogueObj<cPlayerWeapon> {
public:
    using cCatalogueObj<cPlayerWeapon>::cCatalogueObj;

    static constexpr std::uint32_t kOwner = 0x30034;
    static constexpr int kCodes = 110;
    static constexpr float kDismissFade = 60.0f;
    static constexpr int kShowEffect = 30;
    static constexpr int kFreeStanding = -1;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void SetMotion(int code) override { PlayMotionCode(code, nullptr, nullptr, 0.0f); }
    void SetActionCode(int code) override;

    // A new primary of the kind unless one is out (the old displays are
    // dismissed with a fade).
    void ShowPrimary(int kind);
    // The same for the secondary alone.
    void ShowSecondary(int kind);
    // Retires both dismissed displays.
    void DropDismissed();

    // The displays out (null once retired).
    et0044* Primary();
    et0044* Secondary();

    float classFloat = 1.0f;
    std::uint32_t keepAlive = 0;
    std::uint32_t aOut = 0, bOut = 0;
    std::uint32_t aApplied = 0, bApplied = 0;
    float fadeTimer[2] = {};
    cObjRef primary, secondary;
    cObjRef dismissed[2];
    // The return sounds played (entry 0 of the holder's cue table).
    std::uint32_t returnSounds = 0;
    float uvScroll = 0.0f;
    // Raised by the holder's actions for a frame: bone 1 grows toward 1.5
    // by 0.1 a frame while it is renewed, else shrinks back to 1.0.
    std::int32_t weaponGrowFrame = 0;
    static constexpr int kGrowBone = 1;
    static constexpr float kGrowTop = 1.5f, kGrowStep = 0.1f;
    float growScale = 1.0f;

private:
    void Dismiss(cObjRef& display, int slot);
    cObj* NewDisplay(int kind);
    void Place(et0044& display, int bone, int code);
    void StepEffectsAndMeshes();
    void StepGrowth();
    std::uint32_t banksHeld_ = 0;
};
