/*
 * Shows one start-up logo at a time as a step machine driven by Update. OnStart prepares the
 * movies and the layout data, and IsPrepared tells when they can be used. SetLogo then picks the
 * movie or the picture show for a type and sets it to step 0; MovieShow or PictureShow advances it
 * until done_ rises, and the next logo needs another SetLogo. OnEnd closes the logo element and
 * stops the prepared movies.
 */
#include "ui/screen/cHudScreenTitle900.h"

#include "hw/app/FirstMovieSwitch.h"
#include "hw/input/InputPoll.h"
#include "hw/input/cInputMapper.h"
#include "hw/os/DevSettings.h"
#include "hw/os/DevStartOptions.h"
#include "render/FadeManager.h"
#include "scene/MovieFront.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"

namespace {

constexpr std::uint32_t kOpaqueBlack = 0xFF000000u, kClearBlack = 0x00000000u;
constexpr std::uint32_t kSkipBits = 0x10u | 0x100u;
constexpr int kShownPart = 1, kPatternPart = 10;

} // namespace

// Type 3 has no pattern because it always plays a movie. Type 1 has one for the case where the
// first movie is switched off and SetLogo falls back to the picture.
int cHudScreenTitle900::LogoPattern(int type)
{
    switch (type) {
    case 0:
        return 463;
    case 1:
        return 461;
    case 2:
        return 464;
    case 4:
        return 462;
    case 5:
        return 460;
    default:
        return -1;
    }
}

int cHudScreenTitle900::IsSkipPressed()
{
    const std::uint32_t words[] = {gPadState[0].pressed, gPadState[1].pressed, gPadCombined.pressed,
                                   gInputMapper.recordE.pressed, gInputMapper.recordB.pressed};
    for (std::uint32_t w : words)
        if ((w & kSkipBits) != 0)
            return 1;
    return 0;
}

int cHudScreenTitle900::IsDeveloperStart()
{
    return DevSettings::ReadStartOptions().startRoomId != 0 || DevSettings::GetBool("DEV_LOGO_SKIP", 0) != 0 ? 1 : 0;
}

void cHudScreenTitle900::OnStart()
{
    logoType_ = 0;
    logo_ = nullptr;
    done_ = 0;
    skippable_ = 0;
    counterA_ = counterB_ = 0;
    movie_ = firstMovie_ = logoMovie_ = 0;
    developerStart_ = IsDeveloperStart();
    // Leaves both movie handles 0, so IsPrepared waits for neither and OnEnd stops neither.
    if (developerStart_ != 0)
        return;
    // The same switch decides in SetLogo whether type 1 plays this movie, so it is prepared just
    // when it can be asked for.
    if (HwFirstMovieSwitch() != 0)
        firstMovie_ = MoviePrepare(kFirstMovie);
    logoMovie_ = MoviePrepare(kLogoMovie);
    // The layout's data goes to the screen's own heap here.
    AddLayoutData(kLogoId, nullptr);
}

void cHudScreenTitle900::OnEnd()
{
    HudCloseHeld(logo_);
    if (firstMovie_ != 0)
        MovieStop(firstMovie_);
    if (logoMovie_ != 0)
        MovieStop(logoMovie_);
    firstMovie_ = logoMovie_ = 0;
}

// An unknown type returns before any state changes, so a running show goes on and done_ keeps its
// value.
void cHudScreenTitle900::SetLogo(int type)
{
    int show = kNoShow;
    switch (type) {
    case 0:
    case 2:
    case 4:
    case 5:
        show = kPictureShow;
        break;
    case 1:
        show = HwFirstMovieSwitch() != 0 ? kMovieShow : kPictureShow;
        break;
    case 3:
        show = kMovieShow;
        break;
    default:
        return;
    }
    logoType_ = type;
    done_ = 0;
    skippable_ = type >= 3 ? 1 : 0;
    // The logo counts as done at once, and phase kNoShow keeps Update from starting either show.
    if (developerStart_ != 0) {
        done_ = 1;
        show = kNoShow;
    }
    SetPhase(show, 0);
}

int cHudScreenTitle900::IsPrepared() const
{
    if (IsReady() == 0)
        return 0;
    if (firstMovie_ != 0 && MovieIsPrepared(firstMovie_) == 0)
        return 0;
    if (logoMovie_ != 0 && MovieIsPrepared(logoMovie_) == 0)
        return 0;
    return 1;
}

void cHudScreenTitle900::Update()
{
    cHudScreen::Update();
    if (GetPhase() == kMovieShow)
        MovieShow();
    else if (GetPhase() == kPictureShow)
        PictureShow();
}

void cHudScreenTitle900::FadeOut()
{
    cFadeManager::StartScreenFade(kClearBlack, kOpaqueBlack, kFadeOutFrames, cFadeManager::kHold);
}

void cHudScreenTitle900::MovieShow()
{
    switch (GetStep()) {
    case 0: {
        const int id = logoType_ == 1 ? kFirstMovie : kLogoMovie;
        movie_ = MoviePlay(id, nullptr);
        // Two counters from the same 120: counterB_ runs from the movie's start and holds back
        // skipping, counterA_ runs only after the movie has ended.
        counterA_ = counterB_ = kMovieTailFrames;
        SetPhase(kMovieShow, 1);
        break;
    }
    case 1:
        // counterB_ first drops below 0 on the 121st call, so earlier presses are ignored. A skip
        // goes straight to step 5, without the fade out.
        if (skippable_ != 0 && --counterB_ < 0 && IsSkipPressed() != 0) {
            SetPhase(kMovieShow, 5);
            break;
        }
        if (MovieIsDone(movie_) != 0)
            SetPhase(kMovieShow, 2);
        break;
    // Stays on the movie's end for its tail; a skip here needs no counter, as the movie is already
    // over.
    case 2:
        if (skippable_ != 0 && IsSkipPressed() != 0) {
            SetPhase(kMovieShow, 5);
            break;
        }
        if (--counterA_ < 0)
            SetPhase(kMovieShow, 3);
        break;
    case 3:
        counterA_ = kFadeWaitFrames;
        FadeOut();
        SetPhase(kMovieShow, 4);
        break;
    case 4:
        if (--counterA_ <= 0)
            SetPhase(kMovieShow, 5);
        break;
    // Reached after the fade or directly by a skip. Step 6 has no case, so the show then rests
    // until SetLogo sets a new phase.
    case 5:
        if (movie_ != 0)
            MovieStop(movie_);
        movie_ = 0;
        SetPhase(kMovieShow, 6);
        done_ = 1;
        break;
    default:
        break;
    }
}

void cHudScreenTitle900::PictureShow()
{
    switch (GetStep()) {
    case 0:
        // The element is made once and reused by later pictures; its part must be shown again
        // because step 3 hides it.
        if (logo_ == nullptr)
            logo_ = HudWorkManager::Create(kLogoId, kLogoPriority, -1);
        if (logo_ != nullptr) {
            logo_->SetPartVisible(kShownPart, 1, 1);
            const int pattern = LogoPattern(logoType_);
            if (pattern >= 0)
                logo_->SetPartPattern(kPatternPart, pattern, 0, 1, 0);
        }
        counterA_ = kHoldFrames;
        cFadeManager::StartScreenFade(kOpaqueBlack, kClearBlack, kFadeInFrames, 0);
        SetPhase(kPictureShow, 1);
        break;
    case 1:
        --counterA_;
        // From 150 the counter reaches 89 on the 61st call, the first one that takes a skip.
        // Setting it to 0 lets the test below start the fade out in the same call, so a skipped
        // picture still fades.
        if (skippable_ != 0 && counterA_ < kSkipFrom && IsSkipPressed() != 0)
            counterA_ = 0;
        if (counterA_ <= 0)
            SetPhase(kPictureShow, 2);
        break;
    case 2:
        counterA_ = kFadeWaitFrames;
        FadeOut();
        SetPhase(kPictureShow, 3);
        break;
    case 3:
        // The picture is hidden only after the fade wait, and done_ rises in the same call.
        if (--counterA_ <= 0) {
            if (logo_ != nullptr)
                logo_->SetPartVisible(kShownPart, 0, 1);
            SetPhase(kPictureShow, 4);
            done_ = 1;
        }
        break;
    default:
        break;
    }
}
