#pragma once
// Least forms of the chapter 9 gimmicks room 0x310 drives: the treasure box
// gm0091, the switches gm0302 and gm0335, the stairs footholds gm0338,
// gm0354 and gm0355, the saved ball gm0055, the key gates gm0092, the
// rolling balls gm030b, the transform gears gm01bc and gm01bd with their
// lock gm0333, and the switch gm0337. Each operation is logged; the state
// a room reads back is the object's action word (gm0091 opened in action
// 2, a foothold broken in action kBroken) or its words (cChapter9Words,
// kept beside the object by a self-clearing reference; the gimmicks' own
// updates, which raise them, come with the gimmicks; tests set them).

#include <cstdint>

class cGameObj;

// The words the room reads and commands on one gimmick.
struct cChapter9Words {
    // gm0092: the gate's kill and open reports, its opened state.
    std::int32_t killWord = 0;
    std::int32_t openWord = 0;
    std::int32_t opened = 0;
    // gm030b: the start word, the position count, the highest position
    // reached and the reached-position mask; finished, bazaar state.
    std::int32_t startWord = 0;
    std::int32_t positionCount = 0;
    std::int32_t highestPosition = 0;
    std::uint32_t reachedMask = 0;
    std::int32_t finished = 0;
    std::int32_t bazaarState = 0;
    // gm01bc: broken and linked reports, the partner taken; gm01bc and
    // gm01bd locked; gm0333's lock state (-1 none).
    std::int32_t brokenWord = 0;
    std::int32_t linkedWord = 0;
    std::int32_t partnered = 0;
    std::int32_t locked = 0;
    std::int32_t lockState = -1;
    // gm0337: its on word.
    std::int32_t onWord = 0;
};

namespace Chapter9Gimmicks {

constexpr std::uint32_t kGm0055 = 0x50055, kGm0091 = 0x50091, kGm0302 = 0x50302, kGm0335 = 0x50335;
constexpr std::uint32_t kGm0338 = 0x50338, kGm0352 = 0x50352, kGm0353 = 0x50353, kGm0354 = 0x50354;
constexpr std::uint32_t kGm0355 = 0x50355;
constexpr std::uint32_t kGm0092 = 0x50092, kGm030b = 0x5030b, kGm01bc = 0x501bc, kGm01bd = 0x501bd;
constexpr std::uint32_t kGm0333 = 0x50333, kGm0337 = 0x50337;
constexpr int kOpenedAction = 2, kBroken = 9;
// gm030b's actions: waiting at a position, moving to the next, placed.
constexpr int kBallWaiting = 15, kBallMoving = 16, kBallPlaced = 17;
constexpr int kMaxPositions = 31;

// The words of the gimmick (made on first use), or null for null.
cChapter9Words* Words(cGameObj* object);
const cChapter9Words* WordsIf(const cGameObj* object);
// Drops every gimmick's words (scene reset).
void ClearWords();

// gm0091: 1 while open (gm0090::IsOpened; another object: in action 2).
int IsOpened(const cGameObj* box);
// gm0091: its drop spawned at the box (gm0090::SpawnDrop), logged; 1.
int GiveReward(cGameObj* box);
// gm0302 and gm0335: on a fading platform SetOn shows or hides it at once
// and Trigger by a fade; on any other object both are logged.
void SetOn(cGameObj* object, int on);
void Trigger(cGameObj* object, int value);
// gm0338 (and the other footholds): the broken state (a live target of
// the gm0338 class opens, SetOpen(1)).
void SetBroken(cGameObj* object);
// StairsFootholdBreak: breaks gm0338, gm0354 and gm0355; others are left.
void StairsFootholdBreak(cGameObj* object);

// gm0092: the kill and open reports; the opened state.
int IsKillSet(const cGameObj* gate);
int IsOpenSet(const cGameObj* gate);
void SetOpened(cGameObj* gate);
// gm030b: Start raises the start word; Finish ends the key roll; the
// bazaar state; SetPositions(count) sets the count and the highest
// position, takes action 15 for a negative count, else 17, and marks
// positions 0 to count - 1 reached; MoveToPosition(n) takes action 16
// from action 15 and raises the highest position to n; IsAtPosition(n) is
// 1 when the count exceeds n, or equals it with bit n reached. On a live
// gm030b the three are its SetPhase, RaiseMaxPhase and IsPhaseReached.
void Start(cGameObj* ball);
void Finish(cGameObj* ball);
void EnterBazaarState(cGameObj* ball);
void SetPositions(cGameObj* ball, int count);
void MoveToPosition(cGameObj* ball, int n);
int IsAtPosition(const cGameObj* ball, int n);
// gm01bc and gm01bd: broken and linked reports, the partner, the lock.
int IsBrokenSet(const cGameObj* gear);
int IsLinkedSet(const cGameObj* gear);
void TakePartner(cGameObj* gear, cGameObj* partner);
void Lock(cGameObj* gear);
// gm0333: lock state 0 or 1 (other values do nothing).
void SetLockState(cGameObj* lock, int n);
// gm0337: a live pillar fades in or out (gm0337::FadeShown); on another
// object 1 raises the on word (action 3) when clear, 0 clears it (action 1)
// when set; other values do nothing.
void SetSwitch(cGameObj* object, int flag);

} // namespace Chapter9Gimmicks
