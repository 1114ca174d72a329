#pragma once
// The falling blocks gm0145-gm0147 (room 0x400's hatch panels): a heavy
// block moved by the motion its placement variant picks. A room starts the
// motion, later makes it rush through the rest at seven times the speed,
// crushing a player under it, and a signal lets it sink and turn away by
// one of four drift profiles.

#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class cAtHit;
class cObjHit;

class gm0145 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50145, kIdGm0146 = 0x50146, kIdGm0147 = 0x50147;
    enum eAction : int { kIdle = 0, kMove = 1, kRush = 2, kDrift = 3, kActionCount = 4 };
    static constexpr std::uint32_t kWalkableFlag = 32;
    static constexpr float kRushSpeed = 7.0f, kFrozenSpeed = 0.001f, kRushCueEnd = 1486.0f;
    static constexpr float kCrushReach = 3.0f, kCrushCooldown = 30.0f;
    static constexpr int kCrushType = 331, kCrushPower = 100;
    static constexpr float kBodyRadius = 1.5f, kBodyWeight = 9999990.0f;
    static constexpr std::uint32_t kBodyFlag = 0x10000;
    static constexpr int kTimeChannel = 2;
    static constexpr int kEventPaletteMeshes = 3, kPaletteEvent = 115;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void Release() override;
    void OnEventBegin(int phase) override;
    void OnEventEnd(int phase) override;
    void SetSwitch(int type) override { OnSignal(type); }
    // 0-3: that drift profile first and, outside the rush, action 3; any
    // other type only sets the profile back to 0.
    void OnSignal(int type);

    void StartMove() { SetAction(kModeNormal, kMove, 0, 0); }
    int HasBody() { return GetBone(0) != nullptr ? 1 : 0; }
    void SetWalkable(int flag);
    // The middle of the two top corners nearest to (bone 0's x and y, the
    // reference's z).
    D3DXVECTOR4 GetNearTopEdge(const D3DXVECTOR4& reference);

    // The effect the id and variant start with the motion (-1: none).
    static int MoveEffect(std::uint32_t id, int variant);

    cAtHit* Crush() const { return crush_.Get(*this, 0); }
    cObjHit* Body(int n) const { return body_.Get(*this, n); }

    std::int32_t driftProfile = 0;
    std::uint32_t crushing = 0;
    float attackCooldown = 0.0f;
    std::uint32_t soundOn = 0;
    // The crush box was set this frame (tests read it).
    std::int32_t crushOn = 0;
    // The motion action 1 found (0 without one).
    std::int32_t moving = 0;

private:
    void ActIdle();
    void ActMove();
    void ActRush();
    void ActDrift();
    void CrushStep();
    void StopCue();
    cObjMemberCache<cAtHit, ObjMem::AtHit, 1> crush_;
    cObjMemberCache<cObjHit, ObjMem::ObjHit, 2> body_;
};
