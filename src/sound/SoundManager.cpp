#include "sound/SoundManager.h"

#include "sound/cSoundBank.h"

bool SoundManager::Startup() { return false; }
void SoundManager::Update() {}
void SoundManager::Shutdown() {}
bool SoundManager::IsStarted() { return false; }
void SoundManager::UpdateRoomVolume() {}
void SoundManager::Lock() {}
void SoundManager::Unlock() {}
int SoundManager::Register(void*, std::uint32_t, std::int32_t) { return 0; }
void SoundManager::Unregister(const void*) {}
void SoundManager::DropRange(const void*, std::size_t) {}
int SoundManager::RegisterObjectBank(const cDatPack&, std::int32_t) { return 0; }
void SoundManager::UnregisterObjectBank(const cDatPack&) {}
int SoundManager::RegisterRoomBanks(const cDatPack&) { return 0; }
void SoundManager::ReleaseRoomBanks(const cDatPack&) {}
int SoundManager::RoomBanksIdle(const cDatPack&) { return 1; }
void SoundManager::UnregisterRoomBanks(const cDatPack&) {}
int SoundManager::RegisterRoomBanks(const RoomLoadSlot&) { return 0; }
void SoundManager::ReleaseRoomBanks(const RoomLoadSlot&) {}
int SoundManager::RoomBanksIdle(const RoomLoadSlot&) { return 1; }
void SoundManager::UnregisterRoomBanks(const RoomLoadSlot&) {}
cSoundBank* SoundManager::FindBank(const char*) { return nullptr; }
void SoundManager::EndScene() {}
std::uint32_t SoundManager::Play(const char*, std::int32_t, const SoundPlayParam&) { return 0; }
std::uint32_t SoundManager::StartPrepared(const char*, std::int32_t) { return 0; }
int SoundManager::IsPlaying(std::uint32_t) { return 0; }
void SoundManager::Fade(std::uint32_t, float, float, float) {}
void SoundManager::Stop(std::uint32_t, float) {}
void SoundManager::StopOnObject(const cObj*, float) {}
void SoundManager::StopGroupsBelow(std::int32_t, float) {}
void SoundManager::HoldFor(std::uint32_t, float) {}
void SoundManager::DetachObject(const cObj*) {}
void SoundManager::SetNearFactor(std::uint32_t, float) {}
void SoundManager::SetAisac(std::uint32_t, const char*, float) {}
void SoundManager::SetPosition(std::uint32_t, const D3DXVECTOR4*, float) {}
void SoundManager::PauseClass() {}
void SoundManager::ResumeClass() {}
void SoundManager::HoldClass2() {}
void SoundManager::ReleaseClass2() {}
void SoundManager::StopHeld() {}
void SoundManager::SetMuted(int) {}
void SoundManager::StopTagged(std::int32_t) {}
void SoundManager::StopTaggedAll(std::int32_t) {}
void SoundManager::StopLoopingTagged(std::int32_t) {}
void SoundManager::FadeCue(const char*, std::int32_t, float, float, float) {}
void SoundManager::StopCue(const char*, std::int32_t, float) {}
void SoundManager::StopCueOnObject(const char*, std::int32_t, const cObj*, float) {}
void SoundManager::SetRestoreOnEnd(const char*, std::int32_t, float, float) {}
void SoundManager::SetAisacOnObject(const char*, std::int32_t, const cObj*, const char*, float) {}
float SoundManager::GetMaxDistance(const char*, std::int32_t) { return kDefaultMaxDistance; }
std::int32_t SoundManager::GetPlayedFrames(const char*, std::int32_t) { return -1; }
float SoundManager::GetPlayedMs(const char*, std::int32_t) { return -1.0f; }
int SoundManager::CueExists(const char*, std::int32_t) { return 0; }
int SoundManager::IsLoopCue(const char*, std::int32_t) { return 0; }
int SoundManager::IsCueNameMissing(const char*, std::int32_t) { return 0; }
int SoundManager::IsCueHeld(const char*, std::int32_t) { return 0; }
int SoundManager::IsCuePrepared(const char*, std::int32_t) { return 0; }
int SoundManager::IsCuePlaying(const char*, std::int32_t) { return 0; }
double SoundManager::GetPlayedMsById(std::uint32_t) { return -1.0; }
int SoundManager::CountSounds() { return 0; }
int SoundManager::CountActiveLoops() { return 0; }
int SoundManager::CountBanks() { return 0; }
cSoundBank* SoundManager::BankAt(int) { return nullptr; }
int SoundManager::GetVoiceLanguage() { return 1; }
void SoundManager::SetVoiceLanguage(int) {}
std::int32_t SoundManager::RemapCue(const char*, std::int32_t cue) { return cue; }
CriFsBinderHn SoundManager::CoreBinder() { return nullptr; }
void SoundManager::SetHooks(const Hooks&) {}
