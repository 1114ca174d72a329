/*
 * Plays the misc track in one walk per frame and treats its records in two ways. Time-scale,
 * companion, room-intro and draw-flag records act through Fire on the frame they come due, while
 * near/far and pacer records are gathered during the walk and applied after it. Start has to run
 * before Update and End, since it saves the clip planes and picks the default pacer value they
 * fall back on. Time scales sit in between: Fire stores them, and Update hands them to the clock
 * every frame until a reposition or a new Start clears them.
 */
#include "event/units/EtcUnit.h"

#include "event/Module.h"
#include "event/units/EventGameServices.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "scene/SceneManager.h"

using namespace EtcLayout;
using EventLayout::LoadF32;
using EventLayout::LoadS32;

namespace {

int TypeOf(const EventRecord& r) { return LoadS32(r.Data() + kType); }

} // namespace

int EtcUnit::FiresAfterSkip(const EventRecord& record) const
{
    const int type = TypeOf(record);
    return type == kRoomIntro || type == kNearFar || type == kDrawFlag ? 1 : 0;
}

// Clearing the mask is what stops Update from sending targets. Targets the clock already holds are
// not touched here.
void EtcUnit::ClearTimeScale()
{
    scaleFlags_ = 0;
    for (float& v : scaleValues_)
        v = 0.0f;
}

void EtcUnit::Start()
{
    NameUnit();
    ClearTimeScale();
    BindTrack(module_->GetTrack(kTrackMisc));
    EventGameServices& svc = GetEventGameServices();
    hasCamera_ = svc.GetClipPlanes(&savedNear_, &savedFar_);
    const EnvUnit& env = module_->Env();
    defaultPacer_ = env.IsBackground() != 0 || env.IsSoftEvent() != 0 ? 0 : 1;
    pacer_ = defaultPacer_;
    svc.SetFramePacerResync(pacer_);
}

void EtcUnit::Update()
{
    NameUnit();
    EnvUnit& env = module_->Env();
    // Runs before the walk, so a time-scale record due at the new position can set its channels
    // again in the same call.
    if (env.WasRepositioned() != 0)
        ClearTimeScale();
    // One walk: the due records fire; the last reached near/far and pacer
    // records are kept for their state.
    const EventTrack* track = module_->GetTrack(kTrackMisc);
    // The due test stays true while the playhead stands on a record's frame, so firing is blocked
    // then. State records are still gathered.
    const bool moved = env.IsStill() == 0;
    EventRecord nearFar, pacer;
    for (int i = 0; track != nullptr && i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        if (IsRecordUntimed(r) != 0)
            continue;
        if (moved && IsRecordFired(r, 0) != 0)
            Fire(r);
        const int type = TypeOf(r);
        // A pacer record with value 0 is passed over, which leaves an earlier reached one in
        // force.
        if ((type == kNearFar || (type == kPacer && LoadS32(r.Data() + kP0) != 0)) && IsRecordReached(r) != 0)
            (type == kNearFar ? nearFar : pacer) = r;
    }
    for (int c = 0; c < 3; ++c)
        if ((scaleFlags_ & (1u << c)) != 0)
            env.SetTimeScaleTarget(c + 1, scaleValues_[c]);
    ApplyNearFar(nearFar);
    ApplyPacerSwitch(pacer);
}

void EtcUnit::Fire(const EventRecord& r)
{
    EventGameServices& svc = GetEventGameServices();
    const std::uint8_t* d = r.Data();
    const std::int32_t p0 = LoadS32(d + kP0);
    HwDebugPrint("[Etc] type %d fired at cut %d frame %d", TypeOf(r), r.Cut(), r.Frame());
    switch (TypeOf(r)) {
    case kRoomIntro:
        if (p0 == 1)
            svc.StartRoomIntro();
        else if (p0 == 0)
            svc.FinishRoomIntro();
        break;
    case kTimeScale: {
        // With p0 = 5, channels 1 and 3 take the floats at 0x28 and 0x30, and the one at 0x2c is
        // ignored. Bits add up over successive records.
        const std::uint32_t bits = static_cast<std::uint32_t>(p0) & 0x7u;
        scaleFlags_ |= bits;
        for (int c = 0; c < 3; ++c)
            if ((bits & (1u << c)) != 0)
                scaleValues_[c] = LoadF32(d + kP1 + 4 * std::size_t(c));
        break;
    }
    case kCompanion: {
        cGameObj* player = SceneManager::GetPlayerObject();
        if (player != nullptr && svc.HasCompanion(player) != 0 && (p0 == 0 || p0 == 1))
            svc.SetCompanionFactor(player, p0 == 0 ? LoadF32(d + kP1) : 1.0f);
        break;
    }
    case kDrawFlag: {
        module_->Obj().SetDrawFlag40000(p0);
        const std::int32_t flag = LoadS32(d + kP1);
        if (flag == 1)
            GameFlags::SetBits(kGameFlagWord, kGameFlagBit);
        else if (flag == 2 || flag == 3)
            GameFlags::ClearBits(kGameFlagWord, kGameFlagBit);
        break;
    }
    default:
        break;
    }
}

void EtcUnit::ApplyNearFar(const EventRecord& last)
{
    if (hasCamera_ == 0)
        return;
    // Starting from the saved planes means that no reached record, or an unhandled mode, puts them
    // back.
    float nearPlane = savedNear_, farPlane = savedFar_;
    if (last) {
        const std::int32_t mode = LoadS32(last.Data() + kP0);
        const float n = LoadF32(last.Data() + kP1), f = LoadF32(last.Data() + kP2);
        // A record whose planes cannot make a frustum keeps the saved ones.
        if (mode == 0 && n > 0.0f && f > n) {
            nearPlane = n;
            farPlane = f;
        } else if (mode == 2) {
            nearPlane = kWideNear;
            farPlane = kWideFar;
        }
    }
    GetEventGameServices().SetClipPlanes(nearPlane, farPlane);
}

void EtcUnit::ApplyPacerSwitch(const EventRecord& last)
{
    if (last) {
        const std::int32_t v = LoadS32(last.Data() + kP0);
        if (v == 1 || v == 2)
            pacer_ = v == 1 ? 1 : 0;
    } else {
        pacer_ = defaultPacer_;
    }
    // Debug switch 0 overrides what is sent but leaves pacer_ alone, so GetPacerSwitch still
    // reports the event's own choice.
    GetEventGameServices().SetFramePacerResync(module_->IsDebugSwitch(0) != 0 ? 0 : pacer_);
}

void EtcUnit::End()
{
    NameUnit();
    EventGameServices& svc = GetEventGameServices();
    cGameObj* player = SceneManager::GetPlayerObject();
    if (player != nullptr && svc.HasCompanion(player) != 0)
        svc.SetCompanionFactor(player, 1.0f);
    if (hasCamera_ != 0)
        svc.SetClipPlanes(savedNear_, savedFar_);
    GameFlags::ClearBits(kGameFlagWord, kGameFlagBit);
    svc.SetFramePacerResync(0);
}
