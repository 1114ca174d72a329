// A cue table: the input is copied to a block of exactly its size and
// registered as a cue bank under the first byte's kind (its embedded pack
// loaded as a cue sheet on the single-threaded runtime); every cue of the
// index (and a few past it) is looked up for its record, name and cue id,
// the core patches run, and the bank's name is matched. Then the block goes
// through the sound manager: registered, every cue looked up, played (with
// chains and echoes), updated, stopped and unregistered; and the input as a
// pack through the object and room bank registration. Nothing may read or
// write past the block.

#include "hw/memory/HwHeapOs.h"
#include "hw/sound/SoundPlayerList.h"
#include "platform/kit/Kit.h"
#include "file/cDatPack.h"
#include "sound/SdxTable.h"
#include "sound/SoundManager.h"
#include "sound/SoundRuntime.h"
#include "sound/environment/SoundEnv.h"
#include "sound/cSoundBank.h"

#include <sanitizer/lsan_interface.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool StartRuntime()
{
    static Hw::cHeapSystem root;
    Kit::SuppressWarnings(true);
    if (root.Create(std::size_t(32) << 20) != 1)
        return false;
    if (!SoundRuntimeSetup({kSoundListHeapSize, CRIATOMEX_THREAD_MODEL_SINGLE}, &root))
        return false;
    // The runtime goes at exit before the root heap its static heaps use.
    std::atexit([] { SoundRuntimeShutdown(); });
    SoundManager::Hooks hooks;
    hooks.refuseEventCues = [] { return false; };
    hooks.echoCount = [] { return 2; };
    hooks.inBackground = [] { return false; };
    SoundManager::SetHooks(hooks);
    return true;
}

// Every look-up and per-cue operation of the manager on the bank's cues.
std::uint32_t ThroughManager(const char* name, std::uint32_t cues)
{
    std::uint32_t sink = 0;
    const D3DXVECTOR4 at(3.0f, 0.0f, 1.0f, 1.0f);
    for (std::uint32_t c = 0; c < 256 && (c < 8 || c < cues + 2); ++c) {
        const auto cue = static_cast<std::int32_t>(c);
        sink += static_cast<std::uint32_t>(SoundManager::CueExists(name, cue) + SoundManager::IsLoopCue(name, cue) +
                                           SoundManager::IsCueNameMissing(name, cue));
        sink += std::bit_cast<std::uint32_t>(SoundManager::GetMaxDistance(name, cue));
        SoundPlayParam p;
        p.position = c % 2 != 0 ? &at : nullptr;
        p.flags = c % 3 == 0 ? SoundPlayParam::kTagged | SoundPlayParam::kStartHeld : 0;
        sink += SoundManager::Play(name, cue, p);
        sink += static_cast<std::uint32_t>(SoundManager::IsCuePlaying(name, cue) + SoundManager::IsCueHeld(name, cue) +
                                           SoundManager::GetPlayedFrames(name, cue));
    }
    SoundManager::Update();
    SoundManager::PauseClass();
    SoundManager::HoldClass2();
    SoundManager::Update();
    SoundManager::ReleaseClass2();
    SoundManager::ResumeClass();
    sink += static_cast<std::uint32_t>(SoundManager::CountSounds() + SoundManager::CountActiveLoops());
    SoundManager::Stop(SoundManager::kSelectAll, 0.0f);
    return sink;
}

bool gStarted = false;

} // namespace

// The runtime starts before the first input and lives to the exit; its
// voices' decoders are held from the kit's own heap, which the leak check
// does not scan, so they are made with the check off.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    __lsan_disable();
    gStarted = StartRuntime();
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!gStarted || size < 1 || size > (1u << 20))
        return 0;
    const std::int32_t kind = static_cast<std::int32_t>(data[0] % 4) - 1;
    // The language the pack half sets, back to the first for the rest: it
    // would hold on into the next input.
    SoundManager::SetVoiceLanguage(0);
    std::vector<std::uint8_t> block(data + 1, data + size);
    void* p = block.empty() ? nullptr : block.data();
    const auto n = static_cast<std::uint32_t>(block.size());
    volatile std::uint32_t sink = 0;

    SdxTable t;
    if (t.Open(p, n, kind)) {
        for (std::uint32_t cue = 0; cue < 1024 && (cue < 8 || cue < t.CueCount() + 4); ++cue) {
            SdxCueRecord r{};
            if (t.Record(cue, &r))
                sink = sink + r.flags + r.cueId + static_cast<std::uint32_t>(r.stopGroup);
            sink = sink + static_cast<std::uint32_t>(t.RuntimeCueId(cue));
            if (const char* name = t.Name(cue))
                sink = sink + static_cast<std::uint32_t>(std::strlen(name));
            t.OrFlags(cue, 0x800);
        }
        sink = sink + t.PackSize() + static_cast<std::uint32_t>(t.OwnerId());
    }

    cSoundBank bank;
    if (bank.Create(p, n, kind, nullptr, nullptr)) {
        for (const char* name : {"core", "em0030", "pl0000", "r123", bank.Name()})
            sink = sink + (bank.Matches(name) ? 1u : 0u);
        sink = sink + bank.Flags() + (bank.IsLoaded() ? 1u : 0u) + (bank.IsKeptAtRoomEnd() ? 1u : 0u);
    }
    bank.Destroy();

    if (SoundManager::Register(p, n, kind) == 1) {
        const cSoundBank* b = SoundManager::CountBanks() > 0 ? SoundManager::BankAt(0) : nullptr;
        if (b != nullptr)
            sink = sink + ThroughManager(b->Name(), b->Table().CueCount());
        sink = sink + (SoundManager::FindBank("room") != nullptr ? 1u : 0u);
    }
    SoundManager::Unregister(p);

    // The input as a pack of cue tables.
    const cDatPack pack(p, n);
    SoundManager::SetVoiceLanguage(data[0] & 1);
    sink = sink + static_cast<std::uint32_t>(SoundManager::RegisterObjectBank(pack, SdxTable::kObject));
    SoundManager::UnregisterObjectBank(pack);
    sink = sink + static_cast<std::uint32_t>(SoundManager::RegisterRoomBanks(pack));
    SoundManager::ReleaseRoomBanks(pack);
    sink = sink + static_cast<std::uint32_t>(SoundManager::RoomBanksIdle(pack));
    SoundManager::UnregisterRoomBanks(pack);
    SoundManager::Shutdown();
    // The frame end deletes the players the stopped sounds released, and
    // the playing count is taken again, as the game's next frame would:
    // nothing of the input outlives it (the count only grew, and past its
    // limit no later input's one-shot cue started).
    SoundListFrameEnd();
    SoundEnv::CountPlaying(0, SoundManager::CountSounds());
    static_cast<void>(sink);
    return 0;
}
