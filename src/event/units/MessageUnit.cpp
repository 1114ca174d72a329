/*
 * Keeps an event's subtitles and its on-screen messages in step with the event clock. Start binds
 * the subtitle source and reads the room's message base. Update then feeds the subtitle clock,
 * drops the wait once the shown message is gone, and lets fired records open or close messages.
 * Bit 0 of bound_ and waiting_ record what is held, and Unbind undoes just that, so End and Rebind
 * can both rely on it.
 */
#include "event/units/MessageUnit.h"

#include "event/Module.h"
#include "event/units/EventGameServices.h"
#include "hw/debug/HwDebug.h"
#include "scene/SceneManager.h"

#include <cstdint>
#include <cstring>

using namespace MessageLayout;
using EventLayout::LoadS32;

void MessageUnit::Start()
{
    NameUnit();
    bound_ = 0;
    BindTrack(module_->GetTrack(kTrackMessage));
    BindSubtitles();
    messageBase_ = GetEventGameServices().RoomMessageBase(SceneManager::GetRoomId());
    waiting_ = 0;
}

// Kind 1 takes its subtitles from the room's event text by a number in the settings block, and
// returns without trying the message text even when that block has none. Other kinds bind the text
// carried by the module.
void MessageUnit::BindSubtitles()
{
    EventGameServices& svc = GetEventGameServices();
    if (module_->GetKind() == 1) {
        const EventSettings* settings = module_->GetSettings();
        const std::uint8_t* s = settings != nullptr ? settings->Get() : nullptr;
        if (s != nullptr && s[kRoomSubtitles] != 0) {
            std::uint16_t number = 0;
            std::memcpy(&number, s + kRoomMessage, sizeof number);
            svc.BindRoomEventText(SceneManager::GetRoomId(), number);
            bound_ |= 1;
        }
        return;
    }
    const void* text = module_->GetMessageText();
    if (text != nullptr) {
        svc.BindEventText(text, module_->GetMessageTextSize(), module_->GetNumber());
        bound_ |= 1;
        HwDebugPrint("[Message] subtitles of event %02x bound", module_->GetNumber());
    }
}

// Runs ahead of the still check in Update, so the clock is passed on during still frames too.
// Debug switch 0 pins it to cut 0, frame 0.
void MessageUnit::StepSubtitles()
{
    if ((bound_ & 1) == 0)
        return;
    const EnvUnit& env = module_->Env();
    if (module_->IsDebugSwitch(0) != 0)
        GetEventGameServices().SetSubtitleClock(0, 0.0f);
    else
        GetEventGameServices().SetSubtitleClock(env.GetCut(), env.GetFrame());
}

void MessageUnit::Update()
{
    NameUnit();
    EventGameServices& svc = GetEventGameServices();
    const EnvUnit& env = module_->Env();
    StepSubtitles();
    if (env.WasRepositioned() != 0)
        svc.PlayMessage(kNoMessage);
    // Tested before the still check, so a still frame can also end the wait, after which IsWaiting
    // returns 0.
    if (waiting_ != 0 && svc.IsMessageShowing(current_) == 0)
        waiting_ = 0;
    if (env.IsStill() != 0)
        return;
    const EventTrack* track = module_->GetTrack(kTrackMessage);
    for (int i = 0; track != nullptr && i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        if (IsRecordUntimed(r) != 0 || IsRecordFired(r, 0) == 0)
            continue;
        const std::int32_t command = LoadS32(r.Data() + kCommand);
        if (command == kShow) {
            // A room without a message file (base kNoMessage) or an id past
            // the int range shows nothing.
            const std::int32_t index = LoadS32(r.Data() + kIndex);
            // Summed in 64 bits because base 0x7fffffff plus index 1 would overflow an int. An id
            // equal to kNoMessage is refused as well, since that value is the one that closes a
            // message.
            const std::int64_t id = std::int64_t{messageBase_} + index;
            if (messageBase_ == kNoMessage || id >= kNoMessage || id < INT32_MIN) {
                HwDebugPrint("[Message] message index %d of base %d: none shown", index, messageBase_);
                continue;
            }
            current_ = static_cast<std::int32_t>(id);
            svc.PlayMessage(current_);
            waiting_ = 1;
            hold_ = (LoadS32(r.Data() + kOptions) & kHoldPlayhead) != 0 ? 1 : 0;
            HwDebugPrint("[Message] message %d shown%s", current_, hold_ != 0 ? ", held" : "");
        } else if (command == kStop) {
            svc.PlayMessage(kNoMessage);
            waiting_ = 0;
        }
    }
}

void MessageUnit::Unbind()
{
    EventGameServices& svc = GetEventGameServices();
    if ((bound_ & 1) != 0) {
        svc.ReleaseSubtitles();
        bound_ &= ~1u;
    }
    if (waiting_ != 0) {
        svc.PlayMessage(kNoMessage);
        waiting_ = 0;
    }
}

void MessageUnit::End()
{
    NameUnit();
    Unbind();
}

void MessageUnit::Rebind()
{
    Unbind();
    BindSubtitles();
    messageBase_ = GetEventGameServices().RoomMessageBase(SceneManager::GetRoomId());
    waiting_ = 0;
}
