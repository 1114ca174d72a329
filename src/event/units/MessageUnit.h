#pragma once
// The message unit: binds the event's subtitles to the subtitle player and
// gives it the clock every frame; its records open and close messages of
// the room's message file, and a message may hold the playhead until its
// text player has finished.

#include "event/EventUnitBase.h"

#include <cstddef>
#include <cstdint>

namespace MessageLayout {
constexpr std::size_t kRecordBytes = 64;
constexpr std::size_t kCommand = 0x20, kIndex = 0x28, kOptions = 0x2c;
enum : int { kShow = 0, kStop = 1 };
constexpr std::int32_t kHoldPlayhead = 0x1;
constexpr int kNoMessage = 0x7fffffff;
// Settings block: room subtitles present, room message number.
constexpr std::size_t kRoomSubtitles = 0x0c, kRoomMessage = 0x0e;
} // namespace MessageLayout

class MessageUnit : public EventUnitBase {
public:
    explicit MessageUnit(Module* module) : EventUnitBase(module, "Message") {}

    int FiresAfterSkip(const EventRecord&) const override { return 0; }

    void Start();
    void Update();
    void End();
    // End's two steps, the subtitles bound again, a new message base.
    void Rebind();
    // The clock holds its frame while a held message shows.
    int IsWaiting() const { return waiting_ != 0 ? hold_ : 0; }
    int IsBound() const { return (bound_ & 1) != 0 ? 1 : 0; }
    int GetMessageBase() const { return messageBase_; }
    int GetCurrentMessage() const { return current_; }

private:
    void BindSubtitles();
    void StepSubtitles();
    void Unbind();
    std::uint32_t bound_ = 0;
    std::int32_t messageBase_ = 0;
    std::int32_t waiting_ = 0;
    std::int32_t hold_ = 0;
    std::int32_t current_ = 0;
};
