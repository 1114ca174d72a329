#pragma once
// gm0322, the turntable a crank (gm0323) steps between its two angles,
// pi and 0, turned with the crank; or by itself at 0.25 degrees a frame
// toward a target. It fades its "AON" meshes that hide the player, and
// sinks while its sink flag is set. The crank's calls come through its
// queue and are taken as its PreUpdate starts.

#include "obj/ObjOcclusionFade.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class cHitScr;

class gm0322 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50322;
    static constexpr float kPi = 3.14159265f;
    static constexpr float kAngles[2] = {kPi, 0.0f};
    static constexpr float kTurnRate = 0.004363323f;
    static constexpr float kFadeStep = 0.03f;
    static constexpr int kMaxFadeMeshes = ObjOcclusionFade::kMaxFlaggedMeshes;
    enum eTurn : std::int32_t { kTurnIdle, kTurnStart, kTurnRunning, kTurnFinish };
    // The crank's calls (value: float bits for the turn; bit 0 done and
    // bit 1 positive for the end; slot | on << 8 for the attribute).
    static constexpr std::int32_t kCmdBeginCrankTurn = 0x7f22;
    static constexpr std::int32_t kCmdSetCrankTurn = 0x7f23;
    static constexpr std::int32_t kCmdEndCrankTurn = 0x7f24;
    static constexpr std::int32_t kCmdSetSlotAttr = 0x7f25;

    int Init() override;
    void PreUpdate() override;
    void Update() override {}
    void UpdateFade() override;
    void ApplyCommand(std::int32_t command, std::int32_t value);

    void SetHitAttr(int on, int bit);
    void SetSlotAttr(int slot, int on);
    void BeginCrankTurn();
    void SetCrankTurn(float t);
    void EndCrankTurn(int done, int positive);
    int IsTurnIdle() const { return turnStep == kTurnIdle ? 1 : 0; }
    int GetTurnIndex() const { return turnIndex; }
    // Its own turn toward the angle of the index.
    void StartTurnTo(int index);
    void TurnStep();
    void FadeMeshes();
    // Whether the crank's damping drops for a turn from this angle (not
    // from exactly -pi/2).
    static bool DampsTurnFrom(float y) { return y != -kPi / 2.0f; }
    // The mesh rule of the fade: 17 fades only with the eye's x at 40.6 or
    // more, 18 only at 33 or less.
    static bool MeshMayFade(int mesh, const D3DXVECTOR3& eyeLocal);

    cHitScr* collision = nullptr;
    std::int32_t turnIndex = 0;
    float targetAngle = 0.0f;
    std::int32_t turnStep = kTurnIdle;
    float turnRate = kTurnRate;
    float framesLeft = 0.0f;
    std::int32_t sinkFlag = 0;
    std::int32_t meshFadeFlags[kMaxFadeMeshes] = {};
    float crankStart = 0.0f;
    float crankSpan = 0.0f;
};
