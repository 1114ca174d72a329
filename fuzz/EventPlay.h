#pragma once
// What the event fuzz targets share: a Module played out on a stub source
// that hands it the data at once (at most a few hundred frames, a skip on
// the way), every track bound to the camera unit and its records' due
// tests asked each frame.

#include "event/EventData.h"
#include "event/EventPlayer.h"
#include "event/EventSource.h"
#include "event/Module.h"
#include "scene/ComboManager.h"

#include <cstdint>

namespace fuzzevent {

inline volatile float gSink;
inline int gSkip = 0;

class cStubSource : public EventSource {
public:
    EventData* data = nullptr;
    int ProbeFile(int, int) override { return kFileData; }
    int RequestEvent(int, int) override { return 1; }
    int IsLoaded(int, int) override { return 1; }
    EventData* GetData(int, int) override { return data; }
    void Release(int, int) override {}
    int IsSlotBusy(int, int) override { return 0; }
};

// Set up once (LLVMFuzzerInitialize or a function-local static).
struct cStage {
    cStubSource source;
    EventPlayer player;
    Module module;
    cStage()
    {
        Module::SetHooks({[](int) -> std::uint32_t { return 0; }, []() -> std::uint32_t { return 0; },
                          [](std::uint32_t) {}, [](std::uint32_t) { return 1; }, [](std::uint32_t) {},
                          [] { return 0; }, [] { return 0; }});
        EnvUnit::SetHooks({[] { return gSkip; }, [] { return 1; }, [] {}, [] {}, [] {}, [] {}});
        SetEventSource(&source);
        // The scene's combo record, made at the game's scene set-up: a mash
        // prompt counts its presses into it.
        ComboManager::Restore();
    }

    // Plays (kind, number) out over the data: at most `frames` frames, the
    // skip pressed in frame `skipAt`.
    void PlayOut(EventData& data, int kind, int number, int frames = 400, int skipAt = 200)
    {
        source.data = &data;
        module.Attach(&player);
        if (module.PlayForeground(kind, number) == 0)
            return;
        module.Update();
        for (int t = 0; t < kEventTrackCount; ++t)
            module.Camera().BindTrack(data.GetTrack(t));
        for (int frame = 0; frame < frames && module.IsAlive(); ++frame) {
            gSkip = frame == skipAt ? 1 : 0;
            module.Update();
            module.LateUpdateUnits();
            for (int t = 0; t < kEventTrackCount; ++t) {
                const EventTrack* track = module.GetTrack(t);
                for (int i = 0; track != nullptr && i < track->Count() && i < 32; ++i)
                    gSink = static_cast<float>(module.Camera().IsRecordFired(track->GetKey(i), 0));
            }
        }
        module.Stop();
        player.ClearChannels();
        // The combo's record of the input's presses goes with the input.
        ComboManager::Shutdown();
        ComboManager::Restore();
    }
};

} // namespace fuzzevent
