#pragma once
// Room 0xf00, the shop: the arrival (greeting events, the hand-over of the
// record items that become weapons, the unlock screen), then the shop menu
// with its five category lists and purchase dialogs; the technique trial
// (cRf00Trial.cpp) and the extra-boss fight (cRf00Rodan.cpp) are room
// states of their own. Leaving sends the game back where it came from.

#include "scene/cRoom.h"
#include "obj/cObjRef.h"

#include <cstdint>
#include <span>

class cHudScreen;
class cHudWork;
class cUiStandIn;

class cRf00 : public cRoom {
public:
    static constexpr int kRoom = 0xf00;
    static constexpr int kBackRoom = 0xf0f, kBattleRoom = 0xf01;
    static constexpr int kHudLayer = 35, kTrialHudLayer = 37;
    static constexpr int kFlagRoomStart = 3840, kFlagArrivalStarted = 3841, kFlagArrivalDone = 3842;
    static constexpr int kScreenSlots = 12;
    static constexpr int kMaxRecords = 12;
    static constexpr int kRecordRows = 9;
    static constexpr std::uint32_t kEm0000 = 0x20000, kEm0510 = 0x20510, kPl0049 = 0x10049, kEt1001 = 0x61001,
                                   kGmf000 = 0x5f000;
    static constexpr std::uint32_t kLeaveMessage = 0x4000016e;

    enum ePhase : int {
        ePhaseF00Start,
        ePhaseF00RodanStartEvent,
        ePhaseF00RodanBattle,
        ePhaseF00RodanEndEventt,
    };
    enum eState : int {
        kStateOpening = 0,
        kStateMenu = 1,
        kStateTrial = 2,
        kStateRodanStart = 3,
        kStateRodanBattle = 4,
        kStateRodanEnd = 5,
        kStateReturn = 6,
    };
    enum eMenuMode : int {
        kMainMenu = 0,
        kWeaponList = 1,
        kWeaponDialog = 2,
        kAccessoryList = 3,
        kAccessoryDialog = 4,
        kItemList = 5,
        kItemDialog = 6,
        kTechniqueList = 7,
        kTechniqueDialog = 8,
        kExtraList = 9,
        kExtraDialog = 10,
    };
    enum eAnswer : int { kBuy = 0, kCancel = 1, kTry = 2 };

    struct cRecordRow {
        int item;
        int weapon;
        int track;
    };
    static const cRecordRow ShopRecordTable[kRecordRows];
    // The track of the row with the weapon, the first row's when none.
    static int GetRecordTrack(int weapon);
    // The list items of a category (0-4) in display order for the
    // difficulty and costume class; their count (0: the list is not filled).
    static int ListItems(int category, int difficulty, int costumeClass, const int** items);
    // The placements Start forces into the shop: the player stand-ins, the
    // gimmicks and the shop displays.
    static std::span<const std::uint32_t> ForcedPlacements();
    // The performed mark test of a technique: 1 once its mark is set, 0
    // before, -1 for a technique without a test.
    static int TrialSucceeded(int technique);

    struct cRegion {
        std::int32_t type, x0, y0, x1, y1;
    };
    struct cPointerHookRecord {
        int (*hook)(cRoom* room, int region);
        int count;
        const cRegion* regions;
    };
    enum eHookRecord : int { kHookMainMenu, kHookDialog, kHookTechnique, kHookRecords };
    // The record of a game language (UiLanguage words); English for any
    // language without its own.
    static const cPointerHookRecord& ShopPointerHooks(int language, int record);
    // The region of the record under a point of the 1280 x 720 UI space,
    // -1 when none (or the point is outside the space).
    static int RegionAt(const cPointerHookRecord& record, int x, int y);
    static int PointerHook(cRoom* room, int region);

    // The scene flag names of the room's phase groups.
    static void RegisterSceneFlags();
    // A cue of the bank, logged.
    static void PlayCue(const char* bank, int cue);
    // The difficulty saved at Start put back (nothing when none).
    static void RestoreDifficulty();

    const char* ClassName() const override { return "cRf00"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override;
    void Release() override;

    int OnPointer(int region);
    void OpeningTask(int);
    void LeaveTask(int);

    // Event hooks of the room's events.
    static void ShopEventStart();
    static void RodanEndEventStart();
    static void ShopTalkEventStart();
    static void ShopEventMessage(int value);
    static void RodanStartEventMessage(int value);
    static void ShopEventEnd();
    static void ShopEvent10End();
    static void ShopRecordEventFrame();
    static void RodanEventFrame();

    std::int32_t menuMode = 0;
    std::int32_t menuStep = 0;
    std::int32_t state = 0;
    std::int32_t stateStep = 0;
    std::int32_t countdown = 0;
    std::int32_t menuCursor = 0;
    std::int32_t pointerSteps = 0;
    std::int32_t selectedItem = 0;
    std::int32_t answerCursor = 0;
    cHudScreen* screens[kScreenSlots] = {};
    std::int32_t trialGranted = 0;
    std::int32_t trialTechnique = -1;
    cObjRef trialBackdrop;
    cObjRef trialEnemy;
    std::int32_t moneyShown = 0;
    std::int32_t menuShownBefore = 0;
    cHudWork* moneyWork = nullptr;
    cUiStandIn* trialTitleWork = nullptr;
    cHudScreen* unlockScreen = nullptr;
    cUiStandIn* trialGuideWork = nullptr;
    float savedFov = 0.0f;
    float savedEye[4] = {};
    float savedTarget[4] = {};
    std::int32_t savedVitality = 0;
    float savedGauge = 0.0f;
    std::int32_t playTalk = 0;
    std::uint32_t savedFlagsWord = 0;
    std::uint32_t savedFlagsWord2 = 0;
    std::int32_t trialPadMode = 0;
    cUiStandIn* trialSuccessWork = nullptr;
    // Frames of the fight's current unbounded wait.
    std::int32_t waitFrames = 0;

    static int ShopSavedDifficulty;
    static int ShopRecordMusic;
    static int ShopRecordWeapon;
    static int ShopLastRecordCue;
    static int ShopOpeningFade;
    static int ShopHoldFade;
    static cUiStandIn* ShopGetScreen;

private:
    void StartOpening();
    void UpdateMenu();
    void UpdateTrial();
    void UpdateRodanStart();
    void UpdateRodanBattle();
    void UpdateRodanEnd();
    void ReturnToShop();
    void UpdateShelf();
    void StartLeaveTask();

    void MainMenu();
    void WeaponList() { ListMode(0); }
    void WeaponDialog() { DialogMode(0); }
    void AccessoryList() { ListMode(1); }
    void AccessoryDialog() { DialogMode(1); }
    void ItemList() { ListMode(2); }
    void ItemDialog() { DialogMode(2); }
    void TechniqueList() { ListMode(3); }
    void TechniqueDialog() { DialogMode(3); }
    void ExtraList() { ListMode(4); }
    void ExtraDialog() { DialogMode(4); }
    void ListMode(int category);
    void DialogMode(int category);
    void HandOverRecord();
    // The mode's screen open and ready (opened when absent): 0 while not.
    int EnsureScreen(int slot);
    void CloseScreen(int slot);
    void CloseScreenOrDialog(int slot);
    void PlayEventLogged(int number, bool wait);
    void TrialSuccessTest();
    // A technique granted for the trial taken back (with its partner).
    void TakeBackTrialTechnique();
    void TrialSpawnEnemy();
    bool CountedPast() { return --countdown < 0; }
    bool CountedDown() { return --countdown <= 0; }
};
