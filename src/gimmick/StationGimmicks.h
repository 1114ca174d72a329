#pragma once
// The operations of room 0x110's gimmicks named by their role: the
// shutter, the transform gate, device and trigger, the key holder and
// pole, the station gate, the door, the trap door, the boss link and
// boss, the bridge pieces and the two stair gimmicks. Least form until
// their classes exist: each operation raises or clears a state bit kept
// for the object (or sets the gimmick's action for it) and logs;
// the reports read the same bits, which the classes (and tests) raise.
// The machine gm0140 and the crank gm012d take their own operations and
// their words show in the bits; the door gm0170's are its class's.
// gm0180's operations and reports are its own (a stand-in keeps bits).
// Nothing for a null object. Game task.

#include <cstdint>

class cObj;

namespace StationGimmicks {

// State bits kept per object.
enum eState : std::uint32_t {
    kUsed = 0x1,          // gm01ba: its gate was used
    kTransformed = 0x2,   // gm01b5
    kOpen = 0x4,          // gm0228/gm0229, gm017d
    kThrown = 0x40,       // gm0185, gm0186, gm0140, gm017f
    kInPlace = 0x80,      // the same
    kReady = 0x100,       // gm017d
    kFinished = 0x200,    // gm017d
    kStarted = 0x400,     // gm017d
    kCollapsed = 0x800,   // gm017d
    kBattleMode = 0x1000, // gm0180
    kOptionKey = 0x2000,  // gm0090: option bit 0x40000000
    kKeySet = 0x4000,     // gm012d: the key is set
    kHolderDone = 0x8000, // gm0090
    kCue = 0x10000,       // gm0140: its cue (its stopped motion ended)
    kHoldEnded = 0x20000, // gm0140: the player's hold ended
    kSettled = 0x80000,   // gm0140
    kRopeOff = 0x100000,  // gm0185
    kIntact = 0x200000,   // gm0140
    kSwing = 0x800000,    // gm0140: its slow-motion swing
    kBossFinished = 0x40000, // gm0180 stand-in: its retreat
};

std::uint32_t State(cObj* object);
int Has(cObj* object, std::uint32_t bits);
void Raise(cObj* object, std::uint32_t bits);
void Clear(cObj* object, std::uint32_t bits);
// gm017d's counted hits (another object's kept count).
int HitCount(cObj* object);
void SetHitCount(cObj* object, int n);
// Every kept state forgotten (scene reset, tests).
void Reset();

// ---- the operations by role
void SetUsed(cObj* gate);                        // gm01ba: already used
int IsGateUsed(cObj* gate);
void SetKeyOption(cObj* holder);                 // gm0090
int IsHolderDone(cObj* holder);
void SetTakeMode(cObj* holder, int mode);        // gm0090: may the player take it
int IsKeySet(cObj* pole);                        // gm012d
void SetTransformed(cObj* device, int entry);    // gm01b5: entry 0 ReturnToStart, entry 1 Reassemble
int IsDeviceReady(cObj* device);                 // gm01b5: IsPlayerOnIt
void StartTransform(cObj* trigger);              // gm01bc
int IsTriggered(cObj* trigger);                  // gm01bc
int IsTransformFinished(cObj* trigger);          // gm01bc: action 2
void OpenGate(cObj* gate);                       // gm0228, gm0229
// The one-way door gm0170 (nothing for another object): its side watch,
// block and freeze; closed is its block.
void DoorSetUp(cObj* door);
void DoorClose(cObj* door);
void DoorLock(cObj* door);
int IsDoorClosed(cObj* door);
int IsFallDone(cObj* trapDoor);                  // gm01b0: action 2
// gm0185, gm0186, gm0140 (its start pose / its end pose), gm017f.
void SetInPlace(cObj* piece);
void SetThrown(cObj* piece);
void SetRope(cObj* bridge, int on);              // gm0185
void SetIntact(cObj* bridge);                    // gm0140: Appear
void Settle(cObj* bridge);                       // gm0140: MarkAnswered
void EventPose(cObj* bridge);                    // gm0140: Appear, then its start pose
void StartSwing(cObj* bridge);                   // gm0140: StartSlowMotion
void Drop(cObj* bridge);                         // gm0140: action 8, parameter 2
void AttachBreakable(cObj* bridge, int which);   // gm0140: 0 bm0024, 1 bm002a at bone 2
void BreakAttached(cObj* bridge);                // gm0140: PartCommand
// gm0140: it finished without the prompt's answer (0 for the least form).
int IsBridgeLost(cObj* bridge);
void SetBattleMode(cObj* boss, int on);          // gm0180
int IsBossFinished(cObj* boss);
int IsBossSpecial(cObj* boss);
void BossPose(cObj* boss);
void BossFace(cObj* boss, cObj* target);
void StairReady(cObj* stair);                    // gm017e: Reset
void StairFinished(cObj* stair);                 // gm017e: BreakAll
void StairStart(cObj* stair);                    // gm017e: StartMotion; gm017d: ResetHinges
int IsStairOpen(cObj* stair);                    // gm017d: IsCollapsed
void StairCollapse(cObj* stair);                 // gm017d: Collapse

} // namespace StationGimmicks
