#include "gimmick/RuinsGimmicks.h"

#include "gimmick/gm01/gm0165.h"
#include "gimmick/gm01/gm01bc.h"
#include "gimmick/gm03/gm0322.h"
#include "gimmick/gm03/gm0323.h"
#include "gimmick/gm03/gm03Devices.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjLiveAs.h"
#include "obj/cGameObj.h"

#include <algorithm>

// The record is created on the first call and handed out by reference, so whatever a caller stores
// stays until something overwrites it.
cRuinsGimmickWords& RuinsGimmickWords()
{
    static cRuinsGimmickWords words;
    return words;
}

namespace RuinsGimmicks {

namespace {

// Must pass before any of the four-slot arrays is indexed; it refuses negative indices as well as
// 4 and above.
bool SwitchIndexOk(int index)
{
    return index >= 0 && index < cRuinsGimmickWords::kSwitches;
}

} // namespace

void SetLeaveWord(cGameObj* structure)
{
    if (structure == nullptr)
        return;
    if (gm0322* table = ObjLiveAs<gm0322>(structure))
        table->sinkFlag = 1;
    RuinsGimmickWords().leaveWord = 1;
    HwDebugPrint("[gm0322] leave word set\n");
}

void SetLampChannel(cGameObj* structure, int channel, int on)
{
    // Channels 10 to 13 become slots 0 to 3: channel 12 gives 2, while channel 14 gives 4 and is
    // refused. The mesh call below takes the channel number itself, not the slot.
    const int i = channel - 10;
    if (structure == nullptr || !SwitchIndexOk(i))
        return;
    // On the turntable itself: the channel's attribute bit of its mesh.
    if (gm0322* table = ObjLiveAs<gm0322>(structure))
        table->SetHitAttr(on, channel);
    // The word is stored inverted, on = 1 giving 0, so a record nobody has written counts every
    // lamp as on.
    RuinsGimmickWords().lampOff[i] = on != 0 ? 0 : 1;
    HwDebugPrint("[gm0322] lamp channel %d %s\n", channel, on != 0 ? "on" : "off");
}

int IsTurning(const cGameObj* gauge)
{
    if (const gm0323* crank = ObjLiveAs<gm0323>(gauge))
        return crank->IsTurning();
    // The condition groups as (object present and word set) ? 1 : 0, so a stored 5 still reports
    // 1.
    return gauge != nullptr && RuinsGimmickWords().turning != 0 ? 1 : 0;
}

float TurnGauge(const cGameObj* gauge)
{
    if (const gm0323* crank = ObjLiveAs<gm0323>(gauge))
        return crank->turn;
    return gauge != nullptr ? RuinsGimmickWords().turnGauge : 0.0f;
}

float TurnRate(const cGameObj* gauge)
{
    if (const gm0323* crank = ObjLiveAs<gm0323>(gauge))
        return crank->momentum;
    return gauge != nullptr ? RuinsGimmickWords().turnRate : 0.0f;
}

int IsCompleted(const cGameObj* gauge)
{
    if (const gm0323* crank = ObjLiveAs<gm0323>(gauge))
        return crank->completedWord;
    return gauge != nullptr && RuinsGimmickWords().completedWord != 0 ? 1 : 0;
}

int AllSwitchesSet(const cGameObj* gauge)
{
    if (gauge == nullptr)
        return 0;
    // The carrier's own slots, filled by its riding parts.
    if (const gm0323* carrier = ObjLiveAs<gm0323>(gauge))
        return carrier->AllSlotsFilled();
    const cRuinsGimmickWords& w = RuinsGimmickWords();
    // One empty slot is enough to fail: words 1, 1, 0, 1 give 0.
    return std::all_of(std::begin(w.switchWord), std::end(w.switchWord), [](std::int32_t s) { return s != 0; }) ? 1
                                                                                                                 : 0;
}

void RaiseTurned(cGameObj* gauge)
{
    if (gauge != nullptr && RuinsGimmickWords().turnedWord == 0) {
        RuinsGimmickWords().turnedWord = 1;
        HwDebugPrint("[gm0323] turned\n");
    }
}

int IsStopped(const cGameObj* gauge)
{
    if (const gm0323* crank = ObjLiveAs<gm0323>(gauge))
        return crank->stoppedWord;
    return gauge != nullptr && RuinsGimmickWords().stoppedWord != 0 ? 1 : 0;
}

void Turn(cGameObj* gauge)
{
    if (gauge == nullptr)
        return;
    if (gm0323* crank = ObjLiveAs<gm0323>(gauge)) {
        crank->LockOpen();
        HwDebugPrint("[gm0323] turn\n");
        return;
    }
    cRuinsGimmickWords& w = RuinsGimmickWords();
    w.turning = 1;
    w.turnedWord = 1;
    HwDebugPrint("[gm0323] turn\n");
}

void SetTurnSpeed(cGameObj* gauge, float speed)
{
    // A live crank takes the speed as its sensitivity. The record keeps it in turnSpeed, apart
    // from the turnRate that TurnRate reports.
    if (gm0323* crank = ObjLiveAs<gm0323>(gauge)) {
        crank->sensitivity = speed;
        return;
    }
    if (gauge != nullptr)
        RuinsGimmickWords().turnSpeed = speed;
}

float WaterHeight(const cGameObj* water)
{
    if (auto* lift = dynamic_cast<gm0325*>(const_cast<cGameObj*>(water)))
        return lift->Height();
    return water != nullptr ? RuinsGimmickWords().waterHeight : 0.0f;
}

void RaiseWaterTarget(cGameObj* water, float by)
{
    if (auto* lift = dynamic_cast<gm0325*>(water)) {
        lift->Raise(by);
        return;
    }
    if (water == nullptr)
        return;
    cRuinsGimmickWords& w = RuinsGimmickWords();
    // Only the top is limited: with base 0 and target 3, raising by 2 gives min(5, 4.7) = 4.7. The
    // sum is stored after the limit, so repeated raises cannot build up beyond it. The height word
    // is not moved here.
    w.waterTarget = std::min(w.waterTarget + by, w.waterBase + cRuinsGimmickWords::kWaterRise);
    HwDebugPrint("[gm0325] water target %.4f\n", static_cast<double>(w.waterTarget));
}

int PavilionGuidePoint(const cGameObj* pavilion, float out[3])
{
    // The machine itself reports the arm's sampled point.
    if (gm0165* arm = ObjLiveAs<gm0165>(const_cast<cGameObj*>(pavilion))) {
        D3DXVECTOR3 point, direction;
        // On a 0 result `out` is left unwritten, here and on the record path below, so the caller
        // has to test the return value before using the point.
        if (arm->SampleArm(&point, &direction) == 0)
            return 0;
        out[0] = point.x, out[1] = point.y, out[2] = point.z;
        return 1;
    }
    const cRuinsGimmickWords& w = RuinsGimmickWords();
    if (pavilion == nullptr || w.guideReported == 0)
        return 0;
    for (int i = 0; i < 3; ++i)
        out[i] = w.guidePoint[i];
    return 1;
}

int IsPressed(const cGameObj* plate, int index)
{
    // A live pillar answers for itself and ignores the index; the range check matters only for the
    // record's array.
    if (const gm01bc* pillar = ObjLiveAs<gm01bc>(plate))
        return pillar->IsBroken();
    return plate != nullptr && SwitchIndexOk(index) && RuinsGimmickWords().pressed[index] != 0 ? 1 : 0;
}

void ResetPlate(cGameObj* plate, int index)
{
    if (plate == nullptr || !SwitchIndexOk(index))
        return;
    // Clears the word that IsPressed reads for an object that is not a live gm01bc.
    RuinsGimmickWords().pressed[index] = 0;
    HwDebugPrint("[gm01bc] %d reset\n", index);
}

void LinkPlate(cGameObj* plate, int index, cGameObj* lamp)
{
    if (gm01bc* pillar = ObjLiveAs<gm01bc>(plate))
        pillar->FollowPartner(lamp);
    if (plate == nullptr || lamp == nullptr || !SwitchIndexOk(index))
        return;
    RuinsGimmickWords().linked[index] = 1;
    HwDebugPrint("[gm01bc] %d linked to gm01bd\n", index);
}

void ResetLamp(cGameObj* lamp, int index)
{
    if (gm01bd* part = ObjLiveAs<gm01bd>(lamp))
        part->Rewind();
    if (lamp != nullptr && SwitchIndexOk(index))
        HwDebugPrint("[gm01bd] %d reset\n", index);
}

} // namespace RuinsGimmicks
