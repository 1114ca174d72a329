// Global sound settings image: register it from memory into a running cue
// runtime, make every look-up, by name, id, index and reference, and attach
// every DSP bus setting it holds on the mixer's offline output.

#include "CueRuntime.h"
#include "Inside.h"
#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomExAcf.h"
#include "cue/CriAtomExAsrRack.h"
#include "platform/audio/AudioOutput.h"

#include <cstdlib>
#include <cstring>

namespace {

// The strings are read to their end (the sanitizers see an overrun).
volatile std::size_t gLength;

constexpr const char* kNames[] = {"", "voice", "footsteps", "Distance", "Speed", "GlobalA", "Bgm", "Se", "Voice",
                                  "Rain", "Time", "Floor", "Wood", "Stone", "DspBusSetting_0", "Loud", "zzzz"};

// Every setting by the names of its table, attached, mixed once and detached.
void AttachSettings(const AcfTables& t)
{
    // Column 0 of this table holds the setting names. At most 64 rows are attached, so a huge row
    // count can't stall one input.
    const UtfView& settings = t.Table(kAcfDspSettings);
    const UtfView::StringColumn names = settings.Strings(0);
    for (std::uint32_t row = 0; row < names.rows && row < 64; ++row) {
        const char* name = names.Get(row);
        if (!name)
            continue;
        criAtomExAsrRack_CalculateWorkSizeForDspBusSetting(0, name);
        criAtomEx_AttachDspBusSetting(name, nullptr, 0);
        // The setting has to be attached while the server runs, or the mix would not pass through
        // its buses. Detaching right after leaves the next row a clean start.
        criAtomEx_ExecuteMain();
        criAtomEx_DetachDspBusSetting();
    }
    Platform::AudioOutput().TakeOffline();
}

// Only the last calls read t. The Acf functions take no tables and answer from whatever is
// registered, so the caller's registration state decides what they meet.
void LookUps(const AcfTables& t)
{
    for (const char* n : kNames) {
        AcfVoiceLimitGroupExists(n);
        AcfGetVoiceLimitGroupIndex(n);
        AcfCategoryMatches(7, n);
        AcfAisacControlExists(n);
        AcfGetAisacControlId(n);
        AcfGlobalAisacExists(n);
        AcfGetGlobalAisacIndex(n);
        AcfGameVariableExists(n);
        AcfGetGameVariable(n);
        AcfSelectorExists(n);
        AcfGetSelectorRow(n);
        // Pairs each of the 17 names with each label, 289 pairs, so known selectors also meet
        // labels they lack.
        for (const char* label : kNames) {
            AcfSelectorLabelExists(n, label);
            std::uint16_t s = 0, l = 0;
            AcfGetSelectorLabelIndexes(n, label, &s, &l);
        }
        // The index is passed on unchecked, so for a name that is no setting the snapshot look-up
        // gets whatever a miss returns.
        const std::uint16_t setting = AcfGetDspSettingIndex(n);
        for (const char* snapshot : kNames)
            AcfGetDspSnapshotIndex(setting, snapshot);
    }
    for (std::uint32_t id = 0; id < 12; ++id) {
        AcfGetCategoryIndexById(id);
        AcfGameVariableExistsById(id);
        AcfGetGameVariableById(id);
        AcfCategoryInfo info;
        if (AcfGetCategoryInfo(static_cast<std::uint16_t>(id), &info))
            gLength = std::strlen(info.name);
        AcfGetAisacByReference(static_cast<std::uint16_t>(id));
        // Id 3 gives references 3, 0x8003 and 0x7FFC: low and high indexes with the top bit clear,
        // and a low one with it set.
        AcfGetAisacByReference(static_cast<std::uint16_t>(0x8000 | id));
        AcfGetAisacByReference(static_cast<std::uint16_t>(0x7FFF - id));
    }
    t.CueLimitFreeNodes();
    std::uint32_t size = 0;
    t.DspParameters(&size);
    GetAcfConsistencyBlock();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = fuzzcue::StartCueLayerWithVoices();
    // The 1 MiB limit also keeps the cast of size to a signed 32-bit value exact.
    if (!started || size > 1u << 20)
        return 0;
    if (criAtomEx_RegisterAcfData(data, static_cast<std::int32_t>(size), nullptr, 0)) {
        if (const AcfTables* t = AcfGetTables()) {
            LookUps(*t);
            AttachSettings(*t);
        }
        // The runtime outlives this input, while data is only valid during the call, so the
        // registration must end here.
        criAtomEx_UnregisterAcf();
    } else {
        // A refused image must leave nothing registered. The look-ups then run with no settings,
        // on default-made tables.
        if (IsAcfRegistered(false))
            std::abort();
        AcfTables empty;
        LookUps(empty);
    }
    return 0;
}
