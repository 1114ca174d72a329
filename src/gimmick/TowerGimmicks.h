#pragma once
// Least forms of the chapter 4 tower gimmicks room 0x200 drives, named by
// role: the falling platform gm0141, the moon clock gm017c, the breaking
// floors gm0142, gm0250-gm0252, the release switches gm0256-gm0258, the
// door gm0204 with its handle gm011d, the statue
// base gm01bb and the Ruzor battle platforms gm0200, gm0201 and gm0215,
// with the hold record's words. Each operation is logged; what a room
// reads back is the object's action number (the report codes below) until
// the gimmicks' own actions exist. The gate gm0204, the hinges gm021b and
// gm021c and the path pieces gm0250-gm0258 are the real classes: their
// operations act on an object of the class only.

#include <cstdint>

class cGameObj;
struct D3DXVECTOR4;

namespace TowerGimmicks {

// Action numbers a gimmick reports in.
constexpr std::int32_t kClockStarted = 1; // gm017c
constexpr std::int32_t kSwitchOn = 1;     // gm005a, gm011d pulled

// One numbered state operation of a placement's gimmick (the init hooks).
void StateOperation(cGameObj* object, int operation);
// gm0141.
void Gm0141Hide(cGameObj* platform);
void Gm0141Show(cGameObj* platform);
void Gm0141Storm(cGameObj* platform);
void Gm0141StartRide(cGameObj* platform);
void Gm0141EndRide(cGameObj* platform);
void Gm0141StartBattleRun(cGameObj* platform);
void Gm0141StartJumpRun(cGameObj* platform);
void Gm0141StartBeastRun(cGameObj* platform);
void Gm0141EndRun(cGameObj* platform);
int Gm0141LandingReached(const cGameObj* platform);
int Gm0141RideFailed(const cGameObj* platform);
// gm017c: the two link words cleared; the clock's started word.
void Gm017cClearLinks(cGameObj* clock);
int Gm017cStarted(const cGameObj* clock);
// gm0142: the collapse, whether any piece started, and the room's arming
// (the collapse-done word); nothing for another class.
void Gm0142StartCollapse(cGameObj* floor);
int Gm0142Collapsing(const cGameObj* floor);
void Gm0142SetCollapseDone(cGameObj* floor);
// gm0251 and gm0252: the shaking word and the arming (a frames).
int FloorActive(const cGameObj* floor);
void FloorBreak(cGameObj* floor, int a, int b, float c);
// gm0256-gm0258: gm0256's break, gm0257/gm0258's start (a) and continue
// (b) words, the resets.
void SwitchArm(cGameObj* object);
void SwitchWords(cGameObj* object, int a, int b);
void SwitchReset(cGameObj* object);
// gm0204 (its lowering and raise ratio) and gm011d.
void DoorClose(cGameObj* door);
void DoorOpenState(cGameObj* door, int value);
int HandlePulled(const cGameObj* handle);
void HandleStore(cGameObj* handle, float a, float b);
// gm005a: the switch word, cleared, and the unlock.
int SwitchWordSet(const cGameObj* chest);
void ClearSwitchWord(cGameObj* chest);
void Unlock(cGameObj* chest);
// gm01bb: its second operation.
void StatueSecond(cGameObj* statue, int value);
// gm0200, gm0201, gm0215: the Ruzor battle's platform runs (gm0200's
// action 1, gm0201's action 0 or, for "jump run", 5, gm0215's collapse)
// and gm0215's carried state (dormant while carried); objects of other
// classes are only logged.
void PlatformRun(cGameObj* platform, const char* run);
void Gm0215Carried(cGameObj* platform, int on);

} // namespace TowerGimmicks

// The object hold record's words (the scripts' camera and hold state).
namespace ObjHoldRecord {
void SetWord9();
void ClearFlags();
int Word9();
} // namespace ObjHoldRecord
