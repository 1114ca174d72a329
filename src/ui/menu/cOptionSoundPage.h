#pragma once
// The sound option page (0x60300813): volume A and volume B on
// 17-position sliders, the two-way output switch and a restore-defaults
// item. Changes go to the sound options at once; while the page is
// active the option preview loop plays so the volumes can be heard.

#include "ui/menu/HudTween.h"
#include "ui/menu/cHudMenuPage.h"

class cOptionSoundPage : public cHudMenuPage {
public:
    static constexpr std::uint32_t kHudId = 0x60300813u;
    static constexpr std::uint32_t kLayoutId = 0x60300130u;
    static constexpr int kItems = 4, kSliders = 2;
    enum eState : int { kSetup, kFlip, kList, kVolumeA, kVolumeB, kOutput, kDefaults, kQuestion, kLeaving, kDone };
    static constexpr std::uint32_t kDefaultsQuestion = 0x5000001Du, kSaveQuestion = 0x5000001Eu;
    static constexpr std::uint32_t kOutputHelp[2] = {0x5000001Au, 0x5000001Bu};
    static constexpr float kSliderLeft = 820.0f, kSliderWidth = 295.0f;
    static constexpr float kTweenStep = 0.3f;
    static constexpr int kBackRect = 15, kEditBackRect = 4;

    cOptionSoundPage();
    int Start() override;
    void Update() override;
    void OnClose() override;
    int IsReady() override { return IsState(kSetup, 3); }
    void Activate() override;
    int IsLeaving() override { return GetState() == kLeaving || GetState() == kDone ? 1 : 0; }
    int IsDone() override { return IsState(kDone); }
    void Resume() override;
    int OnHit(int rect) override;

    int GetVolumeIndex(int slider) const { return slider >= 0 && slider < kSliders ? volume[slider] : 0; }
    int GetOutputValue() const { return output; }
    int IsPreviewRequested() const { return previewRequested; }
    // Where a slider's knob goes for an index (x offset from its rest).
    static float KnobOffset(int index);
    static const MenuPageItem* ItemTable();

protected:
    int CreateElements() override;
    void ReadValues() override;
    int HasChanges() const override;
    void CommitValues() override;
    void RestoreValues() override;
    void Draw(int entry) override;
    const MenuHitTable* HitTable() const override;
    const MenuPageItem* Items() const override { return ItemTable(); }
    int ItemCount() const override { return kItems; }
    void WriteChoice(int row, int value) override;

private:
    void VolumeStep();
    void DefaultsStep();
    void PageLeavingStep();
    void WriteLive() const;
    void SetVolume(int slider, int index);
    void DrawSliders(int immediate);

    std::int32_t volume[kSliders] = {};
    std::int32_t savedVolume[kSliders] = {};
    // The live volumes as set-up read them: "no" writes these back, so a
    // volume between the table's steps (1.0) stays as it was.
    float savedLevel[kSliders] = {};
    std::int32_t output = 0;
    std::int32_t savedOutput = 0;
    std::int32_t previewRequested = 0;
    cHudWork* valueCursor = nullptr;
    HudTween sliderColour[kSliders];
    HudTween knob[kSliders];
    D3DXVECTOR4 knobRest[kSliders];
};
