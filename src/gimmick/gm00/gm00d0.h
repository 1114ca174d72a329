#pragma once
// gm00d0: the leaping serpent. It lurks below the surface at its home,
// waits its start delay, then rises toward a target point, breaks out,
// arcs over and dives back, doing contact damage along the eleven spheres
// of its body, a chain of 23 bones that follows the path of its head. Room
// 0x140 creates up to six (variant 11) and gives each a start delay; the
// room's gate lets them go. Variant 999 is a smaller creature that idles
// near its spot, rises when the player comes close and retires when game
// flag 274 goes off.

#include "gimmick/gm00/SerpentChain.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class cAtHit;
class cObj;

class gm00d0 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x500d0;
    static constexpr int kBridgeVariant = 11;
    static constexpr int kSmallVariant = 999;
    static constexpr int kProminenceFlag = 664;
    static constexpr std::uint32_t kRoom = 0x140;
    static constexpr int kBones = 23, kVolumes = 11;
    static constexpr std::uint32_t kDelayGiven = 0x1, kShown = 0x2;
    enum eAction : int { kActionWait = 1, kActionRise = 2, kActionBreakOut = 3, kActionStrike = 4, kActionSmall = 10 };
    static constexpr int kActionCount = 12;
    static constexpr float kSurface = -230.0f, kRiseEnd = -175.0f, kSinkEnd = -280.0f;
    static constexpr float kTurnStep = 0.10472f;
    static constexpr int kCueImpact = 0, kCueRise = 4, kCueApproach = 5, kCueBreak = 6, kCueSplash = 10;

    // Room 0x140's gate (its IsSerpentGateOpen), installed by the room
    // (null: shut).
    using GateQuery = int (*)();
    static void SetSerpentGateQuery(GateQuery query);
    // The room's point sets (count and points of a room's set), installed
    // by the rooms (null: none).
    using PointSetQuery = int (*)(int room, int set, const D3DXVECTOR4** points);
    static void SetPointSetQuery(PointSetQuery query);
    // Whether a serpent of the variant may count down now: variant 11 by
    // the gate, the others by progress flag 664.
    static int MayFall(int variant);
    // The delay room 0x140 gives right after it creates one (nothing for
    // null).
    static void SetStartDelay(cObj* serpent, int frames);

    int Init() override;
    void CreateChildren() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    cAtHit* Volume(int n) const;
    void ShowBody();
    void HideBody();
    // A target point (grounded) for this leap; false without one.
    bool ChooseTarget();
    void Move();
    void SteerToTarget();

    D3DXVECTOR4 homePosition{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 homeAngles{0.0f, 0.0f, 0.0f, 0.0f};
    std::uint32_t stateBits = 0;
    std::int32_t startDelay = 0;
    float speed = 3.0f;
    std::int32_t targetFound = 0;
    D3DXVECTOR4 targetPoint{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 targetAngles{0.0f, 0.0f, 0.0f, 0.0f};
    float attackCooldown = 0.0f;
    float scrollU = 0.0f, scrollV = 0.0f;
    std::int32_t nearFlag = 0, nearCuePlayed = 0;
    float cameraDistance = 0.0f;
    std::int32_t surfaced = 0;
    float timer = 0.0f;
    std::uint32_t riseVoice = 0;
    SerpentChain<kBones> chain;
    // What it played (tests read them).
    int impacts = 0, surfaceBreaks = 0, leaps = 0, approachCues = 0;

    // What room 0x140's script gave: the delays and the last one.
    static int delaysGiven;
    static int lastDelay;

private:
    void ActNone() {}
    void ActWait();
    void ActRise();
    void ActBreakOut();
    void ActStrike();
    void ActSmall();
    void SetUpDelay();
    void BodyAttacks();
    void ScrollTexture();
    float CameraDistance() const;
};
