#pragma once
// The panorama (result990): three 1280-wide panels in one endless strip,
// scrolling by itself or under the player's left and right, until decide
// or cancel. Also the ranking upload's screen (result500), which only
// holds the ranking-open flag while it is open.

#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cHudScreenResult990 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x50990000u, kLayoutId = 0x50991000u;
    static constexpr int kPanels = 3;
    static constexpr float kPanelWidth = 1280.0f, kEdge = 1920.0f, kHandStep = 5.5f, kAutoStep = -0.25f;

    void OnStart() override;
    void OnEnd() override;
    void OnTrackStart(int track) override;
    void Update() override;

    int IsExit() const { return exit_; }
    int IsAutoScroll() const { return autoScroll_; }
    float GetPanelX(int i) const { return i >= 0 && i < kPanels ? x_[i] : 0.0f; }
    // The strip after a step: each panel moved; one past either edge jumps
    // by 3840 and the other two are put 1280 and 2560 beside it.
    static void Scroll(float x[kPanels], float step);

private:
    void ApplyPanels();

    std::int32_t timer_ = 0;
    std::int32_t exit_ = 0;
    std::int32_t autoScroll_ = 0;
    std::int32_t guideShown_ = 0;
    float x_[kPanels] = {0.0f, kPanelWidth, -kPanelWidth};
};

class cHudScreenResult500 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x50500000u, kLayoutId = 0x50501000u;
    static constexpr std::uint32_t kRankingOpenBit = 0x400u;

    void OnStart() override;
    void OnEnd() override;
};
