#pragma once
// The sinking tower of room r520: gm0516, an invisible manager, stacks 30
// storeys gm0515 17.136 apart. The storey above the base shakes, breaks and
// collapses; every storey above it drops one storey height. The tower
// advances when the player climbed more than a storey above that storey (a
// short countdown) or after 1200 frames of the player staying low. A rider
// the room names sinks with the dropping storeys.
//
// Threads: each object on its own worker. The manager asks its storeys and
// the rider through the command queue for their next frame; a storey
// publishes the distance it dropped in its Update (atomic), which the
// manager reads in its PostUpdate, after every Update of the frame.

#include "camera/Gm0516Words.h"
#include "obj/cObjRef.h"
#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <atomic>
#include <cstdint>

class gm0515 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    using Handler = void (gm0515::*)();
    static constexpr std::uint32_t kId = 0x50515;
    static constexpr std::uint32_t kPieceId = 0x40500;
    static constexpr float kHeight = 17.136f;
    static constexpr float kLifetime = 240.0f;
    static constexpr int kActionCount = 3;
    enum : std::int32_t { kIdle = 0, kDrop = 1, kCollapse = 2 };
    // What the manager and the room queue for the storey.
    enum : std::int32_t { kCmdStartDrop = 0x7f51, kCmdStartCollapse, kCmdSetLandSound, kCmdBreak };

    int Init() override;
    void CreateChildren() override;
    void Update() override;
    void Release() override;
    // Each does the common slot on the storey, then on its gm0539.
    void Show() override;
    void Hide() override;
    void Disable() override;
    void Enable() override;
    void Activate() override;
    void Deactivate() override;
    // 0 plays cue 0.
    void SetSwitch(int value) override;
    void OnEventCommand(int value) { SetSwitch(value); }
    void ApplyCommand(std::int32_t command, std::int32_t value);

    void StartDrop() { SetAction(0, kDrop, 0, 0); }
    void StartCollapse() { SetAction(0, kCollapse, 0, 0); }
    void SetLandSound() { landSound = 1; }
    int IsBroken() const { return look.load(std::memory_order_acquire) == 1 ? 1 : 0; }
    void Break();
    // The distance the storey dropped in its last Update (0 at rest).
    float GetDropStep() const { return dropStep.load(std::memory_order_acquire); }

    void ExecIdle() {}
    void ExecDrop();
    void ExecCollapse();

    float dropped = 0.0f;
    float dropSpeed = 0.0f;
    float lifetime = 0.0f;
    std::int32_t broken = 0;
    std::int32_t landSound = 0;
    cObjRef child;
    cObjRef pieceLeft;
    cObjRef pieceRight;
    std::atomic<std::int32_t> look{0};
    std::atomic<float> dropStep{0.0f};
    // The centre's height after the last Update, for the manager.
    std::atomic<float> centreY{0.0f};
    // Drop requests taken (tests).
    std::int32_t dropRequests = 0;

private:
    void ShowLook(int set);
    template <class F>
    void ForChild(F&& f)
    {
        if (cObj* o = child.Get())
            f(*o);
    }
};

class gm0516 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    using Handler = void (gm0516::*)();
    using cCatalogueObj<cRoomObj>::Activate;
    static constexpr std::uint32_t kId = 0x50516, kObjectId = kId;
    static constexpr int kStoreys = 30;
    static constexpr float kBaseOffset = 8.568f;
    static constexpr float kClimbMargin = 3.0f;
    static constexpr float kTimeOut = 1200.0f, kShakeFrom = 600.0f;
    static constexpr float kClimbWait = 100.0f, kMovingBelow = 60.0f, kSettleWait = 90.0f;
    static constexpr std::uint32_t kRoomHoldBit = 0x2000;
    static constexpr int kActionCount = 2;
    enum : std::int32_t { kIdle = 0, kDescend = 1 };
    // The step the manager rests in after a time-out advance.
    static constexpr std::int32_t kTimedOutStep = 10;

    // The 30 storeys, bottom to top; a storey that is not made fails Init
    // and the storeys made before it retire.
    int Init() override;
    void Update() override;
    // The rider's carry, once every storey's Update of the frame is done.
    void PostUpdate() override;
    void Release() override;
    void Show() override;
    void Hide() override;

    // The room script's operations.
    void StartDescend() { SetAction(0, kDescend, 0, 0); }
    void SetRider(cObj* object) { rider.Set(object); }
    // A storey that stands and is not broken breaks (queued) with a rumble.
    void ShakeStorey(int i);
    int HasTimedOut() const { return timedOut; }
    void MarkScripted() { scripted = 1; }

    // The game camera's words: the record it owns (camera/Gm0516Words.h).
    int IsMoving() const;
    void SetCameraPoints(const D3DXVECTOR4& a, const D3DXVECTOR4& b, const D3DXVECTOR4& c);
    void GetCameraPoints(D3DXVECTOR4* a, D3DXVECTOR4* b, D3DXVECTOR4* c) const;
    // The three points themselves: eye, target and angles of that record.
    static cGm0516Words& cameraPoints() { return Gm0516Words(); }

    void Advance();
    bool PlayerAbove();
    void CarryRider();
    gm0515* Storey(int i) const;

    void ExecIdle() {}
    void ExecDescend();

    // The landed room calls under their first names.
    static gm0516* Of(cObj* object);
    static void SetTarget(cObj* gimmick, const cObj* target);
    static void Arm(cObj* gimmick);
    static void Activate(cObj* gimmick);
    static int StartMotor(cObj* gimmick, int storey);
    static int IsDown(const cObj* gimmick);

    cObjRef storeys[kStoreys];
    float wait = 0.0f;
    std::int32_t moving = 0;
    std::int32_t spawnVariant = 0;
    cObjRef rider;
    float timer = 0.0f;
    std::int32_t timedOut = 0;
    std::int32_t scripted = 0;
    // The storeys' drop asks and breaks asked so far (tests).
    std::int32_t advances = 0;

private:
    void RetireStoreys();
};
