#pragma once
// What the object manager and the enemy base ask of the records of the
// systems above them: the UI's element lock and full-screen 3D word, the
// scene's button mash, combo, object marker and item records, and the UI's
// layout data and enemy gauges. Each record hands its part in from a static initialiser
// beside it; a part not handed in does nothing (no marker is counted or
// added, no gauge is made, the 3D word is 0).

#include "platform/math/D3DXMath.h"

#include <cstdint>

namespace Hw {
class cHeap;
}
class cObj;

// An enemy's health gauge as the enemy base drives it (the UI's gauge).
class cEnemyGaugeView {
public:
    // The enemy's id look, applied once after the gauge is made.
    virtual void ApplyEnemyId(std::uint32_t objId) = 0;
    virtual void SetNameStyle(int style) = 0;
    // Held until the next frame; ignored once ended.
    virtual void SetValues(int max, int hp, int shown) = 0;
    virtual void SetShowRequest(int on) = 0;
    virtual void RequestBigFlash() = 0;
    virtual void RequestSmallFlash() = 0;
    virtual void SetFlags(std::uint32_t bits) = 0;
    virtual void ClearFlags(std::uint32_t bits) = 0;
    virtual void StartFadeOut(float frames) = 0;

protected:
    ~cEnemyGaugeView() = default;
};

struct cObjSystemSteps {
    // The UI element lock, set up at the object manager's start.
    int (*uiLockInit)() = nullptr;
    // Non-zero: draw preparation goes to the event list alone.
    std::uint32_t (*uiFullScreen3DWord)() = nullptr;
    // The button mash record.
    void (*mashInit)() = nullptr;
    void (*mashShutdown)() = nullptr;
    void (*mashUpdate)() = nullptr;
    // The combo record's frame, and an enemy hit it counts.
    void (*comboUpdate)() = nullptr;
    void (*comboAttackHit)(int type, const cObj* object, int value) = nullptr;
    // The object marker list on the object heap (0: it cannot be made).
    int (*markersInit)(Hw::cHeap* heap) = nullptr;
    void (*markersShutdown)() = nullptr;
    void (*markersUpdate)() = nullptr;
    int (*markerCount)() = nullptr;
    int (*markerAdd)(cObj* object, const D3DXVECTOR4& localOffset, int frames) = nullptr;
    void (*markersCloseFor)(const cObj* object) = nullptr;
    // The item inventory's discovery of collectible n (its notice queued).
    void (*discoveryMark)(int n) = nullptr;
    // The UI's layout data: whether a kind's number is loaded, and its release.
    int (*layoutIsReady)(int kind, int number) = nullptr;
    void (*layoutRelease)(int kind, int number) = nullptr;
    // The enemy gauges: a new one (null when none is free), its release
    // (null is ignored) and the focused one.
    cEnemyGaugeView* (*gaugeCreate)() = nullptr;
    void (*gaugeRelease)(cEnemyGaugeView* gauge) = nullptr;
    void (*gaugeSetFocus)(cEnemyGaugeView* gauge) = nullptr;
    // The serial step after the object phase that applies the gravity
    // direction the platforms claimed in it.
    void (*gravityClaims)() = nullptr;
};

// The one record of the steps; the systems write their parts into it from
// static initialisers, before the object manager starts.
cObjSystemSteps& ObjSystemSteps();
