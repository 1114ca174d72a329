#pragma once
// The broken hull's two-armed frame (room 0x400): its arms (bones 30 and
// 31) carry what is hung on them, lower over 300 frames, and then jump to
// the fixed end pose (JumpToEnd does so at once).
//
// Actions: 0 idle, 1 lower.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class gm0424 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50424;
    enum eAction : std::int32_t { kActionIdle, kActionLower, kActionCount };
    enum eLowerStep : std::int32_t { kStepStart, kStepLower, kStepEnd, kStepDone };
    static constexpr int kArmA = 30, kArmB = 31, kLowerFrames = 300;
    static constexpr float kRestTurn = 0.2617994f, kEndTurnA = -0.17453292f, kEndTurnB = -1.5707964f;
    static constexpr float kEndX = 500.0f, kEndY = -10.22f, kEndZ = -972.0f;

    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override;
    void Update() override { cObj::Update(); }
    void PostUpdate() override {}
    void Release() override;

    void HangA(cObj* object) { Hang(hungA, kArmA, object); }
    void HangB(cObj* object) { Hang(hungB, kArmB, object); }
    void StartLower() { SetAction(kModeNormal, kActionLower, 0, 0); }
    // The end pose in this very frame.
    void JumpToEnd();
    void ClearLinks();

    cObjRef hungA, hungB, third;
    D3DXVECTOR4 savedHook{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t counter = 0;
    float rates[2] = {0.0f, 0.0f};

private:
    void Hang(cObjRef& slot, int bone, cObj* object);
    void ExecIdle();
    void ExecLower();
};
