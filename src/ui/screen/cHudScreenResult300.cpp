/*
 * Draws a result tally whose timeline decides what appears: OnHook sets reveal flags, and Update
 * calls ShowTally each frame to write the digits of every revealed category into the tally track's
 * element. The figures must arrive after OnStart, which clears them, and before the tally track
 * starts, because OnTrackStart picks the grade art once while the digits are reread every frame.
 * Skip moves the control track ahead and raises flags itself. Update ends the screen when the
 * current key's end action is a hold, and OnEnd closes the medals and drops the registration.
 */
#include "ui/screen/cHudScreenResult300.h"

#include "scene/BattleResultTimer.h"

#include "state/GameProgress.h"
#include "sound/SoundApi.h"
#include "sound/SoundMusicDuck.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"
#include "ui/screen/ResultScreenFacade.h"

#include <initializer_list>

namespace {
// Counted down once per ShowTally call after the category is revealed, so a delay of 20 lets the
// medal appear on the 21st call and the last category's 60 on the 61st.
constexpr int kResultShineDelays[cHudScreenResult300::kCategories] = {20, 20, 20, 60};
// The clock's three fields: frames / 3600, frames / 60 modulo 60 and the
// hundredths of the last 60 frames; 99:59.99 once the first reaches 100.
constexpr int kClockFirstUnit = 3600, kClockSecondUnit = 60;
constexpr int kClockFirstCap = 100;
constexpr int kShineGrade = 6;
// Skip jumps to kRevealKey from key 5 or earlier and to kSkipKey from other keys except
// kRevealKey; Update treats kSkipKey as the closing key.
constexpr int kSkipFromKey = 5, kRevealKey = 7, kSkipKey = 6;
constexpr int kVoiceHookA = 10, kVoiceHookB = 11;
constexpr int kFallbackVoice = 182, kFallbackCoreVoice = 272;
constexpr int kUnlockFlag17 = 17, kUnlockFlag18 = 18;
constexpr int kMedalPriorityOffset = 5;

int ResultModelVariant()
{
    return PlayerModelVariant();
}

void ShowDigits(cHudWork* work, std::uint32_t value, std::initializer_list<int> parts)
{
    // Unused slots stay -1, and parts beyond the ninth are dropped.
    int list[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    int n = 0;
    for (int p : parts)
        if (n < 9)
            list[n++] = p;
    work->ShowNumber(value, 0, list, n);
}

void HideParts(cHudWork* work, int first, int last)
{
    for (int p = first; p <= last; ++p)
        work->SetPartVisible(p, 0, 1);
}
} // namespace

// At 60 frames a second, the field called hours carries minutes and the one called minutes carries
// seconds. 3725 frames give 3725 / 3600 = 1, 62 % 60 = 2 and 5 * 100 / 60 = 8. Uncapped hundredths
// stop at 98 (59 * 100 / 60), so 99 appears only in the capped value. Negative times count as
// zero.
cHudScreenResult300::cClock cHudScreenResult300::Clock(int frames)
{
    if (frames < 0)
        frames = 0;
    if (frames / kClockFirstUnit >= kClockFirstCap)
        return {99, 59, 99};
    return {frames / kClockFirstUnit, (frames / kClockSecondUnit) % 60, (frames % 60) * 100 / 60};
}

int cHudScreenResult300::ComboShown(int points)
{
    // The cap has seven digits, matching the seven parts ShowTally passes for it.
    return points < 0 ? 0 : (points > kComboCap ? kComboCap : points);
}

// The cues do not follow grade order, so a formula cannot replace the table. Grade 8 also returns
// 0 and takes the fallback pair in OnHook.
int cHudScreenResult300::GradeVoiceCue(int grade)
{
    switch (grade) {
    case 3: return 274;
    case 4: return 273;
    case 5: return 270;
    case 6: return 271;
    case 7: return 272;
    default: return 0;
    }
}

// The flags matter only for grades 4 and 5: grade 4 gives cell 3 with flag17 set and 6 without. A
// grade outside 4..8 gives cell 4.
int cHudScreenResult300::CategoryCell(int grade, int flag17, int flag18)
{
    switch (grade) {
    case 4: return flag17 != 0 ? 3 : 6;
    case 5: return flag18 != 0 ? 2 : 5;
    case 6: return 1;
    case 7: return 0;
    case 8: return 7;
    default: return 4;
    }
}

int cHudScreenResult300::OverallPattern(int grade, int variant, int flag17, int flag18)
{
    switch (grade) {
    case 4: return flag17 != 0 ? 713 : 715;
    case 5: return flag18 != 0 ? 712 : 716;
    case 6: return 711;
    case 7: return variant == 1 ? 717 : (variant == 2 ? 770 : 710);
    case 8: return variant == 1 ? 718 : (variant == 2 ? 771 : 709);
    default: return 714;
    }
}

int cHudScreenResult300::OverallCell(int grade)
{
    switch (grade) {
    case 4: return 4;
    case 5: return 3;
    case 6: return 2;
    case 7: return 1;
    case 8: return 0;
    default: return 5;
    }
}

int cHudScreenResult300::GetMedalCount() const
{
    int n = 0;
    for (const cHudWork* m : medals_)
        n += m != nullptr ? 1 : 0;
    return n;
}

void cHudScreenResult300::OnStart()
{
    // Records handed over before this point are lost. secondForm_ is not reset here, so it keeps
    // whatever SetSecondForm last stored.
    figures_ = {};
    score_ = {};
    extra_ = 0;
    for (int& r : reveal_)
        r = 0;
    voicePlayed_ = 0;
    ducked_ = 0;
    for (cHudWork*& m : medals_)
        m = nullptr;
    // Update decrements before testing, so phase 1 begins on the 41st ready frame.
    countdown_ = kStartCountdown;
    for (int i = 0; i < kCategories; ++i)
        shineDelay_[i] = kResultShineDelays[i];
    UiSetResultScreenState(1, this);
    AddLayoutData(kLayoutId, nullptr);
}

void cHudScreenResult300::OnEnd()
{
    CloseMedals();
    // Clears the registration only while it still points here, so a screen registered later keeps
    // its own.
    if (UiGetResultScreen() == this)
        UiSetResultScreenState(0, nullptr);
}

void cHudScreenResult300::CloseMedals()
{
    for (cHudWork*& m : medals_)
        HudCloseHeld(m);
}

void cHudScreenResult300::Reveal(int n)
{
    if (n < 0 || n >= kRevealFlags)
        return;
    // The score's reveal restarts the result code's timer.
    if (n == kScoreFlag && reveal_[n] == 0)
        BattleResultTimer::Restart();
    // Set after the test above, so a repeated score hook does not restart the timer again.
    reveal_[n] = 1;
}

// Hooks 0..5 raise the reveal flag of the same number; 5 is the skipped flag, so that hook also
// shuts off skip input. Hooks 10 and 11 both ask for the voice, and whichever comes first plays
// it. Other numbers do nothing.
void cHudScreenResult300::OnHook(int n)
{
    if (n >= 0 && n < kRevealFlags) {
        Reveal(n);
        return;
    }
    if ((n != kVoiceHookA && n != kVoiceHookB) || voicePlayed_ != 0)
        return;
    voicePlayed_ = 1;
    const int cue = GradeVoiceCue(figures_.grades[0]);
    if (cue != 0) {
        SoundPlaySe("core", cue);
        return;
    }
    SoundPlaySe("pl0000", kFallbackVoice);
    SoundPlaySe("core", kFallbackCoreVoice);
}

void cHudScreenResult300::OnTrackStart(int track)
{
    if (track != kTallyTrack)
        return;
    cHudWork* work = GetTrackWork(track);
    if (work == nullptr)
        return;
    const int variant = ResultModelVariant();
    const int f17 = cGameProgress::TestFlagSet2(kUnlockFlag17);
    const int f18 = cGameProgress::TestFlagSet2(kUnlockFlag18);
    const int mark = variant == 1 ? 742 : (variant == 2 ? 743 : 702);
    // The grades are stored as overall, time, combo, damage, but parts 19, 29 and 39 take combo,
    // time and damage, hence the indices 2, 1, 3.
    work->SetPartPattern(19, mark, CategoryCell(figures_.grades[2], f17, f18), 1, 0);
    work->SetPartPattern(29, mark, CategoryCell(figures_.grades[1], f17, f18), 1, 0);
    work->SetPartPattern(39, mark, CategoryCell(figures_.grades[3], f17, f18), 1, 0);
    work->SetPartPattern(100, OverallPattern(figures_.grades[0], variant, f17, f18), 0, 1, 0);
    work->SetPartCell(400, OverallCell(figures_.grades[0]), 1, 0);
    // Part 310 is 0x136 in ShowTally, which brings it back once damage is revealed as exactly 0.
    work->SetPartVisible(310, 0, 1);
    if (extra_ == 0)
        work->SetPartVisible(311, 0, 1);
    // ducked_ is shared with Update, so the music is ducked once whichever of the two gets there
    // first.
    if (ducked_ == 0) {
        ducked_ = 1;
        SoundDuckMusic();
    }
}

void cHudScreenResult300::Skip()
{
    const int key = GetKeyIndex(kControlTrack);
    // An early skip leaves the skipped flag at 0, so a later press can still come here; it does
    // nothing while the key is kRevealKey.
    if (key <= kSkipFromKey) {
        JumpToKey(kControlTrack, kRevealKey, 0);
        // Goes through Reveal so that the score flag still restarts the timer.
        for (int i = 0; i < kSkippedFlag; ++i)
            Reveal(i);
    } else if (key != kRevealKey) {
        JumpToKey(kControlTrack, kSkipKey, 0);
        reveal_[kSkippedFlag] = 1;
    }
}

void cHudScreenResult300::Shine(cHudWork* work, int category, int grade, std::uint32_t id, int part)
{
    // The decrement comes first, so the delay runs whatever the grade. Only grades 7 and 8 up pass
    // kShineGrade. If Create fails, the slot stays null and the next call tries again.
    if (--shineDelay_[category] >= 0 || grade <= kShineGrade || medals_[category] != nullptr || secondForm_ != 0)
        return;
    medals_[category] = HudWorkManager::Create(id, work->GetPriority() + kMedalPriorityOffset, -1);
    if (medals_[category] != nullptr)
        if (const D3DXVECTOR4* at = work->GetPartPosition(part))
            medals_[category]->SetPartPosition(1, *at);
}

void cHudScreenResult300::ShowTally(cHudWork* work)
{
    // Zero means no extra count, and OnTrackStart has hidden part 311 for it; a real zero is
    // therefore passed as 99 and drawn as 0.
    if (extra_ != 0)
        ShowDigits(work, static_cast<std::uint32_t>(extra_ == kExtraShownAsZero ? 0 : extra_), {0x33, 0x32});
    if (reveal_[0] != 0) {
        ShowDigits(work, static_cast<std::uint32_t>(ComboShown(figures_.combo)), {0x10, 0x0F, 0x0E, 0x0D, 0x0C, 0x0B, 0x0A});
        Shine(work, 0, figures_.grades[2], kMedalId, 0x13);
    }
    if (reveal_[1] != 0) {
        const cClock c = Clock(figures_.time);
        ShowDigits(work, static_cast<std::uint32_t>(c.hours), {0x15, 0x14});
        ShowDigits(work, static_cast<std::uint32_t>(c.minutes), {0x17, 0x16});
        ShowDigits(work, static_cast<std::uint32_t>(c.hundredths), {0x19, 0x18});
        Shine(work, 1, figures_.grades[1], kMedalId, 0x1D);
    }
    if (reveal_[2] != 0) {
        if (figures_.damage > 0) {
            ShowDigits(work, static_cast<std::uint32_t>(figures_.damage), {0x22, 0x21, 0x20, 0x1F, 0x1E});
        } else {
            HideParts(work, 0x1E, 0x22);
            work->SetPartVisible(0x26, 0, 1);
            if (secondForm_ != 0)
                work->SetPartVisible(0xA2, 0, 1);
        }
        // Shown only for exactly 0; negative damage hides the digits and this part as well.
        work->SetPartVisible(0x136, figures_.damage == 0 ? 1 : 0, 1);
        Shine(work, 2, figures_.grades[3], kMedalId, 0x27);
    }
    if (reveal_[3] != 0) {
        // Negative values become 0 before the unsigned cast, which would turn -1 into 4294967295.
        ShowDigits(work, static_cast<std::uint32_t>(score_.count < 0 ? 0 : score_.count), {0x2C, 0x2B, 0x2A, 0x29, 0x28});
        // Without a bonus its six digits are hidden, but the second form leaves part 0x130 and
        // track 1's part 500 as they are.
        if (score_.bonus == 0) {
            HideParts(work, 0x3C, 0x41);
            if (secondForm_ == 0) {
                work->SetPartVisible(0x130, 0, 1);
                if (cHudWork* top = GetTrackWork(1))
                    top->SetPartVisible(500, 0, 1);
            }
        } else {
            work->SetPartVisible(0x130, 1, 1);
            ShowDigits(work, static_cast<std::uint32_t>(score_.bonus < 0 ? 0 : score_.bonus),
                       {0x41, 0x40, 0x3F, 0x3E, 0x3D, 0x3C});
        }
        Shine(work, 3, figures_.grades[0], kOverallMedalId, 100);
    }
}

// Inputs: the menu pressed word, the timeline's key on track 0, the reveal
// flags the hooks set. State: phase (0 waiting, 1 shown), start countdown,
// shine delays. Outputs: the tally digits of track 2, the medal shines, the
// music ducked and restored, the end request on the held last key.
void cHudScreenResult300::Update()
{
    cHudScreen::Update();
    if (secondForm_ == 0 && reveal_[kSkippedFlag] == 0 && IsPressedMaskUngated(kSkipButtons) != 0)
        Skip();
    const int phase = GetPhase();
    if (phase == 0 && IsReady() != 0 && --countdown_ < 0) {
        if (ducked_ == 0) {
            ducked_ = 1;
            SoundDuckMusic();
        }
        SetPhase(1, 0);
    }
    // The phase is read again because the block above may just have set it to 1. Moving on to 2
    // stops this block from repeating while the key stays at kSkipKey.
    if ((GetPhase() == 0 || GetPhase() == 1) && GetKeyIndex(kControlTrack) == kSkipKey) {
        CloseMedals();
        SoundUnduckMusic();
        SetPhase(GetPhase() + 1, 0);
    }
    // Returns before ShowTally, so no digits are written after the end request.
    if (GetKeyEndAction(static_cast<int>(GetFrame())) == Htl::kEndHold) {
        RequestEnd();
        return;
    }
    if (cHudWork* work = GetTrackWork(kTallyTrack))
        ShowTally(work);
}
