// Every class of the catalogues built and destroyed: members constructed in
// declaration order and released in reverse, one release per object when
// the object manager's lists delete them, the block sizes, and the object
// heap's use by a realistic set of objects.

#include "CatalogueSupport.h"
#include "obj/ObjSet.h"
#include "obj/ObjTestSupport.h"
#include "obj/catalogue/ObjClassNames.h"
#include "obj/StaticModelObj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

using cattest::cEvent;
using cattest::cTraceRecorder;
using cattest::DistinctClasses;

cObj* Make(const ObjClass& cls)
{
    return cls.create(ObjManager::Heap());
}

TEST(ClassLifecycle, EveryClassBuildsItsMembersAndReleasesThemInReverse)
{
    objtest::cManagerEnv env;
    ASSERT_TRUE(env.ready);
    const std::vector<const ObjClass*> classes = DistinctClasses();
    EXPECT_GT(classes.size(), 880u);
    int landed = 0;
    for (const ObjClass* cls : classes) {
        ASSERT_NE(cls, nullptr);
        cTraceRecorder trace;
        Hw::cHeap* heap = ObjManager::Heap().GetHeap();
        const std::size_t before = heap->GetUsedSize();
        cObj* o = Make(*cls);
        ASSERT_NE(o, nullptr) << cls->name;
        EXPECT_GE(heap->GetUsedSize() - before, ObjClassBlockSize(*cls)) << cls->name;
        const ObjClass* built = ObjClassOf(*o);
        if (built == nullptr) {
            ++landed; // its own code's class: no member trace
            EXPECT_TRUE(trace.log.empty()) << cls->name;
            o->Destroy(true);
            EXPECT_EQ(heap->GetUsedSize(), before) << cls->name;
            continue;
        }
        EXPECT_EQ(built, cls) << cls->name;
        const std::vector<cEvent> made = trace.Of(o);
        ASSERT_FALSE(made.empty()) << cls->name;
        EXPECT_EQ(made.front().kind, ObjMem::kKinds);
        EXPECT_EQ(static_cast<int>(made.size()) - 1, cattest::MemberCount(*cls)) << cls->name;
        // Each member kind in declaration order, arrays first to last.
        const ObjClass& src = cls->MemberSource();
        std::size_t k = 1;
        int seen[ObjMem::kKinds] = {};
        for (int m = 0; m < src.memberCount; ++m)
            for (int i = 0; i < src.members[m].count; ++i, ++k) {
                const ObjMem::eKind kind = src.members[m].kind;
                ASSERT_LT(k, made.size()) << cls->name;
                EXPECT_EQ(made[k].kind, kind) << cls->name;
                EXPECT_EQ(made[k].member, ObjClassMember(*o, kind, seen[kind]++)) << cls->name;
                EXPECT_GT(made[k].member, static_cast<const void*>(o)) << cls->name;
            }
        trace.log.clear();
        o->Destroy(true);
        const std::vector<cEvent> gone = trace.log;
        ASSERT_EQ(gone.size(), made.size()) << cls->name;
        for (std::size_t i = 0; i + 1 < made.size(); ++i) {
            EXPECT_EQ(gone[i].member, made[made.size() - 1 - i].member) << cls->name;
            EXPECT_EQ(gone[i].built, 0);
        }
        EXPECT_EQ(gone.back().kind, ObjMem::kKinds);
        EXPECT_EQ(heap->GetUsedSize(), before) << cls->name;
    }
    // The player, the scroll pieces and anchors, the orbs, the sound bank
    // holder and the default class come with their own code.
    EXPECT_EQ(landed, 9);
}

// Every id of the table, created through the factory, is an object of its
// row's class; the row is the first of its id in the id's section.
TEST(ClassLifecycle, EveryIdCreatesItsClassInItsCategory)
{
    objtest::cManagerEnv env;
    ASSERT_TRUE(env.ready);
    std::map<std::uint32_t, const ObjFactoryRow*> first;
    for (int part = 1; part <= 4; ++part)
        for (const ObjFactoryRow& row : ObjFactoryPart(part))
            first.emplace(row.id, &row);
    Hw::cHeap* heap = ObjManager::Heap().GetHeap();
    const std::size_t before = heap->GetUsedSize();
    int landed = 0;
    for (const auto& [id, row] : first) {
        const bool background = (id >> 16) == 4;
        if (!background) {
            ASSERT_EQ(&ObjFactoryLookup(id), row) << std::hex << id;
        }
        EXPECT_EQ(ObjFactoryCategory(id), row->category) << std::hex << id;
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        ASSERT_NE(o, nullptr) << std::hex << id;
        const ObjClass* cls = ObjFactoryClassOf(*row);
        ASSERT_NE(cls, nullptr) << std::hex << id;
        // Classes of their own code answer no catalogue class.
        if (const ObjClass* built = ObjClassOf(*o)) {
            EXPECT_EQ(built, cls) << std::hex << id;
        } else if (cls != &ObjClasses::kDefaultClass) {
            ++landed;
        }
        o->Destroy(true);
    }
    EXPECT_EQ(first.size(), 1848u); // gm0058, es0000 and es0095 have two rows
    // The player's 42 costume ids, five scroll ids, two orbs, 38 sound bank
    // holders.
    EXPECT_EQ(landed, 87);
    EXPECT_EQ(heap->GetUsedSize(), before);
}

TEST(ClassLifecycle, TheListsDeleteEveryObjectOnce)
{
    const std::vector<const ObjClass*> classes = DistinctClasses();
    std::size_t next = 0;
    int deleted = 0;
    while (next < classes.size()) {
        cTraceRecorder trace;
        std::vector<const cObj*> made;
        {
            objtest::cManagerEnv env;
            ASSERT_TRUE(env.ready);
            Hw::cHeap* heap = ObjManager::Heap().GetHeap();
            cObjList& main = ObjManager::WorkerList(kObjListMain);
            // Fill the heap to about four fifths, then let the lists go.
            while (next < classes.size() && heap->GetUsedSize() < heap->GetSize() / 5 * 4 && main.HasRoom()) {
                cObj* o = Make(*classes[next++]);
                ASSERT_NE(o, nullptr);
                if (ObjClassOf(*o) == nullptr) {
                    o->Destroy(true);
                    continue;
                }
                o->objId = 0x80000;
                ObjManager::Lock().Enter();
                main.Insert(o, false);
                ObjManager::Lock().Leave();
                made.push_back(o);
            }
        }
        std::map<const cObj*, int> releases;
        for (const cEvent& e : trace.log)
            if (e.kind == ObjMem::kKinds && e.built == 0)
                ++releases[e.owner];
        for (const cObj* o : made)
            EXPECT_EQ(releases[o], 1);
        EXPECT_EQ(releases.size(), made.size());
        deleted += static_cast<int>(made.size());
    }
    EXPECT_EQ(deleted, static_cast<int>(classes.size()) - 9);
}

// The plain model ids and the sound bank ids build the two plain classes:
// without a pack the model fails its Init and its switch hook takes only 0
// and 1; the sound bank holder still starts, and stays inactive.
TEST(ClassLifecycle, PlainIdsBuildThePlainModelAndTheSoundBankHolder)
{
    objtest::cManagerEnv env;
    ASSERT_TRUE(env.ready);
    Hw::cHeap* heap = ObjManager::Heap().GetHeap();
    const std::size_t before = heap->GetUsedSize();
    for (std::uint32_t id : {0x50005u, 0x503E2u, 0x503EFu, 0x51100u, 0x60093u, 0xB032Au, 0xC0523u, 0x2FFFFu}) {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        auto* model = dynamic_cast<StaticModelObj*>(o);
        ASSERT_NE(model, nullptr) << std::hex << id;
        o->objId = id;
        EXPECT_EQ(model->Init(), 0) << std::hex << id;
        EXPECT_EQ(model->collision, nullptr);
        const struct {
            int value;
            int active;
        } switches[] = {{1, 1}, {2, 1}, {-1, 1}, {0, 0}, {2, 0}, {1, 1}};
        for (const auto& s : switches) {
            model->SetSwitch(s.value);
            EXPECT_EQ(model->IsActive(), s.active) << std::hex << id << " switch " << s.value;
        }
        o->Destroy(true);
    }
    for (std::uint32_t id : {0x61200u, 0x61210u, 0x61224u, 0x61300u}) {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        auto* bank = dynamic_cast<SoundBankObj*>(o);
        ASSERT_NE(bank, nullptr) << std::hex << id;
        o->objId = id;
        bank->Activate();
        EXPECT_EQ(bank->Init(), 1) << std::hex << id;
        EXPECT_EQ(bank->IsActive(), 0) << std::hex << id;
        bank->Release();
        o->Destroy(true);
    }
    cObj* past = ObjFactoryCreate(ObjManager::Heap(), 0x61225);
    ASSERT_NE(past, nullptr);
    EXPECT_EQ(dynamic_cast<SoundBankObj*>(past), nullptr);
    past->Destroy(true);
    EXPECT_EQ(heap->GetUsedSize(), before);
}

// The block of every class, largest first, for the heap's sizing: written
// to the file ZV_CLASS_SIZES names, when it is set.
TEST(ClassLifecycle, BlockSizesAreWrittenOut)
{
    std::vector<std::pair<std::size_t, const ObjClass*>> sizes;
    for (const ObjClass* cls : DistinctClasses())
        sizes.emplace_back(ObjClassBlockSize(*cls), cls);
    std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : std::string(a.second->name) < b.second->name;
    });
    const char* out = std::getenv("ZV_CLASS_SIZES");
    std::FILE* f = out != nullptr ? std::fopen(out, "w") : nullptr;
    std::size_t total = 0;
    for (const auto& [size, cls] : sizes) {
        if (f != nullptr)
            std::fprintf(f, "%-18s %8zu\n", cls->name, size);
        total += size;
        EXPECT_GT(size, sizeof(cObj)) << cls->name;
    }
    if (f != nullptr)
        std::fclose(f);
    std::printf("classes %zu, largest %s %zu bytes, smallest %s %zu bytes, mean %zu bytes\n", sizes.size(),
                sizes.front().second->name, sizes.front().first, sizes.back().second->name, sizes.back().first,
                total / sizes.size());
}

// One room's placements, the player with weapons and twenty enemies, all at
// once on the object heap.
TEST(ClassLifecycle, ARealisticSetFitsTheObjectHeap)
{
    objtest::cManagerEnv env;
    ASSERT_TRUE(env.ready);
    const std::uint32_t room[] = {
        // Gimmicks, among them the heavy ones.
        0x50003, 0x50021, 0x50036, 0x50037, 0x50081, 0x50082, 0x50090, 0x50110, 0x50135, 0x50145, 0x50180,
        0x501b4, 0x501c0, 0x5020b, 0x5020c, 0x5020d, 0x50212, 0x50300, 0x50307, 0x50340, 0x50341, 0x50342,
        0x50410, 0x50501, 0x50514, 0x50560, 0x50561, 0x50a00, 0x51000, 0x50241,
        // Breakables.
        0xC0001, 0xC0002, 0xC0024, 0xC0030, 0xC0034, 0xC0035, 0xC0040, 0xC0041, 0xC0056, 0xC0100, 0xC0510,
        0xC0511, 0xC0070, 0xC0071, 0xC0072,
        // Scene props.
        0xB0001, 0xB0003, 0xB0006, 0xB0093, 0xB012F, 0xB0600, 0xB0030, 0xB0031, 0xB0005, 0xB0095,
        // Items and set pieces.
        0x90000, 0x90001, 0x90002, 0x90010, 0x90020, 0x90360, 0x90361, 0x90129, 0x90130, 0x90131,
        0x60002, 0x60003, 0x60005, 0x60010, 0x60051,
        // Background parts.
        0x40000, 0x41000, 0x42000,
    };
    const std::uint32_t side[] = {
        // Player weapons and costume parts.
        0x30000, 0x30001, 0x30002, 0x30003, 0x30004, 0x30005, 0x30006, 0x30007, 0x10011, 0x10016,
        // Twenty enemies with their weapons.
        0x20000, 0x20001, 0x20002, 0x20004, 0x20005, 0x20010, 0x20020, 0x20040, 0x20041, 0x20050, 0x20070,
        0x20080, 0x20100, 0x20400, 0x20500, 0x20600, 0x200b0, 0x200e0, 0x21000, 0x21010,
        0x30100, 0x30101, 0x30126, 0x30127,
    };
    Hw::cHeap* heap = ObjManager::Heap().GetHeap();
    const std::size_t before = heap->GetUsedSize();
    // The placements registry keeps its pools on the same heap.
    ASSERT_EQ(ObjSetStart(), 1);
    std::vector<cObj*> objects;
    objects.push_back(Make(ObjClasses::pl0000));
    for (std::uint32_t id : room)
        objects.push_back(ObjFactoryCreate(ObjManager::Heap(), id));
    for (std::uint32_t id : side)
        objects.push_back(ObjFactoryCreate(ObjManager::Heap(), id));
    for (cObj* o : objects)
        ASSERT_NE(o, nullptr);
    const std::size_t used = heap->GetUsedSize() - before;
    std::printf("realistic set: %zu objects, %zu bytes of %zu\n", objects.size(), used,
                static_cast<std::size_t>(ObjManager::kObjectHeapSize));
    // Model, cloth and collision data come from the same heap at Init; the
    // blocks leave them most of it.
    EXPECT_LT(used, static_cast<std::size_t>(ObjManager::kObjectHeapSize) / 2);
    for (cObj* o : objects)
        o->Destroy(true);
    ObjSetShutdown();
    EXPECT_EQ(heap->GetUsedSize(), before);
}

} // namespace
