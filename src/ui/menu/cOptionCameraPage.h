#pragma once
// The camera option page (0x60300812): four reversal bits of the camera
// word (31 and 30 the follow camera's horizontal and vertical rotation, 29
// and 28 the second rotation routine's) as two-choice rows, the rotation
// speed on a 17-position slider and a reset. Every change is written to
// the progress record at once; leaving asks whether to save.

#include "ui/menu/HudTween.h"
#include "ui/menu/cHudMenuPage.h"

class cOptionCameraPage : public cHudMenuPage {
public:
    static constexpr std::uint32_t kHudId = 0x60300812u;
    static constexpr std::uint32_t kLayoutId = 0x60300120u;
    static constexpr int kRows = 4, kItems = 6;
    enum eState : int {
        kSetup, kFlip, kList, kEditRow0, kEditRow1, kEditRow2, kEditRow3, kEditSpeed, kReset, kQuestion, kLeaving,
        kDone, kStates
    };
    static constexpr std::uint32_t kSpeedHelp = 0x50000010u, kResetQuestion = 0x50000012u,
                                   kSaveQuestion = 0x50000013u;
    static constexpr float kSliderLeft = 800.0f, kSliderWidth = 340.0f;
    static constexpr int kSliderRect = 9, kBackRect = 22;
    static constexpr float kTweenStep = 0.3f;

    cOptionCameraPage();
    int Start() override;
    void Update() override;
    void OnClose() override;
    int IsReady() override { return IsState(kSetup, 3); }
    void Activate() override { ChangeState(kFlip); }
    int IsLeaving() override { return GetState() == kLeaving || GetState() == kDone ? 1 : 0; }
    int IsDone() override { return IsState(kDone); }
    void Resume() override;
    int OnHit(int rect) override;

    // The bit of a row (31, 30, 29, 28); the row's value 0 sets it.
    static std::uint32_t RowBit(int row) { return 1u << (31 - row); }
    int GetRowValue(int row) const { return row >= 0 && row < kRows ? rowValue[row] : 0; }
    int GetSpeedPosition() const { return speed; }
    static const MenuPageItem* ItemTable();
    static const MenuHitTable& HitTableFor(int language);

protected:
    int CreateElements() override;
    void ReadValues() override;
    int HasChanges() const override;
    void CommitValues() override;
    void RestoreValues() override;
    void Draw(int entry) override;
    void DrawCursor(int previous) override;
    const MenuHitTable* HitTable() const override;
    const MenuPageItem* Items() const override { return ItemTable(); }
    int ItemCount() const override { return kItems; }
    void WriteChoice(int row, int value) override;

private:
    void EditRowStep();
    void EditSpeedStep();
    void ResetStep();
    void WriteLive() const;
    void SetSpeed(int position);
    void DrawSlider(int immediate);
    void DrawItemCursor(int entry, int unhighlight);

    std::int32_t rowValue[kRows] = {};
    std::int32_t savedRow[kRows] = {};
    std::int32_t speed = 0;
    std::int32_t savedSpeed = 0;
    // The live speed set-up read: "no" writes it back, so a speed between
    // the slider's steps stays as it was.
    float savedSpeedLevel = 0.0f;
    cHudWork* valueCursors[kRows] = {};
    HudTween sliderColour;
    HudTween knob;
    const MenuHitTable* hitTable = nullptr; // the language's, from set-up
    float endA = 0.0f;
    float endB = 0.0f;
};
