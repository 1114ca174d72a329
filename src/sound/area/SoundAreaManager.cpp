/*
 * Drives the sound areas of the loaded rooms: shapes in space whose level at the listener steers
 * music, ambient cues, the environment preset and volume ducking. AddRoom checks a room's entries
 * and turns their records into pool blocks, UpdateAt evaluates the areas against the listener, and
 * RemoveRoom gives the room's blocks back. All of it works on the one gState, whose winner
 * pointers refer into the music pool and must not outlive the areas there. StartScene has to make
 * the pools before rooms are added. Music requests go out through Link(), while the environment
 * and duck results are kept for the getters to read.
 */
#include "sound/area/SoundAreaManager.h"

#include "file/archive/ByteLoad.h"
#include "file/cDatPack.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/DevLog.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapFixed.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/memory/HwHeap.h"
#include "hw/os/HwOs.h"
#include "sound/SoundApi.h"
#include "sound/SoundSceneCalls.h"
#include "sound/area/AreaMusicLink.h"
#include "sound/area/SoundAreaShape.h"
#include "sound/bgm/SoundState.h"
#include "sound/environment/SoundFader.h"
#include "sound/environment/SoundEnv.h"

#include <array>
#include <cstring>
#include <new>

namespace SoundAreaManager {
namespace {

using AreaMusic::Link;

// The selectors as the link takes them.
constexpr auto kAll = static_cast<std::uint32_t>(BgmSelect::kAll);
constexpr auto kField = static_cast<std::uint32_t>(BgmSelect::kField);
constexpr auto kBattle = static_cast<std::uint32_t>(BgmSelect::kBattle);

constexpr std::uint32_t kVersion = 0x10000;
constexpr std::size_t kListHeader = 16;
constexpr std::size_t kRbmHeader = 16;
constexpr std::size_t kRseHeader = 24;
// The shape lies behind the fixed fields, so the space AddList demands for it covers the fixed
// reads too: the second group of a music record is read up to 232 + 196 = 428, below 448.
constexpr std::size_t kMusicShapeAt = 448;
constexpr std::size_t kAmbientShapeAt = 32;
constexpr std::size_t kEnvShapeAt = 32;
constexpr std::size_t kDuckShapeAt = 112;
constexpr std::size_t kGroupA = 16;
constexpr std::size_t kGroupB = 232;
// GameFlags word 2: a script holds control.
constexpr std::uint32_t kScriptControl = 0x80000000u;
constexpr int kDefaultFade = 60;
constexpr float kQuickStopFrames = 30.0f;
constexpr float kStopFrames = 120.0f;
// Room 0x520's cue 600 stops quickly.
constexpr int kQuickStopRoom = 0x520;
constexpr int kQuickStopCue = 600;

constexpr const char* kMessageOn = "ＢＧＭ当たり%d番：オン";
constexpr const char* kMessageOff = "ＢＧＭ当たり%d番：オフ";
constexpr const char* kMessageRestore = "ＢＧＭ当たり%d番：復帰";
constexpr const char* kMessageErase = "ＢＧＭ当たり%d番：消去";

// One action group of a music area record.
struct cAction {
    // action and refKind choose the selector (see Selector); track counts only with refKind 0.
    std::int32_t action = 0, refKind = 0, track = 0;
    std::uint32_t flags = 0;
    BgmFadeRecord entry, leave;
    std::int32_t blendOn = 0;
    // In this and the filter pairs below, the Out value holds at level 0 and the In value at level
    // 1; Follow mixes linearly between them.
    float blendOut = 0.0f, blendIn = 0.0f;
    std::int32_t filterOn = 0;
    float lowOut = 0.0f, lowIn = 0.0f, highOut = 0.0f, highIn = 0.0f;
    std::int32_t silentAction = 0, silentValue = 0;
    std::int32_t situation = 0;
};

// What the four kinds of area share. record points into the room's entry and is not owned. nearest
// is handed to each Evaluate and is then used as the position of the music or sound.
struct cArea {
    int room = -1;
    cSoundAreaShape shape;
    const std::uint8_t* record = nullptr;
    D3DXVECTOR4 nearest{0, 0, 0, 1};
};

struct cMusicArea : cArea {
    std::int32_t priority = 0, number = 0;
    // Slot 0 areas each act for themselves; areas with the same slot from 1 up compete, and only
    // one of them is followed.
    int slot = 0, nightMode = 0;
    cAction a, b;
    std::uint32_t flags = 0;
    // raw is the shape's value for the listener, level the one applied. They differ while the area
    // is off or excluded by night, and a restore copies raw back into level.
    float raw = 0.0f, level = 0.0f;
};

struct cAmbientArea : cArea {
    std::uint8_t recordFlags = 0;
    int cue = 0, number = 0, fadeIn = 0, fadeOut = 0, repeat = 0, duckGroup = 0;
    float nearFactor = 0.0f;
    std::uint32_t flags = 0;
    int sound = 0;
    // Updates left until a repeating cue is started again; ForgetAmbient reloads it from repeat.
    int countdown = 0;
    float level = -1.0f;
    float duck = 1.0f;
};

struct cEnvArea : cArea {
    std::int32_t number = 0, preset = 0;
    float level = 0.0f;
    int enabled = 1;
};

struct cDuckArea : cArea {
    int group = 0, pairs = 0;
    float outside = 1.0f, inside = 1.0f;
    // Parallel to owners: entry i of both arrays names one sound, and SoundFactor looks at the
    // first `pairs` entries.
    int cues[kDuckPairs] = {};
    std::uint32_t owners[kDuckPairs] = {};
    float level = 0.0f, factor = 1.0f;
};

// Fixed-size blocks for one type of area. Before Create has succeeded, Take gives null and Next
// ends at once, so loops over an unmade pool do nothing.
template <typename T> class cPool {
public:
    int Create(Hw::cHeap* parent) { return heap_.Create(sizeof(T), kPoolBlocks, kPoolAlign, parent); }
    bool IsCreated() const { return heap_.IsCreated() != 0; }
    void Destroy()
    {
        if (heap_.IsCreated())
            heap_.Destroy();
    }
    T* Take()
    {
        if (!heap_.IsCreated())
            return nullptr;
        void* block = heap_.AllocBlock();
        // Placement new runs the member initialisers, so a reused block does not start with the
        // sound handle or flags of its former area.
        return block != nullptr ? ::new (block) T() : nullptr;
    }
    static void Free(T* area)
    {
        area->~T();
        Hw::Free(area);
    }
    T* Next(T* area) const
    {
        // Passing null asks for the first used block; this is how the loops begin.
        return heap_.IsCreated() ? static_cast<T*>(heap_.NextUsedBlock(area)) : nullptr;
    }
    int Count() const { return heap_.IsCreated() ? static_cast<int>(heap_.GetUsedCount()) : 0; }
    T* At(int i) const
    {
        T* a = Next(nullptr);
        for (; a != nullptr && i > 0; --i)
            a = Next(a);
        return a;
    }
    template <typename F> void ForEach(F f) const
    {
        for (T* a = Next(nullptr); a != nullptr;) {
            // The successor is fetched before f runs, so f may free the area it is handed, but it
            // must not free the one after it.
            T* next = Next(a);
            f(a);
            a = next;
        }
    }

private:
    Hw::cHeapFixed heap_;
};

struct cState {
    cPool<cMusicArea> music;
    struct {
        int room = -1;
        const std::uint8_t* entry = nullptr;
    } roomMusic;
    cPool<cAmbientArea> ambient;
    cPool<cEnvArea> env;
    int envPreset = 0;
    float envWeight = 1.0f;
    cPool<cDuckArea> duck;
    // Per slot, the area followed in this frame and in the one before. Both arrays borrow from the
    // music pool, and entry 0 stays null because slot 0 has no contest.
    cMusicArea* winners[kSlots] = {};
    cMusicArea* lastWinners[kSlots] = {};
};

cState gState;

// A list block of an entry: the record offsets, each checked to leave room
// for the record's fixed part.
struct cList {
    const std::uint8_t* base = nullptr;
    std::size_t size = 0; // bytes from the block to the entry's end
    std::uint32_t count = 0;
    const std::uint8_t* table = nullptr;

    // The record i and its size (to the entry's end); null when it lies
    // outside.
    const std::uint8_t* Record(std::uint32_t i, std::size_t minSize, std::size_t* recordSize) const
    {
        // Offsets count from the start of the list block, not of the entry.
        const std::uint32_t offset = ByteLoad::LE32(table + 4 * static_cast<std::size_t>(i));
        // The first test keeps the subtraction from wrapping. With size 100 and minSize 36, offset
        // 64 is the last one accepted.
        if (offset >= size || size - offset < minSize)
            return nullptr;
        *recordSize = size - offset;
        return base + offset;
    }
};

bool OpenBlock(const std::uint8_t* entry, std::size_t size, std::uint32_t offset, const char* magic, cList* out)
{
    *out = cList{};
    if (offset >= size || size - offset < kListHeader)
        return false;
    const std::uint8_t* b = entry + offset;
    const std::size_t left = size - offset;
    // Three magic bytes are compared; the fourth is ignored.
    if (std::memcmp(b, magic, 3) != 0 || ByteLoad::LE32(b + 4) != kVersion)
        return false;
    const std::int32_t count = static_cast<std::int32_t>(ByteLoad::LE32(b + 8));
    const std::uint32_t table = ByteLoad::LE32(b + 12);
    if (count <= 0)
        return false;
    // Dividing the space left avoids an overflow in 4 * count. With left 40 and table 16, 24 / 4 =
    // 6 offsets fit, so a count of 7 is refused.
    if (table >= left || (left - table) / 4 < static_cast<std::size_t>(count)) {
        HwDebugPrint("[SoundArea] %s list: %d records overrun the entry; left out\n", magic, count);
        return false;
    }
    out->base = b;
    out->size = left;
    out->count = static_cast<std::uint32_t>(count);
    out->table = b + table;
    return true;
}

bool ContainerOk(const std::uint8_t* p, std::size_t size, const char* magic, std::size_t header)
{
    // The size is tested before any byte is read, so a null or short entry is refused without
    // touching it.
    return p != nullptr && size >= header && std::memcmp(p, magic, 3) == 0 && ByteLoad::LE32(p + 4) == kVersion;
}

std::int16_t S16(const std::uint8_t* p)
{
    return static_cast<std::int16_t>(ByteLoad::LE16(p));
}

std::int32_t S32(const std::uint8_t* p)
{
    return static_cast<std::int32_t>(ByteLoad::LE32(p));
}

BgmFadeRecord ReadFade(const std::uint8_t* p)
{
    BgmFadeRecord r;
    r.kind = S32(p);
    r.flags = ByteLoad::LE32(p + 4);
    r.from = ByteLoad::LEF32(p + 8);
    r.target = ByteLoad::LEF32(p + 12);
    r.frames = ByteLoad::LEF32(p + 16);
    return r;
}

// Both groups of a music record have this layout. A fade takes up 68 bytes (16 to 83 and 116 to
// 183), of which ReadFade reads the first 20.
cAction ReadAction(const std::uint8_t* g)
{
    cAction a;
    a.action = S32(g);
    a.refKind = S32(g + 4);
    a.track = S32(g + 8);
    a.flags = ByteLoad::LE32(g + 12);
    a.entry = ReadFade(g + 16);
    a.blendOn = S32(g + 84);
    a.blendOut = ByteLoad::LEF32(g + 88);
    a.blendIn = ByteLoad::LEF32(g + 92);
    a.filterOn = S32(g + 96);
    a.lowOut = ByteLoad::LEF32(g + 100);
    a.lowIn = ByteLoad::LEF32(g + 104);
    a.highOut = ByteLoad::LEF32(g + 108);
    a.highIn = ByteLoad::LEF32(g + 112);
    a.leave = ReadFade(g + 116);
    a.silentAction = S32(g + 184);
    a.silentValue = S32(g + 188);
    a.situation = S32(g + 192);
    return a;
}

// The saved byte of an area number (0 for numbers outside 0-63).
std::uint8_t SavedByte(const std::uint8_t* bytes, int number)
{
    return number >= 0 && number < SoundLog::kAreaBytes ? bytes[number] : 0;
}

void SetSavedByte(std::uint8_t* bytes, int number, std::uint8_t value)
{
    // A number outside the range has no byte, so the state of such an area is not kept.
    if (number >= 0 && number < SoundLog::kAreaBytes)
        bytes[number] = value;
}

template <typename T>
bool ReadShape(T* area, const std::uint8_t* record, std::size_t recordSize, std::size_t shapeAt, const char* list,
               std::uint32_t i)
{
    // Record has already ensured at least 4 bytes from shapeAt on, so the size passed here cannot
    // wrap.
    if (!area->shape.Read(record + shapeAt, recordSize - shapeAt)) {
        HwDebugPrint("[SoundArea] %s record %u: its shape overruns the entry; left out\n", list, i);
        return false;
    }
    area->record = record;
    return true;
}

// Adds each record of the list to the pool; make fills one area from its
// record and says whether it is kept.
template <typename T, typename F>
void AddList(cPool<T>& pool, const cList& list, std::size_t shapeAt, const char* name, int room, F make)
{
    for (std::uint32_t i = 0; i < list.count; ++i) {
        std::size_t size = 0;
        const std::uint8_t* r = list.Record(i, shapeAt + 4, &size);
        if (r == nullptr) {
            HwDebugPrint("[SoundArea] %s record %u lies outside the entry; left out\n", name, i);
            continue;
        }
        T* area = pool.Take();
        // A full or unmade pool ends the list; the areas added so far stay.
        if (area == nullptr)
            return;
        // Set before make runs, because MakeAmbient compares the room.
        area->room = room;
        // The shape is read first, since MakeAmbient evaluates it at once. A refused record gives
        // its block back to the pool.
        if (!ReadShape(area, r, size, shapeAt, name, i) || !make(area, r)) {
            cPool<T>::Free(area);
            continue;
        }
    }
}

void Evaluate(cArea* area, const D3DXVECTOR3& l, float* level)
{
    *level = area->shape.Evaluate(l, &area->nearest);
}

// ---- music areas ----

// The selector of a music reference; play lets action 1 start the music.
std::uint32_t Selector(const cAction& a, bool play)
{
    AreaMusic::cLink& link = Link();
    // Follow asks with play false, which turns action 1 into action 2: the per-frame requests then
    // address the music by its selector instead of starting it again.
    const int action = a.action == 1 && !play ? 2 : a.action;
    switch (action) {
    case 1:
        switch (a.refKind) {
        case 0:
            return link.Play(0, a.track, 0);
        case 1:
            // Field music that already exists is kept, and PlayDay is called only when there is
            // none. The battle case below works the same way.
            return link.Exists(kField) != 0 ? kField : link.PlayDay(0);
        case 2:
            return link.Exists(kBattle) != 0 ? kBattle : link.PlayBattlePair(0);
        case 3:
            return kAll;
        default:
            return 0;
        }
    case 2:
        switch (a.refKind) {
        case 0:
            return link.TrackIdOf(0, a.track);
        case 1:
            return kField;
        case 2:
            return kBattle;
        case 3:
            return kAll;
        default:
            return 0;
        }
    case 3:
        switch (a.refKind) {
        case 0: {
            const std::uint32_t id = link.TrackIdOf(0, a.track);
            // Without a track id there is nothing to invert, so the selector widens to kAll.
            return id != 0 ? id | BgmSelect::kInvert : kAll;
        }
        case 1:
            return BgmSelect::kInvert | kField;
        case 2:
            return BgmSelect::kInvert | kBattle;
        case 3:
            return BgmSelect::kInvert | kAll;
        default:
            return 0;
        }
    default:
        return 0;
    }
}

void SilentHold(std::uint32_t s, const cAction& a)
{
    // Values other than 1 and 2 leave the hold as it is.
    if (a.silentAction == 1)
        Link().SetSilentHold(s, a.silentValue);
    else if (a.silentAction == 2)
        Link().ResetSilentHold(s);
}

void EnterGroup(const cAction& a, bool groupA)
{
    AreaMusic::cLink& link = Link();
    // Only group a with a track reference writes the saved tracks. The bits are independent:
    // situation 3 saves the track for both day and night.
    if (groupA && a.refKind == 0) {
        if ((a.situation & 1) != 0)
            link.SetDaySaved(0, a.track);
        if ((a.situation & 2) != 0)
            link.SetNightSaved(0, a.track);
    }
    // The only call with play true. The selector is taken once and reused, so the fade and the
    // flags below go to the music that was just started.
    const std::uint32_t s = Selector(a, true);
    if (a.entry.kind != 0)
        link.ApplyFadeRecord(s, a.entry);
    if (a.flags != 0)
        link.OrRequestFlags(s, a.flags);
    // The two groups mirror each other: entering clears a's hold and applies b's, and Leave
    // applies a's.
    if (groupA)
        link.ResetSilentHold(s);
    else
        SilentHold(s, a);
}

// Position, blend and filter of one group at a level.
std::uint32_t Follow(const cAction& a, const D3DXVECTOR4& p, float level)
{
    AreaMusic::cLink& link = Link();
    const std::uint32_t s = Selector(a, false);
    const float position[4] = {p.x, p.y, p.z, p.w};
    link.SetPosition(s, position);
    // Example: at level 0.25 with blendOut 1.0 and blendIn 0.2 the target is 0.75 * 1.0 + 0.25 *
    // 0.2 = 0.8.
    if (a.blendOn == 1)
        link.SetBlendTarget(s, (1.0f - level) * a.blendOut + level * a.blendIn);
    if (a.filterOn == 1) {
        link.FadeFilterLow(s, (1.0f - level) * a.lowOut + level * a.lowIn, 0.0f, SoundFader::kFromCurrent);
        link.FadeFilterHigh(s, (1.0f - level) * a.highOut + level * a.highIn, 0.0f, SoundFader::kFromCurrent);
    }
    return s;
}

void Enter(cMusicArea* m)
{
    HwDebugPrint("[SoundArea] room %x: music area %d entered\n", m->room, m->number);
    // Group b goes first here and in Sustain and Leave, so where both groups select the same music
    // the requests of a come last.
    EnterGroup(m->b, false);
    EnterGroup(m->a, true);
}

void Sustain(cMusicArea* m)
{
    Follow(m->b, m->nearest, m->level);
    Follow(m->a, m->nearest, m->level);
}

void Leave(cMusicArea* m)
{
    HwDebugPrint("[SoundArea] room %x: music area %d left\n", m->room, m->number);
    // Level 0 sends blend and filter to their Out values before the leave fade is requested. The
    // returned selector is reused so that the fade addresses the same music.
    const std::uint32_t sb = Follow(m->b, m->nearest, 0.0f);
    Link().ApplyFadeRecord(sb, m->b.leave);
    const std::uint32_t sa = Follow(m->a, m->nearest, 0.0f);
    Link().ApplyFadeRecord(sa, m->a.leave);
    SilentHold(sa, m->a);
}

bool MakeMusic(cMusicArea* m, const std::uint8_t* r)
{
    m->priority = S32(r);
    const std::uint32_t recordFlags = ByteLoad::LE32(r + 4);
    m->number = S32(r + 8);
    m->slot = static_cast<std::int8_t>(r[12]);
    m->nightMode = static_cast<std::int8_t>(r[13]);
    m->a = ReadAction(r + kGroupA);
    m->b = ReadAction(r + kGroupB);
    m->flags = (recordFlags & 1u) != 0 ? std::uint32_t{kMusicOn} : 0u;
    m->raw = m->level = 0.0f;
    // On a restart the saved byte overrides the record's own on bit: 1 switches on, 2 switches
    // off, and 0 keeps what the record says.
    if (Link().IsRestart() != 0) {
        const std::uint8_t saved = SavedByte(Link().SavedMusicAreas(), m->number);
        if (saved == 1)
            m->flags |= kMusicOn;
        else if (saved == 2)
            m->flags &= ~kMusicOn;
    }
    return true;
}

// Mode 1 allows the area by day only and mode 2 by night only; other values allow both.
bool NightExcludes(const cMusicArea* m, bool night)
{
    return (m->nightMode == 1 && night) || (m->nightMode == 2 && !night);
}

// Runs in passes because each needs the one before finished for all areas: levels and the top
// priority, then dropping lower priorities, then the slot winners, then the requests. Example:
// active areas of priority 5, 5 and 3 leave the two 5s; if these share slot 2 at levels 0.4 and
// 0.7, only the second is followed.
void UpdateMusic(const D3DXVECTOR3& l)
{
    const bool held = SoundRoomIntroPlaying() != 0 && GameFlags::Test(2, kScriptControl);
    const bool night = (Link().StateBits() & SoundState::kNight) != 0;
    bool any = false;
    int top = 0;
    gState.music.ForEach([&](cMusicArea* m) {
        // The bits of the frame before move into the Last bits before new ones are computed; Enter
        // and Leave are decided by comparing the two.
        std::uint32_t f = m->flags & ~(kMusicActiveLast | kMusicInsideLast);
        if ((f & kMusicActive) != 0)
            f |= kMusicActiveLast;
        if ((f & kMusicInside) != 0)
            f |= kMusicInsideLast;
        Evaluate(m, l, &m->raw);
        f = m->raw > 0.0f ? f | kMusicInside : f & ~kMusicInside;
        if (held) {
            // While held, walking in or out does not change the active bit. An active area still
            // follows its level, and an inactive one stays at 0.
            m->level = (f & kMusicActive) != 0 ? m->raw : 0.0f;
        } else if ((f & kMusicOn) == 0 || NightExcludes(m, night)) {
            f &= ~kMusicActive;
            m->level = 0.0f;
        } else {
            m->level = m->raw;
            f = m->raw > 0.0f ? f | kMusicActive : f & ~kMusicActive;
        }
        m->flags = f;
        // The any flag lets the first active area set the top even if its priority is negative.
        if ((f & kMusicActive) != 0 && (!any || m->priority > top)) {
            top = m->priority;
            any = true;
        }
    });
    gState.music.ForEach([&](cMusicArea* m) {
        if ((m->flags & kMusicActive) != 0 && m->priority < top)
            m->flags &= ~kMusicActive;
    });
    for (int s = 0; s < kSlots; ++s) {
        gState.lastWinners[s] = gState.winners[s];
        gState.winners[s] = nullptr;
    }
    gState.music.ForEach([&](cMusicArea* m) {
        if ((m->flags & kMusicActive) == 0 || m->slot < 1 || m->slot >= kSlots)
            return;
        cMusicArea*& w = gState.winners[m->slot];
        // The comparison is strict, so on equal levels the area that comes first in the pool keeps
        // the slot.
        if (w == nullptr || m->level > w->level)
            w = m;
    });
    gState.music.ForEach([&](cMusicArea* m) {
        if (m->slot != 0)
            return;
        if ((m->flags & kMusicActive) != 0) {
            // Enter runs only on the change to active; Sustain follows in the same frame, so
            // position and blend are set at once.
            if ((m->flags & kMusicActiveLast) == 0)
                Enter(m);
            Sustain(m);
        } else if ((m->flags & kMusicActiveLast) != 0) {
            Leave(m);
        }
    });
    for (int s = 1; s < kSlots; ++s) {
        cMusicArea* w = gState.winners[s];
        cMusicArea* last = gState.lastWinners[s];
        // From slot 1 up, Enter and Leave belong to the slot rather than the area. When the win
        // passes from one area to another, neither runs and the new winner is only sustained. An
        // erased area has lost its bits by now, so it gets no Leave.
        const bool lastWasActive = last != nullptr && (last->flags & kMusicActiveLast) != 0;
        if (w != nullptr) {
            if (!lastWasActive)
                Enter(w);
            Sustain(w);
        } else if (lastWasActive) {
            Leave(last);
        }
    }
}

// ---- ambient areas ----

void StartAmbient(cAmbientArea* a)
{
    if (a->sound != 0)
        return;
    a->sound = SoundPlaySeAt(kRoomBank, a->cue, &a->nearest, a->level);
    if ((a->recordFlags & 2u) != 0)
        SoundSetNearFactor(a->sound, a->nearFactor);
    if ((a->flags & kAmbientQuickStop) != 0)
        SoundFade(a->sound, 1.0f, kQuickStopFrames, 0.0f);
}

// Drops only the handle. A sound that was told to stop fades out by itself, and the next one may
// start beside it.
void ForgetAmbient(cAmbientArea* a)
{
    a->sound = 0;
    a->countdown = a->repeat;
}

// Runs before LevelStep, which starts a cue again once the handle is 0. With repeat 0 that happens
// when the sound has ended. With repeat 300 the cue restarts on the 300th update after the last
// reload; if the listener is out of range then, the countdown waits at 0.
void RepeatStep(cAmbientArea* a)
{
    if (a->repeat == 0) {
        if (a->sound != 0 && SoundIsPlaying(a->sound) == 0)
            a->sound = 0;
        return;
    }
    if (a->countdown > 0)
        --a->countdown;
    if (a->countdown == 0 && (a->flags & kAmbientOn) != 0 && a->level > 0.0f) {
        if (a->sound != 0)
            SoundStop(a->sound, kStopFrames);
        ForgetAmbient(a);
    }
}

void LevelStep(cAmbientArea* a)
{
    // A running sound is followed whether or not the area is on, so a cue fading out after a
    // switch-off keeps its position. The on bit is needed only to start one.
    if (a->sound != 0) {
        if (a->level > 0.0f) {
            SoundSetPosition(a->sound, &a->nearest, a->level * a->duck);
            return;
        }
        if ((a->flags & kAmbientQuickStop) != 0) {
            SoundStop(a->sound, kQuickStopFrames);
        } else {
            SoundSetPosition(a->sound, &a->nearest, 0.0f);
            SoundStop(a->sound, kStopFrames);
        }
        ForgetAmbient(a);
    } else if ((a->flags & kAmbientOn) != 0 && a->level > 0.0f) {
        StartAmbient(a);
    }
}

// Uses the duck factors as they stand, so they have to be brought up to date first.
void EvaluateAmbient(cAmbientArea* a, const D3DXVECTOR3& l)
{
    Evaluate(a, l, &a->level);
    a->duck = GroupFactor(a->duckGroup);
}

D3DXVECTOR3 Listener()
{
    const std::array<float, 4> p = SoundEnv::GetListenerPos();
    return D3DXVECTOR3(p[0], p[1], p[2]);
}

bool MakeAmbient(cAmbientArea* a, const std::uint8_t* r)
{
    a->recordFlags = r[0];
    a->cue = S16(r + 4);
    a->number = S16(r + 6);
    a->fadeIn = S16(r + 10);
    a->fadeOut = S16(r + 12);
    a->repeat = S16(r + 16);
    a->duckGroup = S16(r + 18);
    a->nearFactor = ByteLoad::LEF32(r + 20);
    // An outer radius of 0 is replaced by the cue's maximum distance. This must come before the
    // evaluation below, which already works with the shape.
    if (a->shape.HasRadius() && a->shape.outer == 0.0f)
        a->shape.outer = SoundGetMaxDistance(kRoomBank, a->cue);
    EvaluateAmbient(a, Listener());
    a->flags = (a->recordFlags & 1u) != 0 ? std::uint32_t{kAmbientOn} : 0u;
    if (Link().IsRestart() != 0) {
        const std::uint8_t saved = SavedByte(Link().SavedAmbientAreas(), a->number);
        if (saved == 1)
            a->flags |= kAmbientOn;
        else if (saved == 2)
            a->flags &= ~kAmbientOn;
    }
    if ((a->flags & kAmbientOn) != 0 && a->level > 0.0f)
        StartAmbient(a);
    // A cue whose name is missing gets no timed restarts; RepeatStep then only watches its handle.
    if (a->repeat != 0 && SoundIsCueNameMissing(kRoomBank, a->cue) != 0)
        a->repeat = 0;
    if (a->room == kQuickStopRoom && a->cue == kQuickStopCue)
        a->flags |= kAmbientQuickStop;
    return true;
}

void DeleteAmbient(cAmbientArea* a)
{
    // The handle disappears with the block, so the sound has to be stopped here; afterwards no
    // area could reach it.
    if (a->sound != 0)
        SoundStop(a->sound, 0.0f);
    cPool<cAmbientArea>::Free(a);
}

// ---- environment and duck areas ----

bool MakeEnv(cEnvArea* e, const std::uint8_t* r)
{
    e->number = S32(r + 8);
    e->preset = S32(r + 12);
    return true;
}

bool MakeDuck(cDuckArea* d, const std::uint8_t* r)
{
    d->group = S16(r + 8);
    int pairs = S16(r + 10);
    // Clamped to the arrays, so that the loop in SoundFactor stays inside them whatever the record
    // says.
    d->pairs = pairs < 0 ? 0 : (pairs > kDuckPairs ? kDuckPairs : pairs);
    d->outside = ByteLoad::LEF32(r + 64);
    d->inside = ByteLoad::LEF32(r + 68);
    for (int i = 0; i < kDuckPairs; ++i) {
        d->cues[i] = S16(r + 92 + 2 * i);
        d->owners[i] = ByteLoad::LE32(r + 100 + 4 * i);
    }
    return true;
}

void UpdateEnv(const D3DXVECTOR3& l)
{
    int preset = 0;
    float best = 0.0f;
    bool any = false;
    gState.env.ForEach([&](cEnvArea* e) {
        if (e->enabled != 0)
            Evaluate(e, l, &e->level);
        else
            e->level = 0.0f;
        // best starts at 0 and the test is strict, so an area at level 0 cannot win and the first
        // of equal areas does.
        if (e->level > best) {
            best = e->level;
            preset = e->preset;
            any = true;
        }
    });
    gState.envPreset = any ? preset : 0;
    gState.envWeight = any ? best : 1.0f;
}

void UpdateDuck(const D3DXVECTOR3& l)
{
    gState.duck.ForEach([&](cDuckArea* d) {
        Evaluate(d, l, &d->level);
        // Example: level 0.25, outside 1.0 and inside 0.4 give 0.75 * 1.0 + 0.25 * 0.4 = 0.85.
        d->factor = (1.0f - d->level) * d->outside + d->level * d->inside;
    });
}

void UpdateAmbient(const D3DXVECTOR3& l)
{
    // While this is set, ambient levels and countdowns stand still, and no cue is started, moved
    // or stopped from here.
    if (IsOsNotifySet(1) == 1)
        return;
    gState.ambient.ForEach([&](cAmbientArea* a) {
        EvaluateAmbient(a, l);
        RepeatStep(a);
        LevelStep(a);
    });
}

void ClearWinners()
{
    for (int s = 0; s < kSlots; ++s)
        gState.winners[s] = gState.lastWinners[s] = nullptr;
}

// Ambient areas go through DeleteAmbient because they hold sounds. Music areas are freed without
// Leave, so no leave fade is requested.
void DeleteAll()
{
    gState.env.ForEach([](cEnvArea* e) { cPool<cEnvArea>::Free(e); });
    gState.duck.ForEach([](cDuckArea* d) { cPool<cDuckArea>::Free(d); });
    gState.ambient.ForEach(DeleteAmbient);
    gState.music.ForEach([](cMusicArea* m) { cPool<cMusicArea>::Free(m); });
}

// Counts in the same order as cPool::At, so the result can be passed on as the index for
// MusicArea. Gives -1 for an area that is not in the pool.
template <typename T> int IndexOf(const cPool<T>& pool, const T* area)
{
    int i = 0;
    for (T* a = pool.Next(nullptr); a != nullptr; a = pool.Next(a), ++i)
        if (a == area)
            return i;
    return -1;
}

} // namespace

void StartScene(Hw::cHeap* parent)
{
    // Starting twice ends the running scene first, so that its sounds are stopped and its pools
    // destroyed before new ones are made.
    if (gState.music.IsCreated())
        EndScene();
    if (parent == nullptr)
        parent = Hw::GetGameHeap(Hw::kHeapGlobal);
    // The chain stops at the first pool that fails and leaves the later ones unmade. AddList then
    // gets null from Take and adds nothing to them.
    if (gState.music.Create(parent) == 0 || gState.ambient.Create(parent) == 0 || gState.env.Create(parent) == 0 ||
        gState.duck.Create(parent) == 0)
        HwDebugPrint("[SoundArea] the area pools cannot be made; no room has sound areas\n");
    gState.envPreset = 0;
    gState.envWeight = 1.0f;
    gState.roomMusic.room = -1;
    gState.roomMusic.entry = nullptr;
    ClearWinners();
}

void EndScene()
{
    // The areas go before their pools, since DeleteAmbient still has to read the sound handle out
    // of each block.
    DeleteAll();
    gState.music.Destroy();
    gState.ambient.Destroy();
    gState.env.Destroy();
    gState.duck.Destroy();
    // With the areas gone, no area's preset: preset 0 at weight 1.
    gState.envPreset = 0;
    gState.envWeight = 1.0f;
    gState.roomMusic.room = -1;
    gState.roomMusic.entry = nullptr;
    ClearWinners();
}

void AddRoom(int room, const cDatPack& pack)
{
    AddRoomEntries(room, pack.FindByExt("rse", 0), pack.SizeByExt("rse", 0), pack.FindByExt("rbm", 0),
                   pack.SizeByExt("rbm", 0));
}

void AddRoomEntries(int room, const void* rse, std::size_t rseSize, const void* rbm, std::size_t rbmSize)
{
    const auto* se = static_cast<const std::uint8_t*>(rse);
    // The header size covers the three list offsets at 12, 16 and 20. An offset of 0 leads back to
    // the container itself, whose magic differs from the list's, so it counts as no list.
    if (ContainerOk(se, rseSize, "sas", kRseHeader)) {
        cList list;
        if (OpenBlock(se, rseSize, ByteLoad::LE32(se + 12), "ssa", &list))
            AddList(gState.ambient, list, kAmbientShapeAt, "ssa", room, MakeAmbient);
        if (OpenBlock(se, rseSize, ByteLoad::LE32(se + 16), "ssf", &list))
            AddList(gState.duck, list, kDuckShapeAt, "ssf", room, MakeDuck);
        if (OpenBlock(se, rseSize, ByteLoad::LE32(se + 20), "sse", &list))
            AddList(gState.env, list, kEnvShapeAt, "sse", room, MakeEnv);
    }
    const auto* bm = static_cast<const std::uint8_t*>(rbm);
    if (ContainerOk(bm, rbmSize, "sab", kRbmHeader)) {
        const std::uint32_t at = ByteLoad::LE32(bm + 12);
        // The first room that brings an entry keeps it until RemoveRoom; the entries of other
        // rooms are ignored meanwhile. Only a pointer is stored, so the room's data must stay
        // loaded that long.
        if (at != 0 && gState.roomMusic.room == -1) {
            if (at < rbmSize && rbmSize - at >= static_cast<std::size_t>(kRoomMusicSize)) {
                gState.roomMusic.room = room;
                gState.roomMusic.entry = bm + at;
            } else {
                HwDebugPrint("[SoundArea] rbm of room %03x: the room music entry lies outside; left out\n", room);
            }
        }
        cList list;
        if (OpenBlock(bm, rbmSize, ByteLoad::LE32(bm + 8), "sbc", &list))
            AddList(gState.music, list, kMusicShapeAt, "sbc", room, MakeMusic);
    }
}

void RemoveRoom(int room)
{
    gState.env.ForEach([room](cEnvArea* e) {
        if (e->room == room)
            cPool<cEnvArea>::Free(e);
    });
    gState.duck.ForEach([room](cDuckArea* d) {
        if (d->room == room)
            cPool<cDuckArea>::Free(d);
    });
    gState.ambient.ForEach([room](cAmbientArea* a) {
        if (a->room == room)
            DeleteAmbient(a);
    });
    // Done before the music areas are freed, because the test reads each winner's room and
    // UpdateMusic would otherwise follow a freed block through lastWinners.
    for (int s = 0; s < kSlots; ++s) {
        if (gState.winners[s] != nullptr && gState.winners[s]->room == room)
            gState.winners[s] = nullptr;
        if (gState.lastWinners[s] != nullptr && gState.lastWinners[s]->room == room)
            gState.lastWinners[s] = nullptr;
    }
    gState.music.ForEach([room](cMusicArea* m) {
        if (m->room == room)
            cPool<cMusicArea>::Free(m);
    });
    if (gState.roomMusic.room == room) {
        gState.roomMusic.room = -1;
        gState.roomMusic.entry = nullptr;
    }
}

void Update()
{
    UpdateAt(Listener());
}

// SoundAreaManager::Update. In: the listener, the areas of the started
// rooms, the room intro and script-control state, the sound state's night
// bit. State: per-area levels and flags, the slot winners of this and the
// last frame. Out: the environment result, the duck factors, ambient cue
// requests, music requests through the music link.
void UpdateAt(const D3DXVECTOR3& listener)
{
    // Ducking has to come before the ambient step, which reads this frame's factors through
    // GroupFactor.
    UpdateEnv(listener);
    UpdateDuck(listener);
    UpdateAmbient(listener);
    UpdateMusic(listener);
}

const std::uint8_t* FindRoomMusic(int room)
{
    return gState.roomMusic.room != -1 && gState.roomMusic.room == room ? gState.roomMusic.entry : nullptr;
}

int GetEnvPreset()
{
    return gState.envPreset;
}

float GetEnvWeight()
{
    return gState.envWeight;
}

void SetAmbientOn(int room, int number, int on, float frames, float from)
{
    FadeAmbient(room, number, on != 0 ? 1.0f : 0.0f, frames, from);
}

// A target above 0 switches the area on, any other switches it off, and both are recorded for a
// restart. Negative frames mean the area's own fade time, or 60 if the record has 0 there.
void FadeAmbient(int room, int number, float target, float frames, float from)
{
    const D3DXVECTOR3 l = Listener();
    std::uint8_t* saved = Link().SavedAmbientAreas();
    gState.ambient.ForEach([&](cAmbientArea* a) {
        // Only the low 16 bits are compared, since the record's number was sign-extended: a stored
        // -1 matches 65535.
        if (a->room != room || static_cast<std::uint16_t>(a->number) != static_cast<std::uint16_t>(number))
            return;
        float f = frames;
        if (target > 0.0f) {
            SetSavedByte(saved, a->number, 1);
            // The on bit must be set before LevelStep, which starts a cue only for an area that is
            // on. Stepping right here gives the fade below a handle to work on when the listener
            // is in range.
            a->flags |= kAmbientOn;
            EvaluateAmbient(a, l);
            RepeatStep(a);
            LevelStep(a);
            if (f < 0.0f)
                f = static_cast<float>(a->fadeIn != 0 ? a->fadeIn : kDefaultFade);
        } else {
            SetSavedByte(saved, a->number, 2);
            a->flags &= ~kAmbientOn;
            if (f < 0.0f)
                f = static_cast<float>(a->fadeOut != 0 ? a->fadeOut : kDefaultFade);
        }
        if (a->sound != 0)
            SoundFade(a->sound, target, f, from);
    });
}

void EnableEnvArea(int room, int number, int enabled)
{
    gState.env.ForEach([&](cEnvArea* e) {
        // Takes effect at the next UpdateEnv, where a disabled area gets level 0 and so cannot
        // win.
        if (e->room == room && e->number == static_cast<std::uint16_t>(number))
            e->enabled = enabled;
    });
}

void MusicAreaCommand(int room, int number, int command)
{
    if (command < 1 || command > 12)
        return;
    gState.music.ForEach([&](cMusicArea* m) {
        if (m->room != room)
            return;
        const int own = m->number;
        // Commands 1 to 4 address the area with the given number, 5 to 8 the room's other areas,
        // and 9 to 12 all areas of the room.
        if ((command <= 4 && number != own) || (command > 4 && command <= 8 && number == own))
            return;
        // The remainder picks the action within each block of four: command 7 gives 6 % 4 = 2, a
        // restore of every area of the room but the numbered one.
        switch ((command - 1) % 4) {
        case 0:
            m->flags |= kMusicOn;
            DevLogPrint(kMessageOn, own);
            break;
        case 1:
            // Only the on bit goes. The active bit stays for the next UpdateMusic, which clears it
            // and can then run Leave.
            m->flags &= ~kMusicOn;
            DevLogPrint(kMessageOff, own);
            break;
        case 2: {
            // Active state is rebuilt from where the listener is. A slot 0 area the listener
            // already stands in is therefore sustained at the next update without Enter, if its
            // priority and the night mode allow it.
            std::uint32_t f = (m->flags | kMusicOn) & ~(kMusicActive | kMusicActiveLast);
            if ((f & kMusicInside) != 0)
                f |= kMusicActive;
            if ((f & kMusicInsideLast) != 0)
                f |= kMusicActiveLast;
            m->flags = f;
            m->level = m->raw;
            DevLogPrint(kMessageRestore, own);
            break;
        }
        default:
            // Clearing the active bits as well means the next UpdateMusic sees no change, so the
            // area ends without Leave and its fades.
            m->flags &= ~(kMusicOn | kMusicActive | kMusicActiveLast);
            m->level = 0.0f;
            DevLogPrint(kMessageErase, own);
            break;
        }
    });
}

// Writes only the saved byte; areas already loaded keep their state. MakeMusic reads it on a
// restart, where 0 would mean nothing saved, hence 2 for off.
void SaveMusicAreaState(int number, int on)
{
    SetSavedByte(Link().SavedMusicAreas(), number, on != 0 ? 1 : 2);
}

float GroupFactor(int group)
{
    // Starting at 1 means that ducking can only lower a sound. Overlapping areas do not multiply:
    // factors 0.8 and 0.5 give 0.5.
    float f = 1.0f;
    gState.duck.ForEach([&](cDuckArea* d) {
        if (d->group == group && d->factor < f)
            f = d->factor;
    });
    return f;
}

float SoundFactor(std::uint32_t owner, int cue)
{
    float f = 1.0f;
    gState.duck.ForEach([&](cDuckArea* d) {
        // A cue of -1 in a pair matches every cue of that owner.
        for (int i = 0; i < d->pairs; ++i)
            if (d->owners[i] == owner && (d->cues[i] == cue || d->cues[i] == -1) && d->factor < f)
                f = d->factor;
    });
    return f;
}

int MusicAreaCount()
{
    return gState.music.Count();
}

int AmbientAreaCount()
{
    return gState.ambient.Count();
}

int EnvAreaCount()
{
    return gState.env.Count();
}

int DuckAreaCount()
{
    return gState.duck.Count();
}

bool MusicArea(int i, cMusicAreaView* out)
{
    // The index is a position among the used blocks and can shift when areas are added or freed,
    // so it should not be kept across such changes.
    const cMusicArea* m = gState.music.At(i);
    if (m == nullptr)
        return false;
    *out = cMusicAreaView{m->room, m->number, m->priority, m->slot, m->flags, m->raw, m->level};
    return true;
}

bool AmbientArea(int i, cAmbientAreaView* out)
{
    const cAmbientArea* a = gState.ambient.At(i);
    if (a == nullptr)
        return false;
    *out = cAmbientAreaView{a->room,  a->number,    a->cue,    a->flags, a->sound,
                            a->countdown, a->repeat, a->level, a->duck};
    return true;
}

int SlotWinner(int slot)
{
    // Slot 0 gives -1 as well, since its areas do not compete for a win.
    if (slot < 0 || slot >= kSlots || gState.winners[slot] == nullptr)
        return -1;
    return IndexOf(gState.music, gState.winners[slot]);
}

bool IsStarted()
{
    // Tells only of the music pool, which StartScene makes first; a later pool may still have
    // failed.
    return gState.music.IsCreated();
}

} // namespace SoundAreaManager
