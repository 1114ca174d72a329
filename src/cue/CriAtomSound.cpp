/*
 * Starts and stops the sound layer inside one block of caller memory, and serves its voice group
 * limits and modulation work. The sizing call and Initialize share Layout, which splits the block
 * into the Atom library, the voice table and the modulation pool, in that order. Initialize brings
 * these up in turn and uses Finalize to undo a partial start. The remaining calls rely on the
 * state kept in gSound.
 */
#include "cue/CriAtomSound.h"

#include "cue/CriAtom.h"
#include "cue/CueWork.h"
#include "cue/CriAtomEx.h"
#include "cue/ModulationWorkPool.h"
#include "cue/SoundVoice.h"
#include "platform/kit/Kit.h"

#include <cstring>

namespace {


struct cSoundLayer {
    bool initialized = false;
    // Set only when Initialize started the Atom library itself; Finalize leaves a library started
    // elsewhere running.
    bool startedAtom = false;
    std::int32_t groupCount = 0;
    float maxPitch = 0.0f;
};
cSoundLayer gSound;

// Rounded sizes of the regions, not offsets: modulations begin at atom + groups.
struct cLayout {
    std::size_t atom, groups, modulations, total;
};

bool Layout(const CriAtomSoundConfig& c, cLayout* out)
{
    if (c.max_voice_limit_groups < 0 || c.max_modulations < 0 || c.max_players < 0)
        return false;
    // A running library needs no room, so the total depends on the state at the time of the call.
    // A block sized while it runs can be too small if it is shut down before Initialize.
    const std::int32_t atom = criAtom_IsInitialized() ? 0 : criAtom_CalculateWorkSize(c.atom_config);
    if (atom < 0)
        return false;
    out->atom = CueWorkRound(static_cast<std::size_t>(atom));
    out->groups = CueWorkRound(SoundVoice::TableWorkSize(c.max_players, c.max_voice_limit_groups));
    out->modulations = CueWorkRound(ModulationWorkPool::WorkSize(c.max_modulations));
    out->total = out->atom + out->groups + out->modulations;
    return true;
}

} // namespace

std::int32_t criAtomSound_CalculateWorkSize(const CriAtomSoundConfig* config)
{
    const CriAtomSoundConfig c = config ? *config : criAtomSound_DefaultConfig();
    cLayout l{};
    if (!Layout(c, &l)) {
        Kit::ReportReason("E2010062702", -2);
        return -1;
    }
    return static_cast<std::int32_t>(l.total);
}

bool criAtomSound_Initialize(const CriAtomSoundConfig* config, void* work, std::int32_t workSize)
{
    const CriAtomSoundConfig c = config ? *config : criAtomSound_DefaultConfig();
    cLayout l{};
    if (gSound.initialized || !Layout(c, &l) || !work || workSize < 0 || static_cast<std::size_t>(workSize) < l.total) {
        Kit::ReportReason("E2010062702", -2);
        return false;
    }
    auto* at = static_cast<std::uint8_t*>(work);
    if (criAtom_IsInitialized()) {
        Kit::Report("W2010062701:Atom library has already been initialized.");
    } else {
        // Nothing else has been started yet, so a failure here needs no undoing.
        if (!criAtom_Initialize(c.atom_config, false, at, static_cast<std::int32_t>(l.atom)))
            return false;
        gSound.startedAtom = true;
    }
    criAtomEx_StartTimer();
    gSound.groupCount = 0;
    if (!SoundVoice::InitializeTable(c.max_players, c.max_voice_limit_groups, at + l.atom, l.groups) ||
        !SoundVoice::SetMaxPitch(c.max_pitch)) {
        // Finalize does not test initialized, which is still false here, so it can clear a
        // half-finished start.
        criAtomSound_Finalize();
        return false;
    }
    // The one pool of modulation work: auto modulations, fades and their
    // clones of every parameter set.
    if (!CueModulationPool().Initialize(c.max_modulations, at + l.atom + l.groups, l.modulations)) {
        criAtomSound_Finalize();
        return false;
    }
    gSound.maxPitch = c.max_pitch;
    gSound.initialized = true;
    return true;
}

// Tears down in reverse order, the Atom library last. The maximum pitch is kept.
void criAtomSound_Finalize()
{
    CueModulationPool().Finalize();
    SoundVoice::FinalizeTable();
    gSound.groupCount = 0;
    criAtomEx_StopTimer();
    if (gSound.startedAtom)
        criAtom_Finalize();
    gSound.startedAtom = false;
    gSound.initialized = false;
}

bool criAtomSound_IsInitialized() { return gSound.initialized; }

void criAtomSound_SetGroupInfo(std::int32_t count, std::uint8_t (*limitOf)(void* user, std::int32_t index), void* user)
{
    if (!SoundVoice::TableReady())
        return;
    // A bad count or a missing callback is treated as no groups, which sets every limit to 0.
    if (count < 0 || !limitOf)
        count = 0;
    gSound.groupCount = count < SoundVoice::GroupCount() ? count : SoundVoice::GroupCount();
    // Runs over the whole table so that no old limit survives: with 8 groups and a count of 3,
    // groups 0 to 2 ask the callback and 3 to 7 get 0. A count of 12 is cut to 8.
    for (std::int32_t i = 0; i < SoundVoice::GroupCount(); ++i)
        SoundVoice::GlobalGroup(i)->limit = i < gSound.groupCount ? limitOf(user, i) : 0;
}

std::int32_t criAtomSound_GetNumGroups() { return gSound.groupCount; }

std::int32_t criAtomSound_GetGroupLimit(std::int32_t group)
{
    // Groups at or past the count set by SetGroupInfo give 0, even where the table has them.
    const SoundVoiceGroup* g = group < gSound.groupCount ? SoundVoice::GlobalGroup(group) : nullptr;
    return g ? g->limit : 0;
}

void* criAtomSound_AllocateModulationWork(std::uint32_t* outSize)
{
    // The pool reports its own exhaustion.
    void* work = nullptr;
    if (gSound.initialized)
        work = CueModulationPool().Allocate();
    else
        Kit::Report("W2010110300:Can not allocate modulation work. (Increase max_aisac_auto_modulations of "
                    "CriAtomExConfig.)");
    // A failed allocation reports size 0; the caller may pass null if it does not need the size.
    if (outSize)
        *outSize = work ? static_cast<std::uint32_t>(ModulationWorkPool::kSlotSize) : 0;
    return work;
}

void criAtomSound_FreeModulationWork(void* work) { CueModulationPool().Free(work); }

float criAtomSound_GetMaxPitch() { return gSound.maxPitch; }
