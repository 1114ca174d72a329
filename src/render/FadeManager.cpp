/*
 * Keeps the fade records in blocks of a fixed heap, with a separate list pointing at them in
 * drawing order. Init must create both before Set works; until then lookups find nothing and
 * Update and Draw return at once. Each frame Update counts down and frees what had finished, then
 * Draw asks ColourOf for each fade's colour and enters a rectangle. A listed record is freed only
 * through EraseAndFree, so its node and its block go together.
 */
#include "render/FadeManager.h"

#include "hw/debug/HwDebug.h"
#include "hw/graphic/HwFrameGeometryBuffer.h"
#include "hw/graphic/HwPrimitiveCmd.h"
#include "hw/memory/HwHeapFixed.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/memory/HwHeapOs.h"
#include "render/OTGManager.h"
#include "render/cFixedList.h"

#include <climits>
#include <new>

namespace cFadeManager {

namespace {

constexpr int kScreenFadeBucket = 15;
constexpr std::size_t kRecordAlignment = 4;
constexpr std::uint32_t kFlagMask = kHold | kExplicitProgress;

// The fade rectangle in the 1280 x 720 space, as a triangle strip.
constexpr float kScreenRect[4 * 3] = {0, 0, 0, 1280, 0, 0, 0, 720, 0, 1280, 720, 0};

struct cFadeRecord {
    std::int32_t id;
    std::int32_t order;
    std::uint32_t flags;
    std::uint32_t startColour; // 0xAARRGGBB
    std::uint32_t endColour;
    std::int32_t delay;
    std::int32_t remaining;
    std::int32_t total;
    float progress;
    std::int32_t orderingTable;
    std::int32_t bucket;
};
// Eleven four-byte fields without padding; this size is also the heap's block size.
static_assert(sizeof(cFadeRecord) == 44);

// Shutdown resets everything here except geometry, so a source set once survives a new Init.
struct cState {
    Hw::cHeapFixed heap;
    cFixedList list;
    int counter = 0;
    int solo = 0;
    GeometrySource geometry = nullptr;
};

// Never destroyed: its blocks live in heaps that may be gone at exit.
cState& State()
{
    static cState* state = new cState;
    return *state;
}

bool Started()
{
    const cState& s = State();
    return s.heap.IsCreated() != 0 && s.list.IsCreated();
}

cFadeRecord* RecordOf(const cFixedList::cNode* node)
{
    return static_cast<cFadeRecord*>(node->value);
}

// Null before Init as well as for an unknown id, which makes the setters below do nothing in both
// cases.
cFixedList::cNode* FindNode(int id)
{
    cFixedList& list = State().list;
    if (!list.IsCreated())
        return nullptr;
    for (cFixedList::cNode* n = list.Begin(); n != list.End(); n = n->next)
        if (RecordOf(n)->id == id)
            return n;
    return nullptr;
}

cFadeRecord* Find(int id)
{
    cFixedList::cNode* node = FindNode(id);
    return node != nullptr ? RecordOf(node) : nullptr;
}

// The returned node lets a loop go on while it removes; the erased one must not be used again.
cFixedList::cNode* EraseAndFree(cFixedList::cNode* node)
{
    cFadeRecord* record = RecordOf(node);
    cFixedList::cNode* next = State().list.Erase(node);
    Hw::Free(record);
    return next;
}

// Wraps from INT_MAX to 1, so a counted id is never 0, which Set takes as a request for a new id,
// nor the negative kScreenFadeId.
int NextId()
{
    const int counter = State().counter;
    return counter == INT_MAX || counter < 0 ? 1 : counter + 1;
}

// A channel value clamped into 0..255 before it becomes an integer (NaN: 0).
int ClampChannel(float value)
{
    // Negated so that NaN, which fails every ordered comparison, also ends here instead of in the
    // integer conversion.
    if (!(value > 0.0f))
        return 0;
    return value >= 255.0f ? 255 : static_cast<int>(value);
}

// Inputs: the record's colours, flags, progress, remaining and total frames.
// Output: the colour of this frame in *argb; false when its alpha is 0 or
// below (nothing is drawn).
bool ColourOf(const cFadeRecord& record, std::uint32_t* argb)
{
    // p is the share of the start colour. For 30 frames the first Update leaves 29 remaining, so p
    // = 29 / 29 = 1, and the thirtieth leaves 0, the end colour. Before the first count p is 30 /
    // 29, slightly past the start, and ClampChannel bounds the result.
    float p;
    if ((record.flags & kExplicitProgress) != 0)
        p = 1.0f - record.progress;
    else if (record.total == 0)
        p = 1.0f;
    else if (record.total == 1)
        p = 0.0f; // a one-frame fade shows its end colour
    else
        p = static_cast<float>(record.remaining) / (static_cast<float>(record.total) - 1.0f);
    auto channel = [&](int shift) {
        const float start = static_cast<float>((record.startColour >> shift) & 0xFF);
        const float end = static_cast<float>((record.endColour >> shift) & 0xFF);
        return end * (1.0f - p) + start * p;
    };
    const float alpha = channel(24);
    if (!(alpha >= 1.0f)) // truncates to 0 (or below, or NaN)
        return false;
    const std::uint32_t a = static_cast<std::uint32_t>(ClampChannel(alpha));
    const std::uint32_t r = static_cast<std::uint32_t>(ClampChannel(channel(16)));
    const std::uint32_t g = static_cast<std::uint32_t>(ClampChannel(channel(8)));
    const std::uint32_t b = static_cast<std::uint32_t>(ClampChannel(channel(0)));
    *argb = a << 24 | r << 16 | g << 8 | b;
    return true;
}

int LastBucket(int orderingTable)
{
    const std::uint32_t count = OTGManager::GetBucketCount(orderingTable);
    return count > 0 ? static_cast<int>(count - 1) : -1;
}

} // namespace

int Init()
{
    return Init(Hw::GetRootHeap());
}

int Init(Hw::cHeap* heap)
{
    Shutdown();
    cState& s = State();
    // Evaluated left to right: when the list fails, the record heap already exists, and the
    // Shutdown below gives it back.
    if (heap == nullptr || heap->IsCreated() == 0 ||
        s.heap.Create(sizeof(cFadeRecord), kMaxFades, kRecordAlignment, heap) == 0 ||
        s.list.Create(kMaxFades, heap) == 0) {
        HwDebugPrint("[cFadeManager] フェードの初期化に失敗しました\n");
        Shutdown();
        return 0;
    }
    s.counter = 0;
    s.solo = 0;
    return 1;
}

void Shutdown()
{
    cState& s = State();
    if (s.list.IsCreated()) {
        // The records go back while their heap still exists and the list still leads to them.
        for (cFixedList::cNode* n = s.list.Begin(); n != s.list.End();)
            n = EraseAndFree(n);
    }
    if (s.heap.IsCreated() != 0)
        s.heap.Destroy();
    s.list.Destroy();
    s.counter = 0;
    s.solo = 0;
}

// A restarted fade keeps its order and its progress; a new one starts with progress 0.
int Set(int id, std::uint32_t startColour, std::uint32_t endColour, int frames, std::uint32_t flags, int order,
        int orderingTable, int bucket)
{
    if (!Started()) {
        HwDebugPrint("[cFadeManager] Set before Init\n");
        return 0;
    }
    cState& s = State();
    const bool newId = id == 0;
    if (newId)
        id = NextId();
    cFadeRecord* record = Find(id);
    if (record == nullptr) {
        void* block = s.heap.AllocBlock();
        if (block == nullptr)
            return 0;
        record = ::new (block) cFadeRecord{};
        record->id = id;
        record->order = order;
        cFixedList::cNode* at = s.list.Begin();
        // Stops at the first greater order: with 0, 0, 5 in the list, a new 0 goes in before the 5
        // and draws after the older zeros.
        while (at != s.list.End() && RecordOf(at)->order <= order)
            at = at->next;
        if (s.list.Insert(at, record) == nullptr) {
            // No node points at the record yet, so its block has to be given back here.
            Hw::Free(record);
            return 0;
        }
    }
    // Stored only once the record is in the list, so a failed call uses up no id.
    if (newId)
        s.counter = id;
    record->flags = flags & kFlagMask;
    record->delay = 0;
    record->startColour = startColour;
    record->endColour = endColour;
    record->remaining = frames;
    record->total = frames;
    record->orderingTable = orderingTable;
    // Resolved against the table passed in; a later SetOrderingTable keeps this bucket number.
    record->bucket = bucket == -1 ? LastBucket(orderingTable) : bucket;
    return id;
}

int StartScreenFade(std::uint32_t startColour, std::uint32_t endColour, int frames, std::uint32_t flags)
{
    // Freeing every block first means a full heap cannot stop the screen fade.
    RemoveAll();
    return Set(kScreenFadeId, startColour, endColour, frames, flags, 0, kScreenFadeTable, kScreenFadeBucket) != 0
               ? kScreenFadeId
               : 0;
}

void Remove(int id)
{
    if (cFixedList::cNode* node = FindNode(id))
        EraseAndFree(node);
}

void RemoveAll()
{
    cFixedList& list = State().list;
    if (!list.IsCreated())
        return;
    for (cFixedList::cNode* n = list.Begin(); n != list.End();)
        n = EraseAndFree(n);
}

// A missing fade counts as done because Update frees the finished ones.
int IsDone(int id)
{
    const cFadeRecord* record = Find(id);
    return record == nullptr || record->remaining == 0 ? 1 : 0;
}

int FramesLeft(int id)
{
    const cFadeRecord* record = Find(id);
    // Update spends a frame on either the delay or the fade, so a delay of 2 with 3 remaining
    // takes 5 updates.
    return record == nullptr || record->remaining == 0 ? 0 : record->delay + record->remaining;
}

void SetDelay(int id, int frames)
{
    if (cFadeRecord* record = Find(id))
        record->delay = frames;
}

// Read only under kExplicitProgress: 0 shows the start colour, 1 the end colour. The frame count
// still decides when the fade is freed.
void SetProgress(int id, float progress)
{
    if (cFadeRecord* record = Find(id))
        record->progress = progress;
}

void SetOrderingTable(int id, int number)
{
    if (cFadeRecord* record = Find(id))
        record->orderingTable = number;
}

void SetBucket(int id, int bucket)
{
    if (cFadeRecord* record = Find(id))
        record->bucket = bucket;
}

// The id is not looked up: while it names no live fade, nothing counts down.
void SetSoloFade(int id)
{
    State().solo = id;
}

void ClearSoloFade()
{
    State().solo = 0;
}

// Inputs: none. State: the fade list and the solo id. Outputs: each running
// or held fade counts its delay, then its remaining frames down (only the
// solo fade while one is set); a finished fade without hold is freed.
void Update()
{
    cState& s = State();
    if (!s.list.IsCreated())
        return;
    for (cFixedList::cNode* n = s.list.Begin(); n != s.list.End();) {
        cFadeRecord& record = *RecordOf(n);
        // Tested before the countdown, so a fade that reaches 0 here stays until the next Update
        // and its end colour can be drawn. A one-frame fade goes from 1 to 0 in the first Update
        // and is freed in the second.
        if (record.remaining > 0 || (record.flags & kHold) != 0) {
            if (s.solo == 0 || record.id == s.solo) {
                if (record.delay > 0)
                    --record.delay;
                else if (record.remaining > 0)
                    --record.remaining;
            }
            n = n->next;
        } else {
            n = EraseAndFree(n);
        }
    }
}

// Inputs: the fade list. State: the calling thread's frame geometry buffer.
// Outputs: one full-screen primitive command per visible fade, entered in
// list order into its ordering table and bucket; a fade whose command cannot
// be built is skipped this frame.
void Draw()
{
    cState& s = State();
    if (!s.list.IsCreated())
        return;
    Hw::WorkerFrameContext* buffer = s.geometry != nullptr ? s.geometry() : nullptr;
    if (buffer == nullptr)
        buffer = &Hw::FrameGeometryBuffer::Shared();
    for (cFixedList::cNode* n = s.list.Begin(); n != s.list.End(); n = n->next) {
        const cFadeRecord& record = *RecordOf(n);
        std::uint32_t argb = 0;
        // Checked before a command is built, so an invisible fade takes no geometry space.
        if (!ColourOf(record, &argb))
            continue;
        cPrimitiveCmd* cmd = Hw::CreatePrimitiveCmd(*buffer, kScreenRect, 4);
        if (cmd == nullptr)
            continue;
        cmd->primitive = D3DPT_TRIANGLESTRIP;
        cmd->colour = argb;
        D3DXMatrixIdentity(&cmd->world);
        OTGManager::Entry(cmd, record.orderingTable, static_cast<std::uint32_t>(record.bucket));
    }
}

void SetGeometrySource(GeometrySource source)
{
    State().geometry = source;
}

// Shares ColourOf with Draw, so both agree on what is visible. A null argb only asks that
// question; on 0 *argb is left alone.
int GetColour(int id, std::uint32_t* argb)
{
    const cFadeRecord* record = Find(id);
    std::uint32_t colour = 0;
    if (record == nullptr || !ColourOf(*record, &colour))
        return 0;
    if (argb != nullptr)
        *argb = colour;
    return 1;
}

int Count()
{
    const cFixedList& list = State().list;
    return list.IsCreated() ? static_cast<int>(list.GetCount()) : 0;
}

int GetIdAt(int index)
{
    const cFixedList& list = State().list;
    if (!list.IsCreated() || index < 0)
        return 0;
    for (const cFixedList::cNode* n = list.Begin(); n != list.End(); n = n->next)
        if (index-- == 0)
            return RecordOf(n)->id;
    return 0;
}

} // namespace cFadeManager
