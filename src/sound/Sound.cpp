#include "sound/Sound.h"

#include "file/cDatPack.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/sound/SoundPlayerList.h"
#include "sound/MovieFront.h"
#include "sound/MoviePool.h"
#include "sound/SoundAreaLink.h"
#include "sound/SoundEnvEffect.h"
#include "sound/SoundRuntime.h"
#include "sound/area/SoundAreaManager.h"
#include "sound/bgm/BgmManager.h"
#include "sound/bgm/BgmSelector.h"
#include "sound/bgm/SoundState.h"
#include "sound/environment/EnvSendState.h"
#include "sound/environment/SoundEnv.h"
#include "sound/environment/SoundLevelMeter.h"
#include "sound/environment/SoundMix.h"

namespace {
bool gSoundStarted = false;
bool gMovieStarted = false;
// The start-up calls its hook with this right after the runtime set-up.
constexpr float kStartupHookValue = 3.0f;
} // namespace

int SoundStartup()
{
    if (!SoundRuntimeSetup({kSoundListHeapSize}, Hw::GetGameHeap(Hw::kHeapSound)))
        return 0;
    SoundStartupHook(kStartupHookValue);
    if (SoundEnv::InitOutput() == 0)
        return 0;
    SoundLevelMeter::Startup();
    SoundState::Clear();
    SoundMix::Init();
    EnvSendState::Init();
    BgmManager::Init();
    SoundAreaLink::Install();
    gSoundStarted = true;
    return 1;
}

void SoundShutdown()
{
    SoundAreaManager::EndScene();
    SoundAreaLink::Uninstall();
    BgmManager::ReleaseAll();
    SoundLevelMeter::Shutdown();
    SoundEnvEffect::Detach();
    SoundRuntimeShutdown();
    gSoundStarted = false;
}

void SoundObjectsUpdate() {}
void SoundFrameStep() {}

void SoundKitFrameStep()
{
    SoundRuntimeFrame();
}

// The sound job: the players' worker pass, the level meter, the music, the
// count of playing sounds.
void SoundPlayersStep()
{
    SoundListUpdate();
    SoundLevelMeter::Step();
    BgmManager::Update();
    SoundEnv::CountPlaying(BgmManager::CountPlaying(), 0);
}

void SoundPollStep() {}
void SoundCoreSteps()
{
    SoundEnv::LoadTables();
    BgmManager::LoadBanks();
}
void SoundReleaseCoreCueTables() {}

double SoundGetPlaybackTime(int)
{
    return -1.0;
}

int SoundRegisterObjectBank(const cDatPack& pack, int group)
{
    static_cast<void>(group);
    return pack.IndexByExt("sdx", 0) < 0 ? 1 : 0;
}

double SoundFrameStartTime()
{
    return SoundCuePlayerPassTime();
}

int MovieStartup()
{
    if (!MovieFrontStartup(kMovieFrontSlots, Hw::GetGameHeap(Hw::kHeapGlobal)))
        return 0;
    gMovieStarted = true;
    return 1;
}

void MovieShutdown()
{
    MovieFrontShutdown();
    gMovieStarted = false;
}

void MovieUpdate()
{
    MovieFrontReap();
}

void MovieServerStep()
{
    MoviePoolUpdate();
}

void MovieCall(std::uint32_t, int) {}

void SoundSceneStart()
{
    SoundAreaManager::StartScene();
}

void SoundScenePlaySetUp() {}

void SoundSceneBeginPlay()
{
    BgmSelector::BeginScene();
    SoundState::BeginScene();
    BgmManager::LogSnapshot();
}

void SoundSceneStep()
{
    SoundAreaManager::Update();
    BgmManager::LogSnapshot();
    SoundState::Update();
    SoundMix::Update();
    EnvSendState::Update();
}

void SoundSceneReset()
{
    SoundEnv::Reset();
    BgmSelector::Reset();
    SoundState::Reset();
    SoundMix::Init();
    EnvSendState::Init();
    SoundAreaManager::EndScene();
}

void SoundSceneEnd()
{
    SoundAreaManager::EndScene();
    BgmManager::EndScene();
    SoundState::StopWaterSound();
}
