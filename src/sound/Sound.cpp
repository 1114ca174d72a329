#include "sound/Sound.h"

#include "file/FileSystem.h"
#include "file/cDatPack.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/os/HwOs.h"
#include "hw/sound/SoundPlayerList.h"
#include "sound/MovieFront.h"
#include "sound/MoviePool.h"
#include "sound/SoundApi.h"
#include "sound/SoundAreaLink.h"
#include "sound/SoundEnvEffect.h"
#include "sound/SoundManager.h"
#include "sound/SoundRuntime.h"
#include "sound/area/SoundAreaManager.h"
#include "sound/bgm/BgmManager.h"
#include "sound/bgm/BgmSelector.h"
#include "sound/bgm/SoundState.h"
#include "sound/environment/EnvSendState.h"
#include "sound/environment/SoundEnv.h"
#include "sound/environment/SoundLevelMeter.h"
#include "sound/environment/SoundMix.h"

#include <algorithm>
#include <sys/stat.h>

namespace {
bool gSoundStarted = false;
bool gManagerStarted = false;
bool gMovieStarted = false;
// Why the last start-up failed (null after one that succeeded).
const char* gSoundStartupFailure = nullptr;
// The core pack whose cue table is the common bank.
cDatPack gCorePack;
// The start-up calls its hook with this right after the runtime set-up.
constexpr float kStartupHookValue = 3.0f;
constexpr int kLastCountBucket = Hw::kReadStatisticsBuckets - 1;
// The game language code of Japanese.
constexpr int kJapanese = 0;

// A start-up that stops part way takes down what it started (the runtime's
// server thread, the audio device and its ring, the players' heap), so
// nothing of it runs on into the program's exit.
int FailStartup(const char* failure)
{
    HwDebugPrint("[Sound] start-up failed: %s", failure);
    SoundShutdown();
    gSoundStartupFailure = failure;
    return 0;
}

bool HasDataFolder()
{
    const char* data = Hw::GetDataPath();
    struct stat st {};
    return data != nullptr && data[0] != '\0' && stat(data, &st) == 0 && S_ISDIR(st.st_mode);
}
} // namespace

int SoundActiveCountQuery(const char*, std::uint32_t)
{
    return std::min(SoundManager::CountActiveLoops() + BgmManager::CountPlaying(), kLastCountBucket);
}

int SoundStartup()
{
    gSoundStartupFailure = nullptr;
    if (!SoundRuntimeSetup({kSoundListHeapSize}, Hw::GetGameHeap(Hw::kHeapSound))) {
        gSoundStartupFailure = "the sound players' heap cannot be made";
        return 0;
    }
    SoundStartupHook(kStartupHookValue);
    if (SoundEnv::InitOutput() == 0)
        return FailStartup("the sound output does not start");
    SoundLevelMeter::Startup();
    SoundState::Clear();
    SoundMix::Init();
    EnvSendState::Init();
    BgmManager::Init();
    SetVoiceLanguage(GetLanguage() == kJapanese ? 0 : 1);
    if (HasDataFolder()) {
        if (!SoundManager::Startup()) {
            const char* failure = SoundManager::StartupFailure();
            SoundManager::Shutdown();
            return FailStartup(failure != nullptr ? failure : "the sound manager does not start");
        }
        gManagerStarted = true;
    } else {
        HwDebugNotice("[Sound] no data folder: the sound starts without cue banks");
    }
    Hw::SetReadStatisticsCallback(SoundActiveCountQuery);
    SoundAreaLink::Install();
    gSoundStarted = true;
    return 1;
}

const char* SoundStartupFailure()
{
    return gSoundStartupFailure;
}

void SoundShutdown()
{
    SoundAreaManager::EndScene();
    SoundAreaLink::Uninstall();
    Hw::SetReadStatisticsCallback(nullptr);
    BgmManager::ReleaseAll();
    if (gManagerStarted)
        SoundManager::Shutdown();
    gManagerStarted = false;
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
// sound manager, the count of playing sounds. The listener follows the
// cameras on the update job (AppUpdateTasks).
void SoundPlayersStep()
{
    SoundListUpdate();
    SoundLevelMeter::Step();
    BgmManager::Update();
    SoundManager::Update();
    // The count walks the banks, which the update job links as packs come in.
    SoundManager::Lock();
    const int sounds = SoundManager::CountSounds();
    SoundManager::Unlock();
    SoundEnv::CountPlaying(BgmManager::CountPlaying(), sounds);
}

void SoundFollowSources()
{
    SoundManager::FollowSources();
}

void SoundPollStep() {}

void SoundCoreSteps(const cDatPack& corePack)
{
    SoundEnv::LoadTables();
    BgmManager::LoadBanks();
    gCorePack = corePack;
    SoundRegisterObjectBank(corePack, 0);
}

void SoundReleaseCoreCueTables()
{
    SoundReleaseObjectBank(gCorePack);
    gCorePack = cDatPack();
}

double SoundGetPlaybackTime(int handle)
{
    return handle > 0 ? SoundManager::GetPlayedMsById(static_cast<std::uint32_t>(handle)) : -1.0;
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
    SoundManager::UpdateRoomVolume();
    BgmSelector::BeginScene();
    SoundState::BeginScene();
    BgmManager::LogSnapshot();
}

void SoundSceneUpdate()
{
    SoundAreaManager::Update();
    BgmManager::LogSnapshot();
    SoundState::Update();
    SoundMix::Update();
    EnvSendState::Update();
}

void SoundSceneStep()
{
    SoundSceneUpdate();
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
    SoundManager::EndScene();
    BgmManager::EndScene();
    SoundState::StopWaterSound();
}
