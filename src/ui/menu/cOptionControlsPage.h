#pragma once
// The controls option page (0x60300811): pad vibration (bit 31 of the
// controls word, with a 10-frame preview when turned on), the button
// layout chosen on the controller diagram among the unlocked ones (the
// extra options of layouts 2 and 3 are bits 30 and 29) and a reset.

#include "ui/menu/cHudMenuPage.h"

class cOptionControlsPage : public cHudMenuPage {
public:
    static constexpr std::uint32_t kHudId = 0x60300811u;
    static constexpr std::uint32_t kLayoutId = 0x60300110u;
    static constexpr int kItems = 3, kExtras = 2;
    enum eState : int { kSetup, kFlip, kList, kEditVibration, kLayoutScreen, kReset, kQuestion, kLeaving, kDone };
    // Sub-states of the layout screen.
    enum eLayoutStep : int { kLayoutDraw, kLayoutChoose, kLayoutPause, kLayoutOpen, kLayoutShown, kLayoutClose };
    static constexpr std::uint32_t kResetQuestion = 0x50000008u, kSaveQuestion = 0x50000009u;
    static constexpr std::uint32_t kVibrationBit = 0x80000000u;
    static constexpr std::uint32_t kToggleTrigger = 0x80u;
    static constexpr int kPreviewFrames = 10, kChooseSleepFrames = 5;
    static constexpr int kDiagramCue = 166, kGuideDiagram = 16, kGuideMenu = 5;

    // The pad vibration calls (tests observe them; none: the platform's).
    struct cVibrationHooks {
        void (*allow)(int pad, int on) = nullptr;
        void (*vibrate)(int pad, float left, float right, int frames, int mode) = nullptr;
    };
    static void SetVibrationHooks(const cVibrationHooks& hooks);

    cOptionControlsPage();
    int Start() override;
    void Update() override;
    void OnClose() override;
    int IsReady() override { return IsState(kSetup, 3); }
    void Activate() override;
    int IsLeaving() override { return GetState() == kLeaving || GetState() == kDone ? 1 : 0; }
    int IsDone() override { return IsState(kDone); }
    void Resume() override;
    int OnHit(int rect) override;

    // The bit of a layout's extra option (layouts 2 and 3; 0 for others).
    static std::uint32_t ExtraBit(int layout);
    // The unlock bit of layout 1..3 in the unlock word (0 for layout 0).
    static std::uint32_t UnlockBit(int layout);
    // Layout 0 always; 1..3 by their unlock bits.
    static int IsLayoutAvailable(int layout);
    int GetVibration() const { return vibration; }
    int GetLayout() const { return layout; }
    std::uint32_t GetLayoutMask() const { return layoutMask; }
    cHudWork* GetDiagram() const { return diagram; }
    static const MenuPageItem* ItemTable();

protected:
    int CreateElements() override;
    int ExtraResourcesReady() override;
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
    void LayoutScreenStep();
    void ResetStep();
    void WriteVibration(int value, int preview);
    void WriteLive() const;
    void ShowExtraOption(int mode);
    void CloseDiagramScreen();

    std::int32_t vibration = 0;
    std::int32_t savedVibration = 0;
    std::int32_t extra[kExtras] = {};
    std::int32_t savedExtra[kExtras] = {};
    std::int32_t layout = 0;
    std::int32_t prevLayout = 0;
    std::uint32_t layoutMask = 0;
    std::int32_t sleepFrames = 0;
    cHudWork* valueCursor = nullptr;
    cHudWork* diagram = nullptr;
};
