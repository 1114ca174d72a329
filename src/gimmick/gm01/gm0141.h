#pragma once
// gm0141: the collapsing structure of room 0x200, eleven collision pieces
// on bones 0-10. The room starts its long motions. In the run (action 1)
// it opens two slow-motion windows at fixed frames in which the player
// must reach ground of a given attribute before a difficulty timer runs
// out, and reports success or failure; in the collapse (action 6) it plays
// at the rate the room's arming and window words give.
//
// Actions: 0 idle, 1 run, 2 nothing, 3-5 breaking, 6 collapse (above 6
// runs 0). Slow motion is asked for from the worker and started or
// stopped at the serial point, one request a frame.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cHitScr;

class gm0141 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50141;
    static constexpr int kPieces = 11, kTimeChannel = 2;
    enum eAction : std::int32_t {
        kActionIdle, kActionRun, kActionNone, kActionBreakA, kActionBreakB, kActionBreakC, kActionCollapse,
        kActionCount
    };
    static constexpr int kPieceAttr = 50;
    static constexpr std::uint32_t kPieceFlag = 64, kCollapseFlag = 0x800000;
    static constexpr std::uint32_t kRoomBank = 0xF200;
    static constexpr int kOpenEffect = 8, kCloseEffect = 9;
    static constexpr float kHoldFrame = 250.0f, kCueFrame = 88.0f;
    static constexpr int kHoldFrames = 200, kWindowThird = 60;
    static constexpr float kDecay = 0.9f, kRecovery = 0.06f, kLeastSpeed = 0.01f;
    static constexpr std::uint32_t kDebugHalt = 0x10000000, kDebugShow = 0x400000;
    enum eSlowRequest : std::int32_t { kSlowNone, kSlowStart, kSlowStop };

    // The window's length in frames for a difficulty.
    static int WindowFrames(int difficulty);
    // The collapse's slow rate (900 / T) for a difficulty.
    static float CollapseRate(int difficulty);
    // The stage's ground code (stage 0: 15, 1: 6) and threshold frame.
    static int StageCode(int stage) { return stage == 0 ? 15 : 6; }
    static float StageFrame(int stage) { return stage == 0 ? 490.0f : stage == 1 ? 585.0f : 690.0f; }

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override { cGameObj::Release(); }
    void SerialUpdate() override;
    void ExecIdle() override;

    void StartRun() { SetAction(kModeNormal, kActionRun, 0, 0); }
    void ArmChecks() { arming = 1; }
    void Abort();
    void CloseWindow() { window = 0; }
    void StartCollapse() { SetAction(kModeNormal, kActionCollapse, 0, 0); }
    void StartBreakA() { SetAction(kModeNormal, kActionBreakA, 0, 0); }
    void HideSetA();
    void HidePieceMesh() { HideMesh(11); }
    void ShowPieceMesh() { ShowMesh(11); }
    void MarkPieces();
    int HasFailed() const { return failed; }
    int HasSucceeded() const { return succeeded; }
    cHitScr* Piece(int b) const { return b >= 0 && b < kPieces ? pieces[b] : nullptr; }

    D3DXVECTOR4 home{0.0f, 0.0f, 0.0f, 1.0f};
    cHitScr* pieces[kPieces] = {};
    std::int32_t reserved = 0;
    std::int32_t motionDone = 0;
    std::int32_t failed = 0, succeeded = 0, arming = 0, window = 0;
    float speedFactor = 1.0f;
    std::int32_t pauseCounter = 0, pausedOnce = 0;
    // This frame's slow-motion request for the serial point, and the
    // window length it starts.
    std::int32_t slowRequest = kSlowNone;
    std::int32_t slowFrames = 0;
    // Slow-motion starts refused because another one ran (the room's).
    std::int32_t startsRefused = 0;

private:
    void ActRun();
    void ActBreak();
    void ActCollapse();
    void WindowCheck();
    void Play(const char* number);
    int GroundAttribute() const;
    void RequestSlow(std::int32_t request);
};

gm0141* AsGm0141(cObj* object);
