#pragma once
// The music unit: each music record's two request blocks become music
// tracks with their parameter, fade and control-fade blocks, with three
// sound switches, a sound mode and a room sound-area command; the next
// record ahead that asks for music is prepared before it is reached.

#include "event/EventUnitBase.h"

#include <cstddef>
#include <cstdint>

namespace BgmLayout {
constexpr std::size_t kRecordBytes = 292;
constexpr std::size_t kBlockB = 0x20, kBlockA = 0x90, kSwitchA = 0x100, kSwitchB = 0x101, kSwitchC = 0x102,
                      kAreaCommand = 0x103, kAreaNumber = 0x104, kMode = 0x106;
} // namespace BgmLayout

class BgmUnit : public EventUnitBase {
public:
    explicit BgmUnit(Module* module) : EventUnitBase(module, "Bgm") {}

    int FiresAfterSkip(const EventRecord&) const override { return 1; }

    void Start();
    void Update();
    void End();

    void PrepareNext();
    void Fire(const EventRecord& record);

    // Either request block asks for music; both are ready; prepare both.
    static int BgmRequestHasMusic(const EventRecord& record);
    static int BgmRequestIsReady(const EventRecord& record);
    static int BgmRequestIsLoaded(const EventRecord& record) { return BgmRequestIsReady(record); }
    static void BgmRequestPrepare(const EventRecord& record);

    // 1 after records have fired.
    int fired = 0;
};
