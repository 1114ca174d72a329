#pragma once
// The fading platforms of the gm03 range: gm0302, the switch platform that
// hides itself a while after it is shown, and the platforms gm0330, gm0331,
// gm0332 and gm0335 (the last follows a gm0302 it is attached to).

#include "gimmick/base/cFloatPlatformObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0302 : public cCatalogueObj<cFloatPlatformObj> {
public:
    using cCatalogueObj<cFloatPlatformObj>::cCatalogueObj;
    // The platform's own show or hide, then the time left (the lifetime
    // when shown, 0 when hidden).
    void SetShown(int on) override;
    void FadeShown(int on) override;
    // Inert, with its motion and sequence playing.
    void Configure() override;
    // The platform's frame, then the auto-hide count: at 0 it fades out.
    void Update() override;

    void SetAutoHide(int on) { autoHide = on != 0 ? 1 : 0; }
    int GetAutoHide() const { return autoHide; }
    void SetLifetime(float frames) { lifetime = frames; }
    float GetLifetime() const { return lifetime; }
    float GetTimeLeft() const { return timeLeft; }

    std::int32_t autoHide = 0;
    float lifetime = 0.0f;
    float timeLeft = 0.0f;
};

class gm0330 : public cCatalogueObj<cFloatPlatformObj> {
public:
    using cCatalogueObj<cFloatPlatformObj>::cCatalogueObj;
    static const PlatformArea kAreas[4];
    void Configure() override;
    int IsInArea(const D3DXVECTOR3& localPoint) override;
};

class gm0331 : public cCatalogueObj<cFloatPlatformObj> {
public:
    using cCatalogueObj<cFloatPlatformObj>::cCatalogueObj;
    static const PlatformArea kAreas[3];
    void Configure() override;
    int IsInArea(const D3DXVECTOR3& localPoint) override;
};

class gm0332 : public cCatalogueObj<cFloatPlatformObj> {
public:
    using cCatalogueObj<cFloatPlatformObj>::cCatalogueObj;
    void Configure() override;
    // 0 collision on and active; 1 collision off and inactive.
    void SetSwitch(int code) override;
    // Collision attributes 0 and 1 set (on) or cleared.
    void SetHitAttrs(int on);
};

class gm0335 : public cCatalogueObj<cFloatPlatformObj> {
public:
    using cCatalogueObj<cFloatPlatformObj>::cCatalogueObj;
    static constexpr std::uint32_t kBank = 0x50335;
    // The cylinders on a gm0302 and standing alone.
    static const PlatformCylinder kOnSwitch;
    static const PlatformCylinder kAlone;
    void Configure() override;
    int IsInArea(const D3DXVECTOR3& localPoint) override;
    void OnPlayerLanded() override;
    // The burst and deactivation on entry, then the platform's fade-out.
    int ExecFadeOut() override;
};
