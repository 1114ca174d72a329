#pragma once
// The background piece units. ScrAlphaUnit fades the alpha of the room's
// background pieces through four channels, each on one (object id, piece
// key) pair or on every piece of a key. ScrHideUnit hides and shows pieces
// by number in the room piece mask, rebuilt every frame from the records
// reached so far (later records win).

#include "event/EventUnitBase.h"

#include <cstddef>
#include <cstdint>

namespace ScrLayout {
constexpr std::size_t kAlphaRecordBytes = 64;
constexpr std::size_t kHasObject = 0x21, kObjectId = 0x24, kKey = 0x28, kStartAlpha = 0x2c, kEndAlpha = 0x30,
                      kLength = 0x34;
constexpr std::size_t kHideRecordBytes = 48;
constexpr std::size_t kMode = 0x20, kRoomKey = 0x24, kLevel = 0x28, kPiece = 0x2a;
enum : int { kHide = 0, kShow = 1 };
enum : int { kOnePiece = 0, kTens = 1, kHundreds = 2 };
constexpr int kChannels = 4;
} // namespace ScrLayout

class ScrAlphaUnit : public EventUnitBase {
public:
    struct cChannel {
        std::int32_t active = 0;
        std::int32_t objectId = -1;
        std::int32_t key = -1;
        float baseAlpha = 1.0f;
        float alpha = 1.0f;
        float appliedAlpha = -1.0f;
    };

    explicit ScrAlphaUnit(Module* module) : EventUnitBase(module, "ScrAlpha") {}

    int FiresAfterSkip(const EventRecord&) const override { return 1; }

    void Start();
    void Update();
    void End();
    void RestoreBaseAlpha();
    void Restart();
    const cChannel& Channel(int i) const { return channels_[i]; }

private:
    void ResetChannels();
    void AllocateChannels();
    void Evaluate();
    void Apply();
    cChannel* Find(std::int32_t objectId, std::int32_t key);
    cChannel channels_[ScrLayout::kChannels];
};

class ScrHideUnit : public EventUnitBase {
public:
    explicit ScrHideUnit(Module* module) : EventUnitBase(module, "ScrHide") {}

    int FiresAfterSkip(const EventRecord&) const override { return 1; }

    void Start();
    void Update();
    void End();

private:
    bool HasRecords() const;
};
