#pragma once
// The screen fade unit: the event's fade (id -1) between the camera's fade
// keys, interpolated by the time since the last key reached; after a key
// with bit 0x1, or past the last key, no fade. At the end the last key with
// bit 0x2 leaves its colour on the screen. Off with option 0x8000.

#include "event/EventUnitBase.h"
#include "render/FadeManager.h"

#include <cstddef>
#include <cstdint>

namespace FadeLayout {
constexpr std::size_t kRecordBytes = 40;
constexpr std::size_t kBits = 0x20, kRed = 0x24, kGreen = 0x25, kBlue = 0x26, kAlpha = 0x27;
constexpr std::uint8_t kNoFadeAfter = 0x1, kKeepAfterEvent = 0x2;
constexpr int kFadeId = -1;
// The fade's drawing: explicit progress and hold, order 0, in the screen
// fades' table (after the screen filter, in screen space).
constexpr std::uint32_t kFlags = 3;
constexpr int kOrderingTable = cFadeManager::kScreenFadeTable;
} // namespace FadeLayout

class FadeUnit : public EventUnitBase {
public:
    explicit FadeUnit(Module* module) : EventUnitBase(module, "Fade") {}

    int FiresAfterSkip(const EventRecord&) const override { return 1; }

    void Start();
    void Update();
    void End();

    // alpha << 24 | red << 16 | green << 8 | blue.
    static std::uint32_t KeyColour(const EventRecord& key);

private:
    int IsOff() const;
    void ApplyKeys();
};
