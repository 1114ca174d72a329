// The step mapping over a grid of player states: every observable effect of
// each call (answer, sound part, raised word, noise markers, sounds played,
// effects started) folded into one digest, recorded from the straight form
// of the mapping. A faster form must keep the digest; a change of the
// mapping's behaviour records it anew.

#include "PlayerFixture.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "obj/cMarkerTable.h"
#include "obj/ObjectSoundTable.h"
#include "sound/SoundApi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// Shared by all three sound tables. SetUp gives entry i the cue i, so a cue that is played names
// the index it came from.
ObjectSoundCue gStateCues[300] = {};

// A running hash: each byte is XORed in and the value then multiplied, so the order of the
// additions counts as much as their values. Bytes are taken by shifting, lowest first, which makes
// the result independent of the machine's byte order.
struct cDigest {
    std::uint64_t value = 1469598103934665603ull;
    void Add(std::uint64_t v)
    {
        for (int i = 0; i < 8; ++i) {
            value ^= (v >> (8 * i)) & 0xff;
            value *= 1099511628211ull;
        }
    }
    void Add(const std::string& s)
    {
        // The length goes in first so that neighbouring strings cannot run together: "ab", "c" and
        // "a", "bc" give different input.
        Add(s.size());
        for (char c : s)
            Add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
    }
};

// Runs the mapping on two players, one with a skeleton and one without bones, and folds what each
// call does into the digest. Only values that repeat from run to run may go in, so pointers are
// reduced to small codes.
struct FootfallStatesTest : ::testing::Test {
    player_test::cPlayerWorld world;
    Hw::cHeapSystem heap;
    pl0000* boned = nullptr;
    pl0000* bare = nullptr;
    cGameObj* companion = nullptr;
    ObjectSoundTable tables[3] = {{0, "pl0010", gStateCues, 300},
                                  {0x10010, "pl0010se", gStateCues, 300},
                                  {0x30005, "wp0005", gStateCues, 300}};
    cDigest digest;
    // The table read after each call (one copy of it for the whole test).
    cMarker markers[cMarkerTable::kMarkerCount];
    std::uint64_t calls = 0;
    // The player being called, which lets the sound observer tell its object from others.
    const pl0000* current = nullptr;
    SoundSeObserver previous;

    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        ASSERT_EQ(heap.Create(16 << 20), 1);
        boned = world.MakePlayer();
        ASSERT_NE(boned, nullptr);
        ASSERT_GT(boned->GetBoneCount(), 0);
        bare = ObjNew<pl0000>(&heap);
        ASSERT_NE(bare, nullptr);
        ASSERT_EQ(bare->GetBoneCount(), 0);
        companion = ObjNew<cGameObj>(&heap);
        ASSERT_NE(companion, nullptr);
        for (int i = 0; i < 300; ++i)
            gStateCues[i].cue = i;
        InstallObjectSoundTables(tables, 3);
        // The observer captures this fixture, so TearDown has to put the previous one back.
        previous = SoundSetSeObserver([this](const SoundSeCall& c) {
            digest.Add(static_cast<std::uint64_t>(c.kind));
            digest.Add(c.bank);
            digest.Add(static_cast<std::uint64_t>(c.cue));
            digest.Add(c.object == current ? 1 : c.object == nullptr ? 0 : 2);
            digest.Add(static_cast<std::uint64_t>(c.part));
        });
    }
    // Runs even when an ASSERT stopped SetUp early, hence the null checks. The companion and the
    // bare player come from the heap, so they are destroyed before it.
    void TearDown() override
    {
        SoundSetSeObserver(previous);
        InstallObjectSoundTables(nullptr, 0);
        GameFlags::Store(2, 0);
        cMarkerTable::Clear();
        if (companion != nullptr)
            companion->Destroy(true);
        if (bare != nullptr)
            bare->Destroy(true);
        heap.Destroy();
    }

    // Which matrix an effect was placed at: a foot, the root, or another.
    static int Placement(pl0000& p, const D3DXMATRIX& m)
    {
        // Compares bytes, so only an exact copy of a node's matrix counts as a match.
        auto same = [&m](const D3DXMATRIX& n) { return std::memcmp(&m, &n, sizeof m) == 0; };
        // The feet are tried before the root, so a foot whose matrix equals the root's is reported
        // as a foot. The player without bones goes straight to the root.
        if (p.GetBoneCount() > 0) {
            if (cModelNode* n = p.GetBone(23); n != nullptr && same(n->world))
                return 1;
            if (cModelNode* n = p.GetBone(27); n != nullptr && same(n->world))
                return 2;
        }
        return same(p.Root().world) ? 3 : 0;
    }

    void Call(pl0000& p, const ObjectSoundTable* table, int entry)
    {
        current = &p;
        cMarkerTable::Clear();
        // A value set beforehand, so a call that leaves the sound part alone shows up as -7 in the
        // digest.
        p.soundPart = -7;
        p.footstepRaised = 0;
        // The effect counter runs on between calls, so the number started is the difference taken
        // below.
        const int effects = EspManager::EffectCallCount();
        const int answer = p.MapSoundIndex(table, entry);
        // Cast to 32 bits first, so an answer of -1 is folded as 0xffffffff without sign
        // extension.
        digest.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(answer)));
        digest.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.soundPart)));
        digest.Add(static_cast<std::uint64_t>(p.footstepRaised));
        cMarkerTable::GetAll(markers);
        for (int i = 0; i < cMarkerTable::kMarkerCount; ++i) {
            const cMarker& m = markers[i];
            if (m.key == 0)
                continue;
            // The slot number is folded too, so a marker moving to another slot changes the
            // digest.
            digest.Add(static_cast<std::uint64_t>(i));
            digest.Add(m.key);
            digest.Add(std::memcmp(&m.position, &p.Position(), sizeof m.position) == 0 ? 1 : 0);
            // Scaled to keep sixteenths in an integer: 1.5 is folded as 24, and anything finer is
            // cut off.
            digest.Add(static_cast<std::uint64_t>(m.radius * 16.0f));
            digest.Add(static_cast<std::uint64_t>(m.lifetime * 16.0f));
        }
        const int started = EspManager::EffectCallCount() - effects;
        digest.Add(static_cast<std::uint64_t>(started));
        // The last effect call is read only if this call started one; otherwise it would belong to
        // an earlier call. When several start, the count covers them all but the details are those
        // of the last.
        if (started > 0) {
            const EspManager::cEffectCall e = EspManager::LastEffectCall();
            digest.Add(static_cast<std::uint64_t>(e.owner));
            digest.Add(static_cast<std::uint64_t>(e.effect));
            digest.Add(e.timeScale == &p.timeScaleHandle ? 1 : 0);
            digest.Add(e.parent == companion ? 1 : e.parent == &p ? 2 : e.parent == nullptr ? 0 : 3);
            // The matrix is judged only for an effect without a parent. The 9 for the others lies
            // outside Placement's answers of 0 to 3.
            digest.Add(e.parent == nullptr ? static_cast<std::uint64_t>(Placement(p, e.matrix)) : 9);
        }
        ++calls;
    }
};

TEST_F(FootfallStatesTest, EveryObservableEffectKeepsItsRecordedDigest)
{
    struct cCall {
        int table;  // -1: none, else an index into tables
        int entry;
    };
    const cCall kCalls[] = {{-1, 0}, {-1, 1}, {-1, 2}, {-1, 3}, {-1, 4}, {0, 1},  {0, 2},
                            {-1, 18}, {-1, 5}, {1, 89}, {1, 2}, {2, 3},  {-1, -1}};
    // Values for word 2 of the game flags, stored before each group of calls.
    const std::uint32_t kAppWords[] = {0, 0x100000, 0x180000, 0x100};
    const std::uint32_t kGroundFlags[] = {0, 1, 1 | 2, 1 | 0x10000, 1 | 0x10000000, 1 | 128};
    D3DXMATRIX upright;
    D3DXMatrixIdentity(&upright);
    D3DXMATRIX tilted = upright;
    tilted._22 = 0.5f;
    // The digest depends on the order of the calls, so reordering these loops or changing a list
    // alters it even when the mapping itself is unchanged.
    for (pl0000* p : {boned, bare})
        for (std::uint32_t app : kAppWords)
            for (const D3DXMATRIX* rotation : {&upright, &tilted})
                for (int surface = -1; surface <= 18; ++surface)
                    for (int depth = 0; depth <= 4; ++depth)
                        for (std::uint32_t ground : kGroundFlags)
                            for (int bits = 0; bits < 16; ++bits) {
                                // The whole state is written again on each pass, so nothing a call
                                // changed in these fields reaches the next combination.
                                GameFlags::Store(2, app);
                                p->SetRotationMatrix(*rotation);
                                p->groundSurface = surface;
                                p->mWaterDepthClass = depth;
                                p->groundFlag = ground;
                                // Each of the four bits of the counter switches one state: 5 is
                                // sliding and in water, 10 is a heavy step with a companion.
                                p->mSliding = bits & 1;
                                p->heavyStep = (bits >> 1) & 1;
                                p->mInWater = (bits >> 2) & 1;
                                p->mCompanionPart = (bits & 8) != 0 ? companion : nullptr;
                                for (const cCall& c : kCalls)
                                    Call(*p, c.table < 0 ? nullptr : &tables[c.table], c.entry);
                            }
    // TearDown destroys the companion first, so neither player may still point to it by then.
    boned->mCompanionPart = nullptr;
    bare->mCompanionPart = nullptr;
    // Guards the size of the grid: surfaces -1 to 18 are 20 values and depths 0 to 4 are 5, which
    // with 13 calls per state makes 1,996,800 calls.
    EXPECT_EQ(calls, 2u * 4 * 2 * 20 * 5 * 6 * 16 * std::size(kCalls));
    EXPECT_EQ(digest.value, 0xd4423a3842557393ull) << std::hex << digest.value;
}

} // namespace
