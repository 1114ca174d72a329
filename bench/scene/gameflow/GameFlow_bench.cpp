// The movie list's name lookup over 512 entries against a bare
// case-insensitive compare loop over the same names; the equipment reload
// planning a reload that changes nothing against one NeedsChange call per
// loader.

#include "fixtures/MovieTableWriter.h"
#include "scene/LoadingLayouts.h"
#include "scene/EquipLoader.h"
#include "scene/EquipReload.h"
#include "state/GameProgress.h"
#include "scene/MovieList.h"

#include <benchmark/benchmark.h>
#include <strings.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 512;

// The index goes in as at least three hex digits: 10 gives movie\ev00a_part.sfd and 511 gives
// movie\ev1ff_part.sfd. That is 20 characters, well inside the 32-byte buffer.
std::string NameOf(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "movie\\ev%03x_part.sfd", i);
    return name;
}

// The names looked up: every 7th entry, in capitals.
std::vector<std::string> Queries()
{
    std::vector<std::string> out;
    // Indices 0, 7, 14 up to 511 give 74 queries, spread evenly from the first entry to the last.
    for (int i = 0; i < kEntries; i += 7) {
        std::string n = NameOf(i);
        // Lowers a to z by 32, the ASCII distance to the capitals; digits, the backslash and the
        // dot stay as they are. No query then matches its entry byte for byte.
        for (char& c : n)
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        out.push_back(n);
    }
    return out;
}

void BM_MovieListFindByName(benchmark::State& state)
{
    std::vector<fixtures::MovieEntrySpec> specs(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        specs[static_cast<std::size_t>(i)].name = NameOf(i);
        specs[static_cast<std::size_t>(i)].id = i;
    }
    const fixtures::Bytes file = fixtures::BuildMovieList(specs);
    // The file bytes stay in scope until after Clear, so they outlive the loaded list.
    MovieList::Load(file.data(), static_cast<std::uint32_t>(file.size()));
    const std::vector<std::string> queries = Queries();
    for (auto _ : state)
        for (const std::string& q : queries)
            benchmark::DoNotOptimize(MovieList::FindByName(q.c_str()));
    MovieList::Clear();
}
BENCHMARK(BM_MovieListFindByName);

void BM_BareCaseInsensitiveLoop(benchmark::State& state)
{
    // 32 characters plus a terminator. string::copy writes no terminator, so the array is zeroed
    // before each copy.
    std::vector<std::array<char, 33>> names(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        const std::string n = NameOf(i);
        names[static_cast<std::size_t>(i)] = {};
        n.copy(names[static_cast<std::size_t>(i)].data(), 32);
    }
    const std::vector<std::string> queries = Queries();
    for (auto _ : state)
        for (const std::string& q : queries) {
            const std::array<char, 33>* found = nullptr;
            // Stops at the first match, so a query for entry i costs i + 1 compares. Over the 74
            // queries that makes 18981 compares per iteration, about 256 for each query.
            for (const auto& n : names)
                if (strncasecmp(n.data(), q.c_str(), 32) == 0) {
                    found = &n;
                    break;
                }
            benchmark::DoNotOptimize(found);
        }
}
BENCHMARK(BM_BareCaseInsensitiveLoop);

// Packs all in, no player: nothing to wait for.
int Yes(int) { return 1; }
int No(int) { return 0; }
void Drop(int) {}
int NoPlayer() { return 0; }
void Nothing() {}
void Command(int) {}
void Retire(cEquipTransform*) {}
void Create(const cEquipTransform&) {}
int LayoutRequest(int, int) { return 1; }
int LayoutReady(int, int) { return 1; }
void LayoutRelease(int, int) {}
cLoadingLayouts& Layouts()
{
    // A static, as the host hands out a reference that must stay valid after the call returns.
    static cLoadingLayouts layouts({LayoutRequest, LayoutRequest, LayoutReady, LayoutRelease});
    return layouts;
}
// Filled by position, so the order must follow the fields of cEquipHost. It has static storage
// because SetHost receives its address.
const cEquipHost kHost = {Yes, Drop, Yes, No, NoPlayer, Retire, Create, Nothing, Nothing, Nothing, Nothing, Command,
                          Layouts};

// Brings the equipment reload to rest on a cleared progress record, so that later planning starts
// from a settled state. The host is set before Init and the first Start.
struct cSettled {
    cSettled()
    {
        cGameProgress::Clear();
        gGameProgress.weaponSets.Reset();
        EquipReload::SetHost(&kHost);
        EquipReload::Init();
        EquipReload::Start(0);
        // At most 200 updates, so a reload that never becomes idle cannot hang the benchmark.
        for (int i = 0; i < 200 && !EquipReload::IsIdle(); ++i)
            EquipReload::Update();
    }
    // Detaches the host, so the next benchmark sets it afresh.
    ~cSettled() { EquipReload::SetHost(nullptr); }
};

void BM_EquipReloadUpdateNoChange(benchmark::State& state)
{
    cSettled settled;
    for (auto _ : state) {
        EquipReload::Start(1);
        EquipReload::Update();
        benchmark::DoNotOptimize(EquipReload::IsIdle());
    }
    // Looked at once, after the timing, so it sees the state the last iteration left.
    if (!EquipReload::IsIdle())
        state.SkipWithError("the reload did not settle in one update");
}
BENCHMARK(BM_EquipReloadUpdateNoChange);

void BM_NeedsChangePerLoader(benchmark::State& state)
{
    cSettled settled;
    for (auto _ : state) {
        // The sum is handed to DoNotOptimize, which keeps the calls from being removed.
        int n = 0;
        for (int i = 0; i < EquipReload::kLoaders; ++i)
            n += EquipReload::Loader(i).NeedsChange();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_NeedsChangePerLoader);

} // namespace
