#pragma once
// The title menu element (0xA0000000, no layout of its own): the attract
// picture with its press-start prompt, the sign-in after the first press,
// the main menu of six items with sub-menus A (three items) and B (two)
// drawn by the menu panel, and the quit fade. Its owner starts the attract
// state, polls the leave flag, reads the result and acknowledges it.

#include "ui/element/cHudMenuWork.h"

class cMessPlayerHud;
class cTitleMenuPanel;
struct MenuHitTable;

class cHudTitleMenu : public cHudMenuWork {
public:
    static constexpr std::uint32_t kHudId = 0xA0000000u;
    static constexpr std::uint32_t kAttractId = 0xA0200100u, kLogoId = 0xA0200002u, kPromptId = 0xA0200102u;
    static constexpr int kMainItems = 6, kSubItemsA = 3, kSubItemsB = 2;
    enum eState : int { kLoading, kAttract, kMenus, kExitPrompt };
    enum eMenu : int { kMainMenu = 1, kSubMenuA = 2, kSubMenuB = 3 };
    // The step of sub-state 3 that fades out and quits.
    static constexpr int kQuitStep = 100;
    static constexpr int kAttractFrames = 80;
    static constexpr int kQuitFadeFrames = 30;
    // Results of the leave flag.
    static constexpr int kResultLoad = 3, kResultOnline = 4, kResultExtra = 12, kResultSubB0 = 6, kResultSubB1 = 7;

    int Start() override;
    void Update() override;
    void OnOpen() override;
    void OnClose() override;
    void OnInputModeChanged(int device) override;

    void ShowAttract() { ChangeState(kAttract); }
    void OpenSubMenuB();
    // Creates the menu list when missing and shows it.
    void OpenMenuList();
    int GetLeave() const { return leave; }
    int GetResult() const { return result; }
    void Acknowledge();
    void Hold() { hold = 1; }
    // Leaves with `code` (a result above) as the item of that code would,
    // from the menu state with the list shown (the scripted choice, tests).
    void Decide(int code);
    // The developer's scripted choices: once the title menus have waited
    // for the start press `frames` frames in all (a held wait not
    // counted), the menu waiting leaves with `code`. Text "code frames
    // [code frames ...]" queues several (0 when malformed; what was read
    // stays queued).
    static void Script(int code, int frames);
    static int ScriptText(const char* text);
    static void ResetScript();
    // The developer's scripted menu input ("frames trigger direction, ..."
    // as cMenuInputScript reads it), polled each frame of the menu state
    // (its bits taken out in any other).
    static int ScriptInputText(const char* text);
    // A pointer hit: selects an item of the menu shown or cancels; 1.
    int OnPointer(int event);
    void RefreshItems();

    int GetMainIndex() const { return mainIndex; }
    int GetSubIndexA() const { return subIndexA; }
    int GetSubIndexB() const { return subIndexB; }
    std::uint32_t GetItemBits() const { return itemBits; }
    int HasItemBit(int n) const;
    int IsSigningIn() const { return signingIn; }
    int IsWaitingForStart() const { return waitingForStart; }
    cTitleMenuPanel* GetMenuList() const { return menuList; }
    cHudWork* GetAttract() const { return attract; }
    cHudWork* GetPrompt() const { return prompt; }
    cHudWork* GetLogo() const { return logo; }
    // The start prompt's text and the item labels of the menu shown (null
    // without text players or past its items).
    cMessPlayerHud* GetPromptText() const { return promptText; }
    cMessPlayerHud* GetLabel(int item) const { return item >= 0 && item < kMainItems ? labels[item] : nullptr; }
    // The menu whose labels are typed (0 none).
    int GetLabelMenu() const { return labelMenu; }
    // Bit n of the item bits, counted from the most significant bit.
    static std::uint32_t ItemBit(int n) { return 1u << (31 - n); }
    // The help line of a menu's item.
    static std::uint32_t HelpLine(int menu, int item);
    // The pointer hit map a menu publishes while it takes input (one for
    // every controller type): rectangle n gives OnPointer event n.
    static const MenuHitTable* HitTable(int menu);

private:
    void LoadingState();
    void AttractState();
    void MenusState();
    void ExitPromptState();
    void MainMenuInput();
    void SubMenuAInput();
    void SubMenuBInput();
    void QuitSteps();
    // Types the labels of that menu, once its panel shows, in place of
    // another menu's.
    void ShowLabels(int menu);
    void KillLabels();
    // The attract picture, its prompt and the prompt's text closed.
    void CloseAttractChildren();
    // One frame of the start wait for the script: 1 when it decided.
    int ScriptWaitFrame();
    // Cancel pressed: the help line popped, cue 32, that state; 1 then.
    int TakeCancel(int state, int subState);
    // A moved index (or a refresh): its help line and the list's highlight.
    void ShowMove(int menu, int previous);
    void SelectInList(int menu, int item, int previous);
    void PushHelp(int menu, int item);
    void PopHelp();
    void Leave(int code);
    int* IndexOf(int menu);
    void SetItemBit(int n, int on);

    std::int32_t mainIndex = 0;
    std::int32_t subIndexA = 0;
    std::int32_t subIndexB = 0;
    std::int32_t result = 0;
    std::int32_t countdown = 0;
    std::uint32_t itemBits = 0;
    std::int32_t leave = 0;
    std::int32_t refresh = 0;
    std::int32_t signingIn = 0;
    std::int32_t waitingForStart = 0;
    std::int32_t hold = 0;
    std::int32_t helpPushed = 0;
    cHudWork* attract = nullptr;
    cHudWork* logo = nullptr;
    cHudWork* prompt = nullptr;
    cTitleMenuPanel* menuList = nullptr;
    cMessPlayerHud* promptText = nullptr;
    cMessPlayerHud* labels[kMainItems] = {};
    std::int32_t labelMenu = 0;
    std::int32_t fadeId = 0;
};

// The title menu panels name the controller that drives them so.
using cTitleMenuFlow = cHudTitleMenu;
