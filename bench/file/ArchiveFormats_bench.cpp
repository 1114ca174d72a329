/*
 * Times the decoding of a 16 MiB CRILAYLA stream beside a plain memcpy of the same size, path
 * look-ups among registered packs, and the analysis of a CPK image with 20000 files. All input is
 * generated in memory, so no disk access is timed. The larger inputs sit in function-local
 * statics, built on first use and kept, because the library may call a benchmark function several
 * times while it settles the iteration count. The three look-up benchmarks share one registry,
 * which Packs() must fill before the first FindFile.
 */
#include "file/FileRegistry.h"
#include "file/archive/CpkAnalyzer.h"
#include "file/archive/CrilaylaDecoder.h"
#include "fixtures/CpkWriter.h"
#include "fixtures/CrilaylaWriter.h"
#include "fixtures/DatWriter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>

using namespace fixtures;

namespace {

constexpr std::size_t kEntrySize = 16u << 20;

// Text-like data with some noise, so the stream holds both literals and copies.
const Bytes& Source()
{
    // The fixed seed gives the same bytes on each run, so ratios and timings can be compared
    // between builds.
    static const Bytes source = [] {
        std::mt19937 rng(1);
        static const char* const kWords[] = {"model ", "motion ", "texture ", "sound ", "room ", "enemy ", "0x1f "};
        Bytes b;
        b.reserve(kEntrySize);
        while (b.size() < kEntrySize) {
            // About one draw in eight adds a random byte; the rest add a whole word from the list,
            // whose length the modulus 7 below must match.
            if (rng() % 8 == 0) {
                b.push_back(static_cast<std::uint8_t>(rng()));
                continue;
            }
            const char* w = kWords[rng() % 7];
            b.insert(b.end(), w, w + std::strlen(w));
        }
        // The last word can overshoot by up to 7 bytes, as "texture " has 8, so the excess is cut
        // off.
        b.resize(kEntrySize);
        return b;
    }();
    return source;
}

void BM_Decompress16MiB(benchmark::State& state)
{
    static const Bytes image = CrilaylaCompress(Source().data(), Source().size());
    // The decoder is created on this buffer, so the two must share a lifetime.
    alignas(16) std::uint8_t work[CrilaylaDecoder::kMinWorkSize];
    CrilaylaDecoder* decoder = crifsdecomplayla_Create(work, sizeof(work));
    Bytes out(kEntrySize);
    for (auto _ : state) {
        const std::uint64_t n = CrilaylaDecoder::Decode(decoder, image.data(), image.size(), out.data(), out.size());
        if (n != kEntrySize)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kEntrySize));
    // Compressed size over original size: 0.25 would mean a stream a quarter as long.
    state.counters["ratio"] = static_cast<double>(image.size()) / kEntrySize;
}
BENCHMARK(BM_Decompress16MiB)->Unit(benchmark::kMillisecond);

void BM_Memcpy16MiB(benchmark::State& state)
{
    const Bytes& source = Source();
    Bytes out(kEntrySize);
    for (auto _ : state) {
        std::memcpy(out.data(), source.data(), kEntrySize);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kEntrySize));
}
BENCHMARK(BM_Memcpy16MiB)->Unit(benchmark::kMillisecond);

// 256 registered packs of 500 members each.
struct cPacks {
    // The registry is given raw pointers to these bytes, so the packs have to live as long as
    // look-ups are made.
    std::vector<Bytes> packs;
    cPacks()
    {
        FileRegistry::Create(FileRegistry::kStartupEntries);
        for (int p = 0; p < 256; ++p) {
            std::vector<DatMember> members;
            for (int m = 0; m < 500; ++m)
                members.push_back({"pack" + std::to_string(p) + "_" + std::to_string(m) + ".mot", "mot", Bytes(4, 0)});
            packs.push_back(BuildDat(members));
        }
        // Registration waits until the vector has stopped growing. It runs from pack 0 to pack
        // 255, an order the first-pack and last-pack benchmarks rely on.
        for (int p = 0; p < 256; ++p)
            FileRegistry::Add(packs[p].data(), static_cast<std::uint32_t>(packs[p].size()),
                              ("pack" + std::to_string(p) + ".dat").c_str());
    }
};

const cPacks& Packs()
{
    static const cPacks packs;
    return packs;
}

// Pack 128 of 256 and member 250 of 500 lie midway in both lists, giving a middling search.
void BM_FindFileHit(benchmark::State& state)
{
    Packs();
    for (auto _ : state)
        benchmark::DoNotOptimize(FindFile("pack128.dat\\pack128_250.mot"));
}
BENCHMARK(BM_FindFileHit);

void BM_FindFileWorstMiss(benchmark::State& state)
{
    Packs();
    // The last pack, every member compared, no match.
    for (auto _ : state)
        benchmark::DoNotOptimize(FindFile("pack255.dat\\pack255_999.mot"));
}
BENCHMARK(BM_FindFileWorstMiss);

void BM_FindFileLastMemberOfFirstPack(benchmark::State& state)
{
    Packs();
    // The member look-up alone: the pack is found at once.
    for (auto _ : state)
        benchmark::DoNotOptimize(FindFile("pack0.dat\\pack0_499.mot"));
}
BENCHMARK(BM_FindFileLastMemberOfFirstPack);

void BM_OpenTables20000(benchmark::State& state)
{
    // Files are spread over 50 directories, 400 in each. One-byte bodies with an alignment of 1
    // keep the contents small, so the tables make up the bulk of the work.
    static const CpkImage image = [] {
        std::vector<CpkEntry> entries;
        for (std::uint32_t i = 0; i < 20000; ++i)
            entries.push_back({"dir" + std::to_string(i % 50), "file" + std::to_string(i) + ".bin", i, Bytes(1, 0),
                               false, ""});
        CpkWriterOptions o;
        o.itoc = eCpkItoc::kSizeLists;
        o.align = 1;
        return BuildCpk(entries, o);
    }();
    for (auto _ : state) {
        // A new analyzer for each pass, so its construction and destruction are part of the time
        // and no tables carry over.
        CpkAnalyzer a;
        if (!a.AnalyzeImage(image.bytes.data(), image.bytes.size()))
            state.SkipWithError("analysis failed");
        benchmark::DoNotOptimize(a.FileCount());
    }
}
BENCHMARK(BM_OpenTables20000)->Unit(benchmark::kMillisecond);

} // namespace
