/*
 * Drives the shop as a state machine: Start picks a state from the entry point, Update runs the
 * handler of that state, and the menu state dispatches again on menuMode and menuStep. A purchase
 * goes from a list through selectedItem to a dialog, both working from the same category row.
 * Arrival and leaving are scripts that wait for events; the arrival hands over by setting the
 * state to the menu. The event hooks are static, so what they share with the scripts, such as the
 * record's weapon, the opening fade and the item-get screen, sits in static members. Release
 * closes the screens, drops the loads and hooks and restores the difficulty saved in Start.
 */
#include "room/cRf00.h"

#include "enemy/em0510.h"
#include "esp/EspCallEffect.h"
#include "event/EventHookTables.h"
#include "event/EventPlayer.h"
#include "event/EventSystem.h"
#include "file/ObjFileManager.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/HwOs.h"
#include "obj/ObjSet.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "render/FadeManager.h"
#include "render/filter/cFilterManager.h"
#include "player/TrialWords.h"
#include "room/MenuRoomFades.h"
#include "save/SaveData.h"
#include "save/SaveSequencer.h"
#include "save/ServiceUser.h"
#include "scene/ChapterResult.h"
#include "scene/GameOver.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"
#include "scene/ItemInventory.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/SceneManager.h"
#include "scene/ShopCatalogue.h"
#include "sound/SoundApi.h"
#include "ui/ChapterResultScreens.h"
#include "ui/FrontUi.h"
#include "ui/PlayerHudFront.h"
#include "ui/SaveProgressIcon.h"
#include "ui/ShopRoomScreens.h"
#include "ui/element/HudId.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"
#include "ui/mess/cMessPlayer.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/cHudScreen.h"

#include <iterator>

// -1 means that no difficulty is saved; RestoreDifficulty relies on it to do nothing then.
int cRf00::ShopSavedDifficulty = -1;
int cRf00::ShopRecordMusic = 0;
int cRf00::ShopRecordWeapon = 0;
int cRf00::ShopLastRecordCue = 0;
int cRf00::ShopOpeningFade = 0;
int cRf00::ShopHoldFade = 0;
cUiStandIn* cRf00::ShopGetScreen = nullptr;

namespace {

using namespace MenuRoomFades;

constexpr int kF00SceneWord = 2, kF00StateWord = 3;
constexpr std::uint32_t kF00EventHold = 0x10000000u;
constexpr std::uint32_t kF00RecordFrame = 0x200000u;
constexpr std::uint32_t kF00TrialBit = 4;
constexpr std::uint32_t kF00Layouts[] = {0x60500000, 0x60501000, 0x60510000, 0x60511000, 0x50b00000,
                                         0x90500000, 0x90531000};
// IsReady waits for the first five layouts alone. The last two are requested and released with the
// others but don't hold up the room, so the order of the list matters.
constexpr int kF00ReadyLayouts = 5;
constexpr int kF00MessKind = 4;
constexpr int kF00MessSets[] = {0, 32, 3840};
constexpr int kF00Packs[] = {static_cast<int>(cRf00::kEm0000), static_cast<int>(cRf00::kEm0510),
                             static_cast<int>(cRf00::kPl0049)};
constexpr int kF00EffectBank = 0xff00, kF00Effect = 10;
constexpr int kF00EffectKey = static_cast<int>(0x80000000u);
constexpr int kF00RoomEffect = 5;
constexpr std::uint32_t kF00FilterSet = 1;
constexpr float kF00FilterBlend = 30.0f;
constexpr int kF00CurrentRoom = -2;
// In this chapter the arrival skips the first-visit events, and leaving plays event 10 instead of
// event 1.
constexpr int kF00QuickChapter = 18;
constexpr int kF00RecordTechnique = 22;
constexpr int kF00RecordUnlock = 19;
constexpr int kF00SubtitleMode = 250;
constexpr int kF00GuideType = 4, kF00GuidePriority = 240;
constexpr int kF00MoneyPriority = 12;
constexpr int kF00LeaveEntry = 5, kF00MenuEntries = 6;
constexpr int kF00TalkFrames = 30;
// Updates for which a freshly filled weapon or item list ignores input.
constexpr int kF00ListSettle = 10;

enum eF00Cue : int { kCueMove = 31, kCueDecide = 30, kCueBack = 32, kCueOpen = 33, kCueShort = 36, kCueBuy = 577 };

// Menu modes by category: list, dialog, screen slot, talk event, catalogue.
struct cF00Category {
    // Serves both as the menu mode of the list and as its index in the screens array; the dialog
    // value below is used in the same double way.
    int list;
    int dialog;
    int talk;
    eShopKind kind;
    unsigned screen;
    // Asked before buy. DialogMode calls buy only after a nonzero answer, and plays the refusal
    // cue otherwise.
    int (*canBuy)(int item);
    void (*buy)(int item);
};
// The row index is the category number, and the main menu uses its cursor as that index. The order
// must therefore match the first five menu entries and the cases of ListItems.
constexpr cF00Category kF00Categories[] = {
    {cRf00::kWeaponList, cRf00::kWeaponDialog, 16, kShopWeapons, ShopRoomIds::kWeaponList, Shop::CanBuyWeapon,
     Shop::BuyWeapon},
    {cRf00::kAccessoryList, cRf00::kAccessoryDialog, 20, kShopAccessories, ShopRoomIds::kAccessoryList,
     Shop::CanBuyAccessory, Shop::BuyAccessory},
    {cRf00::kItemList, cRf00::kItemDialog, 17, kShopItems, ShopRoomIds::kItemList, Shop::CanBuyItem, Shop::BuyItem},
    {cRf00::kTechniqueList, cRf00::kTechniqueDialog, 18, kShopTechniques, ShopRoomIds::kTechniqueList,
     Shop::CanBuyTechnique, Shop::BuyTechnique},
    {cRf00::kExtraList, cRf00::kExtraDialog, 19, kShopExtras, ShopRoomIds::kExtraList, Shop::CanBuyExtra,
     Shop::BuyExtra},
};
constexpr int kF00Categories_ = static_cast<int>(std::size(kF00Categories));

// The screen of each slot (ShopScreenTable); slots 11 and 12 hold none.
constexpr std::int64_t ShopScreenTable[] = {
    0x60500000, 0x60501000, 0x60506000, 0x60502000, 0x60506000, 0x60503000, 0x60506000,
    0x60504000, 0x60506000, 0x60505000, 0x60506000, -1,         -1,
};

// The list items by category and condition.
constexpr int kF00Weapons[] = {13, 15, 14};
// ListItems drops the last element on difficulty 0 and 1, so item 12 has to stay at the end.
constexpr int kF00AccessoriesHard[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// Has 14 and 16 on top of the easy list, the two items for which DialogMode plays a growth
// animation after the purchase.
constexpr int kF00ItemsHard[] = {3, 4, 7, 8, 9, 10, 5, 6, 13, 14, 16};
constexpr int kF00ItemsEasy[] = {3, 4, 7, 8, 9, 10, 5, 6, 13};
constexpr int kF00TechniquesClass1[] = {18, 8, 10, 6, 7, 15, 16, 13, 14, 3, 23};
// The class 1 list with technique 4 added.
constexpr int kF00Techniques[] = {18, 8, 10, 6, 7, 15, 16, 13, 14, 4, 3, 23};
constexpr int kF00ExtrasClass0[] = {0, 3, 2, 4, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13};
constexpr int kF00ExtrasClass1[] = {5, 6, 7, 8, 9, 10, 11, 12, 13};
// Extra 5 is the one whose purchase sends the room to the Rodan start state.
constexpr int kF00ExtrasClass2[] = {5};

// Shelf rows: the placed display and the weapons it shows.
struct cF00Shelf {
    std::uint32_t id;
    // -1 marks an unused second place. The display goes away once both weapons, or the single one,
    // are owned.
    int weapons[2];
};
constexpr cF00Shelf kF00Shelf[] = {
    {0x50081, {1, 13}}, {0x50082, {2, -1}}, {0x50083, {3, -1}},  {0x50084, {9, -1}},
    {0x50085, {6, 14}}, {0x50086, {8, -1}}, {0x50087, {7, 15}},
};

// Placements forced at Start: the player stand-ins, the gimmicks and the
// shop displays (kind 0xa).
constexpr std::uint32_t kF00Forced[] = {
    0x10049, 0x10050, 0x51100, 0x50081, 0x50082, 0x50083, 0x50084, 0x50085, 0x50086, 0x50087, 0x50088, 0x5022c,
    0x5022d, 0x5022e, 0x5022f, 0x5f000, 0xa1101, 0xa1103, 0xa1104, 0xa1106, 0xa1107, 0xa1108, 0xa1109, 0xa1100, 0xa1102,
    0xa110a, 0xa110b, 0xa1105, 0xa1022, 0xa1021, 0xa101e, 0xa100b, 0xa102f, 0xa1009, 0xa102d, 0xa100a, 0xa102e,
    0xa100c, 0xa1030, 0xa101d,
};

// Event hook rows of the room's soft events.
const EventHooks kF00StartHooks{[](EventHookContext) { cRf00::ShopEventStart(); }, nullptr, nullptr, nullptr};
const EventHooks kF00Event10Hooks{[](EventHookContext) { cRf00::ShopEventStart(); }, nullptr, nullptr,
                                  [](EventHookContext) { cRf00::ShopEvent10End(); }};
// The slots are start, frame, parameter and end. The record events use all four: the parameter
// hook plays music and opens the item-get screen, and the end hook closes that screen if it is
// still there.
const EventHooks kF00RecordHooks{[](EventHookContext) { cRf00::ShopEventStart(); },
                                 [](EventHookContext) { cRf00::ShopRecordEventFrame(); },
                                 [](int, float, int value) { cRf00::ShopEventMessage(value); },
                                 [](EventHookContext) { cRf00::ShopEventEnd(); }};
const EventHooks kF00RodanStartHooks{[](EventHookContext) { cRf00::ShopEventStart(); }, nullptr,
                                     [](int, float, int value) { cRf00::RodanStartEventMessage(value); }, nullptr};
const EventHooks kF00RodanBattleHooks{[](EventHookContext) { cRf00::ShopEventStart(); },
                                      [](EventHookContext) { cRf00::RodanEventFrame(); }, nullptr, nullptr};
const EventHooks kF00RodanEndHooks{[](EventHookContext) { cRf00::RodanEndEventStart(); }, nullptr,
                                   [](int, float, int value) { cRf00::ShopEventMessage(value); },
                                   [](EventHookContext) { cRf00::ShopEventEnd(); }};
const EventHooks kF00TalkHooks{[](EventHookContext) { cRf00::ShopTalkEventStart(); }, nullptr, nullptr, nullptr};
struct cF00HookRow {
    int event;
    const EventHooks* hooks;
};
// BeginLoad registers from this table and Release unregisters from it, so a new event needs just a
// row here. Several events share one hook set.
const cF00HookRow kF00HookRows[] = {
    {0, &kF00StartHooks},      {1, &kF00StartHooks},         {2, &kF00StartHooks},    {3, &kF00StartHooks},
    {4, &kF00StartHooks},      {5, &kF00StartHooks},         {6, &kF00StartHooks},    {7, &kF00StartHooks},
    {10, &kF00Event10Hooks},   {9, &kF00RecordHooks},        {96, &kF00RecordHooks},  {97, &kF00RecordHooks},
    {98, &kF00RecordHooks},    {99, &kF00RecordHooks},       {100, &kF00RecordHooks}, {101, &kF00RecordHooks},
    {112, &kF00RecordHooks},   {160, &kF00RodanStartHooks},  {192, &kF00RodanBattleHooks},
    {161, &kF00RodanEndHooks}, {16, &kF00TalkHooks},         {17, &kF00TalkHooks},    {20, &kF00TalkHooks},
    {18, &kF00TalkHooks},      {32, &kF00TalkHooks},
};

int Difficulty()
{
    return gGameProgress.difficulty;
}

void Cue(const char* bank, int cue)
{
    cRf00::PlayCue(bank, cue);
}

void CloseElement(cUiStandIn*& element)
{
    UiStandIn::Close(element);
    element = nullptr;
}

// Gives the first row in table order whose item is held, not the item picked up first, or -1 when
// none is. The arrival loop calls it again after each hand-over to find the next one.
int HeldRecordRow()
{
    for (int i = 0; i < cRf00::kRecordRows; ++i)
        if (ItemGetCount(cRf00::ShopRecordTable[i].item) > 0)
            return i;
    return -1;
}

} // namespace

// Each row is the carried item, the weapon it turns into and the music track played for it: item
// 18 becomes weapon 1 with track 144.
const cRf00::cRecordRow cRf00::ShopRecordTable[kRecordRows] = {
    {18, 1, 144}, {19, 2, 146}, {22, 3, 141}, {25, 6, 148}, {29, 8, 147},
    {33, 7, 149}, {37, 9, 142}, {38, 16, 143}, {39, 17, 145},
};

std::span<const std::uint32_t> cRf00::ForcedPlacements()
{
    return kF00Forced;
}

void cRf00::PlayCue(const char* bank, int cue)
{
    HwDebugPrint("[Rf00] cue %s %d", bank, cue);
    SoundPlaySe(bank, cue);
}

// A weapon without a row gets the track of the first row, 144, so the caller always has something
// to play.
int cRf00::GetRecordTrack(int weapon)
{
    for (const cRecordRow& row : ShopRecordTable)
        if (row.weapon == weapon)
            return row.track;
    return ShopRecordTable[0].track;
}

// Returns the count and points items at a constant array that the caller must not free. An unknown
// category, or a costume class without extras, gives null and 0. Passing null for items asks for
// the count alone.
int cRf00::ListItems(int category, int difficulty, int costumeClass, const int** items)
{
    const int* list = nullptr;
    int count = 0;
    // Generic so that the array's length is still known; pointer and count are then set together
    // and can't disagree.
    auto take = [&](const auto& array) {
        list = array;
        count = static_cast<int>(std::size(array));
    };
    const bool hard = difficulty > 1;
    switch (category) {
    case 0: take(kF00Weapons); break;
    case 1:
        take(kF00AccessoriesHard);
        // Shortens the list without copying it: 12 entries become 11, and item 12 is not offered.
        if (!hard)
            --count;
        break;
    case 2:
        if (hard)
            take(kF00ItemsHard);
        else
            take(kF00ItemsEasy);
        break;
    case 3:
        if (costumeClass == 1)
            take(kF00TechniquesClass1);
        else
            take(kF00Techniques);
        break;
    case 4:
        if (costumeClass == 0)
            take(kF00ExtrasClass0);
        else if (costumeClass == 1)
            take(kF00ExtrasClass1);
        else if (costumeClass == 2)
            take(kF00ExtrasClass2);
        break;
    default: break;
    }
    if (items != nullptr)
        *items = list;
    return count;
}

void cRf00::RegisterSceneFlags()
{
    SetPhaseGroup(0);
    SceneFlagRegisterName(kFlagRoomStart, "SCE_FLAG_ROOM_START");
    SceneFlagRegisterName(kFlagArrivalStarted, "cRf00::SCE_FLAG_START_EV_STRART");
    SceneFlagRegisterName(kFlagArrivalDone, "cRf00::SCE_FLAG_START_EV_END");
    SetPhaseGroup(1);
    SceneFlagRegisterName(3843, "cRf00::SCE_FLAG_RODAN_START_EVENT_START");
    SetPhaseGroup(2);
    SceneFlagRegisterName(3844, "cRf00::SCE_FLAG_RODAN_BATTLE_START");
    SetPhaseGroup(3);
    SceneFlagRegisterName(3845, "cRf00::SCE_FLAG_RODAN_END_EVENT_START");
}

// The marker makes this safe to repeat: after the first call nothing is saved, and a second one
// can't overwrite a difficulty set since. The copy given to the game-over code in Start is cleared
// along with it.
void cRf00::RestoreDifficulty()
{
    if (ShopSavedDifficulty == -1)
        return;
    cGameProgress::SetDifficulty(ShopSavedDifficulty);
    HwDebugPrint("[Rf00] difficulty %d restored", ShopSavedDifficulty);
    ShopSavedDifficulty = -1;
    GameOverSaveDifficulty(-1);
}

void cRf00::BeginLoad()
{
    menuMode = menuStep = 0;
    menuCursor = pointerSteps = 0;
    trialGranted = 0;
    trialTechnique = -1;
    // These are static and outlive the room object, so values from an earlier visit have to be
    // cleared before any hook can read them.
    ShopGetScreen = nullptr;
    ShopRecordMusic = 0;
    ShopHoldFade = 0;
    ShopLastRecordCue = 0;
    // Says that the opening black is still to be lifted. The first event start hook that sees it
    // does the fade and clears it; OpeningTask does so itself if no hook has.
    ShopOpeningFade = 1;
    UiFlow::SetMenuAllowed(0);
    SetPlacementHoldById(kEm0510, 1, kF00CurrentRoom);
    for (std::uint32_t id : kF00Layouts)
        HudSystem::LoadWorkData(id);
    for (int set : kF00MessSets)
        MessDataManager::Request(kF00MessKind, set);
    for (int pack : kF00Packs)
        ObjFileManager::Request(pack, 0, 0);
    savedVitality = gPlayer != nullptr ? gPlayer->hp : 0;
    savedGauge = gGameProgress.gauge;
    // The two words as they were on entry. LeaveTask compares them with the current ones and saves
    // only if something changed during the visit.
    savedFlagsWord = gGameProgress.scriptBits;
    savedFlagsWord2 = gGameProgress.objectBits;
    for (const cF00HookRow& r : kF00HookRows)
        RegisterEventHooks(1, kRoom, r.event, *r.hooks);
}

// Checks everything BeginLoad requested except the last two layouts, and reports 0 at the first
// resource that isn't loaded yet.
int cRf00::IsReady()
{
    for (int i = 0; i < kF00ReadyLayouts; ++i)
        if (HudSystem::IsWorkDataReady(kF00Layouts[i]) == 0)
            return 0;
    for (int set : kF00MessSets)
        if (MessDataManager::IsReady(kF00MessKind, set) == 0)
            return 0;
    for (int pack : kF00Packs)
        if (ObjFileManager::IsReady(pack, 0) == 0)
            return 0;
    return 1;
}

void cRf00::Start()
{
    ShopMarkUnheldItems();
    EspManager::CallEffect(nullptr, kF00EffectBank, kF00Effect, &gDefaultTimeScale, nullptr, nullptr, nullptr,
                           kF00EffectKey, nullptr, 0);
    menuCursor = pointerSteps = 0;
    trialGranted = 0;
    trialTechnique = -1;
    for (cHudScreen*& s : screens)
        s = nullptr;
    menuMode = menuStep = 0;
    ShopGetScreen = nullptr;
    // Entry points 1 to 3 select the stages of the Rodan fight, in the order battle, start, end.
    // Any other entry point is a normal visit to the shop.
    switch (SceneManager::GetEntryPoint()) {
    case 1: state = kStateRodanBattle; break;
    case 2: state = kStateRodanStart; break;
    case 3: state = kStateRodanEnd; break;
    default: state = kStateOpening; break;
    }
    stateStep = 0;
    SetRoomLayerParamAll(0, kBackRoom);
    SetRoomLayerParamAll(1, kRoom);
    // Saved here because the room may run at another difficulty later. RestoreDifficulty brings it
    // back in Release.
    ShopSavedDifficulty = Difficulty();
    GameOverSaveDifficulty(ShopSavedDifficulty);
    SetRoomEffectParam(0, kF00RoomEffect, -1);
    PlayerTrial::SetSwitch(4, 0);
    for (std::uint32_t id : kF00Forced)
        SetPlacementForcedById(id, 1, kRoom);
    HwDebugPrint("[Rf00] shop: state %d, visit %d, records %d", state, gGameProgress.ShopVisitCount,
                 gGameProgress.ShopRecordCount);
}

// The state is read once, so a handler that changes it takes effect on the next update. The shelf
// comes last and thus sees weapons that became owned during the handler.
void cRf00::Update()
{
    ShopRoomScreens::ApplyInput();
    switch (state) {
    case kStateOpening: StartOpening(); break;
    case kStateMenu: UpdateMenu(); break;
    case kStateTrial: UpdateTrial(); break;
    case kStateRodanStart: UpdateRodanStart(); break;
    case kStateRodanBattle: UpdateRodanBattle(); break;
    case kStateRodanEnd: UpdateRodanEnd(); break;
    case kStateReturn: ReturnToShop(); break;
    default: break;
    }
    UpdateShelf();
}

void cRf00::Release()
{
    // The scripts clear this bit themselves after their events; clearing it here covers a room
    // released while one of them is still waiting.
    GameFlags::ClearBits(kF00StateWord, kF00EventHold);
    cMessPlayer::Instance().ResetMode();
    StopEventPlayerCounter();
    HudSystem::CloseButtonGuide(0);
    TakeBackTrialTechnique();
    UiFlow::SetMenuAllowed(1);
    // The reference may no longer lead to an object, so it is tested before retiring and emptied
    // in either case.
    if (cObj* enemy = trialEnemy.Get())
        enemy->Retire();
    trialEnemy.Set(nullptr);
    if (cObj* backdrop = trialBackdrop.Get())
        backdrop->Retire();
    trialBackdrop.Set(nullptr);
    for (int pack : kF00Packs)
        ObjFileManager::Release(pack, 0, 0);
    HudCloseHeld(moneyWork);
    CloseElement(trialTitleWork);
    CloseElement(trialGuideWork);
    CloseElement(trialSuccessWork);
    CloseElement(ShopGetScreen);
    HudSystem::CloseScreen(unlockScreen);
    unlockScreen = nullptr;
    for (cHudScreen*& s : screens) {
        HudSystem::CloseScreen(s);
        s = nullptr;
    }
    for (std::uint32_t id : kF00Layouts)
        HudSystem::ReleaseWorkData(id);
    RestoreDifficulty();
    for (int set : kF00MessSets)
        MessDataManager::Release(kF00MessKind, set);
    GameFlags::ClearBits(kF00SceneWord, kF00TrialBit);
    // The black hold may still be up if the room is released before the arrival got as far as its
    // fade-in.
    Remove(ShopHoldFade);
    for (const cF00HookRow& r : kF00HookRows)
        UnregisterEventHooks(*r.hooks);
}

// Looks each display up again on every update and skips those that don't exist at the moment.
// Displays are only switched off here, never on.
void cRf00::UpdateShelf()
{
    const WeaponSetState& sets = gGameProgress.weaponSets;
    for (const cF00Shelf& row : kF00Shelf) {
        cObj* shelf = ObjSetFindObj(row.id, -1, kRoom);
        if (shelf == nullptr)
            continue;
        // Starts as true and one missing weapon turns it false. Display 0x50085 shows weapons 6
        // and 14: owning just 6 leaves it standing, owning both removes it.
        bool owned = true;
        for (int w : row.weapons)
            if (w != -1 && sets.IsWeaponOwned(w) == 0)
                owned = false;
        if (owned)
            shelf->Deactivate();
    }
}

void cRf00::PlayEventLogged(int number, bool wait)
{
    HwDebugPrint("[Rf00] event %d", number);
    if (wait)
        ScenarioManager::PlayEventAndWait(1, number);
    else
        PlayEvent(1, number, 0);
}

// ---- arrival ----

void cRf00::StartOpening()
{
    // Update comes here as long as the state is the opening one, which lasts until OpeningTask
    // ends. The flag lets the script start just once in that time.
    if (IsProgressFlagSet(kFlagArrivalStarted) != 0)
        return;
    // Goes up before the script starts, so the room stays black until an event begins. The handle
    // is kept because the hold has to be removed explicitly.
    ShopHoldFade = cFadeManager::Set(0, kBlack, kBlack, 10, cFadeManager::kHold, 0, kTable, -1);
    SetProgressFlag(kFlagArrivalStarted);
    StartScript(&cRf00::OpeningTask, 0, 0);
}

// Turns one held record into its weapon. It must run after the record's event, since the event is
// chosen by the count of records handed over before it.
void cRf00::HandOverRecord()
{
    const int row = HeldRecordRow();
    if (row < 0)
        return;
    const cRecordRow& r = ShopRecordTable[row];
    cGameProgress::SetFlagSet3(kF00RecordTechnique);
    gGameProgress.weaponSets.SetWeaponOwned(r.weapon);
    cGameProgress::NoteWeapon(r.weapon);
    // Removes the whole stack. Otherwise HeldRecordRow would return the same row again and the
    // arrival loop would repeat this record.
    ItemRemove(r.item, ItemGetCount(r.item));
    if (cGameProgress::TestFlagSet2(kF00RecordUnlock) == 0)
        cGameProgress::SetFlagSet2(kF00RecordUnlock);
    ++gGameProgress.ShopRecordCount;
    HwDebugPrint("[Rf00] record %d: weapon %d (records %d)", r.item, r.weapon, gGameProgress.ShopRecordCount);
}

// Plays the arrival from the first event to the main menu: one or two events for each held record
// or else a single greeting, then the list of new unlocks if there is one. It must set the state
// to the menu at the end, because Update shows no menu before that.
void cRf00::OpeningTask(int)
{
    HudSystem::SetLayerVisible(kHudLayer, 1);
    em0510::SetAllDisabled(1);
    FadeIn(30);
    cMessPlayer::Instance().SetMode(kF00SubtitleMode);
    StartEventPlayerCounter();
    GameFlags::SetBits(kF00StateWord, kF00EventHold);
    const int chapter = gGameProgress.chapter;
    if (HeldRecordRow() >= 0) {
        bool handedThisVisit = false;
        while (HeldRecordRow() >= 0 && gGameProgress.ShopRecordCount < kMaxRecords) {
            // Set before the event starts, because its hooks read it to choose the follow-up
            // event, the music and the picture on the item-get screen.
            ShopRecordWeapon = ShopRecordTable[HeldRecordRow()].weapon;
            const int records = gGameProgress.ShopRecordCount;
            // The very first record has its own event: 9 on the first visit, 96 on a later one.
            // With 8 records already given, the ninth plays 101. Those in between are followed by
            // event 112.
            if (records == 0 && chapter != kF00QuickChapter) {
                PlayEventLogged(gGameProgress.ShopVisitCount == 0 ? 9 : 96, true);
            } else if (records == 8) {
                PlayEventLogged(101, true);
            } else {
                // The first record of a visit rotates by visit count, so 4 visits give 97 + 1 =
                // 98. Further records in the same visit play 100.
                PlayEventLogged(handedThisVisit ? 100 : 97 + gGameProgress.ShopVisitCount % 3, true);
                PlayEventLogged(112, true);
            }
            HandOverRecord();
            handedThisVisit = true;
        }
    } else if (gGameProgress.ShopVisitCount == 0 && chapter != kF00QuickChapter) {
        PlayEventLogged(0, true);
    } else {
        // After 7 visits the index is 7 % 6 = 1, which gives event 3.
        static constexpr int kGreetings[] = {2, 3, 4, 5, 6, 7};
        PlayEventLogged(kGreetings[gGameProgress.ShopVisitCount % 6], true);
    }
    GameFlags::ClearBits(kF00StateWord, kF00EventHold);
    // The record events raise this bit on every frame, so it can be cleared for good only after
    // the last of them has ended.
    GameFlags::ClearBits(kF00SceneWord, kF00RecordFrame);
    StopEventPlayerCounter();
    // The shop's own screen filter again, blended in from its area.
    cFilterManager& filter = FilterManager();
    filter.SetMode(0);
    filter.BlendPresets(kRoom, kF00FilterSet, kRoom, kF00FilterSet, 1.0f);
    filter.SetBlendTime(kF00FilterBlend);
    filter.ApplyAreaPreset(1);
    em0510::SetAllDisabled(1);
    PlayEventLogged(32, false);
    // Raised after the events above, which choose by the number of earlier visits and need 0 on
    // the first one.
    ++gGameProgress.ShopVisitCount;
    if (CountNewUnlocks(1) != 0) {
        unlockScreen = HudSystem::OpenScreen(ShopRoomIds::kUnlock);
        UnlockScreen::SetSecondList(unlockScreen);
        // The null tests let the script go on without the unlock screen if it could not be opened;
        // otherwise it would crash or wait forever.
        while (unlockScreen != nullptr && unlockScreen->IsReady() == 0)
            ScenarioManager::Wait(1);
        while (unlockScreen != nullptr && UnlockScreen::Update(unlockScreen) == 0)
            ScenarioManager::Wait(1);
        HudSystem::CloseScreen(unlockScreen);
        unlockScreen = nullptr;
    }
    cMessPlayer::Instance().ResetMode();
    SetProgressFlag(kFlagArrivalDone);
    state = kStateMenu;
    stateStep = 0;
    // Still set only if no event start hook lifted the black. Without this the menu would run
    // behind a black screen.
    if (ShopOpeningFade != 0) {
        Remove(ShopHoldFade);
        FadeIn(20);
        ShopOpeningFade = 0;
    }
    HwDebugPrint("[Rf00] arrival done: visit %d", gGameProgress.ShopVisitCount);
    ScenarioManager::EndScriptControl(0);
    ScenarioManager::ExitTask();
}

// ---- menu ----

int cRf00::EnsureScreen(int slot)
{
    // The unsigned comparison rejects negative slots as well as those past the end. Slots with -1
    // in the table have no screen and are never ready.
    if (static_cast<unsigned>(slot) >= static_cast<unsigned>(kScreenSlots) || ShopScreenTable[slot] < 0)
        return 0;
    // Opens the screen on the first call and reports its readiness on each one, so callers poll
    // this from their waiting step. A failed opening leaves the slot null and is tried again next
    // time.
    if (screens[slot] == nullptr) {
        screens[slot] = HudSystem::OpenScreen(static_cast<std::uint32_t>(ShopScreenTable[slot]));
        if (screens[slot] == nullptr)
            return 0;
    }
    return screens[slot]->IsReady();
}

void cRf00::CloseScreen(int slot)
{
    if (static_cast<unsigned>(slot) < static_cast<unsigned>(kScreenSlots)) {
        HudSystem::CloseScreen(screens[slot]);
        screens[slot] = nullptr;
    }
}

void cRf00::CloseScreenOrDialog(int slot)
{
    CloseScreen(slot);
}

void cRf00::UpdateMenu()
{
    using Handler = void (cRf00::*)();
    // Indexed by menuMode, so the order must follow the mode values: 0 is the main menu, odd modes
    // are lists and even ones the dialogs.
    static constexpr Handler kHandlers[] = {
        &cRf00::MainMenu,      &cRf00::WeaponList,      &cRf00::WeaponDialog, &cRf00::AccessoryList,
        &cRf00::AccessoryDialog, &cRf00::ItemList,      &cRf00::ItemDialog,   &cRf00::TechniqueList,
        &cRf00::TechniqueDialog, &cRf00::ExtraList,     &cRf00::ExtraDialog,
    };
    if (static_cast<unsigned>(menuMode) < std::size(kHandlers)) {
        (this->*kHandlers[menuMode])();
    } else {
        // An unknown mode falls back to the start of the main menu.
        menuMode = kMainMenu;
        menuStep = 0;
    }
    // A handler may have just left the menu, for a trial or the Rodan fight. The pointer regions
    // must not be set up for a menu that is no longer running.
    if (state != kStateMenu)
        return;
    int record = -1;
    // Regions are offered only in steps that take input: 2 for the main menu, 1 and 20 for the
    // dialogs. In the others the record stays -1 and the hit map is cleared, so the pointer can't
    // act during loading or animations.
    if (menuMode == kMainMenu && menuStep == 2)
        record = kHookMainMenu;
    else if (menuStep == 1 || menuStep == 20)
        record = menuMode == kTechniqueDialog ? kHookTechnique
                 : (menuMode == kWeaponDialog || menuMode == kAccessoryDialog || menuMode == kItemDialog ||
                    menuMode == kExtraDialog)
                     ? kHookDialog
                     : -1;
    // A list screen registers its own table.
    if (record < 0 && menuMode % 2 == 1 && menuStep == 2)
        return;
    HudPointerSelection.mode = 2;
    HudPointerSelection.hitMap = record >= 0 ? &ShopPointerHooks(GetLanguage(), record) : nullptr;
}

// Step 0 sets up, 1 waits for the screen, 2 takes input, 3 and 4 ask whether to leave, and 10
// waits before switching to the chosen list. Lists come back to step 0, and the open screen is
// then reused.
void cRf00::MainMenu()
{
    switch (menuStep) {
    case 0:
        HudSystem::ShowButtonGuide(kF00GuideType, kF00GuidePriority, 0.0f);
        HudSystem::SetLayerVisible(kTrialHudLayer, 0);
        em0510::SetAllDisabled(1);
        menuStep = 1;
        [[fallthrough]];
    case 1:
        if (EnsureScreen(0) == 0)
            return;
        // The first showing needs no reopening; later ones find the screen as the last choice left
        // it.
        if (menuShownBefore != 0)
            ShopMenu::Reopen(screens[0]);
        else
            menuShownBefore = 1;
        pointerSteps = 0;
        if (moneyWork == nullptr) {
            moneyWork = HudWorkManager::Create(ShopRoomIds::kMoney,
                                               HudId::GetDefaultPriority(ShopRoomIds::kMoney) + kF00MoneyPriority, -1);
            MoneyDisplay::SetHidden(moneyWork, 1);
        }
        HwDebugPrint("[Rf00] main menu");
        menuStep = 2;
        return;
    case 2: {
        const int before = menuCursor;
        if ((HudMenuDirection & (HudMenuInput::kUpRepeat | HudMenuInput::kUp)) != 0)
            --menuCursor;
        else if ((HudMenuDirection & (HudMenuInput::kDownRepeat | HudMenuInput::kDown)) != 0)
            ++menuCursor;
        // A pointer target is reached one entry per update. From entry 1 to entry 4, OnPointer
        // stores 3 and the cursor arrives after three updates, with the move cue each time.
        if (pointerSteps > 0) {
            ++menuCursor;
            --pointerSteps;
        } else if (pointerSteps < 0) {
            --menuCursor;
            ++pointerSteps;
        }
        // Wraps both ways. The remainder of a negative number is negative in C++, hence the added
        // 6: -1 becomes 5, and 6 becomes 0.
        menuCursor = (menuCursor % kF00MenuEntries + kF00MenuEntries) % kF00MenuEntries;
        ShopMenu::SetCursor(screens[0], menuCursor);
        if (menuCursor != before)
            Cue("core", kCueMove);
        if ((HudMenuTrigger & HudMenuInput::kDecide) != 0) {
            Cue("core", kCueDecide);
            // Entries 0 to 4 are the categories and 5 is leaving, which asks for confirmation
            // first.
            if (menuCursor < kF00LeaveEntry) {
                countdown = 0;
                ShopMenu::Decide(screens[0]);
                menuStep = 10;
            } else {
                menuStep = 3;
            }
        } else if ((HudMenuTrigger & (HudMenuInput::kCancelA | HudMenuInput::kCancelB)) != 0) {
            // Cancel doesn't leave the shop. It puts the cursor on the leave entry, and the player
            // still has to decide there; the cue is silent if the cursor was there already.
            if (menuCursor != kF00LeaveEntry)
                Cue("core", kCueMove);
            menuCursor = kF00LeaveEntry;
            ShopMenu::SetCursor(screens[0], menuCursor);
        }
        return;
    }
    case 3:
        HudSystem::OpenMessageWindow(kLeaveMessage, 240, 1, 1, -1, 1);
        menuStep = 4;
        return;
    case 4: {
        const int answer = HudSystem::GetMessageWindowState();
        if (answer == 1) {
            HudSystem::CloseMessageWindow();
            HwDebugPrint("[Rf00] leave");
            StartLeaveTask();
            // No case handles step 5, so the menu idles while the leave script runs and can't
            // start it a second time.
            menuStep = 5;
        } else if (answer == 2) {
            HudSystem::CloseMessageWindow();
            menuStep = 2;
        }
        return;
    }
    case 10:
        if (!CountedDown())
            return;
        // Set only on the way in from the main menu. ListMode clears it, so returning from a
        // dialog doesn't repeat the talk event.
        playTalk = 1;
        menuMode = kF00Categories[menuCursor].list;
        menuStep = 0;
        return;
    default: return;
    }
}

// Step 0 starts the talk, 1 opens and fills the screen, 2 takes input and 3 waits for it to close.
// A dialog returns to step 0 with the list screen still open, so the list is filled again and
// shows the new money and ownership.
void cRf00::ListMode(int category)
{
    if (static_cast<unsigned>(category) >= static_cast<unsigned>(kF00Categories_))
        return;
    const cF00Category& c = kF00Categories[category];
    const int slot = c.list;
    switch (menuStep) {
    case 0:
        HudSystem::ShowButtonGuide(kF00GuideType, kF00GuidePriority, 0.0f);
        if (playTalk != 0) {
            PlayEventLogged(c.talk, false);
            countdown = kF00TalkFrames;
        } else {
            countdown = 0;
        }
        playTalk = 0;
        menuStep = 1;
        return;
    case 1: {
        if (countdown > 0)
            --countdown;
        // While the countdown runs, the second test is not reached, so the screen isn't even
        // opened until the 30 updates of talk are over.
        if (countdown > 0 || EnsureScreen(slot) == 0)
            return;
        MoneyDisplay::SetHidden(moneyWork, 0);
        MoneyDisplay::SetValue(moneyWork, gGameProgress.currency);
        moneyShown = 1;
        const int* items = nullptr;
        const int count = ListItems(category, Difficulty(), gGameProgress.variantClass, &items);
        ShopList::Setup(screens[slot], category, items, count);
        HwDebugPrint("[Rf00] list %d: %d items, money %d", category, count, gGameProgress.currency);
        menuStep = 2;
        // Weapon and item lists wait here for 10 updates. The other kinds fall through and take
        // input in this same update.
        if (c.kind == kShopWeapons || c.kind == kShopItems) {
            countdown = kF00ListSettle;
            return;
        }
        countdown = 0;
        [[fallthrough]];
    }
    case 2:
        if (countdown > 0) {
            --countdown;
            return;
        }
        selectedItem = ShopList::GetSelected(screens[slot]);
        if ((HudMenuTrigger & HudMenuInput::kDecide) != 0) {
            // A negative selection means no item, and locked items can't be opened. Sold-out ones
            // can: the dialog then shows them without a choice.
            if (selectedItem >= 0 && ShopState(c.kind, selectedItem) != kShopLocked) {
                Cue("core", kCueOpen);
                menuMode = c.dialog;
                menuStep = 0;
            }
        } else if ((HudMenuTrigger & (HudMenuInput::kCancelA | HudMenuInput::kCancelB)) != 0) {
            MoneyDisplay::SetHidden(moneyWork, 1);
            moneyShown = 0;
            ShopList::Close(screens[slot]);
            Cue("core", kCueBack);
            // Closing takes time. Step 3 polls for its end before the screen is destroyed.
            menuStep = 3;
        }
        return;
    case 3:
        if (ShopList::IsClosed(screens[slot]) == 0)
            return;
        menuMode = kMainMenu;
        menuStep = 0;
        CloseScreen(slot);
        return;
    default: return;
    }
}

// Step 0 opens the dialog, 1 takes the answer, 2 waits for a growth animation, 10 for the dialog's
// own, and 20 shows an owned item that can only be closed. Every way back goes through backToList.
void cRf00::DialogMode(int category)
{
    if (static_cast<unsigned>(category) >= static_cast<unsigned>(kF00Categories_))
        return;
    const cF00Category& c = kF00Categories[category];
    const int slot = c.dialog;
    const bool technique = c.kind == kShopTechniques;
    cHudScreen* dialog = screens[slot];
    auto backToList = [&] {
        menuMode = c.list;
        menuStep = 0;
        CloseScreenOrDialog(slot);
    };
    switch (menuStep) {
    case 0:
        if (EnsureScreen(slot) == 0)
            return;
        // The pointer taken at the top was null if EnsureScreen has just opened the screen, so it
        // is read again.
        dialog = screens[slot];
        ShopDialog::Setup(dialog, category, selectedItem, 0);
        // The cursor starts on cancel, so a decide press carried over from the list buys nothing.
        answerCursor = kCancel;
        if (ShopState(c.kind, selectedItem) == kShopSoldOut) {
            HwDebugPrint("[Rf00] item %d of list %d owned", selectedItem, category);
            menuStep = 20;
        } else {
            ShopDialog::SetCursor(dialog, answerCursor, 0);
            menuStep = 1;
        }
        return;
    case 1: {
        // Techniques have the trial as a third answer. The count also bounds the wrap below: with
        // two answers -1 becomes 1 and 2 becomes 0.
        const int answers = technique ? 3 : 2;
        const int before = answerCursor;
        if ((HudMenuDirection & (HudMenuInput::kLeftRepeat | HudMenuInput::kLeft)) != 0)
            --answerCursor;
        else if ((HudMenuDirection & (HudMenuInput::kRightRepeat | HudMenuInput::kRight)) != 0)
            ++answerCursor;
        answerCursor = (answerCursor % answers + answers) % answers;
        if (answerCursor != before)
            ShopDialog::SetCursor(dialog, answerCursor, 1);
        if ((HudMenuTrigger & HudMenuInput::kDecide) != 0) {
            if (answerCursor == kTry && technique) {
                HwDebugPrint("[Rf00] trial of technique %d", selectedItem);
                // Only the state changes; mode and step keep pointing at this dialog, and its
                // screen stays open.
                state = kStateTrial;
                stateStep = 0;
                Cue("core", kCueDecide);
            } else if (answerCursor == kCancel) {
                ShopDialog::Decide(dialog, kCancel);
                Cue("core", kCueBack);
                menuStep = 10;
            } else if (c.canBuy(selectedItem) != 0) {
                Cue("room", kCueBuy);
                ShopDialog::Decide(dialog, kBuy);
                c.buy(selectedItem);
                HwDebugPrint("[Rf00] bought item %d of list %d: money %d", selectedItem, category,
                             gGameProgress.currency);
                // The purchase is already made at this point. Step 10 just lets the dialog finish
                // before going back.
                menuStep = 10;
                // Replaces step 10 for the two growth items. The HUD is moved to front mode for
                // the animation, and step 2 has to set it back.
                if (c.kind == kShopItems && (selectedItem == 14 || selectedItem == 16)) {
                    if (selectedItem == 14)
                        PlayerHud::ShowGrowthA();
                    else
                        PlayerHud::ShowGrowthB();
                    PlayerHud::SetFrontMode(1);
                    menuStep = 2;
                }
            } else {
                Cue("core", kCueShort);
            }
            return;
        }
        if ((HudMenuTrigger & (HudMenuInput::kCancelA | HudMenuInput::kCancelB)) != 0) {
            // Closes at once, while choosing the cancel answer plays the dialog's decide animation
            // first.
            backToList();
            Cue("core", kCueBack);
        }
        return;
    }
    case 2:
        if ((selectedItem == 14 && PlayerHud::IsGrowingA() != 0) ||
            (selectedItem == 16 && PlayerHud::IsGrowingB() != 0))
            return;
        PlayerHud::SetFrontMode(0);
        backToList();
        return;
    case 10:
        if (ShopDialog::IsAnimating(dialog) != 0)
            return;
        {
            // Step 10 is reached from cancel too, so the answer is tested as well as the item. The
            // mode is set back to the list before the state changes, so the menu doesn't resume in
            // a closed dialog.
            const bool fight = c.kind == kShopExtras && answerCursor == kBuy && selectedItem == 5;
            backToList();
            if (fight) {
                state = kStateRodanStart;
                stateStep = 0;
            }
        }
        return;
    case 20:
        if ((HudMenuTrigger & (HudMenuInput::kCancelA | HudMenuInput::kCancelB)) != 0) {
            backToList();
            Cue("core", kCueBack);
        }
        return;
    default: return;
    }
}

// ---- pointer ----

namespace {

using cRegion = cRf00::cRegion;

// Each menu entry has two regions with the same rectangle, at an even and an odd index. RegionAt
// returns the first match, so entry n comes out as 2n, and 12 is the decide button. A point at
// (200, 310) gives region 4, entry 2.
constexpr cRegion kF00MainEnglish[] = {
    {1, 140, 190, 450, 245}, {0, 140, 190, 450, 245}, {1, 140, 245, 450, 302}, {0, 140, 245, 450, 302},
    {1, 140, 302, 450, 362}, {0, 140, 302, 450, 362}, {1, 140, 362, 450, 415}, {0, 140, 362, 450, 415},
    {1, 140, 415, 450, 472}, {0, 140, 415, 450, 472}, {1, 140, 472, 450, 530}, {0, 140, 472, 450, 530},
    {2, 1020, 650, 1180, 685},
};
// Differs from the English table only in the last region, which begins further left, at 995.
constexpr cRegion kF00MainJapanese[] = {
    {1, 140, 190, 450, 245}, {0, 140, 190, 450, 245}, {1, 140, 245, 450, 302}, {0, 140, 245, 450, 302},
    {1, 140, 302, 450, 362}, {0, 140, 302, 450, 362}, {1, 140, 362, 450, 415}, {0, 140, 362, 450, 415},
    {1, 140, 415, 450, 472}, {0, 140, 415, 450, 472}, {1, 140, 472, 450, 530}, {0, 140, 472, 450, 530},
    {2, 995, 650, 1180, 685},
};
// Regions 0 and 2 are the two answers, 4 is the decide button and 5 and 6 turn the pages.
// OnPointer depends on these positions.
constexpr cRegion kF00DialogEnglish[] = {
    {1, 700, 560, 898, 613}, {0, 700, 560, 898, 613}, {1, 898, 560, 1100, 613}, {0, 898, 560, 1100, 613},
    {2, 1020, 650, 1180, 685}, {2, 805, 245, 848, 280}, {2, 920, 245, 965, 280},
};
constexpr cRegion kF00DialogJapanese[] = {
    {1, 700, 560, 898, 613}, {0, 700, 560, 898, 613}, {1, 898, 560, 1100, 613}, {0, 898, 560, 1100, 613},
    {2, 995, 650, 1180, 685}, {2, 805, 245, 848, 280}, {2, 920, 245, 965, 280},
};
// Three answers sit at 0, 2 and 4, so the decide button moves to 9. The pages stay at 5 and 6 as
// in the other dialogs. The empty entries 7 and 8 just hold their places; RegionAt skips regions
// without width.
constexpr cRegion kF00TechniqueEnglish[] = {
    {1, 630, 560, 808, 613}, {0, 630, 560, 808, 613}, {1, 808, 560, 979, 613}, {0, 808, 560, 979, 613},
    {1, 979, 560, 1156, 613}, {2, 805, 245, 848, 280}, {2, 920, 245, 965, 280}, {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0}, {2, 1020, 650, 1180, 685},
};
constexpr cRegion kF00TechniqueJapanese[] = {
    {1, 630, 560, 808, 613}, {0, 630, 560, 808, 613}, {1, 808, 560, 979, 613}, {0, 808, 560, 979, 613},
    {1, 979, 560, 1156, 613}, {2, 805, 245, 848, 280}, {2, 920, 245, 965, 280}, {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0}, {2, 995, 650, 1180, 685},
};

// Takes the count from the array type, so a table can grow without a number to update elsewhere.
template <std::size_t N>
constexpr cRf00::cPointerHookRecord Hook(const cRegion (&regions)[N])
{
    return {cRf00::PointerHook, static_cast<int>(N), regions};
}

// By game language word: 0 Japanese, 1 English, 3 German, 4 French, 5
// Spanish, 6 Italian. The languages without regions of their own take the
// English ones.
const cRf00::cPointerHookRecord kF00HooksEnglish[] = {Hook(kF00MainEnglish), Hook(kF00DialogEnglish),
                                                      Hook(kF00TechniqueEnglish)};
const cRf00::cPointerHookRecord kF00HooksJapanese[] = {Hook(kF00MainJapanese), Hook(kF00DialogJapanese),
                                                       Hook(kF00TechniqueJapanese)};
constexpr int kF00Languages = 7;
// Indexed by the language word, with one entry for each value from 0 to 6. The record number then
// selects the main menu, dialog or technique regions.
const cRf00::cPointerHookRecord* const kF00HooksByLanguage[kF00Languages] = {
    kF00HooksJapanese, kF00HooksEnglish, kF00HooksEnglish, kF00HooksEnglish,
    kF00HooksEnglish,  kF00HooksEnglish, kF00HooksEnglish,
};
constexpr int kF00UiWidth = 1280, kF00UiHeight = 720;
constexpr int kF00MaskDecide = 27, kF00MaskPrev = 41, kF00MaskNext = 40;

// The input mapper's button masks as menu trigger bits.
std::uint32_t MaskBits(int mask)
{
    // An unknown mask gives 0, which changes nothing when it is combined into the trigger word.
    switch (mask) {
    case kF00MaskDecide: return HudMenuInput::kDecide;
    case kF00MaskPrev: return HudMenuInput::kPrevPageA;
    case kF00MaskNext: return HudMenuInput::kNextPageA;
    default: return 0;
    }
}

} // namespace

// Out-of-range arguments are replaced rather than refused: the language by 1, English, and the
// record by 0, the main menu. The returned reference is to constant data and stays valid.
const cRf00::cPointerHookRecord& cRf00::ShopPointerHooks(int language, int record)
{
    const unsigned l = static_cast<unsigned>(language) < static_cast<unsigned>(kF00Languages)
                           ? static_cast<unsigned>(language)
                           : 1u;
    const unsigned r = static_cast<unsigned>(record) < static_cast<unsigned>(kHookRecords)
                           ? static_cast<unsigned>(record)
                           : 0u;
    return kF00HooksByLanguage[l][r];
}

// Right and bottom edges are exclusive, so neighbouring regions don't overlap: y = 245 belongs to
// the second menu entry, not the first. Points outside the 1280 by 720 area give -1, like points
// that hit nothing.
int cRf00::RegionAt(const cPointerHookRecord& record, int x, int y)
{
    if (x < 0 || y < 0 || x >= kF00UiWidth || y >= kF00UiHeight)
        return -1;
    for (int i = 0; i < record.count; ++i) {
        const cRegion& g = record.regions[i];
        if (g.x1 > g.x0 && x >= g.x0 && x < g.x1 && y >= g.y0 && y < g.y1)
            return i;
    }
    return -1;
}

// The cast is unchecked, so this hook may only be used while the room passed in is a cRf00. A null
// room counts as not handled.
int cRf00::PointerHook(cRoom* room, int region)
{
    return room == nullptr ? 0 : static_cast<cRf00*>(room)->OnPointer(region);
}

// Turns a region into the same inputs the pad gives: a cursor move, or a bit in the menu trigger
// that the mode handlers test. Returns 0 when the pointer had nothing to act on.
int cRf00::OnPointer(int region)
{
    if (state != kStateMenu)
        return 0;
    const int slot = menuMode;
    if (slot < kScreenSlots && (screens[slot] == nullptr || screens[slot]->IsReady() == 0))
        return 0;
    if (menuMode == kMainMenu) {
        // Stores the distance instead of moving the cursor. Region 8 with the cursor on 1 gives 8
        // / 2 - 1 = 3, which MainMenu works off.
        if (region >= 0 && region <= 10 && region % 2 == 0)
            pointerSteps = region / 2 - menuCursor;
        else if (region == 12)
            HudMenuTrigger |= MaskBits(kF00MaskDecide);
        return 1;
    }
    const bool technique = menuMode == kTechniqueDialog;
    const bool dialog = technique || menuMode == kWeaponDialog || menuMode == kAccessoryDialog ||
                        menuMode == kItemDialog || menuMode == kExtraDialog;
    if (!dialog)
        return 1;
    const int before = answerCursor;
    // An owned item's dialog has no answers to choose, so the answer regions are ignored while the
    // page regions still work.
    const bool described = menuStep == 20;
    if (region == 5 || region == 6) {
        // With a single page there is nothing to turn, and the region counts as not handled.
        if (ShopDialog::GetPageCount(screens[slot]) < 2)
            return 0;
        HudMenuTrigger |= MaskBits(region == 5 ? kF00MaskPrev : kF00MaskNext);
    } else if (technique) {
        if (region == 0 && !described)
            answerCursor = kTry;
        else if (region == 2 && !described)
            answerCursor = kBuy;
        else if (region == 4 && !described)
            answerCursor = kCancel;
        else if (region == 9)
            HudMenuTrigger |= MaskBits(kF00MaskDecide);
        answerCursor = answerCursor < 0 ? 0 : answerCursor > 2 ? 2 : answerCursor;
    } else {
        if (region == 0 && !described)
            answerCursor = kBuy;
        else if (region == 2 && !described)
            answerCursor = kCancel;
        else if (region == 4)
            HudMenuTrigger |= MaskBits(kF00MaskDecide);
        // Keeps the cursor within the two answers of this kind of dialog; the technique branch
        // clamps to three instead.
        answerCursor = (answerCursor % 2 + 2) % 2;
    }
    if (answerCursor != before)
        ShopDialog::SetCursor(screens[slot], answerCursor, 1);
    return 1;
}

// ---- leaving ----

void cRf00::StartLeaveTask()
{
    StartScript(&cRf00::LeaveTask, 0, 0);
}

void cRf00::LeaveTask(int)
{
    HudSystem::CloseButtonGuide(0);
    if (gPlayer != nullptr)
        gPlayer->Enable();
    ScenarioManager::Wait(1);
    // Saves only with a save folder, a signed-in user and progress words that differ from those
    // taken in BeginLoad. A visit that changed neither word skips the save and its icon.
    if (IsSaveFolderSet() != 0 && IsUserSignedIn() != 0 &&
        (gGameProgress.scriptBits != savedFlagsWord || gGameProgress.objectBits != savedFlagsWord2)) {
        SaveProgressIcon::Show();
        RequestSaveCheckpoint();
        // The leaving event and the scene change must wait until the save has finished.
        while (IsSaveIdle() == 0)
            ScenarioManager::Wait(1);
        SaveProgressIcon::Release();
        HwDebugPrint("[Rf00] saved on leaving");
    }
    GameFlags::SetBits(kF00StateWord, kF00EventHold);
    if (gGameProgress.chapter == kF00QuickChapter) {
        // Event 10 needs the HUD layer while it plays, and its end hook hides it. For event 1 the
        // layer is hidden beforehand.
        PlayEventLogged(10, true);
    } else {
        HudSystem::SetLayerVisible(kHudLayer, 0);
        PlayEventLogged(1, true);
    }
    GameFlags::ClearBits(kF00StateWord, kF00EventHold);
    SceneManager::RequestContinue();
    ScenarioManager::EndScriptControl(0);
    ScenarioManager::ExitTask();
}

// ---- event hooks ----

void cRf00::ShopEventStart()
{
    if (gPlayer != nullptr)
        gPlayer->Enable();
    SetRoomFilterParam(1, 0, kRoom);
    SetRoomFilterParam(0, 1, kRoom);
    em0510::SetAllDisabled(1);
    ShopRecordMusic = 0;
    // The first event of the visit replaces the black hold with a fade-in. Clearing the flag keeps
    // later events from fading again.
    if (ShopOpeningFade != 0) {
        Remove(ShopHoldFade);
        FadeIn(20);
        ShopOpeningFade = 0;
    }
}

// Like ShopEventStart, but leaves the opening fade alone.
void cRf00::RodanEndEventStart()
{
    if (gPlayer != nullptr)
        gPlayer->Enable();
    SetRoomFilterParam(1, 0, kRoom);
    SetRoomFilterParam(0, 1, kRoom);
    em0510::SetAllDisabled(1);
    ShopRecordMusic = 0;
}

// Sets the two filter parameters the opposite way round from the other start hooks.
void cRf00::ShopTalkEventStart()
{
    SetRoomFilterParam(0, 0, kRoom);
    SetRoomFilterParam(1, 1, kRoom);
}

// Carries out the numbered cues that the events send: follow-up events, the record's music, the
// item-get screen and skipping. Unknown values do nothing.
void cRf00::ShopEventMessage(int value)
{
    switch (value) {
    case 1: {
        int event = -1;
        // Weapons that share a case share a follow-up event; 2 and 6 both play 103. A weapon
        // without a case starts none.
        switch (ShopRecordWeapon) {
        case 1:
        case 17: event = 104; break;
        case 2:
        case 6: event = 103; break;
        case 3: event = 105; break;
        case 7: event = 107; break;
        case 8:
        case 9: event = 106; break;
        case 16: event = 108; break;
        default: break;
        }
        if (event >= 0)
            StartEventModule(1, event, 0);
        return;
    }
    case 2: StartEventModule(1, 109, 0); return;
    case 10:
        // Applies to the ninth record, as the count still excludes the one being handed over.
        // Value 50 sets the cue word, after which this value no longer starts the event.
        if (ShopLastRecordCue == 0 && gGameProgress.ShopRecordCount == 8)
            StartEventModule(1, 110, 0);
        return;
    case 3: StartEventModule(1, 110, 0); return;
    // The handle is kept so that value 20 can stop exactly this music. 0 stands for no music.
    case 11: ShopRecordMusic = static_cast<int>(SoundBgmPlay(0, GetRecordTrack(ShopRecordWeapon), 0)); return;
    case 12:
        // A repeated cue must not open a second screen, as the pointer to the first would be lost.
        if (ShopGetScreen == nullptr) {
            ShopGetScreen = UiStandIn::Open(ShopRoomIds::kItemGet, 0);
            const bool owned18 = ShopRecordWeapon == 18 && gGameProgress.weaponSets.IsWeaponOwned(18) != 0;
            if (ShopGetScreen != nullptr)
                ShopGetScreen->SetValue(owned18 ? 13 : ShopRecordWeapon);
            HwDebugPrint("[Rf00] item-get screen: %s %d", owned18 ? "item" : "weapon",
                         owned18 ? 13 : ShopRecordWeapon);
        }
        return;
    case 20:
        // The music is stopped before the events are skipped, so it doesn't play on into the menu.
        if (ShopRecordMusic != 0) {
            SoundBgmStop(ShopRecordMusic, 30.0f);
            ShopRecordMusic = 0;
        }
        SkipEvents();
        return;
    case 21: CloseElement(ShopGetScreen); return;
    case 50: ShopLastRecordCue = 1; return;
    default: return;
    }
}

void cRf00::RodanStartEventMessage(int value)
{
    if (value == 20)
        SkipEvents();
}

// Catches an event that ended or was skipped before value 21 closed the screen. If the screen is
// gone already, there is no cue either.
void cRf00::ShopEventEnd()
{
    if (ShopGetScreen == nullptr)
        return;
    Cue("core", kCueDecide);
    CloseElement(ShopGetScreen);
}

void cRf00::ShopEvent10End()
{
    HudSystem::SetLayerVisible(kHudLayer, 0);
}

// Raises the bit anew on every frame of a record event; OpeningTask clears it after the last one.
void cRf00::ShopRecordEventFrame()
{
    GameFlags::SetBits(kF00SceneWord, kF00RecordFrame);
}

void cRf00::RodanEventFrame()
{
    em0510::ShowPropFlagOf(0);
}
