// Room 0x5a0's spawn-when-near and retire-below watchers over the nine
// spawn groups' 297 placement entries (the player climbing among them,
// none within reach), against a bare squared-distance loop over the same
// entry positions.

#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "room/cR5a0.h"
#include "state/GameProgress.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Compares the room's group-by-group spawn check with a plain distance loop over the same points.
// cAscentField lays out one position per placement entry and installs hooks that serve them to the
// room by group id and entry. The positions are static because the hooks are plain functions with
// no field to reach through, so only one field may be in use at a time.
struct cAscentField {
    static inline std::vector<D3DXVECTOR4> positions;

    cGameObj player;
    cR5a0 room{};

    // Maps a group's entry to its place in the flat list, the group's base plus the entry. An
    // unknown id gives -1, which Position answers with 0, leaving its output untouched.
    static int Slot(std::uint32_t id, int entry)
    {
        const cR5a0::cSpawnGroup* g = cR5a0::FindSpawnGroup(id);
        return g != nullptr ? static_cast<int>(g->base) + entry : -1;
    }
    static cObj* Find(std::uint32_t, int, int) { return nullptr; }
    static int Position(D3DXVECTOR4* out, std::uint32_t id, int entry, int)
    {
        const int slot = Slot(id, entry);
        if (slot < 0 || slot >= static_cast<int>(positions.size()))
            return 0;
        *out = positions[static_cast<std::size_t>(slot)];
        return 1;
    }
    static void Hold(std::uint32_t, int, int, int) {}
    static int Ready(std::uint32_t) { return 1; }
    static constexpr cR5a0::cPlacementHooks kHooks = {Find, Position, Hold, Ready};

    cAscentField()
    {
        cGameProgress::Clear();
        gGameProgress.difficulty = 2;
        // The list outlives each field, so without this a second field would append to it and the
        // bare loop would walk twice the entries.
        positions.clear();
        // Up the rockets, 12 apart, 1000 out from the climb.
        for (int i = 0; i < cR5a0::kSpawnEntries; ++i)
            positions.push_back(D3DXVECTOR4(1000.0f, 12.0f * static_cast<float>(i), 0.0f, 1.0f));
        cR5a0::SetPlacementHooks(&kHooks);
        gPlayer = &player;
        // Level with entry 150 (12 * 150 = 1800), so the nearest entry is exactly 1000 away.
        player.Position() = D3DXVECTOR4(0.0f, 1800.0f, 0.0f, 1.0f);
        room.roomId = cR5a0::kRoom;
    }
    ~cAscentField()
    {
        gPlayer = nullptr;
        cR5a0::SetPlacementHooks(nullptr);
        cGameProgress::Clear();
    }
};

void BM_R5a0NearSpawns(benchmark::State& state)
{
    cAscentField field;
    for (auto _ : state) {
        // One pass covers every group, matching the bare loop's single walk over all positions.
        for (const cR5a0::cSpawnGroup& g : cR5a0::kSpawnGroups)
            field.room.SpawnGroup(g.id, static_cast<int>(g.size), 1);
        benchmark::DoNotOptimize(field.room.gm0510States[0]);
    }
    state.counters["entries"] = cR5a0::kSpawnEntries;
}
BENCHMARK(BM_R5a0NearSpawns);

void BM_R5a0BareDistances(benchmark::State& state)
{
    cAscentField field;
    const D3DXVECTOR4& p = field.player.Position();
    for (auto _ : state) {
        int near = 0;
        for (const D3DXVECTOR4& at : cAscentField::positions) {
            const float dx = at.x - p.x, dy = at.y - p.y, dz = at.z - p.z;
            // Compares squares to avoid a root: the nearest entry gives 1,000,000 against 62,500,
            // so the count stays 0.
            near += dx * dx + dy * dy + dz * dz <= 250.0f * 250.0f ? 1 : 0;
        }
        benchmark::DoNotOptimize(near);
    }
    state.counters["entries"] = cR5a0::kSpawnEntries;
}
BENCHMARK(BM_R5a0BareDistances);

} // namespace
