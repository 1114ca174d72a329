#pragma once
// The pause menu's tab bar (subscr080): four tab elements at parts 10-13
// of its frame track's element (tab i shows cell i), the highlight of the current tab, the select mode
// the menu enters and leaves, the guide and mode parts of track 5 and the
// pulse of track 6. The looks: 0 normal, 1 the viewer's, 2 locked.

#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cHudScreenSubscr080 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x60080000u, kLayoutId = 0x60B01000u, kFrameId = 0x60B00100u,
                                   kTabId = 0x60B00003u;
    static constexpr int kTabs = 4;
    static constexpr int kTabParts[kTabs] = {10, 11, 12, 13};
    static constexpr int kGuidePattern = 70, kModePattern = 336;

    void OnStart() override;
    void OnEnd() override;
    void OnTrackStart(int track) override;

    // The tab shown current (wrapped into 0..3).
    void SetTab(int tab);
    int GetTab() const { return tab_; }
    void SetSelectMode(int on);
    int IsSelectMode() const { return selectMode_; }
    void SetLook(int look) { look_ = look; }
    int GetLook() const { return look_; }
    void ShowMode(int kind);
    int GetMode() const { return mode_; }
    void ShowGuide(int kind);
    void Pulse(int on);
    cHudWork* GetTabWork(int i) const { return i >= 0 && i < kTabs ? tabs_[i] : nullptr; }

private:
    void Highlight();

    int tab_ = 0;
    int selectMode_ = 0;
    int look_ = 0;
    int mode_ = 0;
    cHudWork* tabs_[kTabs] = {};
    cHudWork* frame_ = nullptr;
};
