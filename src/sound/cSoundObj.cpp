#include "sound/cSoundObj.h"

#include "sound/SoundPlayParam.h"

cSoundObj::~cSoundObj() = default;
bool cSoundObj::Start(const SdxTable&, SoundCueSheet*, std::int32_t, const SoundPlayParam&, bool) { return false; }
void cSoundObj::Update() {}
void cSoundObj::Release() {}
void cSoundObj::EndAction() {}
void cSoundObj::Fade(float, float, float) {}
void cSoundObj::Stop(float) {}
void cSoundObj::HoldFor(float) {}
void cSoundObj::SetAisac(const char*, float) {}
void cSoundObj::SetPosition(const D3DXVECTOR4*, float) {}
void cSoundObj::Attach(cObj*, std::int32_t, const D3DXVECTOR4*) {}
void cSoundObj::Detach() {}
void cSoundObj::SetRestoreOnEnd(float, float) {}
void cSoundObj::PauseClass() {}
void cSoundObj::ResumeClass() {}
void cSoundObj::HoldClass2() {}
void cSoundObj::ReleaseClass2() {}
void cSoundObj::StopIfHeld() {}
void cSoundObj::StopAtRoomEnd() {}
bool cSoundObj::IsAlive() const { return false; }
bool cSoundObj::IsFinished() const { return true; }
bool cSoundObj::Matches(std::uint32_t) const { return false; }
bool cSoundObj::FollowsObject(const cObj*) const { return false; }
std::int16_t cSoundObj::StopGroup() const { return record_.stopGroup; }
std::int32_t cSoundObj::ChainedCue() const { return record_.chainedCue; }
std::int32_t cSoundObj::GetPlayedFrames() const { return -1; }
float cSoundObj::GetPlayedMs() const { return -1.0f; }
bool cSoundObj::IsActiveLoop() const { return false; }
bool cSoundObj::IsPlayerPlaying() const { return false; }
void cSoundObj::SetPauseBit(std::uint32_t, bool) {}
