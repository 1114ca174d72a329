#pragma once
// Room 0x1d0, the opening event sequence: events 77 to 84 on the moving
// stage pieces. The room sets the scene up and starts event 77 once; the
// events' hooks move the camera and hand the stage pieces to enemy sets 0
// and 1; the later events come from the event data.

#include "scene/BattleServices.h"
#include "scene/cRoom.h"

#include <cstdint>

class cGameObj;
struct EventHookContext;

class cR1d0 : public cRoom {
public:
    static constexpr int kRoom = 0x1d0;
    static constexpr int kStartedFlag = 1281;
    static constexpr int kFirstEvent = 77;
    static constexpr std::uint32_t kGm01e0 = 0x501e0, kGm01e2 = 0x501e2, kGm01e4 = 0x501e4;
    static constexpr int kPieces = 3;

    const char* ClassName() const override { return "cR1d0"; }
    void Start() override;
    void Update() override;
    void Release() override;

    // The event-77 script (a scenario task).
    void Event77Script(int);

    // The enemy-set hook of set 0.
    static void OnSetMember(cGameObj* object);
    // The event hooks.
    static void HookE77(EventHookContext context);
    static void HookHandover(EventHookContext context);
    static void HookFollow(EventHookContext context);
    static void HookClear(EventHookContext context);
    static void HookBack30(EventHookContext context);
    static void HookBack80(EventHookContext context);

    // The events 78, 80 and 83 started so far (0 at Start and Release).
    static std::int32_t pieceCounter;
    // The room's row of the enemy-set callback table.
    static const EnemySetHookRow kEnemySetHooks[];
};
