/*
 * Turns the records of two event tracks into the alpha and visibility of room pieces, frame by
 * frame. The alpha unit claims a channel for each target at Start; each Update then clears the
 * wanted values, lets the records write them in track order and sends on only what changed. End
 * just drops the channels, so a piece keeps its last alpha unless RestoreBaseAlpha ran first. The
 * hide unit remembers nothing between frames: it wipes the shared mask and replays the reached
 * records.
 */
#include "event/units/ScrPieceUnits.h"

#include "event/Module.h"
#include "event/units/EventGameServices.h"
#include "hw/debug/HwDebug.h"
#include "scene/RoomPieceMask.h"

#include <cstring>

using namespace ScrLayout;
using EventLayout::LoadF32;
using EventLayout::LoadS32;

namespace {

struct cTarget {
    std::int32_t objectId;
    std::int32_t key;
};

// An object id of -1 stands for a record that names no object; the stored id counts only when the
// kHasObject byte is set.
cTarget TargetOf(const EventRecord& r)
{
    const std::uint8_t* d = r.Data();
    return {d[kHasObject] != 0 ? LoadS32(d + kObjectId) : -1, LoadS32(d + kKey)};
}

// Only the low 16 bits of a key count: 0x10005 and 5 are the same key.
bool SameKey(std::int32_t a, std::int32_t b) { return static_cast<std::uint16_t>(a) == static_cast<std::uint16_t>(b); }

} // namespace

// ---- ScrAlpha ----

void ScrAlphaUnit::ResetChannels()
{
    for (cChannel& c : channels_)
        c = cChannel{};
}

// The object id must match in full, -1 included, so a record with an object and one without use
// separate channels even for the same key.
ScrAlphaUnit::cChannel* ScrAlphaUnit::Find(std::int32_t objectId, std::int32_t key)
{
    for (cChannel& c : channels_)
        if (c.active != 0 && c.objectId == objectId && SameKey(c.key, key))
            return &c;
    return nullptr;
}

// Records with the same target share one channel. If the track names five different targets, the
// fifth finds no free channel, is reported, and Evaluate then passes over its records.
void ScrAlphaUnit::AllocateChannels()
{
    const EventTrack* track = module_->GetTrack(kTrackScrAlpha);
    for (int i = 0; track != nullptr && i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        if (IsRecordUntimed(r) != 0)
            continue;
        const cTarget t = TargetOf(r);
        if (Find(t.objectId, t.key) != nullptr)
            continue;
        cChannel* free = nullptr;
        for (cChannel& c : channels_)
            if (free == nullptr && c.active == 0)
                free = &c;
        if (free == nullptr) {
            HwDebugPrint("[ScrAlpha] no channel for pieces %x:%d", t.objectId, t.key);
            continue;
        }
        // Here -1.0f means no value rather than an alpha: as the piece's answer it makes the base
        // 1.0, and as the wanted value it keeps Apply off the piece until a record writes one.
        const float base = GetEventGameServices().GetPieceAlpha(t.objectId, t.key);
        *free = cChannel{1, t.objectId, t.key, base == -1.0f ? 1.0f : base, -1.0f, free->appliedAlpha};
    }
}

void ScrAlphaUnit::Start()
{
    NameUnit();
    BindTrack(module_->GetTrack(kTrackScrAlpha));
    ResetChannels();
    AllocateChannels();
}

// Works through the whole track each time, so the result depends only on the clock, and of several
// reached records on one channel the last in the track wins.
void ScrAlphaUnit::Evaluate()
{
    const EventTrack* track = module_->GetTrack(kTrackScrAlpha);
    const bool moved = module_->Env().IsStill() == 0;
    for (int i = 0; track != nullptr && i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        if (IsRecordUntimed(r) != 0)
            continue;
        const cTarget t = TargetOf(r);
        cChannel* c = Find(t.objectId, t.key);
        if (c == nullptr)
            continue;
        const float start = LoadF32(r.Data() + kStartAlpha), end = LoadF32(r.Data() + kEndAlpha);
        if (IsRecordAhead(r) != 0) {
            // A record still ahead lends its start value only if nothing earlier in the track
            // wrote the channel this frame; a finished fade therefore holds its end value until
            // the next one begins.
            if (c->alpha == -1.0f)
                c->alpha = start;
            continue;
        }
        if (moved && IsRecordTime(r, 0) != 0)
            HwDebugPrint("[ScrAlpha] record %d reached", i);
        const float t0 = GetTimeSince(r);
        const float length = static_cast<float>(LoadS32(r.Data() + kLength));
        // Tested before the division, so a length of 0 goes straight to the end value once t0 is 0
        // or more. Otherwise the mix is linear: from 1.0 to 0.0 over 30 frames, t0 10 gives about
        // 0.67.
        if (t0 >= length)
            c->alpha = end;
        else
            c->alpha = (1.0f - t0 / length) * start + (t0 / length) * end;
    }
}

void ScrAlphaUnit::Apply()
{
    for (cChannel& c : channels_) {
        if (c.active == 0 || c.alpha == c.appliedAlpha)
            continue;
        if (c.alpha != -1.0f)
            GetEventGameServices().SetPieceAlpha(c.alpha, c.objectId, c.key);
        // Also stored when the wanted value is -1.0f, so the next real value is sent even if it
        // equals the last one the piece received.
        c.appliedAlpha = c.alpha;
    }
}

void ScrAlphaUnit::Update()
{
    NameUnit();
    for (cChannel& c : channels_)
        if (c.active != 0)
            c.alpha = -1.0f;
    Evaluate();
    Apply();
}

void ScrAlphaUnit::End()
{
    NameUnit();
    for (cChannel& c : channels_)
        if (c.active != 0)
            c = cChannel{};
}

// The order matters: the base has to go through Apply before the channels are wiped, since it is
// stored nowhere else. A second call finds no active channel and does nothing.
void ScrAlphaUnit::RestoreBaseAlpha()
{
    for (cChannel& c : channels_)
        if (c.active != 0)
            c.alpha = c.baseAlpha;
    Apply();
    for (cChannel& c : channels_)
        if (c.active != 0)
            c = cChannel{};
}

// Reads the base alphas again, so the alpha a piece has at this moment is what a later
// RestoreBaseAlpha returns to.
void ScrAlphaUnit::Restart()
{
    ResetChannels();
    AllocateChannels();
}

// ---- ScrHide ----

// The mask is shared by every playing event: an event without screen-hide
// records leaves it to the one that has them.
bool ScrHideUnit::HasRecords() const
{
    const EventTrack* track = module_->GetTrack(kTrackScrHide);
    return track != nullptr && track->Count() > 0;
}

void ScrHideUnit::Start()
{
    NameUnit();
    BindTrack(module_->GetTrack(kTrackScrHide));
    if (HasRecords())
        RoomPieceMask::Clear();
}

void ScrHideUnit::End()
{
    NameUnit();
    if (HasRecords())
        RoomPieceMask::Clear();
}

void ScrHideUnit::Update()
{
    NameUnit();
    if (!HasRecords())
        return;
    // Starting from an empty mask undoes records that are no longer reached when the clock has
    // moved back.
    RoomPieceMask::Clear();
    const EventTrack* track = module_->GetTrack(kTrackScrHide);
    for (int i = 0; i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        if (IsRecordUntimed(r) != 0 || IsRecordReached(r) == 0)
            continue;
        const std::uint8_t* d = r.Data();
        const std::int32_t mode = LoadS32(d + kMode);
        const std::int32_t room = LoadS32(d + kRoomKey);
        std::int16_t level = 0;
        std::uint16_t piece = 0;
        // Level and piece are 16-bit fields in raw record bytes; copying them avoids reading
        // through a pointer of the wrong type or alignment.
        std::memcpy(&level, d + kLevel, sizeof level);
        std::memcpy(&piece, d + kPiece, sizeof piece);
        if (mode != kHide && mode != kShow)
            continue;
        const bool hide = mode == kHide;
        if (module_->Env().IsStill() == 0 && IsRecordTime(r, 0) != 0)
            HwDebugPrint("[ScrHide] record %d: %s piece %u (level %d) of room %03x", i, hide ? "hide" : "show", piece,
                         level, static_cast<unsigned>(room) & RoomPieceMask::kKeyMask);
        switch (level) {
        case kOnePiece:
            hide ? RoomPieceMask::HidePiece(room, piece) : RoomPieceMask::ShowPiece(room, piece);
            break;
        // The piece number is cut down to its group: piece 237 means group 23 at the tens level
        // and group 2 at the hundreds level.
        case kTens:
            hide ? RoomPieceMask::HidePieceTens(room, piece / 10) : RoomPieceMask::ShowPieceTens(room, piece / 10);
            break;
        case kHundreds:
            hide ? RoomPieceMask::HidePieceHundreds(room, piece / 100)
                 : RoomPieceMask::ShowPieceHundreds(room, piece / 100);
            break;
        default:
            break;
        }
    }
}
