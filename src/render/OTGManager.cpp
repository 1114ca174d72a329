#include "render/OTGManager.h"

#include "hw/debug/HwDebug.h"
#include "hw/math/HwFloatToInt.h"
#include "platform/gpu/GpuDevice.h"
#include "render/cOrderingNodePool.h"
#include "render/cOrderingTable.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace OTGManager {
namespace {

// Default mapping: numbers first..last go to tables table, table + 1, ...,
// each with `buckets` buckets.
struct cMappingRow {
    int first;
    int last;
    int table;
    std::uint32_t buckets;
};

constexpr cMappingRow kDefaultMapping[] = {
    {0, 95, 0, 5},        // dynamic cube-map faces: 6 x cube + face
    {96, 105, 96, 5},     // effect render layers
    {106, 106, 106, 32},  // mirror
    {107, 107, 107, 10},  // shadow casters
    {108, 108, 108, 10},  // shadow receivers
    {109, 111, 109, 128}, // screen source, opaque depth and colour
    {112, 114, 112, 32},  // after depth, opaque extra, after screen copy
    {115, 115, 115, kDistanceBuckets},
    {116, 116, 126, 8},   // 3D overlay
    {117, 117, 116, 128}, // first post pass
    {118, 118, 117, 5},   // screen filters
    {119, 119, 118, 16},  // fades
    {120, 120, 119, 1},   // movie
    {121, 122, 120, 256}, // UI, UI-space items of the model pass
    {123, 123, 123, 2},   // after the previous-screen copy
    {124, 124, 122, 16},  // UI text
    {125, 125, 127, 4},   // debug 2D and the now-loading screen
};

// Spare tables, reached only through the alternate mapping.
struct cSpareTable {
    int number;
    int table;
    std::uint32_t buckets;
};
constexpr cSpareTable kSpareTables[] = {{111, 124, 128}, {kDistanceNumber, 125, kDistanceBuckets}};

constexpr std::uint32_t kDebug2DBucket = 1;
constexpr std::uint32_t kOverlay3DBucket = 0;
constexpr float kDistanceScale = 10.0f;

struct cState {
    Hw::cOrderingTable tables[kTableCount];
    Hw::cOrderingNodePool pool;
    Hw::cOrderingTable* mapping[kNumberCount] = {};
    EyeSource eyeSource = nullptr;
    cDeferredDrawHooks deferred;
    std::atomic<std::uint32_t> flips{0};
};

// Never destroyed: at exit the heaps its blocks came from may be gone.
cState& State()
{
    static cState* state = new cState;
    return *state;
}

std::uint32_t BucketsOfTable(int table)
{
    for (const cMappingRow& row : kDefaultMapping)
        if (table >= row.table && table <= row.table + (row.last - row.first))
            return row.buckets;
    for (const cSpareTable& spare : kSpareTables)
        if (spare.table == table)
            return spare.buckets;
    return 0;
}

void WriteDefaultMapping()
{
    cState& s = State();
    for (const cMappingRow& row : kDefaultMapping)
        for (int n = row.first; n <= row.last; ++n)
            s.mapping[n] = &s.tables[row.table + (n - row.first)];
}

void ResetDeferred()
{
    if (State().deferred.reset)
        State().deferred.reset();
}

void ReleaseAll()
{
    cState& s = State();
    if (s.deferred.free)
        s.deferred.free();
    for (Hw::cOrderingTable& table : s.tables)
        table.Release();
    s.pool.Release();
    std::fill(std::begin(s.mapping), std::end(s.mapping), nullptr);
}

void FlipTables()
{
    for (Hw::cOrderingTable& table : State().tables)
        table.Flip();
    State().flips.fetch_add(1, std::memory_order_release);
}

} // namespace

void SetDeferredDrawHooks(const cDeferredDrawHooks& hooks)
{
    State().deferred = hooks;
}

void SetEyeSource(EyeSource source)
{
    State().eyeSource = source;
}

int Startup(JobManager* workers, Hw::cHeap* heap)
{
    cState& s = State();
    if (s.pool.Create(kNodesPerSubList, kSubListCount, heap) == 0) {
        ReleaseAll();
        return 0;
    }
    for (int t = 0; t < kTableCount; ++t) {
        if (s.tables[t].Create(BucketsOfTable(t), kSubListCount, &s.pool, heap, workers) == 0) {
            HwDebugPrint("[OTGManager] オーダリングテーブル %d の作成に失敗しました\n", t);
            ReleaseAll();
            return 0;
        }
    }
    ResetMapping();
    if (s.deferred.init)
        s.deferred.init(heap);
    return 1;
}

void Cleanup()
{
    D3DPERF_BeginEvent(0, L"OTGManager Cleanup");
    ReleaseAll();
    D3DPERF_EndEvent();
}

void ResetMapping()
{
    D3DPERF_BeginEvent(0, L"OTGManager Reset OT Mapping");
    WriteDefaultMapping();
    D3DPERF_EndEvent();
}

void SetAlternateMapping()
{
    WriteDefaultMapping();
    cState& s = State();
    for (const cSpareTable& spare : kSpareTables)
        s.mapping[spare.number] = &s.tables[spare.table];
}

Hw::cOrderingTable* GetTable(int number)
{
    return number >= 0 && number < kNumberCount ? State().mapping[number] : nullptr;
}

Hw::cOrderingTable* GetTableByIndex(int index)
{
    return index >= 0 && index < kTableCount ? &State().tables[index] : nullptr;
}

namespace {

// The mapped table of an entry's number, or null after a message.
Hw::cOrderingTable* EntryTable(int number)
{
    Hw::cOrderingTable* table = GetTable(number);
    if (table == nullptr)
        HwDebugPrint("[OTGManager] オーダリングテーブル番号 %d は範囲外です\n", number);
    return table;
}

} // namespace

int Entry(cDrawItem* item, int number, std::uint32_t bucket)
{
    Hw::cOrderingTable* table = EntryTable(number);
    return table != nullptr ? table->Entry(item, bucket) : 0;
}

// Inputs: the item, its position and a bucket bias. State: the camera's eye
// through the eye source. Output: the entry result. The key grows with the
// distance and is clamped to the table, far items landing in low buckets so
// the table draws back to front.
int EntryByDistance(cDrawItem* item, const D3DXVECTOR3& position, int base)
{
    std::uint32_t bucket = 0;
    return DistanceBucket(position, base, &bucket) ? Entry(item, kDistanceNumber, bucket) : 0;
}

bool DistanceBucket(const D3DXVECTOR3& position, int base, std::uint32_t* bucket)
{
    D3DXVECTOR3 eye{};
    const EyeSource source = State().eyeSource;
    if (source == nullptr || !source(&eye))
        return false;
    const float dx = position.x - eye.x;
    const float dy = position.y - eye.y;
    const float dz = position.z - eye.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    const std::int64_t key = std::int64_t{base} + Hw::TruncateToInt32(kDistanceScale * d);
    const std::int64_t a = std::clamp<std::int64_t>(key, 0, kDistanceBuckets - 1);
    *bucket = static_cast<std::uint32_t>(kDistanceBuckets - 1 - a);
    return true;
}

int EntryAll(const cEntryRequest* requests, int count)
{
    std::unique_lock<std::mutex> hold;
    int entered = 0;
    for (int i = 0; i < count; ++i) {
        if (Hw::cOrderingTable* table = EntryTable(requests[i].number))
            entered += table->Entry(requests[i].item, requests[i].bucket, hold);
    }
    return entered;
}

int EnterDebug2D(cDrawItem* item)
{
    return Entry(item, kDebug2DNumber, kDebug2DBucket);
}

int EnterOverlay3D(cDrawItem* item)
{
    return Entry(item, kOverlay3DNumber, kOverlay3DBucket);
}

std::uint32_t GetBucketCount(int number)
{
    const Hw::cOrderingTable* table = GetTable(number);
    return table != nullptr ? table->GetBucketCount() : 0;
}

void Update()
{
    D3DPERF_BeginEvent(0, L"OTG Manager Update");
    FlipTables();
    State().pool.Flip();
    Hw::cOrderingTable::OrderDrawn(State().pool);
    ResetMapping();
    ResetDeferred();
    D3DPERF_EndEvent();
}

void ResetTables()
{
    FlipTables();
    State().pool.Reset();
    ResetDeferred();
}

std::uint32_t GetFlipCount()
{
    return State().flips.load(std::memory_order_acquire);
}

} // namespace OTGManager
