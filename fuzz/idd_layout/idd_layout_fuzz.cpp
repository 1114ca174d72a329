// Layout file: registered with the layout cache (checked when bound); when
// accepted, every scene's nodes are copied into node records and every
// pattern's cells looked up, by position and by id. Whatever is read lies
// inside the input. The entry is then released and pumped out.

#include "Inside.h"
#include "file/archive/ByteLoad.h"
#include "hw/memory/HwHeapOs.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdNodeRecord.h"
#include "ui/layout/IddFormat.h"

#include <vector>

namespace {

// Binds a copy of the input to the cache under one fixed kind, then hands the entry to two readers
// that work out addresses from the file's own offsets. Ranges go through cCheck before their bytes
// are read, so a stray offset stops the run at the check. The cache starts once per process, and
// an accepted input must leave it empty for the next.
constexpr int kKind = kIdKindGauge;
// Volatile, so the reads whose results go nowhere else are not optimised away.
volatile float gSink;

struct cCheck {
    const std::uint8_t* base;
    std::size_t size;
    void In(const void* p, std::uint64_t n) const { fuzzcheck::Inside(base, size, p, n); }
};

void ReadScenes(const cCheck& c, const IdDataEntry& e)
{
    // Shared by the nodes of all scenes, hence the Clear before each Fill.
    static IdNodeRecord record;
    for (std::uint32_t s = 0; s < e.scenes.Count(); ++s) {
        const std::uint8_t* scene = e.scenes.Item(s);
        c.In(scene, Idd::kSceneNodesAt);
        // The look-up takes 16 bits, so a wider key may miss: 0x10005 is searched as 5. Only a key
        // that fits must be found.
        if (e.FindScene(static_cast<std::uint16_t>(e.scenes.Key(s))) == nullptr && e.scenes.Key(s) <= 0xffff)
            std::abort();
        // A scene too big for a group is never built: its nodes go unchecked.
        const std::uint32_t nodes = ByteLoad::LE32(scene + Idd::kSceneNodeCountAt);
        if (nodes > Idd::kMaxSceneNodes)
            continue;
        c.In(scene + Idd::kSceneNodesAt, 4 * std::uint64_t{nodes});
        for (std::uint32_t i = 0; i < nodes; ++i) {
            // Node offsets count from the scene, block offsets from their node; a block offset of
            // 0 means the block is absent.
            const std::uint8_t* node = scene + ByteLoad::LE32(scene + Idd::kSceneNodesAt + 4 * i);
            c.In(node, Idd::kNodeHeaderSize);
            for (int b = 0; b < Idd::kBlockCount; ++b)
                if (const std::uint32_t at = ByteLoad::LE32(node + Idd::BlockWordAt(b)))
                    c.In(node + at, Idd::kBlockSizes[b]);
            record.Clear();
            record.Fill(node, nodes);
            // Fill gets the node count, and each link it leaves must be -1 or a valid index: with
            // 3 nodes, -1 to 2 pass and 3 aborts.
            for (std::size_t l = 0; l < Idd::kNodeTreeLinks; ++l) {
                const int link = record.Link(Idd::kNodeParentAt + 2 * l);
                if (link < -1 || link >= static_cast<int>(nodes))
                    std::abort();
            }
            gSink = static_cast<float>(record.Block(Idd::kBlockC)[IdPositionBlock::kKeyCount]);
        }
    }
}

void ReadPatterns(const cCheck& c, const IdDataEntry& e)
{
    const std::uint8_t* list = e.patterns.FirstItem();
    if (list == nullptr)
        return;
    c.In(list, Idd::kPatternRecordsAt);
    const std::uint8_t* records = e.patterns.FirstRecords();
    const std::uint32_t count = ByteLoad::LE32(list);
    // The count is an unchecked 32-bit word, so the product is taken in 64 bits, where it cannot
    // wrap to a small size.
    c.In(records, Idd::kPatternRecordSize * std::uint64_t{count});
    for (std::uint32_t p = 0; p < count; ++p) {
        const std::uint8_t* record = records + Idd::kPatternRecordSize * p;
        const std::uint16_t id = ByteLoad::LE16(record + Idd::kPatternIdAt);
        // The first record with the id, as the pattern look-up walks.
        const std::uint8_t* found = records;
        // Needs no bound, since record p itself has the id. With ids 5, 9, 5 the third pass stops
        // at the first record and reads its cells again.
        while (ByteLoad::LE16(found + Idd::kPatternIdAt) != id)
            found += Idd::kPatternRecordSize;
        // Cell offsets count from the first record, not from the record that holds them.
        const std::uint8_t* cells = records + ByteLoad::LE16(found + Idd::kPatternCellsAt);
        const std::uint16_t cellCount = ByteLoad::LE16(found + Idd::kPatternCellCountAt);
        c.In(cells, Idd::kCellSize * std::uint64_t{cellCount});
        for (std::uint16_t k = 0; k < cellCount; ++k) {
            const std::uint8_t* cell = cells + Idd::kCellSize * k;
            gSink = ByteLoad::LEF32(cell + Idd::kCellRightAt) - ByteLoad::LEF32(cell + Idd::kCellLeftAt) +
                    static_cast<float>(ByteLoad::LE16(cell + Idd::kCellTextureAt) + cell[Idd::kCellIdAt]);
        }
    }
}

struct cStartup {
    Hw::cHeapSystem heap;
    cStartup()
    {
        heap.Create(4 << 20);
        IdDataManager::Startup(&heap);
    }
    // Reverse order of the start: the cache was started on this heap, so it goes first.
    ~cStartup()
    {
        IdDataManager::Shutdown();
        heap.Destroy();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static cStartup startup;
    std::vector<std::uint8_t> image(data, data + size);
    if (IdDataManager::RegisterData(kKind, 0, image.data(), image.size()) != 0) {
        const IdDataEntry* e = IdDataManager::Get(kKind, 0);
        // The entry must point at the caller's buffer itself, so image has to outlive the release
        // and the pumping below.
        if (e == nullptr || e->data != image.data())
            std::abort();
        const cCheck c{image.data(), image.size()};
        ReadScenes(c, *e);
        ReadPatterns(c, *e);
        if (e->bankSource != nullptr)
            c.In(e->bankSource, e->bankSize);
        IdDataManager::Release(kKind, 0);
        // Release alone does not finish the removal; Update runs kReleaseCountdown + 2 times
        // before the entry must be gone.
        for (int pump = 0; pump <= IdDataManager::kReleaseCountdown + 1; ++pump)
            IdDataManager::Update();
        if (IdDataManager::CountEntries(0) != 0)
            std::abort();
    }
    return 0;
}
