// EF2 effect block: registered as a room's bank (so the switch table is
// checked too); when accepted, every effect of both tables is looked up and
// its entries, parameter records and sub-blocks are read, as are the
// switches, the bank's textures and models. Whatever is read lies inside
// the input.

#include "Inside.h"
#include "esp/EspBankTable.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/memory/HwHeapOs.h"

#include <vector>

namespace {

// Registering, finding and releasing the bank all use this one id.
constexpr std::uint32_t kOwner = 0xF012;
// Values read are stored here; as it is volatile, the compiler cannot drop the stores and with
// them the reads.
volatile float gSink;

struct cCheck {
    const std::uint8_t* base;
    std::size_t size;
    void In(const void* p, std::uint64_t n) const { fuzzcheck::Inside(base, size, p, n); }
};

// Each block's full extent is checked before its values are summed, so a bad pointer is reported
// by the check and not by a stray read. Waves, vectors and words are optional, and an empty view
// is skipped.
void ReadParams(const cCheck& c, const Ef2::ParticleParams& params)
{
    c.In(params.Data(), Ef2::kParamsSize);
    float sum = static_cast<float>(params.Flags());
    const Ef2::WaveTrack waves[3] = {params.ScaleWave(), params.PositionWave(), params.RotationWave()};
    for (int w = 0; w < 3; ++w) {
        if (!waves[w])
            continue;
        // The scale wave has two channels and a smaller record than the other two, so 14 values
        // are read from it and 21 from each of the others.
        const int channels = w == 0 ? 2 : 3;
        c.In(waves[w].Data(), w == 0 ? Ef2::kWaveTrack2Size : Ef2::kWaveTrack3Size);
        for (int k = 0; k < channels; ++k)
            for (int v = 0; v < 7; ++v)
                sum += waves[w].Channel(k, v);
    }
    if (const Ef2::cView vectors = params.ParamVectors()) {
        c.In(vectors.Data(), Ef2::kVectorsSize);
        // Reads the block's last four bytes, the far end of the range just checked.
        sum += vectors.F32(Ef2::kVectorsSize - 4);
    }
    if (const Ef2::cView words = params.ParamWords()) {
        c.In(words.Data(), Ef2::kWordsSize);
        sum += words.S16(0) + words.U8(Ef2::kWordsSize - 1);
    }
    gSink = sum;
}

// The head is checked before its entry count is used, and each entry before its fields. Particle
// parameters are read for every entry, emitter parameters only where present.
void ReadEffect(const cCheck& c, const Ef2::EffectDef& def)
{
    c.In(def.Data(), Ef2::kDefHeadSize);
    for (int i = 0; i < def.EntryCount(); ++i) {
        const Ef2::EmitterEntry entry = def.Entry(i);
        c.In(entry.Data(), Ef2::kEntrySize);
        gSink = entry.F32(Ef2::kEntryShaderParams + 24) + entry.Type();
        ReadParams(c, entry.Particle());
        if (entry.Emitter())
            ReadParams(c, entry.Emitter());
    }
}

// Each key listed in a table must be found again through the bank, or the run aborts. Keys of the
// second table are looked up with kHighEffects added, which is how the bank tells the two apart.
void ReadTable(const cCheck& c, const Ef2::Ef2Table& table, int high, const EspBank& bank)
{
    for (std::uint32_t i = 0; i < table.Count(); ++i) {
        Ef2::EffectDef def;
        const int found = high ? bank.GetEffectHigh(table.Key(i) + Ef2::kHighEffects, &def)
                               : bank.GetEffect(table.Key(i), &def);
        if (!found)
            std::abort();
        ReadEffect(c, def);
    }
}

// Built once, on the first input, and torn down at exit. The heap is created first and destroyed
// last, because the texture table is started on it.
struct cStartup {
    Hw::cHeapSystem heap;
    cStartup()
    {
        heap.Create(16 << 20);
        TextureBankTable::Startup(&heap);
        EspManager::Init();
    }
    ~cStartup()
    {
        EspManager::Shutdown();
        TextureBankTable::ReleaseAll();
        heap.Destroy();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static cStartup startup;
    // The bank is registered on this copy, so range checks use the copy's address and not the
    // input's. It must stay alive until the bank and its textures are released.
    std::vector<std::uint8_t> block(data, data + size);
    EspManager::RegisterBank(kOwner, "R012", block.data(), block.size());
    // A refused block leaves no bank to find, and control goes straight to the texture release.
    if (const EspBank* bank = EspManager::FindBank(kOwner)) {
        const cCheck c{block.data(), block.size()};
        const Ef2::Ef2Block view(bank->data);
        ReadTable(c, view.Effects1(), 0, *bank);
        ReadTable(c, view.Effects2(), 1, *bank);
        const Ef2::SwitchTable switches = view.Switches();
        // The switch number wraps at 64, so slot 70 is asked about switch 6.
        for (std::uint32_t i = 0; i < switches.Count(); ++i)
            gSink = static_cast<float>(switches.Slot(i) + switches.HasSwitch(i, i % 64));
        // A length of 0 checks only where the texture data starts, not how far it runs.
        for (const EspTextureRec* t = bank->textures; t != nullptr; t = t->next)
            c.In(t->bank.GetData(), 0);
        // Any of a model's three files may be absent; those with no data are skipped.
        for (const EspModelRec* m = bank->models; m != nullptr; m = m->next)
            for (const EspModelFile* f : {&m->wmb, &m->wtb, &m->txt})
                if (f->data != nullptr)
                    c.In(f->data, f->size);
        EspManager::ReleaseBank(kOwner, 1);
    }
    // The bank memory goes: so do the textures made from it.
    TextureBankTable::ReleaseRange(block.data(), block.size());
    return 0;
}
