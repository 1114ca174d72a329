// Cue sheet image: load it from memory into a running cue runtime (outside
// links resolve among the loaded sheets, itself included), make every
// look-up by id, name and index, resolve every cue to its waveform, touch
// the work columns and release it.

#include "CueRuntime.h"
#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomExAcb.h"
#include "cue/ParameterSet.h"
#include "platform/kit/Kit.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The strings are read to their end (the sanitizers see an overrun).
volatile std::size_t gLength;

constexpr const char* kNames[] = {"", "wave", "synth", "seq", "none", "block", "link", "self", "other_cue",
                                  "cue_00001", "Wave", "zzzz"};

bool Start()
{
    return fuzzcue::StartCueLayer();
}

void LookUps(CriAtomExAcbHn acb)
{
    static std::vector<std::uint64_t> work(ParameterSet::WorkSize(55, 8, 4) / 8 + 1);
    ParameterSet* set = ParameterSet::Construct(55, 8, 4, work.data(), work.size() * 8);
    auto* t = const_cast<CriAtomTblCsb*>(criAtomExAcb_GetTables(acb));
    AcbWaveformInfo info;
    for (const char* n : kNames) {
        criAtomExAcb_GetCueIdByName(acb, n);
        criAtomExAcb_GetCueIndexByName(acb, n);
        t->CueLengthByName(n);
        t->WaveformInfoByName(n, &info, set);
        FindAcbByCueName(n);
        FindAcbByName(n);
    }
    const std::uint32_t cues = t->CueCount() < 64 ? t->CueCount() : 64;
    for (std::uint32_t i = 0; i <= cues; ++i) {
        AcbCueRow row;
        if (t->CueRow(i, &row)) {
            for (std::uint32_t m = 0; m <= row.mapCount && m < 300; ++m)
                row.MapEntry(m);
            gLength = std::strlen(row.userData);
        }
        const std::int32_t id = static_cast<std::int32_t>(row.id & 0x7FFFFFFF);
        criAtomExAcb_GetCueIndexById(acb, id);
        criAtomExAcb_GetCueLengthById(acb, id);
        CriAtomExCueInfo cue;
        criAtomExAcb_GetCueInfoById(acb, id, &cue);
        t->WaveformInfoById(id, &info, set);
        set->Reset();
    }
    for (std::uint16_t i = 0; i < 8; ++i) {
        t->WaveformRow(i, &info);
        t->WriteSynthWork(i, i & 1, 0x1234);
        t->SynthWork(i, i & 1);
        t->WriteAisacCounter(i, 3);
        t->AisacCounter(i);
        std::uint32_t size = 0;
        t->CommandStream(i, &size);
        if (const char* s = t->StringValue(i))
            gLength = std::strlen(s);
        AcbOutsideLinkRow link;
        t->OutsideLink(i, &link);
        AcbAcfReferenceRow ref;
        t->AcfReference(i, &ref);
        std::uint16_t type = 0, index = 0;
        t->SynthItem(i, 0, &type, &index);
    }
    t->CueLimitFreeNodes();
    std::uint32_t size = 0;
    t->StreamTocWork(&size);
    t->StreamHeader(&size);
    set->Destroy();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = Start();
    if (!started || size > 1u << 20 || size == 0)
        return 0;
    // The sheet works in place on a copy it may write to.
    std::vector<std::uint8_t> image(data, data + size);
    CriAtomExAcbHn acb = criAtomExAcb_LoadAcbData(image.data(), static_cast<std::int32_t>(size), nullptr, nullptr,
                                                  nullptr, 0);
    if (acb) {
        LookUps(acb);
        criAtomExAcb_Release(acb);
    }
    if (criAtomExAcb_GetNumLoaded() != 0)
        std::abort();
    return 0;
}
