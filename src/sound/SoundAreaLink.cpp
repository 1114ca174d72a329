/*
 * Connects the area music code to the music manager by handing each side a hook. Install gives
 * AreaMusic one link object whose methods pass their arguments straight on to BgmManager,
 * BgmSelector, SoundState, cGameProgress and SoundLog, and gives BgmSelector a function that looks
 * up room entries in SoundAreaManager. The link keeps no state of its own, so what a call changes
 * lives in the modules behind it. Uninstall takes both hooks out again.
 */
#include "sound/SoundAreaLink.h"

#include "file/archive/ByteLoad.h"
#include "state/GameProgress.h"
#include "sound/area/SoundAreaManager.h"
#include "sound/bgm/BgmManager.h"
#include "sound/bgm/SoundLog.h"
#include "sound/bgm/SoundState.h"

namespace SoundAreaLink {
namespace {

// The manager's selectors are signed words of the same bits.
std::int32_t Sel(std::uint32_t selector)
{
    // The bits stay as they are and only their reading changes: 0xFFFFFFFF becomes -1.
    return static_cast<std::int32_t>(selector);
}

class cMusicLink final : public AreaMusic::cLink {
public:
    std::uint32_t Play(int bank, int track, std::uint32_t flags) override { return BgmManager::Play(bank, track, flags); }
    std::uint32_t TrackIdOf(int bank, int track) override { return BgmManager::TrackIdOf(bank, track); }
    int Exists(std::uint32_t s) override { return BgmManager::Exists(Sel(s)); }
    void ApplyFadeRecord(std::uint32_t s, const BgmFadeRecord& record) override
    {
        BgmManager::ApplyFadeRecord(Sel(s), record);
    }
    void OrRequestFlags(std::uint32_t s, std::uint32_t bits) override { BgmManager::OrRequestFlags(Sel(s), bits); }
    void SetSilentHold(std::uint32_t s, int frames) override { BgmManager::SetSilentHold(Sel(s), frames); }
    void ResetSilentHold(std::uint32_t s) override { BgmManager::ResetSilentHold(Sel(s)); }
    void SetPosition(std::uint32_t s, const float position[4]) override { BgmManager::SetPosition(Sel(s), position); }
    void SetBlendTarget(std::uint32_t s, float value) override { BgmManager::SetBlendTarget(Sel(s), value); }
    void FadeFilterLow(std::uint32_t s, float target, float frames, float from) override
    {
        BgmManager::FadeFilterLow(Sel(s), target, frames, from);
    }
    void FadeFilterHigh(std::uint32_t s, float target, float frames, float from) override
    {
        BgmManager::FadeFilterHigh(Sel(s), target, frames, from);
    }
    std::uint32_t PlayDay(std::uint32_t flags) override { return BgmSelector::PlayDay(flags); }
    std::uint32_t PlayBattlePair(std::uint32_t flags) override { return BgmSelector::PlayBattlePair(flags); }
    void SetDaySaved(int bank, int track) override { BgmSelector::SetDaySaved(bank, track); }
    void SetNightSaved(int bank, int track) override { BgmSelector::SetNightSaved(bank, track); }
    std::uint32_t StateBits() override { return SoundState::GetBits(); }
    int IsRestart() override { return cGameProgress::IsRestart(); }
    // The log's own pointer is passed on without a copy made here, so a write through it goes to
    // whatever SoundLog returned.
    std::uint8_t* SavedAmbientAreas() override { return SoundLog::AmbientAreas(); }
    std::uint8_t* SavedMusicAreas() override { return SoundLog::MusicAreas(); }
};

// Static storage, because AreaMusic is handed this object's address and may use it until
// Uninstall.
cMusicLink gLink;

} // namespace

AreaMusic::cLink& Music()
{
    return gLink;
}

bool FindRoomMusic(std::int32_t room, BgmRoomMusic* out)
{
    const std::uint8_t* e = SoundAreaManager::FindRoomMusic(room);
    // On a miss out is left untouched, so the caller must look at the result before reading it.
    if (e == nullptr)
        return false;
    // An entry is read as four 32-bit words at offsets 0, 4, 8 and 12, so 16 bytes must be
    // readable at e. The last three are signed: the bytes FF FF FF FF at offset 4 give a day of
    // -1.
    out->flags = ByteLoad::LE32(e);
    out->day = static_cast<std::int32_t>(ByteLoad::LE32(e + 4));
    out->night = static_cast<std::int32_t>(ByteLoad::LE32(e + 8));
    out->battle = static_cast<std::int32_t>(ByteLoad::LE32(e + 12));
    return true;
}

void Install()
{
    AreaMusic::SetLink(&gLink);
    BgmSelector::SetRoomMusicFinder(FindRoomMusic);
}

void Uninstall()
{
    // Taken out in the reverse order of Install.
    BgmSelector::SetRoomMusicFinder(nullptr);
    AreaMusic::SetLink(nullptr);
}

} // namespace SoundAreaLink
