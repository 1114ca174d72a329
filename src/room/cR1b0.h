#pragma once
// Room 0x1b0, the chapter end of the prologue: on the first visit the
// climax end event and the way to room 0xa10; on the next the start-up
// events, the battle on the flying platform gm030e (entry 2) with the
// camera circling it on a closed path, the counted actions, the seal-break
// event, the slow time, and the end and shop events. Progress is driven by
// a trigger table and a per-frame table over flags 1024-1055.

#include "platform/math/D3DXMath.h"
#include "room/RoomTriggerTable.h"
#include "scene/cRoom.h"
#include "ui/HudElementHolder.h"

#include <cstdint>

class cGameObj;
struct EventHookContext;
struct ObjSetRule;

class cR1b0 : public cRoom {
public:
    static constexpr int kRoom = 0x1b0;
    static constexpr int kClimaxRoomChapter = 1;
    static constexpr std::uint32_t kPl0042 = 0x10042;
    static constexpr std::uint32_t kWp0031 = 0x30031;
    static constexpr int kPlatformEntry = 2;
    static constexpr int kSegments = 8;
    static constexpr int kHintResource = 1;

    enum eFlag : int {
        kStarted = 1024,
        kClimaxEnd = 1025,
        kClimaxEndDone = 1026,
        kStartup = 1027,
        kStartup0End = 1028,
        kStartup1End = 1029,
        kStartup2End = 1030,
        kStartup3End = 1031,
        kStartupEnd = 1032,
        kBattleBegin = 1033,
        kSlowStarted = 1034,
        kActionFirst = 1035,
        kActionSecond = 1036,
        kSealBreak = 1037,
        kSealBreakEnd = 1038,
        kActionThird = 1039,
        kActionClear = 1041,
        kEndEvent = 1042,
        kEndEvent0End = 1043,
        kEndEvent1End = 1044,
        kEndEventEnd = 1045,
        kShopEvent = 1046,
        kClear = 1047,
        kSlowOut = 1048,
        kHardMode = 1049,
        kDebugBegin = 1050,
        kStartupWasDone = 1051,
        kEnd = 1052,
    };

    struct cSegment {
        D3DXVECTOR4 start;
        D3DXVECTOR4 end;
        float distance;
    };
    static const cSegment kPath[kSegments];

    const char* ClassName() const override { return "cR1b0"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override;
    void Release() override;

    static void RegisterFlagNames();
    // Called by gm030e when its flight starts.
    static void StartPlatformBattle(cGameObj* platform);

    // The trigger rows' tests.
    int ClimaxEndDue();
    int Always();
    int HasOneAction();
    int HasTwoActions();
    int HasThreeActions();
    int CanEnd();
    int SlowTimeOut();
    // actionCount, one less while the player is dead.
    int Actions() const;

    // The tasks.
    void ClimaxEndTask(int);
    void StartupEventTask(int);
    void BattleBeginTask(int);
    void ActionStepTask(int);
    void SealBreakTask(int);
    void ActionThirdTask(int);
    void EndEventTask(int);
    void ShopEventTask(int);
    void ClearTask(int);
    void TimeUpTask(int);
    static void SetEndShot();

    // The per-frame rows.
    void GroundEnemies();
    void CountActions();
    void UpdateHint();
    void MarkBreakReady();
    void StartFlightPieces();
    void UpdateReference();
    void UpdateCamera();
    // The segment whose midpoint lies most in the eye-to-player direction
    // (segments in the platform frame); pathT from the eye's projection on
    // the segment (0 for a segment of no length).
    static int PickPathSegment(const D3DXVECTOR4& eye, const D3DXVECTOR4& player, const D3DXMATRIX& frame,
                               float* pathT);
    static int PickSegmentOf(const cSegment* path, int count, const D3DXVECTOR4& eye, const D3DXVECTOR4& player,
                             const D3DXMATRIX& frame, float* pathT);
    // The eye at t on the segment, in the platform frame.
    static D3DXVECTOR4 PlaceCamera(int segment, float t, const D3DXMATRIX& frame);

    // The placement and event hooks.
    static void BatchHook(cObj* object);
    static void PieceMeshHook(cObj* object);
    static void EnemySetHook(cObj* object);
    static void SlowPieceHook(cObj* object);
    static void OwnClockHook(cObj* object);
    static void StartupEventStart(EventHookContext context);
    static void Event133Frame(EventHookContext context);
    static void Event133End(EventHookContext context);
    static void EndEventStart(EventHookContext context);
    static void Event34Start(EventHookContext context);
    static void Event34Call(int a, float x, int n);
    static void SoftEvent1Frame(EventHookContext context);
    static void SoftEvent16Frame(EventHookContext context);

    static cGameObj* Platform();
    // The placement conditions (115 rows and the end row).
    static constexpr int kPlacementRows = 115;
    static const ObjSetRule* PlacementRules();

    std::int32_t actionCount;
    float hintGauge;
    std::int32_t hintTimer;
    std::int32_t hintState;
    HudElementHolder counterElement;
    float pathT;
    std::int32_t pathSegment;
    float cameraDistance;
    std::int32_t lowCameraTimer;
    float cameraBlend;
    std::int32_t startupDone;
    std::int32_t pathReselect;
    std::int32_t sealBreakPending;
    // Ours: the rig's last eye and field of view, the collider reference.
    D3DXVECTOR4 cameraEye;
    float cameraFov;
    D3DXVECTOR4 referenceDirection;
};
