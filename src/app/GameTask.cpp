#include "app/GameTask.h"

#include "app/AppEnvSound.h"
#include "app/DevAttack.h"
#include "app/DevHit.h"
#include "app/DevObjAction.h"
#include "app/DevRoomIntro.h"
#include "app/DevCurrency.h"
#include "app/DevActions.h"
#include "app/DevRocks.h"
#include "app/DevEt0003.h"
#include "app/DevSpecials.h"
#include "app/DevPrompt.h"
#include "app/DevGauge.h"
#include "app/DevGimmickCommand.h"
#include "app/DevPaired.h"
#include "app/DevEnemySet.h"
#include "app/DevStrikes.h"
#include "app/DevMessage.h"
#include "app/DevPad.h"
#include "app/DevTrace.h"
#include "app/FrameStages.h"
#include "app/DevSave.h"
#include "app/DevTour.h"
#include "app/DevVerse.h"
#include "app/DevCostume.h"
#include "app/DevWeaponCode.h"
#include "app/StartupHooks.h"
#include "app/UiFlowHooks.h"
// The battle result tally on its screen.
#include "app/ResultScreenHooks.h"
#include "hw/memory/HwHeapLayout.h"
#include "esp/EspBankTable.h"
#include "esp/EspRenderer.h"
#include "event/DevEvent.h"
#include "event/EventManager.h"
#include "file/ArchiveBinder.h"
#include "file/FileManager.h"
#include "file/ObjFileManager.h"
#include "file/cDatPack.h"
#include "hw/app/GameFlags.h"
#include "debug/ObjInspector.h"
#include "debug/RoomInfo.h"
#include "debug/WorkSize.h"
#include "enemy/em0000.h"
#include "hw/debug/HwDebug.h"
#include "hw/debug/ProfileMark.h"
#include "hw/os/DevSettings.h"
#include "hw/os/DevStartOptions.h"
#include "hw/os/HwOs.h"
#include "player/PosJumpTable.h"
#include "render/ScreenFilter.h"
#include "render/filter/cFilterManager.h"
#include "save/Achievements.h"
#include "state/DropTable.h"
#include "scene/EndingMode.h"
#include "scene/EquipReload.h"
#include "scene/ItemCollect.h"
#include "ui/WeaponSelection.h"
#include "scene/EnvMapSet.h"
#include "state/GameProgress.h"
#include "scene/MovieFront.h"
#include "scene/ProgressRecords.h"
#include "player/pl0000.h"
#include "scene/SceneFrame.h"
#include "scene/SceneManager.h"
#include "scene/StageFlow.h"
#include "state/TimeScale.h"
#include "sound/Sound.h"
#include "ui/HudMessageWindow.h"
#include "ui/ChapterMenuScreens.h"
#include "ui/ShopRoomScreens.h"
#include "ui/menu/SaveDialog.h"
#include "ui/menu/cHudTitleMenu.h"
#include "ui/menu/cRankingPanel.h"
#include "save/Ranking.h"
#include "ui/TitleMenu.h"
#include "event/EventSystem.h"
#include "ui/UiSystem.h"
#include "ui/screen/cHudScreenTrack.h"

#include <cmath>
#include <cstdlib>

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
    const int id = FileManager::Request(kResidentClass, name, Hw::GetGameHeap(Hw::kHeapCore));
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

int IsSpecialMode()
{
    return GameFlags::Get(0) != 0 ? 1 : 0;
}

void SetResumeWord()
{
    gRecord.resumeWord = 1;
}

int Init()
{
    gRecord.language = GetLanguage();
    gRecord.started = 0;
    GameFlags::ClearWords(2, 20);
    gRecord.idleCounter = 0;
    return 1;
}

void Start()
{
    GameFlags::ClearWords(2, 4);
    gRecord.taskList.Startup(kTaskCount, kTaskStack, Hw::GetGameHeap(Hw::kHeapGlobal), "GameTask");
    StageFlow::Init();
    EnvMapSet::Init();
    EventManager::Startup();
    DevEvent::Configure();
    ProgressRecords::Reset();
    EquipReload::Init();
    SpecialModeReset();
    LoadResident("hudtl.dat", nullptr);
    // A timeline's event-script action starts its event through the player.
    cHudScreenTrack::SetEventStart(PlayEvent);
    InstallUiFlowHooks();
    InstallResultScreenHooks();
    UiStartup();
    MessagePlayersStart();
    MovieFront::LoadTables();
    DevSettingsApply();
    // The debug tools at the play frame's serial point, and the sizes of
    // the content classes their work-size page lists.
    SetSceneDebugHook(ObjInspectorFrame);
    WorkSizeSetContent(sizeof(pl0000), sizeof(em0000));
}

void MountGameArchives()
{
    for (const StartupHooks::cArchiveMount& a : kGameArchives)
        Hw::MountArchiveInTask(a.name, a.binderWorkSize);
}

void Load()
{
    MountGameArchives();
    LoadCorePack();
    // The debug build's room information (its result is not needed).
    RoomInfoLoad();
    MessageSystemFilesLoad();
    const void* core = gRecord.corePack;
    std::uint32_t coreSize = 0;
    if (gRecord.coreRequest != 0)
        FileManager::GetData(gRecord.coreRequest, &coreSize);
    const cDatPack corePack(core, core != nullptr ? coreSize : 0);
    // The scene start registers its first "eff" as the core effect bank.
    EspManager::SetCorePack(corePack);
    EspManager::SetNotReady();
    // The screen filter renderer is entered into table 118 every transfer.
    ScreenFilter::EnableRenderer(true);
    ScreenFilter::Startup(Hw::GetGameHeap(Hw::kHeapGlobal), &corePack);
    // The core filter sets (the open menus' filter 19 among them) for as
    // long as the core pack is held.
    if (FilterManager().Started())
        FilterManager().SceneStart(corePack);
    ProgressRecords::SetAttackTable(corePack);
    DropTable::Attach(corePack);
    ItemNoticeReset();
    SoundCoreSteps(corePack);
    AppEnvSoundCheck();
    UiCoreDataSet(corePack);
    const int posjump = LoadResident(PosJumpTable::kPackName, nullptr);
    std::uint32_t posjumpSize = 0;
    const void* posjumpData = posjump != 0 ? FileManager::GetData(posjump, &posjumpSize) : nullptr;
    gPosJumpTable.SetPack(posjumpData, posjumpData != nullptr ? posjumpSize : 0);
    ObjFileManager::LoadResident();
    // The weapon-owned data would be waited for here, a pass at a time; with
    // no weapon data it is ready at once.
}

void Begin()
{
    cGameProgress::ApplyDisplaySettings();
    SceneManager::SetEntryRoom(gRecord.sceneEntry[0], gRecord.sceneEntry[1]);
    gRecord.started = 1;
    gRecord.taskList.CreateTask(SceneManager::GameTaskMain, nullptr, 0, -1);
}

void Update()
{
    // Until the title screens enable them, the achievements are on from the
    // first room on.
    if (GameFlags::Test(2, GameFlags::kInRoom) && !AchievementIsEnabled()) {
        AchievementSetEnabled(1);
        HwDebugPrint("[Achievements] enabled in room %x", SceneManager::GetRoomId());
    }
    StageFlow::UpdateFrame();
    EventManager::Update();
    DevEvent::Step();
    IdPreApp();
    EquipReload::Update();
    SpecialModeUpdate();
    DevTour::Step();
    DevPad::Step();
    DevHit::Step();
    DevAttack::Step();
    DevObjAction::Step();
    DevRoomIntro::Step();
    DevCurrency::Step();
    DevRocks::Step();
    DevEt0003::Step();
    DevSpecials::Step();
    DevPrompt::Step();
    DevGauge::Step();
    DevPaired::Step();
    DevGimmickCommand::Step();
    DevWeaponCode::Step();
    DevActions::Step();
    DevCostume::Step();
    DevMessage::Step();
    AppEnvSoundCheckStep();
    DevSave::Step();
    gRecord.taskList.Run();
    DevTrace::Step();
    FrameStages::Step();
    // The scene manager's task has run: its filter step follows.
    FilterManager().Update();
    IdApp();
    MessagePlayersStep(!GameFlags::Test(2, GameFlags::kMenuPause));
    if (GameFlags::Test(2, GameFlags::kEventSoundSync | GameFlags::kBusy) || MovieFront::IsPlaying())
        gRecord.idleCounter = kIdleFrames;
    else if (gRecord.idleCounter > 0)
        --gRecord.idleCounter;
}

void Trans()
{
    ProfBegin("SceneTrans", -1);
    SceneTransform(SceneManager::GetTransformFlag());
    FilterManager().Transfer();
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
    EspManager::SetCorePack(cDatPack());
    gRecord.corePack = nullptr;
    gRecord.coreRequest = 0;
    FileManager::ReleaseByName("core.dat");
}

void SetSceneEntry(int room, int phase)
{
    gRecord.sceneEntry[0] = room;
    gRecord.sceneEntry[1] = phase;
}

void SetLanguage(int code)
{
    gRecord.language = code;
    ::SetLanguage(code);
}

void End()
{
    DevPad::End();
    DevTrace::End();
    DevPaired::End();
    DevEvent::End();
    EventManager::Shutdown();
    StageFlow::End();
    gRecord.taskList.Shutdown();
    EquipReload::Shutdown();
    SoundReleaseCoreCueTables();
    ProgressRecords::Reset();
    // The chapter menu's polls count from the game's start (its scripted
    // choices are due by them): a later game in the same process starts
    // from none, its script queued afresh.
    ChapterMenuScreen::Reset();
    MessagePlayersEnd();
    UiShutdown();
    gPosJumpTable.ReleasePack();
    FileManager::ReleaseByName(PosJumpTable::kPackName);
    ObjFileManager::ReleaseResident();
    FileManager::ReleaseByName("hudtl.dat");
    if (FilterManager().Started())
        FilterManager().SceneEnd();
    ReleaseCorePack();
    RoomInfoRelease();
    ScreenFilter::Shutdown();
    ProgressRecords::ClearTables();
    gRecord.started = 0;
}

} // namespace GameTask

namespace {

// The technique that a weapon start key gives.
constexpr int kWeaponKeyTechnique = 22;

} // namespace

// The language, the progress record's start values and the start room with
// its phase are applied (and this project's walk and tour keys); the title
// menu and the sound output that take the other start options do not exist
// yet.
void DevSettingsApply()
{
    const DevSettings::cStartOptions options = DevSettings::ReadStartOptions();
    GameTask::SetSceneEntry(static_cast<int>(options.startRoomId), options.phase);
    DevTour::Configure();
    DevVerse::Configure();
    DevPad::Configure();
    DevTrace::Configure();
    DevHit::Configure();
    DevAttack::Configure();
    DevObjAction::Configure();
    DevRoomIntro::Configure();
    DevCurrency::Configure();
    DevRocks::Configure();
    DevEt0003::Configure();
    DevSpecials::Configure();
    DevPrompt::Configure();
    DevGauge::Configure();
    DevPaired::Configure();
    DevGimmickCommand::Configure();
    DevStrikes::Configure();
    DevEnemySet::Configure();
    DevMessage::Configure();
    if (options.languageCode >= 0)
        GameTask::SetLanguage(options.languageCode);
    cGameProgress::SetDifficulty(options.difficulty);
    gGameProgress.optionsA |= options.cameraFlags;
    cGameProgress::SetLevelSetting(options.cameraSpeed);
    // A speed that is not a finite number of zero or more would stop or
    // corrupt every timer; such a value keeps the default.
    GameSpeedScale = std::isfinite(options.gameSpeed) && options.gameSpeed >= 0.0f ? options.gameSpeed : 1.0f;
    for (int slot = 0; slot < 4; ++slot)
        if (options.weapons[slot] >= 0)
            ApplyWeaponSelection(slot / 2, slot % 2, options.weapons[slot]);
    if (options.weaponKeySeen)
        cGameProgress::SetFlagSet3(kWeaponKeyTechnique);
    DevWeaponCode::Configure();
    DevActions::Configure();
    DevCostume::Configure();
    TitleSetAttractDisabled(options.titleMovieSkip ? 1 : 0);
    // Our own key: the title menu's choices, each after that many frames
    // of waiting for the start press; its questions are answered yes.
    // Without it (or the input key below) every message window gives its
    // own answer, also after a game in the same process that had them.
    HudSetMessageWindowAnswer(-1);
    if (const char* choices = DevSettings::GetString("DEV_TITLE_CHOICES")) {
        if (cHudTitleMenu::ScriptText(choices) == 0)
            HwDebugPrint("[GameTask] DEV_TITLE_CHOICES: malformed \"%s\"", choices);
        HudSetMessageWindowAnswer(1);
    }
    // The title menu's menu input; its questions are answered yes too.
    if (const char* input = DevSettings::GetString("DEV_TITLE_INPUT")) {
        if (cHudTitleMenu::ScriptInputText(input) == 0)
            HwDebugPrint("[GameTask] DEV_TITLE_INPUT: malformed \"%s\"", input);
        HudSetMessageWindowAnswer(1);
    }
    // The chapter menu's stand-in: its choice codes, each once the menu has
    // been polled that many frames in all.
    if (const char* choices = DevSettings::GetString("DEV_MENU_CHOICES"))
        if (ChapterMenuScreen::ScriptText(choices) == 0)
            HwDebugPrint("[GameTask] DEV_MENU_CHOICES: malformed \"%s\"", choices);
    // The shop room's menu input and the money to pay with.
    if (const char* input = DevSettings::GetString("DEV_SHOP_INPUT"))
        if (ShopRoomScreens::ScriptInputText(input) == 0)
            HwDebugPrint("[GameTask] DEV_SHOP_INPUT: malformed \"%s\"", input);
    // The save dialog's menu input.
    if (const char* input = DevSettings::GetString("DEV_SAVE_INPUT"))
        if (SaveDialog::ScriptInputText(input) == 0)
            HwDebugPrint("[GameTask] DEV_SAVE_INPUT: malformed \"%s\"", input);
    // The ranking browser: rows from the ranking's test generator in place
    // of the online service, and the browser's menu input.
    if (DevSettings::GetBool("DEV_RANKING_TEST", 0) != 0)
        Ranking::SetTestMode(1);
    if (const char* input = DevSettings::GetString("DEV_RANKING_INPUT"))
        if (cRankingPanel::ScriptInputText(input) == 0)
            HwDebugPrint("[GameTask] DEV_RANKING_INPUT: malformed \"%s\"", input);
    if (const char* money = DevSettings::GetString("DEV_MONEY"))
        cGameProgress::SetCurrency(std::atoi(money));
}
