#pragma once
// Room 0x5d0, the ending graveyard: entered normally it plays the start-up
// event 76 and sends the game to room 0x5e0; entered as a staff-roll stage
// (flag 3331) the player, with its costume part and prop, fights a battle
// beside the partner pl0042, and the staff roll goes on once it is over.

#include "obj/ObjSetTables.h"
#include "scene/cRoom.h"

#include <cstdint>

struct EventHookContext;

class cR5d0 : public cRoom {
public:
    static constexpr int kRoom = 0x5d0;
    static constexpr int ePhaseStart = 0, ePhaseStaffRoll = 1;
    static constexpr int kFlagStartUpExec = 3329, kFlagStartUpEnd = 3330, kFlagStaffRoll = 3331;
    static constexpr int kFlagBattleExec = 3332, kFlagBattleOver = 3333, kFlagBattleEndExec = 3334;
    static constexpr int kStartUpEvent = 76;
    static constexpr int kNextRoom = 0x5e0;
    static constexpr std::uint32_t kPl0011 = 0x10011, kPl0042 = 0x10042, kEs0094 = 0xb0094;
    static constexpr std::uint32_t kBm0045 = 0xc0045;
    static constexpr int kSuppressedNumber = 10;
    static constexpr int kCaptionFrames = 300, kBattleEndWait = 180;

    static void RegisterSceneFlags();
    static const ObjSetRule kPlacementRules[];
    // The staff-roll place of the player and the partner.
    static const D3DXVECTOR4 kStaffRollPosition;
    static const D3DXVECTOR4 kStaffRollRotation;

    const char* ClassName() const override { return "cR5d0"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override;
    void Release() override;

    static int IsStaffRollMode();
    void Setup();
    void StartUpTask(int);
    // 1 when it started the battle task.
    int StartBattle();
    void BattleTask(int);
    int StartBattleEnd();
    void BattleEndTask(int);
    static void Event76Frame(EventHookContext context);
    // One due point of event 76's frame hook (cut, frame).
    static void Event76Point(int cut, int frame);
};
