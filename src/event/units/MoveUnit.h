#pragma once
// The move unit: places the event's actors and plays their motions. Each
// move record addresses one actor and, when it fires, holds or releases it,
// attaches or detaches it, places it, plays a motion (with or without its
// sequence, found by name in the loaded packs) or changes the running
// motion's speed, sets its action or calls its event hook, and switches bits
// of its state and flag words.

#include "event/EventUnitBase.h"
#include "model/MotFile.h"

#include <cstddef>
#include <cstdint>

class cGameObj;

// Move record fields after the common header.
namespace MoveLayout {
constexpr std::size_t kRecordBytes = 128;
constexpr std::size_t kOptions = 0x20;
constexpr std::size_t kHold = 0x24;
constexpr std::size_t kState = 0x25;
constexpr std::size_t kAttach = 0x26;
constexpr std::size_t kMotion = 0x27;
constexpr std::size_t kPosition = 0x28;
constexpr std::size_t kAngles = 0x34;
constexpr std::size_t kPackId = 0x40;
constexpr std::size_t kOwnerId = 0x44;
constexpr std::size_t kMotionNumber = 0x48;
constexpr std::size_t kBlend = 0x50;
constexpr std::size_t kStart = 0x54;
constexpr std::size_t kSpeed = 0x58;
constexpr std::size_t kActionArg = 0x5c;
constexpr std::size_t kAction = 0x60;
constexpr std::size_t kActionStep = 0x64;
constexpr std::size_t kActionParam = 0x68;
constexpr std::size_t kStateBits = 0x6c;
constexpr std::size_t kTargetId = 0x70;
constexpr std::size_t kTargetIndex = 0x74;
constexpr std::size_t kTargetBone = 0x78;
constexpr std::size_t kPositionMode = 0x7c;
constexpr std::size_t kPlaceKind = 0x7d;
constexpr std::size_t kFlag2 = 0x7e;
constexpr std::size_t kActionMode = 0x7f;
// Option bits.
constexpr std::uint32_t kOldPositionMode = 0x1;
constexpr std::uint32_t kEventAction2 = 0x2;
constexpr std::uint32_t kOldMotion = 0x4;
constexpr std::uint32_t kOldActionMode = 0x10;
constexpr std::uint32_t kBoneSetB = 0x20;
constexpr std::uint32_t kClearGround = 0x40;
constexpr std::uint32_t kMotionFlag2 = 0x80;
constexpr std::uint32_t kNoMotionFlag800 = 0x100;
constexpr std::uint32_t kEventHide = 0x200;
// Pack ids of room packs.
constexpr std::int32_t kRoomPackFirst = 0x7e0000;
constexpr std::int32_t kRoomPackLast = 0x7effff;
} // namespace MoveLayout

class MoveUnit : public EventUnitBase {
public:
    explicit MoveUnit(Module* module) : EventUnitBase(module, "Move") {}

    // Every due move record fires on a frame a skip reached.
    int FiresAfterSkip(const EventRecord&) const override { return 1; }

    // Converts the old forms of the records once, then binds the track.
    void Start();
    void Update();
    void Fire(const EventRecord& record);
    void Place(const EventRecord& record);
    void PlayMotion(const EventRecord& record);
    void SetMotionSpeed(const EventRecord& record);

    // The motion "PACK\OWNER_NNN.mot" of a loaded pack (a room pack for
    // ids 0x7e0000-0x7effff); an invalid view when there is none.
    static MotFile FindMotion(int packId, int ownerId, int number);
    // "PACK\OWNER_NNN_0.seq": its bytes, or null.
    static const void* FindSequence(int packId, int ownerId, int number, std::size_t* size);
    // The path of either; 0 when a name cannot be made.
    static int MakeMotionPath(char* out, std::size_t size, int packId, int ownerId, int number, bool sequence);

private:
    // The hold speed of the action unit while it overrides, else 1.
    float HoldSpeed() const;
};
