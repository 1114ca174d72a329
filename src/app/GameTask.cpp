#include "app/GameTask.h"

#include "app/AppHeaps.h"
#include "debug/Profiler.h"
#include "event/EventSystem.h"
#include "file/FileManager.h"
#include "file/ObjFileManager.h"
#include "hw/app/GameFlags.h"
#include "render/Graphic.h"
#include "scene/SceneManager.h"
#include "sound/Sound.h"
#include "ui/UiSystem.h"

namespace GameTask {

namespace {

constexpr int kTaskCount = 4;
constexpr std::size_t kTaskStack = 8192;
constexpr int kResidentClass = 1;

const StartupHooks::cArchiveMount kGameArchives[] = {{"data01.cpk", 30720}, {"data02.cpk", 25600}, {"data03.cpk", 15360},
                                  {"data10.cpk", 5120},  {"data11.cpk", 10240}, {"data12.cpk", 10240}};

cRecord gRecord;

// Loads a resident file into "CORE", pumping the file side until it is in.
int LoadResident(const char* name, const void** data)
{
    const int id = FileManager::Load(name, AppHeap(eAppHeap::Core), kResidentClass);
    if (id == 0)
        return 0;
    while (!FileManager::IsDone(id)) {
        StartupHooks::PumpFileSystem();
        FileManager::Update();
    }
    if (data)
        *data = FileManager::GetData(id, nullptr);
    return id;
}

} // namespace

const cRecord& Record()
{
    return gRecord;
}

int Init()
{
    gRecord.language = StartupHooks::GetLanguage();
    gRecord.started = 0;
    GameFlags::ClearWords(2, 20);
    gRecord.idleCounter = 0;
    return 1;
}

void Start()
{
    GameFlags::ClearWords(2, 4);
    SceneSide::Reset();
    gRecord.taskList.Startup("GameTask", kTaskCount, kTaskStack, AppHeap(eAppHeap::Global));
    StageHeapManager::Reset();
    EventSystemStart();
    ProgressRecords::Reset();
    LoadResident("hudtl.dat", nullptr);
    UiSystemStart();
    MovieListStart();
    StartupHooks::DevSettingsApply();
}

void Load()
{
    // Each archive is waited for; one that fails to bind is not reported.
    for (const StartupHooks::cArchiveMount& a : kGameArchives)
        StartupHooks::MountArchive(a.name, a.binderWorkSize);
    LoadCorePack();
    const void* core = gRecord.corePack;
    cFilterManager::Startup(core);
    ProgressRecords::SetAttackTable(core);
    ProgressRecords::SetDropTable(core);
    SoundCoreSteps();
    UiCoreDataSet(core);
    LoadResident("posjump.dat", nullptr);
    ObjFileManager::LoadResident(core);
    // The weapon-owned data would be waited for here, a pass at a time; with
    // no weapon data it is ready at once.
}

void Begin()
{
    ProgressRecords::OpenForPlay();
    SceneManager::Entry(gRecord.sceneEntry[0], gRecord.sceneEntry[1]);
    gRecord.started = 1;
    gRecord.taskList.CreateTask(SceneManager::GameTaskMain);
}

void Update()
{
    StageHeapManager::Step();
    EventSystemStep();
    SceneSide::Step();
    ProfBegin("IdPreApp", -1);
    UiPreStep();
    ProfEnd("IdPreApp");
    gRecord.taskList.Run();
    ProfBegin("IdApp", -1);
    HudSystemStep();
    UiStep();
    ProfEnd("IdApp");
    MessagePlayersStep(!GameFlags::Test(2, GameFlags::kMenuPause));
    SceneSide::EndStep();
    if (GameFlags::Test(2, GameFlags::kEventSoundSync | GameFlags::kBusy) || MovieIsPlaying())
        gRecord.idleCounter = kIdleFrames;
    else if (gRecord.idleCounter > 0)
        --gRecord.idleCounter;
}

void Trans()
{
    ProfBegin("SceneTrans", -1);
    SceneTransform();
    ProfEnd("SceneTrans");
    ProfBegin("IdGameTrans", -1);
    IdGameTrans();
    ProfEnd("IdGameTrans");
}

void LoadCorePack()
{
    gRecord.corePack = nullptr;
    gRecord.coreRequest = LoadResident("core.dat", &gRecord.corePack);
}

void ReleaseCorePack()
{
    gRecord.corePack = nullptr;
    gRecord.coreRequest = 0;
    FileManager::ReleaseByName("core.dat");
}

void SetLanguage(int code)
{
    gRecord.language = code;
    StartupHooks::SetGameLanguage(code);
}

void End()
{
    EventSystemEnd();
    StageHeapManager::End();
    gRecord.taskList.Shutdown();
    SoundReleaseCoreCueTables();
    ProgressRecords::Reset();
    MessagePlayersEnd();
    UiEnd();
    FileManager::ReleaseByName("posjump.dat");
    ObjFileManager::ReleaseResident();
    FileManager::ReleaseByName("hudtl.dat");
    ReleaseCorePack();
    cFilterManager::Shutdown();
    ProgressRecords::ClearTables();
    SceneSide::End();
    gRecord.started = 0;
}

} // namespace GameTask

namespace {

// The boot screen does not exist yet, so the boot task only keeps its
// order: start, the 80-pass pause, load, begin, then update every pass.
enum class eBootState { Start, Pause, Load, Run };
constexpr int kBootPausePasses = 80;
eBootState gBootState = eBootState::Start;
int gBootPause = 0;

} // namespace

void GameBootTaskReset()
{
    gBootState = eBootState::Start;
    gBootPause = 0;
}

void GameBootTask()
{
    switch (gBootState) {
    case eBootState::Start:
        GameTask::Start();
        GameTask::Update();
        gBootPause = kBootPausePasses;
        gBootState = eBootState::Pause;
        return;
    case eBootState::Pause:
        if (--gBootPause <= 0)
            gBootState = eBootState::Load;
        return;
    case eBootState::Load:
        GameTask::Load();
        GameTask::Begin();
        gBootState = eBootState::Run;
        return;
    case eBootState::Run:
        GameTask::Update();
        return;
    }
}
