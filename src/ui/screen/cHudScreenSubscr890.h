#pragma once
// The two-page notice (subscr890): each page fades in, waits, takes decide
// and fades out into the other. Outside a room the second page ends it
// with the extra element's mark; inside one the pages alternate until the
// opener closes the screen.

#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cHudWork;

class cHudScreenSubscr890 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x60890000u, kLayoutId = 0x90202000u, kExtraId = 0x60890010u;
    static constexpr int kFadeInFrames = 20, kHoldFrames = 25, kFadeOutFrames = 22, kSwitchFrames = 20;
    static constexpr int kExtraPriority = 200;

    void OnStart() override;
    void OnEnd() override;
    void OnTrackStart(int track) override;
    void Update() override;
    int IsDone() const { return done_; }
    int IsOutsideRoom() const { return outsideRoom_; }
    // The page shown (0 or 1).
    int GetPage() const { return GetPhase() == 1 ? 1 : 0; }

private:
    cHudWork* Page(int page) const { return GetTrackWork(page + 1); }

    std::int32_t done_ = 0;
    std::int32_t timer_ = 0;
    std::int32_t outsideRoom_ = 0;
    cHudWork* extra_ = nullptr;
};
