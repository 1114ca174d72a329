#include "ui/screen/cHudScreenSubscr088.h"

#include "hw/input/cInputMapper.h"
#include "scene/ItemInventory.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"
#include "ui/screen/PauseMixRecipe.h"

namespace {

constexpr std::uint32_t kMixDecide = 0x10;
constexpr int kMixPreviewPriorityOffset = 20, kMixTrack = 4;

int IsStop(int amount)
{
    return amount % 5 == 0 ? 1 : 0;
}

} // namespace

void cHudScreenSubscr088::OnStart()
{
    for (int& a : amounts_)
        a = 0;
    cursor_ = 0;
    dropTimer_ = kDropFrames;
    previewShown_ = 0;
    preview_ = nullptr;
}

void cHudScreenSubscr088::OnEnd()
{
    if (preview_ != nullptr)
        preview_->Close();
    preview_ = nullptr;
}

void cHudScreenSubscr088::SetAmount(int i, int amount)
{
    if (i < 0 || i >= kIngredients)
        return;
    const int held = ItemGetCount(kIngredientItems[i]);
    amounts_[i] = amount < 0 ? 0 : amount > kMaxAmount ? kMaxAmount : amount > held ? held : amount;
}

// The table's columns are the amounts of items 2, 0 and 1.
int cHudScreenSubscr088::GetRecipe() const
{
    return PauseMixRecipe::Find(amounts_[1], amounts_[2], amounts_[0]);
}

float cHudScreenSubscr088::Glow(int a)
{
    if (a <= 5)
        return (a * 0.2f * 60.0f + 105.0f) / 255.0f;
    if (a <= 10)
        return ((a - 5) * 0.2f * 40.0f + 165.0f) / 255.0f;
    return ((a - 10) * 0.2f * 50.0f + 205.0f) / 255.0f;
}

float cHudScreenSubscr088::Needle(int a)
{
    if (a <= 5)
        return a * 0.2f * -60.0f + 10.0f;
    if (a <= 10)
        return (a - 5) * 0.2f * -30.0f - 50.0f;
    return (a - 10) * 0.2f * -40.0f - 80.0f;
}

// Once a frame while the page is active. Out: 1 leave, 0 otherwise (a
// posted result first).
int cHudScreenSubscr088::StepPage()
{
    if (const int posted = cHudPausePage::StepPage(); posted != 0)
        return posted;
    if (active_ == 0)
        return 0;
    if (IsCancelPressed(1) != 0) {
        PlaySe(kLeaveCue);
        return 1;
    }
    const int held = (gInputMapper.recordB.down & kMixDecide) != 0 ? 1 : 0;
    if (IsPressedMask(kMixDecide) != 0 || (gInputMapper.recordB.repeat & kMixDecide) != 0) {
        const int before = amounts_[cursor_];
        SetAmount(cursor_, before + 1);
        if (amounts_[cursor_] != before && amounts_[cursor_] != 0)
            PlaySe(kAmountCueBase + amounts_[cursor_]);
        dropTimer_ = held != 0 ? kHeldDelay : kPressDelay;
    } else if (IsPressedMask(kResetButton) != 0) {
        for (int& a : amounts_)
            a = 0;
        PlaySe(kLeaveCue);
    } else if (held == 0 && --dropTimer_ <= 0) {
        dropTimer_ = kDropFrames;
        for (int& a : amounts_)
            if (IsStop(a) == 0)
                --a;
    }
    UpdatePreview();
    return 0;
}

void cHudScreenSubscr088::UpdatePreview()
{
    const int result = GetRecipe();
    const int wanted = result != 0 && ItemGetCount(result) <= kMaxHeld ? 1 : 0;
    if (wanted == previewShown_)
        return;
    previewShown_ = wanted;
    if (wanted != 0) {
        cHudWork* track = GetTrackWork(kMixTrack);
        preview_ = HudWorkManager::Create(kPreviewId, (track != nullptr ? track->GetPriority() : 0) +
                                                          kMixPreviewPriorityOffset, -1);
    } else {
        if (preview_ != nullptr)
            preview_->Close();
        preview_ = nullptr;
    }
}
