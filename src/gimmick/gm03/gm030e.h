#pragma once
// gm030e, the structure of room 0x1b0 (entry 2) that travels a route kept
// in its own motions: reset to a fixed point, it waits for the room's go
// signal, runs its second motion and then its third, moved by their root
// track. It carries up to ten wheels (six gm03e0, four gm03e1) on its
// bones, a gm0620 partner whose slowed clock times its effect, five lock-on
// points on bones 4-8, and fades its flagged meshes that hide the player.
//
// Actions: 0 the route, 1 bones 0 and 1 held at rest.

#include "obj/ObjOcclusionFade.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class cGameObj;

class gm030e : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5030e;
    static constexpr std::uint32_t kIdWheelA = 0x503e0, kIdWheelB = 0x503e1, kIdPartner = 0x50620;
    enum eAction : std::int32_t { kActionRoute, kActionHold, kActionCount };
    enum eStep : std::int32_t { kStepReset, kStepWait, kStepFirst, kStepSecond, kStepLoop };
    static constexpr int kWheelsA = 6, kWheelsB = 4, kTargets = 5;
    static constexpr int kMaxFadeMeshes = ObjOcclusionFade::kMaxFlaggedMeshes;
    static constexpr float kFadeStep = 0.125f;
    // The bones the wheels ride, and the lock-on points.
    static constexpr int kWheelBonesA[kWheelsA] = {4, 5, 6, 9, 10, 11};
    static constexpr int kWheelBonesB[kWheelsB] = {7, 8, 12, 13};
    static constexpr int kTargetBones[kTargets] = {4, 5, 6, 7, 8};
    // The partner's readiness before its effect starts.
    static constexpr float kPartnerReady = 5.0f;
    // GameFlags word 2: the clock of time channel 3 instead of channel 1.
    static constexpr std::uint32_t kSlowChannelBit = 0x40000000u;

    static D3DXVECTOR4 RouteStart() { return D3DXVECTOR4(-2992.39f, 64.65f, 66.03f, 1.0f); }

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateFade() override;
    void OnEventBegin(int mode) override;
    void OnEventEnd(int value) override;

    // The room script's operations.
    void KillEffects();
    void ResetRoute();
    float GetRouteFrame() const;
    int IsNotSinking() const;
    // The go signal: the route's wait ends at the next Update.
    void SetGoSignal(int value) { goSignal = value; }

    void ActRoute();
    void ActHold();
    void StartPartnerEffect();
    void UpdateTargets();
    void FadeMeshes();

    // The room's names for the operations, on an object found by its
    // placement (nothing, or 0, for an object of another class).
    static void ResetFlight(cGameObj* platform);
    static int IsAtRecordedHeight(const cGameObj* platform);
    static float FlightProgress(const cGameObj* platform);
    // Value 1 is the go signal.
    static void SetStartWord(cGameObj* platform, int value);
    static int StartWord(const cGameObj* platform);
    // How the room hears that the route started (gimmicks may not include
    // the rooms): run with the structure as its wait ends.
    using FlightStartHook = void (*)(cGameObj* platform);
    static void SetFlightStartHook(FlightStartHook hook);

    cObjRef partner;
    std::int32_t partnerEffectStarted = 0;
    std::int32_t meshFadeFlags[kMaxFadeMeshes] = {};
    cObjRef wheelsA[kWheelsA];
    cObjRef wheelsB[kWheelsB];
    D3DXVECTOR4 routeOrigin = RouteStart();
    D3DXVECTOR4 targetPoints[kTargets] = {};
    float routeFrameBase = 0.0f;
    float lastRootHeight = 0.0f;
    std::int32_t goSignal = 0;
    // The event whose palettes the first six meshes build (-1: none).
    std::int32_t paletteEvent = -1;
};
