#pragma once
// Least forms of the ruins gimmicks room 0x320 reads and commands: the
// turning structure gm0322 with its turn gauge gm0323, the water gm0325
// and the four switch pairs gm01bc (the plate) and gm01bd (the lamp). One
// record of words (whatever was last stored; tests set it); each command
// is logged. Their own motions come with the gimmicks.

#include <cstdint>

class cGameObj;

struct cRuinsGimmickWords {
    static constexpr int kSwitches = 4;
    static constexpr float kWaterRise = 4.7f;
    // gm0322
    std::int32_t leaveWord = 0;
    std::int32_t lampOff[kSwitches] = {};
    // gm0323
    std::int32_t turning = 0;
    float turnGauge = 0.0f;
    float turnRate = 0.0f;
    float turnSpeed = 0.0f;
    std::int32_t completedWord = 0;
    std::int32_t turnedWord = 0;
    std::int32_t stoppedWord = 0;
    std::int32_t switchWord[kSwitches] = {};
    // gm0325
    float waterBase = 0.0f;
    float waterHeight = 0.0f;
    float waterTarget = 0.0f;
    // An object other than gm0165 under its id: the guide point it reports
    // (while guideReported is set)
    std::int32_t guideReported = 0;
    float guidePoint[3] = {0.0f, 0.0f, 0.0f};
    // gm01bc
    std::int32_t pressed[kSwitches] = {};
    std::int32_t linked[kSwitches] = {};
};

cRuinsGimmickWords& RuinsGimmickWords();

namespace RuinsGimmicks {

constexpr std::uint32_t kGm0322 = 0x50322, kGm0323 = 0x50323, kGm0325 = 0x50325;
constexpr std::uint32_t kGm01bc = 0x501bc, kGm01bd = 0x501bd, kGm0165 = 0x50165;

// gm0322: the structure's leave word and its lamp channels (10-13; on a
// live turntable, attribute bits 10-13 of its collision mesh).
void SetLeaveWord(cGameObj* structure);
void SetLampChannel(cGameObj* structure, int channel, int on);
// gm0323: 1 while it turns; its gauge and rate; all four switch words set.
int IsTurning(const cGameObj* gauge);
float TurnGauge(const cGameObj* gauge);
float TurnRate(const cGameObj* gauge);
int IsCompleted(const cGameObj* gauge);
int AllSwitchesSet(const cGameObj* gauge);
void RaiseTurned(cGameObj* gauge);
// gm0323 as room 0x310's gear handle: its stopped report, and Turn (the
// turning and turned words raised). Its IsReady is AllSwitchesSet (the
// four part-ready words).
int IsStopped(const cGameObj* gauge);
void Turn(cGameObj* gauge);
void SetTurnSpeed(cGameObj* gauge, float speed);
// gm0325: the water's height and its target, kept within kWaterRise above
// its base. On the lift itself (gm0325's class) its height and Raise; the
// words serve any other object placed under the id.
float WaterHeight(const cGameObj* water);
void RaiseWaterTarget(cGameObj* water, float by);
// gm0165: 1 with the arm's sampled point out (SampleArm); for another
// object under the id, the words' point while they report one.
int PavilionGuidePoint(const cGameObj* pavilion, float out[3]);
// gm01bc: pressed, reset, linked to its lamp; gm01bd reset.
int IsPressed(const cGameObj* plate, int index);
void ResetPlate(cGameObj* plate, int index);
void LinkPlate(cGameObj* plate, int index, cGameObj* lamp);
void ResetLamp(cGameObj* lamp, int index);

} // namespace RuinsGimmicks
