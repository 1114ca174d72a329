#pragma once
// The start-up logo screen (title900): shows a logo picture (element
// 0xA0300000, part 10's pattern by logo type) faded in, held and faded out,
// or plays movie 8 or 7; types 3 to 5 can be skipped with a decide or start
// press. The phase word selects the show (1 movie, 2 picture), the step
// word its step; the done flag rises at its end. A developer start (the
// settings name a start room other than the title, or "[DEV_LOGO_SKIP] 1")
// shows no logo: the holders open no screen, and a screen opened anyway
// asks for no layout and no movie, each logo done as soon as it is given.

#include "ui/screen/cHudScreen.h"

class cHudWork;

class cHudScreenTitle900 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0xA0900000u;
    static constexpr std::uint32_t kLogoId = 0xA0300000u;
    static constexpr int kLogoPriority = 255;
    static constexpr int kFirstMovie = 8, kLogoMovie = 7;
    enum eShow : int { kNoShow = 0, kMovieShow = 1, kPictureShow = 2 };
    static constexpr int kHoldFrames = 150, kFadeInFrames = 30, kFadeOutFrames = 33, kFadeWaitFrames = 30;
    static constexpr int kMovieTailFrames = 120;
    // A picture can be skipped once its hold counter is below this.
    static constexpr int kSkipFrom = 90;

    void OnStart() override;
    void OnEnd() override;
    void Update() override;

    void SetLogo(int type);
    int IsPrepared() const;
    int IsDone() const { return done_; }
    int IsSkippable() const { return skippable_; }
    int GetLogoType() const { return logoType_; }
    cHudWork* GetLogo() const { return logo_; }
    // Bit 0x10 or 0x100 pressed in a pad word, the game or the menu words.
    static int IsSkipPressed();
    // The pattern of part 10 for a logo type, -1 to leave it.
    static int LogoPattern(int type);
    // 1 when the developer settings start elsewhere than the title or skip
    // the logos.
    static int IsDeveloperStart();

private:
    void MovieShow();
    void PictureShow();
    void FadeOut();

    std::int32_t logoType_ = 0;
    cHudWork* logo_ = nullptr;
    std::int32_t done_ = 0;
    std::int32_t skippable_ = 0;
    std::int32_t counterA_ = 0;
    std::int32_t counterB_ = 0;
    std::uint32_t movie_ = 0;
    std::uint32_t firstMovie_ = 0;
    std::uint32_t logoMovie_ = 0;
    std::int32_t developerStart_ = 0;
};
