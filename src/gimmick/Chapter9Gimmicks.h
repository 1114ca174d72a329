#pragma once
// Least forms of the chapter 9 gimmicks room 0x310 drives: the treasure box
// gm0091, the switches gm0302 and gm0335, the stairs footholds gm0338,
// gm0354 and gm0355, and the saved ball gm0055. Each operation is logged;
// the state a room reads back is the object's action word (gm0091 opened
// in action 2, a foothold broken in action kBroken). Their own actions
// come with the gimmicks.

#include <cstdint>

class cGameObj;

namespace Chapter9Gimmicks {

constexpr std::uint32_t kGm0055 = 0x50055, kGm0091 = 0x50091, kGm0302 = 0x50302, kGm0335 = 0x50335;
constexpr std::uint32_t kGm0338 = 0x50338, kGm0352 = 0x50352, kGm0353 = 0x50353, kGm0354 = 0x50354;
constexpr std::uint32_t kGm0355 = 0x50355;
constexpr int kOpenedAction = 2, kBroken = 9;

// gm0091: 1 while in action 2.
int IsOpened(const cGameObj* box);
// gm0091: its reward made at the box (least form: logged); 1.
int GiveReward(cGameObj* box);
// gm0302 and gm0335: switch and trigger operations (logged).
void SetOn(cGameObj* object, int on);
void Trigger(cGameObj* object, int value);
// gm0338 (and the other footholds): the broken state.
void SetBroken(cGameObj* object);
// StairsFootholdBreak: breaks gm0338, gm0354 and gm0355; others are left.
void StairsFootholdBreak(cGameObj* object);

} // namespace Chapter9Gimmicks
