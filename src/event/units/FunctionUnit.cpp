/*
 * Turns the records of the function track into calls on the game, the event's environment and its
 * configuration. Start looks through the track ahead of time for skip points; Update fires the
 * records that are due, and Fire reads each one's parameters according to its type. The only state
 * kept is the wait flag, which Fire sets, Update clears on a button press and IsWaiting shows to
 * others.
 */
#include "event/units/FunctionUnit.h"

#include "event/Module.h"
#include "event/units/EventGameServices.h"
#include "hw/debug/HwDebug.h"
#include "scene/SceneManager.h"

using namespace FunctionLayout;
using EventLayout::LoadS32;

namespace {

// A 100-byte record with parameters from 0x24 has room for n from 0 to 15; the range is not
// checked here.
std::int32_t Param(const EventRecord& r, int n) { return LoadS32(r.Data() + kParams + 4 * std::size_t(n)); }

int TypeOf(const EventRecord& r) { return LoadS32(r.Data() + kType); }

} // namespace

int FunctionUnit::FiresAfterSkip(const EventRecord& record) const { return TypeOf(record) == kChoice ? 0 : 1; }

void FunctionUnit::Start()
{
    NameUnit();
    const EventTrack* track = module_->GetTrack(kTrackFunction);
    BindTrack(track);
    for (int i = 0; track != nullptr && i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        // Done before playback, so the point is known before the playhead gets there. Bits 0x8 and
        // 0x10 alone set no point, but 0x21 does.
        if (IsRecordUntimed(r) == 0 && TypeOf(r) == kEndRequests &&
            (Param(r, 0) & (kResultSequence | kChapterEnd | kGameOver | kNoSkipFromNow)) != 0)
            module_->Env().SetSkipPoint(r.Cut(), static_cast<float>(r.Frame()));
    }
    wait_ = 0;
}

void FunctionUnit::Update()
{
    NameUnit();
    EventGameServices& svc = GetEventGameServices();
    // Tested before the still check, so a press counts even while the event stands still. It also
    // comes before the records fire, so a wait begun in this update can be released by the next
    // one at the earliest.
    if (wait_ != 0 && (svc.GetMenuTriggerBits() & kWaitRelease) != 0) {
        wait_ = 0;
        HwDebugPrint("[Function] wait released");
    }
    if (module_->Env().IsStill() != 0)
        return;
    const EventTrack* track = module_->GetTrack(kTrackFunction);
    for (int i = 0; track != nullptr && i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        if (IsRecordUntimed(r) == 0 && IsRecordFired(r, 0) != 0)
            Fire(r);
    }
}

void FunctionUnit::Fire(const EventRecord& r)
{
    EventGameServices& svc = GetEventGameServices();
    EnvUnit& env = module_->Env();
    // With debug switch 0 on, enemy sets, event requests, preloads, track 159 and waits are left
    // out; the other types still act.
    const bool debug = module_->IsDebugSwitch(0) != 0;
    const auto p = [&r](int n) { return Param(r, n); };
    const int type = TypeOf(r);
    HwDebugPrint("[Function] type %d at cut %d frame %d", type, r.Cut(), r.Frame());
    switch (type) {
    case kBarrier:
        // Parameter 0 is inverted: 1 passes 0 and anything else passes 1. Only the low 12 bits of
        // parameter 1 name the room, so 0x1203 becomes 0x203.
        svc.SetBarrier(p(0) == 1 ? 0 : 1, p(2), p(3), svc.BankOwnerOfRoom(p(1) & 0xfff));
        break;
    case kCollision:
        svc.SetRoomCollisionParam(p(0) == 0 ? 1 : 0, p(2) & 0xff, p(1));
        break;
    case kEnemySet:
        if (debug)
            break;
        if (p(0) == 0) {
            // The battle is begun before its enemy set is switched on.
            if ((p(3) & 1) != 0)
                svc.BattleBegin();
            svc.SetEnemySet(static_cast<std::int16_t>(p(2)), 1);
        } else if (p(0) == 1) {
            svc.SetEnemySet(static_cast<std::int16_t>(p(2)), 0);
        }
        break;
    case kDisplay:
        // Parameter 2 counts only when bit 0 of parameter 1 is set; otherwise kNoDisplayKey is
        // passed.
        svc.SetRoomObjectDisplayParam(p(0) == 0 ? 1 : 0, p(3),
                                      (p(1) & 1) != 0 ? p(2) : static_cast<std::int32_t>(kNoDisplayKey));
        break;
    case kHook:
        module_->Config().CallParamHook(r.Cut(), static_cast<float>(r.Frame()), p(0));
        break;
    case kSpeed:
        env.SetSpeedMode(p(0));
        break;
    case kEvent:
        if (debug)
            break;
        // Parameter 0 chooses between stopping (0) and playing another event (1). The last
        // argument of the play call is 0 only for a background event with parameter 1 equal to 1.
        if (p(0) == 0)
            env.RequestStop(p(2), p(3), p(1));
        else if (p(0) == 1)
            svc.PlayEvent(p(2), p(3), env.IsBackground() != 0 && p(1) == 1 ? 0 : 1);
        break;
    case kPreload:
        if (!debug)
            svc.PreloadEvent(p(0), p(1));
        break;
    case kPlayer:
        // Parameters 0 and 1 drive switches 3 and 4: 1 is on, 2 is off, and other values leave the
        // switch as it is.
        if (cGameObj* player = SceneManager::GetPlayerObject()) {
            for (int k = 0; k < 2; ++k)
                if (p(k) == 1 || p(k) == 2)
                    svc.SetPlayerSwitch(player, 3 + k, p(k) == 1 ? 1 : 0);
        }
        break;
    case kModule:
        // The four parameters are independent, so one record can suspend the Module, change the
        // cut flag, hide the HUD and freeze together.
        if (p(0) == 1)
            env.RequestSuspend();
        else if (p(0) == 2)
            env.RequestResume();
        if (p(1) == 1)
            env.SetCutFlag(r.Cut(), 1);
        else if (p(1) == 2)
            env.ClearCutFlag(r.Cut(), 1);
        if (p(2) == 1 || p(2) == 2)
            svc.HudSetShown(p(2) == 1 ? 1 : 0);
        if (p(3) == 1)
            env.RequestFreeze();
        break;
    case kEndRequests:
        // The bits are tested one by one and may be combined: 0x23 asks for the result sequence
        // and the chapter end, and forbids skipping.
        if ((p(0) & kResultFlag4) != 0)
            svc.BattleResultSeqSetFlag4();
        if ((p(0) & kResultSequence) != 0)
            env.RequestResultSequence(p(0) & kResultKindBit);
        if ((p(0) & kChapterEnd) != 0)
            env.RequestChapterEnd();
        if ((p(0) & kGameOver) != 0)
            env.RequestGameOver();
        if ((p(0) & kBgm159) != 0 && !debug)
            svc.PlayBgmTrack159();
        // Into the configuration's options only: the event block stays as
        // it was read.
        if ((p(0) & kNoSkipFromNow) != 0)
            module_->Config().AddOptions(ConfigUnit::kNoSkip);
        break;
    case kCameraTracks:
        // Parameters 0 to 3 are commands and 4 to 7 their tracks: 2 in parameter 1 with 6 in
        // parameter 5 disables track 6.
        for (int k = 0; k < 4; ++k) {
            if (p(k) == 1)
                svc.CameraTrackSetEnable(p(4 + k));
            else if (p(k) == 2)
                svc.CameraTrackSetDisable(p(4 + k));
        }
        break;
    case kWait:
        // Records still to come in this update fire all the same.
        if (!debug)
            wait_ = 1;
        break;
    case kChoice:
        // Without the prop no choice is taken and the result value stays as it was.
        if (cGameObj* prop = module_->FindActor(kChoiceProp, 0)) {
            svc.TakeChoice(prop);
            svc.SetResultValue(svc.GetChoiceValue(prop));
        }
        break;
    default:
        break;
    }
}
