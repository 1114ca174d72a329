#pragma once
// The game option page (0x60300814): the brightness slider, subtitles,
// subtitle and voice languages, the chapter override, the HUD switch, the
// HUD style chosen on the three-page indicator, and restore-defaults.
// Items 2-4 can be changed only when the menu was opened in context mode 3.

#include "ui/menu/HudTween.h"
#include "ui/menu/cHudMenuPage.h"

class cPageIndicator;

// What the page sets outside the progress record; null members do nothing
// (the HUD style then lives in the record alone).
struct GameOptionHooks {
    void (*setGamma)(float gamma) = nullptr;
    void (*setHudStyle)(int style) = nullptr;
    void (*restartHud)() = nullptr;
};

class cOptionGamePage : public cHudMenuPage {
public:
    static constexpr std::uint32_t kHudId = 0x60300814u;
    static constexpr std::uint32_t kLayoutId = 0x60300160u;
    enum eItem : int { kBrightness, kSubtitles, kSubtitleLanguage, kVoice, kChapter, kHudSwitch, kHudStyle, kDefaults,
                       kItems };
    enum eState : int { kSetup, kFlip, kList, kEditFirst = 3, kEditStyle = 9, kEditDefaults = 10, kQuestion = 11,
                        kLeaving, kDone };
    static constexpr int kEditableMode = 3, kAlwaysAskMode = 4;
    static constexpr int kRefusedCue = 36;
    static constexpr int kBrightnessSteps = 17;
    static constexpr std::uint32_t kDefaultsQuestion = 0x5000002Cu, kSaveQuestion = 0x5000002Du;
    static constexpr int kChoiceRows = 3;
    // Parts 2-4 outside context mode 3 (red above 255 as the layout takes it).
    static constexpr float kLockedTint[4] = {305.0f, 150.0f, 140.0f, 255.0f};
    static constexpr int kLanguagePart = 602, kVoicePart = 603, kStylePart = 422;
    static constexpr int kLanguagePattern = 346, kStylePattern = 345, kFirstStyleCell = 67;
    static constexpr int kLanguageArrows[2] = {214, 215};

    cOptionGamePage();
    int Start() override;
    void Update() override;
    void OnClose() override;
    int IsReady() override { return IsState(kSetup, 3); }
    void Activate() override { ChangeState(kList); }
    int IsLeaving() override { return GetState() == kLeaving || GetState() == kDone ? 1 : 0; }
    int IsDone() override { return IsState(kDone); }
    void Resume() override;

    int GetValue(int item) const { return item >= 0 && item < kItems ? value[item] : 0; }
    cPageIndicator* GetChooser() const { return chooser; }
    static const MenuPageItem* ItemTable();
    static float BrightnessAt(int index);
    // The first table entry whose window holds the value; 16 when none.
    static int BrightnessIndexOf(float value);
    static void SetHooks(const GameOptionHooks& hooks);

protected:
    void ReadValues() override;
    int HasChanges() const override;
    void CommitValues() override;
    void RestoreValues() override;
    const MenuPageItem* Items() const override { return ItemTable(); }
    int ItemCount() const override { return kItems; }
    void Draw(int entry) override;
    int CreateElements() override;

public:
    cHudWork* GetValueCursor(int row) const { return row >= 0 && row < kChoiceRows ? valueCursors[row] : nullptr; }

protected:
    void DrawValues(int immediate);

private:
    void PageListStep();
    int HasValueChanges() const;
    void GameQuestionStep();
    void EditStep();
    void StyleStep();
    void DefaultsStep();
    int IsEditable(int item) const;
    void WriteLive(int item) const;
    void WriteAllLive() const;

    std::int32_t value[kItems] = {};
    std::int32_t saved[kItems] = {};
    // The live brightness set-up read: "no" writes it back, so a level
    // between the table's steps stays as it was.
    float savedBrightness = 0.0f;
    std::int32_t enteredStyle = 0;
    cPageIndicator* chooser = nullptr;
    cHudWork* valueCursors[kChoiceRows] = {};
    HudTween knob;
    HudTween sliderColour;
    D3DXVECTOR4 knobRest{};
};
