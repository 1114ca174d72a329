#pragma once
// Room 0x1a0, the game-start opening: the player and the partner pl0041 on
// the moving stage pieces gm01e0, gm01e2 and gm01e4 while waves of em0000
// come at them between the room's soft events 0 to 6; the narration's
// subtitles follow the room bank's cues; event 86 ends chapter 0 and the
// game goes on in room 0x1b0. The choreography is in the soft events'
// hooks; the room's tasks only sequence the soft events.
//
// Objects are looked up again whenever they are used (placements by id and
// entry, the debris through self-clearing references); the statics are
// cleared at Start and Release.

#include "platform/math/D3DXMath.h"
#include "scene/cRoom.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cGameObj;
class cHudWork;
class cObj;
struct EventHookContext;

class cR1a0 : public cRoom {
public:
    static constexpr int kRoom = 0x1a0;
    static constexpr int kDisplayRoom = 0x1a1;
    static constexpr int kNextRoom = 0x1b0;
    static constexpr int kFinalEvent = 86;
    static constexpr std::uint32_t kHudId = 0x90202000;
    static constexpr std::uint32_t kGm01c4 = 0x501c4, kGm01c5 = 0x501c5, kGm01c8 = 0x501c8, kGm01ce = 0x501ce;
    static constexpr std::uint32_t kGm01d0 = 0x501d0, kGm01d6 = 0x501d6;
    static constexpr std::uint32_t kGm01e0 = 0x501e0, kGm01e1 = 0x501e1, kGm01e2 = 0x501e2, kGm01e3 = 0x501e3,
                                   kGm01e4 = 0x501e4, kGm01e6 = 0x501e6;
    static constexpr std::uint32_t kEs0010 = 0xb0010;
    static constexpr int kPacks = 11;
    static constexpr int kDebrisSlots = 20;
    static constexpr int kDebrisPieces = 19;
    static constexpr int kSubtitleRows = 22;
    static constexpr float kRescueDistance = 150.0f;
    static constexpr int kFirstRingCut = 1;
    static constexpr float kFirstRingTime = 1072.0f;

    // Progress flags 1120-1150.
    enum eFlag : int {
        kOpeningDone = 1120,
        kRingADue = 1121,
        kRingASpawned = 1122,
        kRingBDue = 1123,
        kRingBSpawned = 1124,
        kFallDone = 1125,
        kTowerDone = 1126,
        kBeforeFinal = 1127,
        kAfterFinal = 1128,
        kOpeningCleared = 1129,
        kFallStarted = 1130,
        kSoftEvent1Over = 1131,
        kTowerStarted = 1132,
        kPlayerOnGm01e3 = 1133,
        kSoftEvent3Over = 1134,
        kFinaleStarted = 1135,
        kGm01d0Carried = 1136,
        kSoftEvent5Over = 1137,
        kGm01d6Attached = 1138,
        kTowerCleared = 1139,
        kGm01d6Request = 1140,
        kGm01d6PlacedA = 1142,
        kGm01d6PlacedB = 1143,
        kGm01d0Placed = 1144,
        kGm01d0Moving = 1145,
        kGm01d0Sent = 1146,
        kBodiesPlaced = 1147,
        kThrownA = 1148,
        kThrownB = 1149,
        kThrownC = 1150,
    };

    const char* ClassName() const override { return "cR1a0"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override;
    void Release() override;

    // The tasks (scenario tasks of this room).
    void OpeningTask(int);
    void FallTask(int);
    void TowerTask(int);
    void FinaleTask(int);
    void WaveTask(int);
    // One wave step: an em0000 of set 0 at the platform's offset, a partner
    // side em0000 of set 1 at the platform's bone; a refused spawn skipped.
    void SpawnWave(cGameObj* platform);

    void SpawnDebrisRingA();
    void SpawnDebrisRingB();
    void RetireDebris();
    // The debris moved by gm01e2's move since the frame before.
    void MoveDebris();
    int LiveDebrisCount() const;
    void UpdateSubtitles();

    // The object on the bone with the offset turned by it, facing the
    // bone's forward (at most pi a call), grounded on a hit of the segment
    // from 10 above to 10 below.
    static void PlaceOnBone(cGameObj* object, const D3DXMATRIX& bone, const D3DXVECTOR4& offset);
    static void ProbeGroundUnder(cGameObj* object);
    // The platform of the phase: gm01e4 from 1135, gm01e2 from 1132, else
    // gm01e0 (entry 1), or null.
    static cGameObj* CurrentPlatform();
    static std::uint32_t CurrentPlatformId();
    // Bone 0's matrix, or the object's own frame without one.
    static D3DXMATRIX BoneMatrix(cGameObj* object);

    // The soft events' and event 86's hooks.
    static void SoftEvent0Frame(EventHookContext context);
    static void SoftEvent0Call(int call, float frame, int value);
    static void SoftEvent0End(EventHookContext context);
    static void SoftEvent1Frame(EventHookContext context);
    static void SoftEvent2Frame(EventHookContext context);
    static void SoftEvent2Call(int call, float frame, int value);
    static void SoftEvent2End(EventHookContext context);
    static void SoftEvent3Frame(EventHookContext context);
    static void SoftEvent4Start(EventHookContext context);
    static void SoftEvent4Frame(EventHookContext context);
    static void SoftEvent4Call(int call, float frame, int value);
    static void SoftEvent4End(EventHookContext context);
    static void SoftEvent5Frame(EventHookContext context);
    static void SoftEvent6Start(EventHookContext context);
    static void SoftEvent6Frame(EventHookContext context);
    static void SoftEvent6Call(int call, float frame, int value);
    static void SoftEvent6End(EventHookContext context);
    static void Event86End(EventHookContext context);

    // The room's statics (cleared at Start, Release and the scene reset).
    struct cStatics {
        std::uint32_t openingBody = 0;
        int holdFade = 0;
        int softEvent0Frames = 0;
        // The opening layout element (0x90202000), or null.
        cHudWork* layout = nullptr;
        float gm01e3Height = 0.0f;
        int gm01e3HeightKept = 0;
        float gm01e4Height = 0.0f;
        int gm01e4HeightKept = 0;
        int cameraBlendPending = 0;
        int wavesSpawned = 0;
    };
    static cStatics statics;
    static void ClearStatics();
    static void ReleaseLayout();

    // Word 2: the next em0000 wave offset (0-2); word 3: the next partner
    // side offset (0-3).
    std::int32_t spawnState[4];
    float filterBlendTime;
    cObjRef debris[kDebrisSlots];
    D3DXVECTOR4 gm01e2Last;
    std::int32_t gm01e2LastKept;
    std::int32_t subtitleShown[kSubtitleRows];
    std::int32_t fallStarted, towerStarted, finaleStarted;
};
