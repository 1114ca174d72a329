#include "save/SaveData.h"

#include "file/cDirSearch.h"
#include "hw/debug/HwDebug.h"
#include "platform/os/AtomicFile.h"
#include "platform/os/FileCalls.h"
#include "platform/service/LocalServiceStore.h"
#include "save/AchievementNotice.h"
#include "save/Achievements.h"
#include "save/CheckpointRequests.h"
#include "save/ProgressSnapshot.h"
#include "save/RankingRequests.h"
#include "save/RankingView.h"
#include "save/ScoreUpload.h"
#include "save/ChapterData.h"
#include "save/PlatformService.h"
#include "save/SaveFront.h"
#include "save/SaveIoThread.h"
#include "save/SaveOperations.h"
#include "save/SaveSequencer.h"
#include "save/ServiceLayer.h"
#include "save/ServiceUser.h"
#include "state/GameProgress.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Below the data home: the title's folder holds the service store, its
// "save" folder the save files.
constexpr const char* kSaveFolderName = "Zorvanela/save";
constexpr unsigned kSaveFolderMode = 0700;
constexpr const char* kTemporaryPattern = "*.tmp";
// The layout of the display settings in the system part.
constexpr std::uint32_t kDisplayLayoutVersion = 1;

// What a replacement that never finished left behind.
void RemoveTemporaries(const char* folder)
{
    char pattern[kServicePathSize + 8];
    std::snprintf(pattern, sizeof pattern, "%s%s", folder, kTemporaryPattern);
    Hw::cDirSearch search;
    if (!search.Begin(pattern))
        return;
    for (bool more = search.IsValid(); more; more = search.Next() != 0) {
        if (!search.IsFile())
            continue;
        const std::string path = std::string(folder) + search.Name();
        if (Platform::GetFileCalls().unlink(path.c_str()) == 0)
            HwDebugPrint("[Service] removed the unfinished %s", path.c_str());
    }
    search.Close();
}

void OpenSaveFolder(const char* folder)
{
    if (const int error = Platform::MakeFolders(folder, kSaveFolderMode))
        HwDebugPrint("[Service] cannot create the save folder %s: %s", folder, std::strerror(error));
    RemoveTemporaries(folder);
    ServiceSetSavePath(folder);
    HwDebugPrint("[Service] save folder %s", folder);
}

} // namespace

// The ranking's start, step and end: the platform service chains, the
// ranking requests, the view and the score upload.
int RankingInit()
{
    return PlatformServiceStartup() && RankingStartup() && RankingView::Init() && ScoreUpload::Init() ? 1 : 0;
}

void RankingPump()
{
    PlatformServiceUpdate();
    RankingUpdate();
    RankingView::Step();
    ScoreUpload::Step();
}

int UploadRankingScore(int difficulty, int chapter)
{
    return ScoreUpload::Start(difficulty, chapter);
}

void RankingGlueShutdown()
{
    RankingView::SetBuffers(nullptr, nullptr, nullptr);
    ScoreUpload::Init();
    RankingShutdown();
    PlatformServiceShutdown();
}

int SaveFolderPath(char* buffer, std::size_t size, const char* name)
{
    if (buffer == nullptr || size == 0)
        return 0;
    buffer[0] = '\0';
    const std::string home = Platform::DataHomeFolder();
    if (home.empty() || name == nullptr)
        return 0;
    const int n = std::snprintf(buffer, size, "%s/%s/", home.c_str(), name);
    if (n < 0 || static_cast<std::size_t>(n) >= size) {
        buffer[0] = '\0';
        return 0;
    }
    return 1;
}

const char* SaveFolder()
{
    return ServiceSavePath();
}

// Without a data home, or with one too long for the folder's path, saving
// is off: the path stays empty (and the log says why), start-up goes on.
int SaveFolderSetup()
{
    ServiceSetSavePath("");
    char folder[kServicePathSize];
    if (Platform::DataHomeFolder().empty())
        HwDebugPrint("[Service] saving is off: neither XDG_DATA_HOME nor HOME is set");
    else if (!SaveFolderPath(folder, sizeof folder, kSaveFolderName))
        HwDebugPrint("[Service] saving is off: the save folder's path would be longer than %zu characters",
                     kServicePathSize - 1);
    else
        OpenSaveFolder(folder);
    ServiceBeginStorage(SaveFront::SetStorageState);
    if (!DeclareSaveStorage() || !SaveFront::Init() || !SaveSequencer::Init())
        return 0;
    return AchievementInit() && AchievementNotice::Init() ? 1 : 0;
}

int IsSaveFolderSet()
{
    return ServiceHasSavePath();
}

void SaveEnd()
{
    // A write still queued reads the chapter data's staging buffer: the
    // I/O thread finishes it before the blocks go.
    SaveIoThread::Stop();
    ChapterData::Free();
}

bool SystemSaveOptions(std::int32_t (&display)[14], std::int32_t& optionWord)
{
    if (gGameProgress.displayLayoutVersion != kDisplayLayoutVersion)
        return false;
    static_assert(sizeof display == sizeof gGameProgress.keptSettings);
    std::memcpy(display, gGameProgress.keptSettings, sizeof display);
    optionWord = gGameProgress.displayOptionWord;
    return true;
}

void StoreSystemSaveOptions(const std::int32_t (&display)[14], std::int32_t optionWord)
{
    std::memcpy(gGameProgress.keptSettings, display, sizeof display);
    gGameProgress.displayOptionWord = optionWord;
    gGameProgress.displayLayoutVersion = kDisplayLayoutVersion;
}

namespace {

// The scene's checkpoint, continue save and score upload calls
// (scene/SceneSaveCalls.h), beside the save layer's start-up so they are in
// every program that starts it.
[[maybe_unused]] const bool gSceneSaveCalls = [] {
    cSceneSaveCalls& calls = SceneSaveCalls();
    calls.setCheckpointRequest = SetCheckpointRequest;
    calls.checkpointRequest = GetCheckpointRequest;
    calls.processCheckpointRequest = ProcessCheckpointRequest;
    calls.setCheckpointPoint = SaveSetCheckpointPoint;
    calls.captureCheckpoint = CaptureCheckpoint;
    calls.captureCheckpointFrom = CaptureCheckpointFrom;
    calls.clearCheckpointCapture = ClearCheckpointCapture;
    calls.refreshCheckpointCopy = RefreshCheckpointCopy;
    calls.requestSaveContinue = RequestSaveContinue;
    calls.uploadRankingScore = UploadRankingScore;
    return true;
}();

} // namespace
