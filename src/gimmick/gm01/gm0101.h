#pragma once
// The one-shot proximity triggers gm0101, gm0106 and gm0107: one mesh of
// the model (the placement variant's) shown; when the tested point comes
// within the radius they play a "room" cue, start an effect, deactivate
// the named objects whose names hold the notify text, and deactivate
// themselves. The tested point is a watched object's position (a watched
// trigger only once it fired; a retired one is dropped), else the watch
// point; gm0107 always tests the player. gm0101 can be re-armed.

#include "gimmick/gm00/gm00Bank.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cProximityTrigger : public cGameObj {
public:
    static constexpr std::size_t kNotifySize = 32;

    // What tells the three apart.
    struct cRow {
        const char* tag;
        // The effect bank's file (gm0101's is named with a capital).
        const char* bankFile;
        std::uint32_t id;
        float radius;
        int cue;
        int timeChannel;
        // The effect started: the placement variant's number, or effect 0.
        bool effectByVariant;
        bool watchesPlayer;
    };

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;

    // The text the trigger passes to the named objects on firing (cut to
    // 31 characters); an empty text turns the notify off.
    void SetNotifyText(const char* text);
    virtual const cRow& Row() const = 0;

    std::int32_t fired = 0;
    D3DXVECTOR4 watchPoint{0.0f, 0.0f, 0.0f, 1.0f};
    cObjRef watched;
    std::int32_t notify = 0;
    char notifyText[kNotifySize] = {};
    cOwnEffectBank bank;

protected:
    // The point tested this frame; false when nothing is tested.
    bool TestedPoint(D3DXVECTOR4* out);
    void Fire();
    virtual bool Paused() const { return false; }
    virtual void AfterFired(const D3DXVECTOR4&) {}
};

class gm0101 : public cCatalogueObj<cProximityTrigger> {
public:
    using cCatalogueObj<cProximityTrigger>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50101;
    static constexpr float kForgetRange = 30.0f;

    const cRow& Row() const override;
    // Armed again: not fired, active, its effects killed.
    void Rearm();
    // The test room's name for it.
    void ResetState() { Rearm(); }

    // 6, 8 or 9: the effect is killed once the tested point is 30 away.
    std::int32_t mode = 0;

protected:
    bool Paused() const override;
    void AfterFired(const D3DXVECTOR4& point) override;
};

class gm0106 : public cCatalogueObj<cProximityTrigger> {
public:
    using cCatalogueObj<cProximityTrigger>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50106;
    const cRow& Row() const override;
};

class gm0107 : public cCatalogueObj<cProximityTrigger> {
public:
    using cCatalogueObj<cProximityTrigger>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50107;
    const cRow& Row() const override;
};

cProximityTrigger* AsProximityTrigger(cObj* object);
gm0101* AsGm0101(cObj* object);
