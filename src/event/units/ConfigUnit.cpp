/*
 * Holds the options and hooks configured for the current event and calls the hooks as the event
 * starts, runs and ends. Setup has to run before the others, since it picks the entry they use;
 * Release puts the blank entry back.
 */
#include "event/units/ConfigUnit.h"

#include "event/Module.h"
#include "scene/SceneManager.h"

namespace {
constexpr std::uint32_t kDebugIgnored = 0x1 | 0x4;
} // namespace

void ConfigUnit::Take(const EventHookEntry& entry)
{
    options_ = entry.options;
    start_ = entry.start;
    frame_ = entry.frame;
    param_ = entry.param;
    end_ = entry.end;
}

// ConfigUnit::Setup. In: the clock's event, the hook tables, the area room.
// Out: the options and hooks of the event's entry (the last global list
// that has one; the room's lists for a soft event), else none.
void ConfigUnit::Setup()
{
    NameUnit();
    // Blank first, so an event without an entry doesn't keep the hooks of the one before.
    Take(EventHookEntry{-1, 0, 0});
    const EnvUnit& env = module_->Env();
    if (env.eventKind == 0) {
        for (EventHookEntry* const* list = CurrentGlobalEventHookTable(); *list != nullptr; ++list)
            if (const EventHookEntry* e = FindEventHookEntry(*list, env.eventNumber))
                Take(*e);
    } else if (env.eventKind == 1) {
        const int room = SceneManager::GetRoomId();
        // The search goes on after a match, so if the room is listed twice, the last entry found
        // wins.
        for (const RoomEventHookList* r = CurrentRoomEventHookTable(); r->room != -1; ++r)
            if (r->room == room)
                if (const EventHookEntry* e = FindEventHookEntry(r->list, env.eventNumber))
                    Take(*e);
    }
}

void ConfigUnit::Call(EventHook hook) const
{
    if (hook != nullptr)
        hook(EventHookContext{module_});
}

void ConfigUnit::Start()
{
    NameUnit();
    Call(start_);
}

void ConfigUnit::Update()
{
    NameUnit();
    // The frame hook rests while the clock is still; the start and end hooks don't check this.
    if (module_->Env().IsStill() == 0)
        Call(frame_);
}

void ConfigUnit::End()
{
    NameUnit();
    Call(end_);
}

void ConfigUnit::Release()
{
    NameUnit();
    Take(EventHookEntry{-1, 0, 0});
}

// True when at least one of the given bits is set in the event's options or the settings' options.
// With debug switch 1 on, bits 0x1 and 0x4 are dropped: options 0x5 and 0x2 combine to 0x7, and
// only 0x2 remains.
int ConfigUnit::TestFlag(std::uint32_t bits) const
{
    const EventSettings* settings = module_->GetSettings();
    std::uint32_t all = options_ | (settings != nullptr ? settings->Options() : 0u);
    if (module_->IsDebugSwitch(1) != 0)
        all &= ~kDebugIgnored;
    return (all & bits) != 0 ? 1 : 0;
}

void ConfigUnit::CallParamHook(int cut, float frame, int value) const
{
    if (param_ != nullptr)
        param_(cut, frame, value);
}
