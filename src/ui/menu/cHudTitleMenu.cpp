/*
 * Runs the title screen as a state machine in which each Update advances loading, the attract
 * picture with sign-in, the menus or the exit prompt by state, sub-state and a step parameter. A
 * choice is handed over through result and leave, and the menus then take no input until
 * Acknowledge clears leave. RefreshItems updates itemBits at the end of each menu frame, so input
 * works from the previous frame's bits and several decisions ask the services again. Cursor,
 * pointer and scripted choices share the three indices reached through IndexOf. The script queues
 * are file globals, shared by every instance.
 */
#include "ui/menu/cHudTitleMenu.h"

#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/graphic/cTargetTexture.h"
#include "hw/input/cInputMapper.h"
#include "hw/os/HwOs.h"
#include "render/FadeManager.h"
#include "save/SaveData.h"
#include "save/SaveSlotServices.h"
#include "save/ServiceUser.h"
#include "state/GameProgress.h"
#include "scene/TitleSignIn.h"
#include "sound/SoundApi.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudKeyGlyphTable.h"
#include "ui/element/HudTextPlayer.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudMessageStack.h"
#include "ui/element/cMenuInputScript.h"
#include "ui/layout/IdSpecialTexture.h"
#include "ui/menu/MenuHitTable.h"
#include "ui/menu/cTitleMenuPanel.h"

#include <cstdlib>

namespace {

constexpr int kAttractPromptPriority = 255;
constexpr int kListPriorityOffset = 30;
constexpr int kGuideType = 4, kGuidePriority = 240;
constexpr int kAttractCue = 541, kSignedInCue = 548;
constexpr int kSignedInFrames = 8, kEffectFrames = 20;
constexpr int kExitFadeFrames = 61, kExitWaitFrames = 30;
constexpr int kSelectedStep = 1;
constexpr int kPromptShownPart = 10;
constexpr std::uint32_t kClear = 0x00000000u, kBlack = 0xFF000000u;
constexpr std::uint32_t kCancelTrigger = 0x20u;

// Indexed by main item. The ids do not rise with the item number, so reordering the main items
// means reordering this table as well.
constexpr std::uint32_t kMainHelp[cHudTitleMenu::kMainItems] = {0x20000004u, 0x20000005u, 0x20000017u,
                                                                0x20000007u, 0x20000016u, 0x20000015u};
// Sub-menu ids do run in item order, so the index is added to the base: item 2 of A gives
// 0x2000000A, and B follows directly at 0x2000000B.
constexpr std::uint32_t kSubHelpA = 0x20000008u, kSubHelpB = 0x2000000Bu;

// Item bits set by the refresh, and the list items that follow bits.
constexpr int kBitSignedIn = 1, kBitOnline = 2, kBitService = 4, kBitProgress = 6, kBitExtra = 8;
// The position here is the number passed to SetItemEnabled and SetItemDisabled, which is not
// mainIndex: kBitService sits at position 1 but guards mainIndex 2.
constexpr int kListItemBits[5] = {kBitProgress, kBitService, kBitSignedIn, kBitOnline, kBitExtra};

constexpr int kScriptMax = 16;
// A queue filled at count and read at next, without wrapping. The waited total is not reset
// between entries, so each entry's frames are measured from the first waited frame.
struct cTitleMenuScript {
    int count = 0;
    int next = 0;
    int waited = 0;
    struct {
        int code;
        int frames;
    } entry[kScriptMax] = {};
};
cTitleMenuScript gTitleMenuScript;
cMenuInputScript gTitleMenuInput;

// The pointer rectangles (1280 x 720, y down), our own over the rows of
// the menu panel: rectangle 2n is item n, 2n + 1 its hover band, and the
// cancel area has the event number the menu takes for it. Rectangles that
// stand only for event numbers are empty.
constexpr std::int32_t kHitLeft = 440, kHitRight = 840, kHitTop = 200, kHitRowStep = 64, kHitRowHeight = 48;
// Left 1 lies beyond right 0, and top 1 below bottom 0, so no point falls inside.
constexpr MenuHitRect kHitNone = {MenuHitRect::kHover, 1, 1, 0, 0};
constexpr MenuHitRect kHitBack = {MenuHitRect::kChoice, 40, 640, 240, 700};

// Item 2 spans y 328 to 376, which leaves a 16-pixel gap before item 3 at 392. The last main item
// ends at 568, above the cancel area at 640.
constexpr MenuHitRect ItemRect(int item, int kind)
{
    return {kind, kHitLeft, kHitTop + kHitRowStep * item, kHitRight, kHitTop + kHitRowStep * item + kHitRowHeight};
}

// Items, then empty rectangles up to the cancel event.
template <int kItems, int kCancelEvent>
struct cTitleHitRects {
    MenuHitRect rects[kCancelEvent + 1] = {};
    constexpr cTitleHitRects()
    {
        // For sub-menu A (3 items, cancel 9), rectangles 0 to 5 cover the items, 6 to 8 are empty
        // and 9 cancels. The main menu's six items fill 0 to 11, so it has no empty ones.
        for (int i = 0; i < kCancelEvent; ++i)
            rects[i] = i / 2 < kItems ? ItemRect(i / 2, i % 2 == 0 ? MenuHitRect::kItem : MenuHitRect::kHover)
                                      : kHitNone;
        rects[kCancelEvent] = kHitBack;
    }
};

constexpr cTitleHitRects<cHudTitleMenu::kMainItems, 12> kMainHitRects;
constexpr cTitleHitRects<cHudTitleMenu::kSubItemsA, 9> kSubAHitRects;
constexpr cTitleHitRects<cHudTitleMenu::kSubItemsB, 4> kSubBHitRects;

// Returns 0 when the page is not a title menu; otherwise OnPointer's answer is passed on.
int TitleMenuHit(cHudWork* page, int rect)
{
    auto* menu = dynamic_cast<cHudTitleMenu*>(page);
    return menu != nullptr ? menu->OnPointer(rect) : 0;
}

// The table keeps a pointer into r, so r must have static storage, as the three constants passed
// below do.
template <typename Rects>
constexpr MenuHitTable TitleHitTable(const Rects& r)
{
    return {TitleMenuHit, static_cast<std::uint32_t>(sizeof r.rects / sizeof r.rects[0]), r.rects};
}

constexpr MenuHitTable kTitleHitTables[3] = {TitleHitTable(kMainHitRects), TitleHitTable(kSubAHitRects),
                                             TitleHitTable(kSubBHitRects)};

// Our texts of "core.mes" (message kind 1, file 0): the start prompt and
// the item labels of the main menu (18-23), sub-menu A (24-26) and
// sub-menu B (27-28), typed centred on these points left of the items'
// rows.
constexpr int kCoreMessKind = 1;
// The message kind occupies the top four bits and the text number the low ones: the prompt is
// 0x10000001 and label 18 is 0x10000012.
constexpr std::uint32_t kPromptText = (static_cast<std::uint32_t>(kCoreMessKind) << 28) | 1u;
constexpr std::uint32_t kFirstLabelText = (static_cast<std::uint32_t>(kCoreMessKind) << 28) | 18u;
constexpr std::uint32_t kFirstSubLabelTextA = kFirstLabelText + cHudTitleMenu::kMainItems;
constexpr std::uint32_t kFirstSubLabelTextB = kFirstSubLabelTextA + cHudTitleMenu::kSubItemsA;
constexpr int kLabelCentre = 250, kPromptCentre = 640, kPromptTop = 520;

void PlayRoomCue(int cue)
{
    SoundPlaySe("room", cue);
}

// The attract picture's three panes show slices of the resolved scene
// (corners top-left, top-right, bottom-left, bottom-right), brightened.
constexpr int kCaptureParts[3] = {200, 201, 202};
// Each pane covers 0.867 by 0.6 of the texture, and each following pane starts 0.2 further left
// and 0.2 further down. Some corners lie outside 0 to 1.
constexpr float kCaptureUv[3][8] = {{0.27f, -0.03f, 1.137f, -0.03f, 0.27f, 0.57f, 1.137f, 0.57f},
                                    {0.07f, 0.17f, 0.937f, 0.17f, 0.07f, 0.77f, 0.937f, 0.77f},
                                    {-0.13f, 0.37f, 0.737f, 0.37f, -0.13f, 0.97f, 0.737f, 0.97f}};
constexpr float kCaptureColour = 1024.0f;

void ShowSceneCapture(cHudWork* picture)
{
    const cTargetTexture* capture = SceneCaptureTarget();
    // Without a capture target the panes are still set up, but with a null bank.
    const cTextureBank* bank = capture != nullptr ? &capture->View() : nullptr;
    const D3DXVECTOR4 colour{kCaptureColour, kCaptureColour, kCaptureColour, kCaptureColour};
    for (int i = 0; i < 3; ++i) {
        picture->SetPartTexture(kCaptureParts[i], bank, 0, kCaptureUv[i]);
        picture->SetPartColor(kCaptureParts[i], colour);
    }
}

// Effect 1 of the title room's bank, at the origin, as the logo settles.
constexpr std::uint32_t kTitleEffectBank = 0xF000;
constexpr int kLogoEffect = 1;

} // namespace

// Main items are range checked and give 0 outside 0 to 5. For the sub-menus the item is added
// unchecked, so callers must pass a valid index.
std::uint32_t cHudTitleMenu::HelpLine(int menu, int item)
{
    switch (menu) {
    case kMainMenu:
        return item >= 0 && item < kMainItems ? kMainHelp[item] : 0;
    case kSubMenuA:
        return kSubHelpA + static_cast<std::uint32_t>(item);
    case kSubMenuB:
        return kSubHelpB + static_cast<std::uint32_t>(item);
    default:
        return 0;
    }
}

const MenuHitTable* cHudTitleMenu::HitTable(int menu)
{
    return menu >= kMainMenu && menu <= kSubMenuB ? &kTitleHitTables[menu - kMainMenu] : nullptr;
}

// ItemBit counts from the top, so bit 1 is 0x40000000 and bit 8 is 0x00800000. n must stay within
// 0 to 31 for the shift to be defined.
int cHudTitleMenu::HasItemBit(int n) const
{
    return (itemBits & ItemBit(n)) != 0 ? 1 : 0;
}

void cHudTitleMenu::SetItemBit(int n, int on)
{
    if (on != 0)
        itemBits |= ItemBit(n);
    else
        itemBits &= ~ItemBit(n);
}

int cHudTitleMenu::Start()
{
    const int ok = cHudMenuWork::Start();
    attract = logo = prompt = nullptr;
    menuList = nullptr;
    promptText = nullptr;
    for (cMessPlayerHud*& label : labels)
        label = nullptr;
    waitingForStart = 0;
    SetStateQuiet(kLoading);
    itemBits = 0;
    // Items begin enabled. Bits 1, 2 and 4 are replaced by the real service state at the first
    // RefreshItems, while bit 8 keeps this value; bit 6 is read from the progress flag straight
    // away.
    for (int n : {0, 1, 2, 3, 4, 5, 8})
        SetItemBit(n, 1);
    SetItemBit(kBitProgress, cGameProgress::TestFlagSet1(1));
    leave = refresh = hold = result = subIndexB = countdown = 0;
    helpPushed = 0;
    return ok;
}

void cHudTitleMenu::OnOpen()
{
    HudSystem::LoadWorkData(kAttractId);
}

void cHudTitleMenu::OnClose()
{
    gTitleMenuInput.Withdraw();
    CloseAttractChildren();
    HudCloseHeld(logo);
    HudCloseHeld(menuList);
    KillLabels();
    PopHelp();
    // The attract data goes after CloseAttractChildren, because the attract child was created from
    // this id.
    HudSystem::ReleaseWorkData(kAttractId);
    HudSystem::CloseButtonGuide(0);
}

void cHudTitleMenu::Update()
{
    cHudMenuWork::Update();
    // Cleared each frame and raised again by the sign-in steps, so it drops by itself once they
    // end.
    signingIn = 0;
    // Scripted input goes in before the state runs, so the menu code below can act on it in the
    // same frame.
    if (GetState() == kMenus)
        gTitleMenuInput.Apply("TitleInput");
    else
        gTitleMenuInput.Withdraw();
    switch (GetState()) {
    case kLoading:
        LoadingState();
        break;
    case kAttract:
        AttractState();
        break;
    case kMenus:
        MenusState();
        break;
    case kExitPrompt:
        ExitPromptState();
        break;
    default:
        break;
    }
}

// Waits for the data requested in OnOpen. Sub-state 2 has no step of its own: the element rests
// there until ShowAttract or another call changes the state.
void cHudTitleMenu::LoadingState()
{
    if (GetSubState() == 0) {
        waitingForStart = 0;
        hold = 0;
        SetStateQuiet(kLoading, 1);
    } else if (GetSubState() == 1 && HudSystem::IsWorkDataReady(kAttractId) != 0) {
        SetStateQuiet(kLoading, 2);
    }
}

void cHudTitleMenu::AttractState()
{
    switch (GetSubState()) {
    case 0:
        HudSystem::CloseButtonGuide(0);
        PopHelp();
        TitleResetSignIn();
        // Cancelling the main menu leads back here, so the list may exist already; it is hidden
        // and kept for the next OpenMenuList.
        if (menuList != nullptr)
            menuList->SetAllVisible(0);
        KillLabels();
        HudCloseHeld(logo);
        // The null checks let this step run again while the picture, prompt or text is still up,
        // without creating a second one.
        if (attract == nullptr) {
            attract = CreateChild(kAttractId, GetPriority() + 1);
            if (attract != nullptr) {
                ShowSceneCapture(attract);
                attract->OnInputModeChanged(HudInputDevice);
            }
        }
        if (prompt == nullptr)
            prompt = CreateChild(kPromptId, kAttractPromptPriority);
        if (prompt != nullptr) {
            prompt->SetGroupParam(1);
            prompt->SetPartVisible(kPromptShownPart, 1, 1);
        }
        if (promptText == nullptr)
            promptText = HudTextPlayer::PlayAt(kPromptText, kPromptCentre, kPromptTop, 1, 1, kAttractPromptPriority, -1);
        hold = 0;
        countdown = kAttractFrames;
        SetStateQuiet(kAttract, 1);
        break;
    case 1:
        // The count is lowered before the test, so the cue plays on the 80th frame of this step.
        if (--countdown < 1) {
            PlayRoomCue(kAttractCue);
            SetStateQuiet(kAttract, 2);
        }
        break;
    case 2:
        waitingForStart = 1;
        // A hold skips TitlePressStart altogether and also stops the script's count. It lasts
        // until a state start such as sub-state 0 above clears it.
        if (hold == 0 && TitlePressStart() != 0) {
            HwDebugPrint("[TitleMenu] start pressed");
            waitingForStart = 0;
            signingIn = 1;
            SetStateQuiet(kAttract, 3);
        } else if (hold == 0) {
            ScriptWaitFrame();
        }
        break;
    case 3:
        signingIn = 1;
        TitleSignInStep();
        if (TitleSignInIdle() != 0) {
            PlayRoomCue(kSignedInCue);
            // Each new sign-in starts the menus from their first items, whatever was selected
            // before a return to the attract picture.
            mainIndex = subIndexA = subIndexB = 0;
            if (logo == nullptr)
                logo = CreateChild(kLogoId, GetPriority());
            if (logo != nullptr)
                logo->OnInputModeChanged(HudInputDevice);
            // The picture sits one priority above the logo, so it is made transparent to uncover
            // it; closing it waits for sub-state 5.
            if (attract != nullptr)
                attract->SetAlpha(0.0f);
            countdown = kSignedInFrames;
            gInputMapper.ResetBindings();
            SetStateQuiet(kAttract, 4);
        }
        break;
    case 4:
        // Testing below zero after lowering gives one frame more than the constant: 8 runs out on
        // the 9th frame, and the 20 set below on the 21st.
        if (--countdown < 0) {
            const D3DXVECTOR3 origin{0.0f, 0.0f, 0.0f};
            EspManager::CallEffectAt(kTitleEffectBank, kLogoEffect, nullptr, &origin, nullptr, 0, nullptr, 0);
            countdown = kEffectFrames;
            SetStateQuiet(kAttract, 5);
        }
        break;
    case 5:
        if (--countdown < 0) {
            CloseAttractChildren();
            ChangeState(kMenus);
        }
        break;
    default:
        break;
    }
}

void cHudTitleMenu::OpenMenuList()
{
    if (menuList == nullptr)
        menuList = dynamic_cast<cTitleMenuPanel*>(CreateChild(cTitleMenuPanel::kHudId, GetPriority() + kListPriorityOffset));
    if (menuList != nullptr) {
        menuList->SetAllVisible(1);
        ShowLabels(kMainMenu);
    }
}

// MenusState calls this on every input frame. If a sub-menu's panel does not exist yet, it returns
// with nothing changed and a later frame types the labels.
void cHudTitleMenu::ShowLabels(int menu)
{
    if (menuList == nullptr)
        return;
    std::uint32_t first = kFirstLabelText;
    int items = kMainItems;
    if (menu == kSubMenuA) {
        if (menuList->GetSubMenuA() == nullptr)
            return;
        first = kFirstSubLabelTextA;
        items = kSubItemsA;
    } else if (menu == kSubMenuB) {
        if (menuList->GetSubMenuB() == nullptr)
            return;
        first = kFirstSubLabelTextB;
        items = kSubItemsB;
    } else if (menu != kMainMenu) {
        return;
    }
    // All menus share the label slots, so the old menu's texts must go first; otherwise the null
    // test below would keep them in place.
    if (labelMenu != menu)
        KillLabels();
    labelMenu = menu;
    // Only empty slots are filled, so repeated calls do not stack texts and a slot that came back
    // null is tried again. Rows use the pointer rectangles' top and step, so changing those
    // constants moves both.
    for (int item = 0; item < items; ++item)
        if (labels[item] == nullptr)
            labels[item] = HudTextPlayer::PlayAt(first + static_cast<std::uint32_t>(item), kLabelCentre,
                                                 kHitTop + kHitRowStep * item, 1, 1,
                                                 GetPriority() + kListPriorityOffset + 1, -1);
}

void cHudTitleMenu::KillLabels()
{
    for (cMessPlayerHud*& label : labels) {
        HudTextPlayer::Kill(label);
        label = nullptr;
    }
    labelMenu = 0;
}

void cHudTitleMenu::CloseAttractChildren()
{
    HudCloseHeld(attract);
    HudCloseHeld(prompt);
    HudTextPlayer::Kill(promptText);
    promptText = nullptr;
}

// Any value other than the two sub-menus gives the main index, so the result is never null, even
// in sub-state 0.
int* cHudTitleMenu::IndexOf(int menu)
{
    return menu == kSubMenuA ? &subIndexA : (menu == kSubMenuB ? &subIndexB : &mainIndex);
}

// A previous of -1 is passed when a menu has just opened and no item was highlighted before.
void cHudTitleMenu::SelectInList(int menu, int item, int previous)
{
    if (menuList == nullptr)
        return;
    if (menu == kMainMenu)
        menuList->SelectItem(item, previous);
    else if (menu == kSubMenuA)
        menuList->SelectSubItemA(item, previous);
    else
        menuList->SelectSubItemB(item, previous);
}

void cHudTitleMenu::PushHelp(int menu, int item)
{
    // Sub-menu help is shown only for controller type 0; main menu help is shown for every type.
    if (menu != kMainMenu && HudControllerType != 0)
        return;
    cHudMessageStack::Push(HelpLine(menu, item), 0);
    helpPushed = 1;
}

void cHudTitleMenu::PopHelp()
{
    // Keeps the shared message stack balanced: without a push from this menu, a Pop could remove
    // someone else's line.
    if (helpPushed == 0)
        return;
    cHudMessageStack::Pop();
    helpPushed = 0;
}

void cHudTitleMenu::Leave(int code)
{
    result = code;
    leave = 1;
}

void cHudTitleMenu::Acknowledge()
{
    PopHelp();
    leave = 0;
}

// Works from any state because it sets the indices, list and state itself. The menu is left at
// step 0, so after Acknowledge it opens normally with the chosen item highlighted.
void cHudTitleMenu::Decide(int code)
{
    CloseAttractChildren();
    waitingForStart = 0;
    int menu = kMainMenu;
    if (code >= 0 && code < kSubItemsA) {
        menu = kSubMenuA;
        mainIndex = 0;
        subIndexA = code;
    } else if (code == kResultSubB0 || code == kResultSubB1) {
        menu = kSubMenuB;
        mainIndex = 3;
        subIndexB = code - kResultSubB0;
    } else {
        // Codes 3 and 4 select main items 1 and 2; any other code reaching this branch, such as
        // 12, selects item 4. The result still carries the code unchanged.
        mainIndex = code == kResultLoad ? 1 : (code == kResultOnline ? 2 : 4);
    }
    OpenMenuList();
    SetStateQuiet(kMenus, menu, 0);
    Leave(code);
}

void cHudTitleMenu::Script(int code, int frames)
{
    cTitleMenuScript& s = gTitleMenuScript;
    // Entries past the sixteenth are dropped silently.
    if (s.count < kScriptMax)
        s.entry[s.count++] = {code, frames};
}

// Reads pairs until the text ends, so "3 100 4 250" queues two choices and an empty text succeeds
// with none. A code without its frame count is malformed.
int cHudTitleMenu::ScriptText(const char* text)
{
    if (text == nullptr)
        return 0;
    const char* p = text;
    for (;;) {
        while (*p == ' ' || *p == '\t')
            ++p;
        if (*p == '\0')
            return 1;
        char* end = nullptr;
        const long code = std::strtol(p, &end, 10);
        // strtol leaves end at p when it finds no digits, which separates a missing number from a
        // real 0.
        if (end == p)
            return 0;
        p = end;
        const long frames = std::strtol(p, &end, 10);
        if (end == p || code < 0 || code > kResultExtra || frames < 0 || frames > 1000000)
            return 0;
        p = end;
        Script(static_cast<int>(code), static_cast<int>(frames));
    }
}

void cHudTitleMenu::ResetScript()
{
    gTitleMenuScript = cTitleMenuScript{};
    gTitleMenuInput = cMenuInputScript{};
}

int cHudTitleMenu::ScriptInputText(const char* text)
{
    return gTitleMenuInput.AddText(text);
}

int cHudTitleMenu::ScriptWaitFrame()
{
    cTitleMenuScript& s = gTitleMenuScript;
    if (s.next >= s.count)
        return 0;
    // With entries at 100 and 250 frames, the second fires after 150 further waited frames. An
    // entry whose frames have already passed fires on the next waited frame.
    if (++s.waited < s.entry[s.next].frames)
        return 0;
    Decide(s.entry[s.next++].code);
    return 1;
}

// Enters sub-menu B directly, with main item 3 as its parent. Item 0 is provisional: the opening
// step in MenusState moves to item 1 when the progress bit is off.
void cHudTitleMenu::OpenSubMenuB()
{
    ChangeState(kMenus, kSubMenuB, 0);
    subIndexB = 0;
    mainIndex = 3;
    OpenMenuList();
    SelectInList(kSubMenuB, 0, -1);
}

void cHudTitleMenu::MenusState()
{
    // While a choice awaits Acknowledge, the step stays where it is and only the item states are
    // kept current.
    if (leave != 0) {
        refresh = 1;
    } else {
        const int menu = GetSubState();
        // Opening takes separate frames: this one creates the list, the next highlights the item,
        // and input follows after that. A press that opens a menu therefore cannot also decide
        // inside it.
        if (menu == 0) {
            OpenMenuList();
            ChangeState(kMenus, kMainMenu, 0);
        } else if (menu == kSubMenuB && GetStateParameter1() >= kQuitStep) {
            QuitSteps();
        } else if (GetStateParameter1() == 0) {
            // Item 0 of sub-menu B is unavailable without progress, so the highlight must not open
            // on it.
            if (menu == kSubMenuB && HasItemBit(kBitProgress) == 0)
                subIndexB = 1;
            SelectInList(menu, *IndexOf(menu), -1);
            PushHelp(menu, *IndexOf(menu));
            SetStateQuiet(kMenus, menu, kSelectedStep);
            // Input is taken from the next frame on.
            HwDebugPrint("[TitleMenu] menu %d open", menu);
        } else {
            HudSystem::ShowButtonGuide(kGuideType, kGuidePriority, 0.0f);
            MenuPublishHitTable(HitTable(menu), this);
            ShowLabels(menu);
            if (menu == kMainMenu)
                MainMenuInput();
            else if (menu == kSubMenuA)
                SubMenuAInput();
            else if (menu == kSubMenuB)
                SubMenuBInput();
        }
    }
    RefreshItems();
    refresh = 0;
}

// Callers return at once on 1, since the state has changed and the rest of their input step
// belongs to the old menu.
int cHudTitleMenu::TakeCancel(int state, int subState)
{
    if (IsCancelTriggered() == 0)
        return 0;
    PopHelp();
    PlayCancelSe();
    ChangeState(state, subState, 0);
    return 1;
}

void cHudTitleMenu::ShowMove(int menu, int previous)
{
    const int index = *IndexOf(menu);
    if (index == previous && refresh == 0)
        return;
    if (index != previous)
        HwDebugPrint("[TitleMenu] menu %d: item %d", menu, index);
    PushHelp(menu, index);
    SelectInList(menu, index, previous);
}

void cHudTitleMenu::MainMenuInput()
{
    if (TakeCancel(kAttract, 0) != 0)
        return;
    if (IsDecideTriggered() != 0 || IsAltDecideTriggered() != 0) {
        HudPointerSelection = {};
        PopHelp();
        // Asked afresh because the service may have dropped since the bits were last refreshed.
        if (mainIndex == 2 && IsOnlineServiceReady() != 1) {
            PlayCancelSe();
            return;
        }
        PlayDecideSe();
        HwDebugPrint("[TitleMenu] menu %d: item %d decided", kMainMenu, mainIndex);
        switch (mainIndex) {
        case 0:
            // Preselects the furthest item the current state supports: 2 when online, else 1 when
            // the save status word is 1, else 0.
            subIndexA = TitleOnlineState() == 1 ? 2 : (SaveGetStatusWord() == 1 ? 1 : 0);
            ChangeState(kMenus, kSubMenuA, 0);
            break;
        case 1:
            Leave(kResultLoad);
            break;
        case 2:
            Leave(kResultOnline);
            break;
        case 3:
            ChangeState(kMenus, kSubMenuB, 0);
            break;
        case 4:
            Leave(kResultExtra);
            break;
        // Item 5 quits: it goes straight to the fade step, without setting leave or a result.
        default:
            subIndexA = 0;
            SetStateQuiet(kMenus, kSubMenuB, kQuitStep);
            break;
        }
        if (menuList != nullptr)
            menuList->EnterItem();
        return;
    }
    const int previous = mainIndex;
    MoveGridCursorWrap(&mainIndex, kMainItems, 1, kMainItems, kCursorCue);
    // Steps over item 2 in the direction of travel: coming from 1 lands on 3, and coming from 3
    // lands on 1.
    if (HasItemBit(kBitService) == 0 && mainIndex == 2)
        mainIndex = previous == 1 ? 3 : 1;
    ShowMove(kMainMenu, previous);
}

void cHudTitleMenu::SubMenuAInput()
{
    if (TakeCancel(kMenus, kMainMenu) != 0)
        return;
    if (IsDecideTriggered() != 0 || IsAltDecideTriggered() != 0) {
        PopHelp();
        if (menuList != nullptr)
            menuList->EnterSubItemA();
        int allowed = 1;
        // Item 2 needs a save folder and a signed-in user, item 1 just the user, and item 0 has no
        // condition. A refusal plays the cancel sound and stays in the menu.
        if (subIndexA == 2)
            allowed = IsSaveFolderSet() != 0 && IsUserSignedIn(0) != 0 ? 1 : 0;
        else if (subIndexA == 1)
            allowed = IsUserSignedIn(0);
        if (allowed != 0) {
            PlayDecideSe();
            Leave(subIndexA);
        } else {
            PlayCancelSe();
        }
        return;
    }
    const int previous = subIndexA;
    MoveGridCursorWrap(&subIndexA, kSubItemsA, 1, kSubItemsA, kCursorCue);
    // This check must precede the next, which catches a move to item 1 made here. With neither bit
    // set, going from 0 to 2 becomes 1 and then 0, so the cursor stays put.
    if (subIndexA == 2 && HasItemBit(kBitOnline) == 0)
        subIndexA = previous == 1 ? 0 : 1;
    // With only the online bit set, 0 to 1 continues to 2, and 2 to 1 continues to 0.
    if (subIndexA == 1 && HasItemBit(kBitSignedIn) == 0)
        subIndexA = previous == 2 ? 0 : (HasItemBit(kBitOnline) != 0 ? 2 : 0);
    ShowMove(kSubMenuA, previous);
}

void cHudTitleMenu::SubMenuBInput()
{
    if (TakeCancel(kMenus, kMainMenu) != 0)
        return;
    if (IsDecideTriggered() != 0 || IsAltDecideTriggered() != 0) {
        HudPointerSelection = {};
        // Refused before PopHelp, so the help line stays up while the menu remains open.
        if (subIndexB == 0 && cGameProgress::TestFlagSet1(1) == 0) {
            PlayCancelSe();
            return;
        }
        PopHelp();
        if (menuList != nullptr)
            menuList->EnterSubItemB();
        PlayDecideSe();
        Leave(subIndexB == 0 ? kResultSubB0 : kResultSubB1);
        return;
    }
    const int previous = subIndexB;
    if (HasItemBit(kBitProgress) != 0)
        MoveGridCursorWrap(&subIndexB, kSubItemsB, 1, kSubItemsB, kCursorCue);
    else
        subIndexB = 1;
    ShowMove(kSubMenuB, previous);
}

void cHudTitleMenu::QuitSteps()
{
    // The fade id is kept so that later frames can wait for this fade; the quit request goes out
    // once the screen is black.
    if (GetStateParameter1() == kQuitStep) {
        fadeId = cFadeManager::StartScreenFade(kClear, kBlack, kQuitFadeFrames, cFadeManager::kHold);
        SetStateQuiet(kMenus, kSubMenuB, kQuitStep + 1);
    } else if (cFadeManager::IsDone(fadeId) != 0) {
        Hw::RequestAppQuit();
        SetStateQuiet(kMenus, kSubMenuB, kQuitStep + 2);
    }
}

void cHudTitleMenu::ExitPromptState()
{
    switch (GetSubState()) {
    case 0:
        CloseAttractChildren();
        waitingForStart = hold = 0;
        cFadeManager::StartScreenFade(kBlack, kClear, kExitFadeFrames, 0);
        countdown = kExitWaitFrames;
        SetStateQuiet(kExitPrompt, 1);
        break;
    case 1:
        // Input is ignored until the 30th frame, although the fade-in is set to run for 61.
        if (--countdown <= 0)
            SetStateQuiet(kExitPrompt, 2);
        break;
    case 2:
        if (IsDecideTriggered() != 0 || IsAltDecideTriggered() != 0) {
            PlayDecideSe();
            // Sets leave directly and not through Leave, so result keeps whatever it held before.
            leave = 1;
        }
        break;
    default:
        break;
    }
}

// The bits are updated even without a list, since cursor movement and pointer hits depend on them.
void cHudTitleMenu::RefreshItems()
{
    SetItemBit(kBitSignedIn, IsUserSignedIn(0));
    SetItemBit(kBitOnline, TitleOnlineState() == 1 ? 1 : 0);
    SetItemBit(kBitService, IsOnlineServiceReady() == 1 ? 1 : 0);
    SetItemBit(kBitProgress, cGameProgress::TestFlagSet1(1));
    if (menuList == nullptr)
        return;
    for (int item = 0; item < 5; ++item) {
        if (HasItemBit(kListItemBits[item]) != 0)
            menuList->SetItemEnabled(item);
        else
            menuList->SetItemDisabled(item);
    }
}

// A hit moves the highlight but does not decide. Cancel is raised as a trigger bit instead of
// changing state here.
int cHudTitleMenu::OnPointer(int event)
{
    if (GetState() != kMenus || leave != 0)
        return 1;
    const int menu = GetSubState();
    int item = -1;
    if (menu == kMainMenu) {
        // Even events are items and odd ones hover bands: event 6 is item 3, event 7 selects
        // nothing. Event 4 is item 2, barred here just as the cursor skips it.
        if (event == 12)
            HudMenuTrigger |= kCancelTrigger;
        else if (event >= 0 && event <= 10 && (event & 1) == 0 && (event != 4 || HasItemBit(kBitService) != 0))
            item = event / 2;
    } else if (menu == kSubMenuA) {
        if (event == 9)
            HudMenuTrigger |= kCancelTrigger;
        else if (event == 0 || (event == 2 && HasItemBit(kBitSignedIn) != 0) ||
                 (event == 4 && HasItemBit(kBitOnline) != 0))
            item = event / 2;
    } else if (menu == kSubMenuB) {
        if (event == 4)
            HudMenuTrigger |= kCancelTrigger;
        else if ((event == 0 && HasItemBit(kBitProgress) != 0) || event == 2)
            item = event / 2;
    }
    int* index = IndexOf(menu);
    // Hitting the item already selected does nothing, so the cue and help line are not repeated.
    if (item >= 0 && item != *index) {
        const int previous = *index;
        *index = item;
        PlaySe(kCursorCue);
        PushHelp(menu, item);
        SelectInList(menu, item, previous);
    }
    return 1;
}

void cHudTitleMenu::OnInputModeChanged(int device)
{
    constexpr int kGlyphPart = 11, kLabelPart = 12, kAnchorPart = 13;
    constexpr int kInputModeStopBit = 30;
    const int pad = device == 1 || GameFlags::TestBitB(kInputModeStopBit) ? 1 : 0;
    for (cHudWork* work : {attract, logo}) {
        if (work == nullptr)
            continue;
        if (pad != 0) {
            work->SetPartPattern(kGlyphPart, 1, 4, 0, 0);
            // The attract picture returns to its layout's position and scale, while the logo is
            // given a fixed glyph size.
            if (work == attract) {
                work->ResetPartPosition(kGlyphPart);
                work->ResetPartScale(kGlyphPart);
            } else {
                work->SetPartScale(kGlyphPart, D3DXVECTOR4(44.0f, 47.0f, 1.0f, 1.0f));
            }
            work->ResetPartPosition(kLabelPart);
        } else {
            work->SetPartPattern(kGlyphPart, 90, 54, 1, device);
            work->ResetPartScale(kGlyphPart);
            // Read after the reset, so the width does not come from an earlier switch of device.
            const float oldWidth = work->GetPartBaseScale(kGlyphPart).x;
            if (const D3DXVECTOR4* at = work->GetPartPosition(kAnchorPart))
                work->SetPartPosition(kGlyphPart, *at);
            work->SetPartScale(kGlyphPart, work->GetPartBaseScale(kAnchorPart));
            // The label is reset before it is shifted, so repeated device changes do not add up.
            // If the two width reads give 40 and 60, moved is 10 and the label goes 10 to the
            // left.
            work->ResetPartPosition(kLabelPart);
            const float moved = (work->GetPartBaseScale(kGlyphPart).x - oldWidth) * 0.5f;
            work->AddPartPosition(kLabelPart, D3DXVECTOR4(-moved, 0.0f, 0.0f, 0.0f));
        }
    }
}
