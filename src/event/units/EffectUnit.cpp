#include "event/units/EffectUnit.h"

#include "esp/EspBankTable.h"
#include "event/Module.h"
#include "event/units/EventUnitServices.h"
#include "file/ObjectId.h"
#include "hw/debug/HwDebug.h"
#include "model/cModel.h"
#include "obj/cGameObj.h"
#include "scene/SceneManager.h"
#include "state/TimeScale.h"

#include <cstring>

using namespace EffectLayout;
using EventLayout::LoadS32;
using EventLayout::LoadU32;

namespace {

constexpr int kOwnerOffset = 3;
// The object flag of an actor whose effects take its own time scale.
constexpr std::uint32_t kOwnTimeScaleFlag = 0x10;

TimeScaleHandle* ChannelHandle(int channel) { return &GlobalTimeScaleHandles[channel]; }

} // namespace

int EffectUnit::HasOwnBank() const
{
    const EventTrack* track = module_->GetTrack(kTrackEffect);
    return track != nullptr && track->GetExtra() ? 1 : 0;
}

void EffectUnit::Setup()
{
    NameUnit();
    bankOwner = static_cast<std::uint32_t>(module_->Env().playerSlot + kOwnerOffset);
    playerMotionMark = 0;
}

void EffectUnit::Start()
{
    NameUnit();
    const EventTrack* track = module_->GetTrack(kTrackEffect);
    BindTrack(track);
    EventUnitServices& s = GetEventUnitServices();
    if (track == nullptr)
        return;
    if (const EventBlock bank = track->GetExtra()) {
        s.RegisterEffectBank(bankOwner, "EVENT", bank.data, bank.size);
        HwDebugPrint("[Effect] bank EVENT registered under owner %u", bankOwner);
    }
    for (int i = 0; i < track->Count(); ++i) {
        std::uint8_t* r = track->GetRecord(i);
        EventLayout::StoreU32(r + kOptions, LoadU32(r + kOptions) & ~kFired);
        if (LoadS32(r + kKeepCutEffects) == 1)
            module_->Env().SetCutFlag(EventRecord(r).Cut(), kCutKeepsEffects);
    }
    if (s.IsCoreEffectOn() != 0)
        s.PlayCoreEffect250();
}

void EffectUnit::Update()
{
    NameUnit();
    if (module_->IsDebugSwitch(0) != 0)
        return;
    EventUnitServices& s = GetEventUnitServices();
    const EnvUnit& env = module_->Env();
    if (env.WasRepositioned() != 0) {
        KillRecordEffects();
        s.KillEffectsByKey(kKeptKey);
        s.StopCoreEffect();
    }
    if (HasOwnBank() != 0 && env.GetCut() != env.GetPrevCut() &&
        env.TestCutFlag(env.GetCut(), kCutKeepsEffects) == 0)
        s.KillEffectsByKey(kCutKey);
    if (playerMotionMark != 0) {
        s.CallEffect(EspManager::kCoreOwner, kPlayerMotionEffect, ChannelHandle(1), SceneManager::GetPlayerObject(),
                     kCutKey, kCallFlags);
        playerMotionMark = 0;
    }
    PlayCutEffect();
    if (env.IsStill() != 0)
        return;
    const EventTrack* track = module_->GetTrack(kTrackEffect);
    if (track == nullptr)
        return;
    for (int i = 0; i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        if (IsRecordUntimed(r) == 0 && IsRecordFired(r, 0) != 0)
            Fire(r);
    }
}

// Frame 0 of the current cut due this frame plays effect `cut` of the
// event's bank.
void EffectUnit::PlayCutEffect()
{
    const EnvUnit& env = module_->Env();
    if (HasOwnBank() == 0 || env.IsStill() != 0)
        return;
    const int cut = env.GetCut();
    std::uint8_t header[EventLayout::kRecordHeaderBytes] = {};
    EventLayout::StoreS32(header + EventLayout::kActorId, EventLayout::kCameraActor);
    EventLayout::StoreS32(header + EventLayout::kCut, cut);
    const EventRecord probe(header);
    EventUnitServices& s = GetEventUnitServices();
    if (IsRecordTime(probe, 0) == 0 || s.HasEffect(bankOwner, cut) == 0)
        return;
    s.CallEffectOnObject(bankOwner, cut, ChannelHandle(3), nullptr, kCutKey, kCallFlags);
}

void EffectUnit::Fire(const EventRecord& record)
{
    const std::uint8_t* r = record.Data();
    if (module_->Env().WasSkipped() == 0) {
        const std::int32_t command = LoadS32(r + kCommand);
        if (command == 1)
            PlayRecordEffect(record);
        else if (command == 2)
            StopRecordEffect(record);
    }
    const std::int32_t sw = LoadS32(r + kSwitch);
    if (sw != 1 && sw != 2)
        return;
    const int on = sw == 1 ? 1 : 0;
    const std::int32_t owner = LoadS32(r + kSwitchOwner);
    const std::int32_t bit = LoadS32(r + kSwitchBit);
    EventUnitServices& s = GetEventUnitServices();
    if (module_->Env().IsSoftEvent() != 0)
        s.SetRoomEffectParam(on, bit, owner);
    else
        s.SetBankSwitch(static_cast<std::uint32_t>(owner), bit, on);
}

int EffectUnit::BankOfRecord(const EventRecord& record, std::uint32_t* owner)
{
    const std::uint8_t* r = record.Data();
    const std::int32_t id = LoadS32(r + kBankOwner);
    switch (LoadS32(r + kBankKind)) {
    case 0:
        *owner = EspManager::kCoreOwner;
        return 1;
    case 1:
        return EspManager::BankIdOfRoom(id & 0xfff, owner);
    case 2:
        *owner = EspManager::BankIdOfObject(RemapObjectId(static_cast<ObjId>(id)));
        return *owner != 0 ? 1 : 0;
    default:
        return 0;
    }
}

int EffectUnit::RecordKey(const EventRecord& record)
{
    return kRecordKeys + (LoadS32(record.Data() + kKeySlot) & (kKeySlots - 1));
}

void EffectUnit::PlayRecordEffect(const EventRecord& record)
{
    std::uint8_t* r = record.Data();
    cGameObj* actor = module_->FindActor(LoadS32(r + kActorId), LoadS32(r + kActorIndex));
    std::uint32_t owner = 0;
    const int hasBank = BankOfRecord(record, &owner);
    const std::uint32_t options = LoadU32(r + kOptions);
    int key = 0;
    if ((options & kOnceOnly) != 0) {
        if ((options & kFired) != 0)
            return;
        EventLayout::StoreU32(r + kOptions, options | kFired);
        key = kOnceKey;
    } else if ((options & kKeyKept) != 0) {
        key = kKeptKey;
    } else {
        key = RecordKey(record);
    }
    if (hasBank == 0)
        return;
    EventUnitServices& s = GetEventUnitServices();
    const int effect = LoadS32(r + kEffect);
    if (owner == EspManager::kCoreOwner && (effect == kCoreOn || effect == kCoreOff)) {
        if (effect == kCoreOn)
            s.PlayCoreEffect251();
        else
            s.PlayCoreEffect250();
        return;
    }
    if (actor == nullptr) {
        s.CallEffect(owner, effect, ChannelHandle(3), nullptr, key, 0);
        return;
    }
    TimeScaleHandle* timeScale = r[kOwnTimeScale] == 0 && (actor->flags.load() & kOwnTimeScaleFlag) != 0
                                     ? &actor->timeScaleHandle
                                     : ChannelHandle(3);
    const std::int32_t attach = LoadS32(r + kAttach);
    if (attach == 0) {
        s.CallEffectOnObject(owner, effect, timeScale, actor, key, 0);
    } else if (attach == 1) {
        if (const cModelNode* bone = actor->GetBone(LoadS32(r + kBone)))
            s.CallEffectAtMatrix(owner, effect, timeScale, &bone->world, key);
    }
}

void EffectUnit::StopRecordEffect(const EventRecord& record)
{
    const int key = RecordKey(record);
    std::int16_t frames = 0;
    std::memcpy(&frames, record.Data() + kStopFrames, sizeof frames);
    EventUnitServices& s = GetEventUnitServices();
    if (frames != 0)
        s.EndEffectsByKey(static_cast<float>(frames), key);
    else
        s.KillEffectsByKey(key);
}

void EffectUnit::KillRecordEffects()
{
    EventUnitServices& s = GetEventUnitServices();
    for (int key = kRecordKeys; key < kRecordKeys + kKeySlots; ++key)
        s.KillEffectsByKey(key);
    s.KillEffectsByKey(kCutKey);
}

void EffectUnit::End()
{
    NameUnit();
    EventUnitServices& s = GetEventUnitServices();
    if (module_->Env().IsBackground() == 0) {
        KillRecordEffects();
        s.KillEffectsByKey(kOnceKey);
    }
    s.ResetBankSwitches();
    playerMotionMark = 0;
    if (HasOwnBank() != 0) {
        s.ReleaseEffectBank(bankOwner);
        HwDebugPrint("[Effect] bank EVENT of owner %u released", bankOwner);
    }
}
