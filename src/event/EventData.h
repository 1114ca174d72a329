#pragma once
// One event's data block used in place: a 124-byte header of offsets from
// the block's start, a 96-byte settings block (copied), the camera cut set,
// the actor table with every actor's takes per cut, and one table per kind
// of track the units play. Read checks every extent once: a header, settings
// block, cut set or actor table that does not fit refuses the block (as a
// wrong version does); a track whose table does not fit is absent; the
// extra blocks go out with the bytes to the block's end; a take's motion
// whose header does not fit is no motion. Nothing but the settings is
// copied; BindTrack writes two fields of each record at Start.

#include "event/CameraCutSet.h"
#include "event/EventMessageFile.h"
#include "event/EventRecord.h"
#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

namespace EventLayout {
constexpr std::uint32_t kVersionBits = 0x3FA66666u; // 1.3f
constexpr std::size_t kHeaderBytes = 124;
constexpr std::size_t kSettingsBytes = 96;
constexpr std::size_t kTableHeaderBytes = 16;
constexpr std::size_t kActorTableHeader = 0x1c;
constexpr std::size_t kActorBytes = 32;
constexpr std::size_t kCutEntryBytes = 16;
constexpr std::size_t kTakeBytes = 12;
constexpr int kMaxActors = 64;
constexpr int kMaxCuts = 128;
// Settings fields.
constexpr std::size_t kFrameRate = 0x00;
constexpr std::size_t kOptions = 0x04;
constexpr std::size_t kMarker = 0x08;
constexpr std::size_t kRoomSubtitles = 0x0c;
constexpr std::size_t kHasRoot = 0x0d;
constexpr std::size_t kRoomMessage = 0x0e;
constexpr std::size_t kRoot = 0x10;
constexpr std::size_t kEndElement = 0x50;
constexpr std::size_t kWeaponMode = 0x51;
constexpr std::uint32_t kMarkerBit = 0x80000000u;
} // namespace EventLayout

// The tracks, in the order of their getters.
enum eEventTrack : int {
    kTrackMove,
    kTrackEffect,
    kTrackCostume,
    kTrackLight,
    kTrackFilter,
    kTrackFade,
    kTrackCloth,
    kTrackScrHide,
    kTrackScrAlpha,
    kTrackMisc,
    kTrackSe,
    kTrackSeAlt,
    kTrackBgm,
    kTrackAction,
    kTrackMessage,
    kTrackMessage2,
    kTrackVib,
    kTrackFunction,
    kTrackControl,
    kTrackLooks,
    kEventTrackCount
};

// The settings block's copy; every field reads 0 without one.
class EventSettings {
public:
    const std::uint8_t* Get() const { return present_ ? copy_ : nullptr; }
    bool IsPresent() const { return present_; }
    int FrameRate() const;
    std::uint32_t Options() const;
    int EndElement() const { return present_ ? copy_[EventLayout::kEndElement] : 0; }
    int WeaponMode() const { return present_ ? static_cast<std::int8_t>(copy_[EventLayout::kWeaponMode]) : 0; }
    int HasRootTransform() const { return present_ && copy_[EventLayout::kHasRoot] != 0; }
    const D3DXMATRIX& RootTransform() const { return root_; }
    // The identity for a singular root transform.
    const D3DXMATRIX& RootInverse() const { return rootInverse_; }

    // Copies the block (null: none); without the marker bit the fields from
    // +0x50 read 0.
    void Set(const std::uint8_t* block);
    // The copy stays; it reads as absent.
    void Clear() { present_ = false; }

private:
    std::uint8_t copy_[EventLayout::kSettingsBytes] = {};
    bool present_ = false;
    D3DXMATRIX root_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    D3DXMATRIX rootInverse_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// One track: its table header, its records of a fixed size and, for some
// tracks, the extra blocks the header names beside them.
class EventTrack {
public:
    int Count() const { return count_; }
    std::uint32_t GetTableWord() const;
    const std::uint8_t* GetHeader() const { return header_; }
    // Null unless 0 <= i < Count().
    std::uint8_t* GetRecord(int i) const
    {
        return i >= 0 && i < count_ ? records_ + std::size_t(i) * recordBytes_ : nullptr;
    }
    EventRecord GetKey(int i) const { return EventRecord(GetRecord(i)); }
    std::size_t RecordBytes() const { return recordBytes_; }
    EventBlock GetExtra() const { return extra_; }
    EventBlock GetExtra2() const { return extra2_; }

    void Set(std::uint8_t* header, std::uint8_t* records, int count, std::size_t recordBytes);
    void SetExtras(EventBlock extra, EventBlock extra2);
    void Clear();

private:
    std::uint8_t* header_ = nullptr;
    std::uint8_t* records_ = nullptr;
    int count_ = 0;
    std::size_t recordBytes_ = 0;
    EventBlock extra_;
    EventBlock extra2_;
};

// The event's actors and, per actor and cut, their takes; without a table
// one actor, the player (0x10000, 0).
class ActorTable {
public:
    ActorTable();

    int Count() const { return table_ != nullptr ? count_ : 1; }
    // The 32-byte record; null when i is not below the count.
    const std::uint8_t* GetRecord(int i) const;
    int GetTakeCount(int actor, int cut) const;
    int GetTakeType(int actor, int cut, int take) const;
    int GetCutFlags(int actor, int cut, int take) const;
    // The take's motion when it is of type 0 and has one; its colour curves.
    EventBlock GetCutMotion(int actor, int cut, int take) const;
    EventBlock GetCutColors(int actor, int cut, int take) const;

    // The first actor with that id and index, else -1.
    int Find(std::int32_t id, std::int32_t index) const;
    // The frame count of the take's motion; 0 without one.
    int GetTakeLength(int actor, int cut, int take) const;
    std::int32_t FindIdOf(int actor) const;
    std::int32_t FindIndexOf(int actor) const;
    // BindTrack's check of an object actor's record.
    int IsRecordValid(const EventRecord& record) const;

    // 1 when the table (null: none) fits the block of `size` bytes from
    // `block`; 0 when refused (a message says why).
    int Read(std::uint8_t* block, std::size_t size, std::size_t at);
    void Clear();

private:
    const std::uint8_t* Take(int actor, int cut, int take) const;
    EventBlock Motion(std::uint32_t offset) const;

    std::uint8_t defaultActor_[EventLayout::kActorBytes] = {};
    std::uint8_t* table_ = nullptr;
    std::size_t tableBytes_ = 0; // from the table to the block's end
    int count_ = 0;
    int cutCount_ = 0;
    const std::uint8_t* actors_ = nullptr;
    // Each actor's first cut entry, kept from Read. The cut entries and takes
    // stay in the block, where records that Start writes may share their
    // bytes: their ranges are checked again as they are read.
    std::int32_t firstCut_[EventLayout::kMaxActors] = {};
    const std::uint8_t* cutEntries_ = nullptr;
    const std::uint8_t* takes_ = nullptr;
    std::uint64_t takeCount_ = 0;
};

class EventData {
public:
    void SetIdentity(int kind, int number)
    {
        kind_ = kind;
        number_ = number;
    }
    // 1 when the block is read; 0 on a null block, a wrong version or a
    // refused extent, the readers left as they were.
    int Read(std::uint8_t* block, std::size_t size);
    void Clear();

    int GetKind() const { return kind_; }
    int GetNumber() const { return number_; }
    std::uint8_t* GetBlock() const { return block_; }
    const EventSettings* GetSettings() const { return &settings_; }
    CameraCutSet* GetCutSet() { return &cutSet_; }
    const CameraCutSet* GetCutSet() const { return &cutSet_; }
    const ActorTable* GetActorTable() const { return &actors_; }
    const EventTrack* GetTrack(int track) const
    {
        return track >= 0 && track < kEventTrackCount ? &tracks_[track] : nullptr;
    }
    const EventTrack* GetMoveTrack() const { return &tracks_[kTrackMove]; }
    const EventTrack* GetEffectTrack() const { return &tracks_[kTrackEffect]; }
    const EventTrack* GetCostumeTrack() const { return &tracks_[kTrackCostume]; }
    const EventTrack* GetLightTrack() const { return &tracks_[kTrackLight]; }
    const EventTrack* GetFilterTrack() const { return &tracks_[kTrackFilter]; }
    const EventTrack* GetFadeTrack() const { return &tracks_[kTrackFade]; }
    const EventTrack* GetClothTrack() const { return &tracks_[kTrackCloth]; }
    const EventTrack* GetScrHideTrack() const { return &tracks_[kTrackScrHide]; }
    const EventTrack* GetScrAlphaTrack() const { return &tracks_[kTrackScrAlpha]; }
    const EventTrack* GetMiscTrack() const { return &tracks_[kTrackMisc]; }
    const EventTrack* GetSeTrack() const { return &tracks_[kTrackSe]; }
    const EventTrack* GetSeAltTrack() const { return &tracks_[kTrackSeAlt]; }
    const EventTrack* GetBgmTrack() const { return &tracks_[kTrackBgm]; }
    const EventTrack* GetActionTrack() const { return &tracks_[kTrackAction]; }
    const EventTrack* GetMessageTrack() const { return &tracks_[kTrackMessage]; }
    const EventTrack* GetMessage2Track() const { return &tracks_[kTrackMessage2]; }
    const EventTrack* GetVibTrack() const { return &tracks_[kTrackVib]; }
    const EventTrack* GetFunctionTrack() const { return &tracks_[kTrackFunction]; }
    const EventTrack* GetControlTrack() const { return &tracks_[kTrackControl]; }
    const EventTrack* GetLooksTrack() const { return &tracks_[kTrackLooks]; }
    // The message track's message file (kept by the slot; Clear leaves it).
    EventMessageFile& GetMessageFile() { return messageFile_; }

    // Where each track's table offset stands in the header and its record
    // size; the header offsets of its extra blocks (0: none).
    struct cTrackLayout {
        std::size_t header;
        std::size_t recordBytes;
        std::size_t extra;
        std::size_t extra2;
    };
    static const cTrackLayout kTrackLayouts[kEventTrackCount];

private:
    int kind_ = 0;
    int number_ = 0;
    std::uint8_t* block_ = nullptr;
    std::size_t size_ = 0;
    EventSettings settings_;
    CameraCutSet cutSet_;
    ActorTable actors_;
    EventTrack tracks_[kEventTrackCount];
    EventMessageFile messageFile_;
};
