/*
 * Plays an end-of-chapter sequence: verse medals one by one, collected items with a growing gauge,
 * number sections, a reward, and a short wait before finished_ is raised. The phase chooses the
 * step method in Update, and it is advanced both by timeline hooks and by the steps, which also
 * jump the control track so that key and phase stay matched. The steps share frameCounter_ and
 * entryIndex_, so each must leave them reset for the next. OnStart resets this progress but not
 * the figures, verse kinds or reward id.
 */
#include "ui/screen/cHudScreenResult900.h"

#include "obj/ObjManager.h"
#include "obj/cObj.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"
#include "ui/element/HudIconCell.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"
#include "ui/screen/ChapterScreenParts.h"
#include "ui/screen/MedalArt.h"

#include <algorithm>

namespace {
constexpr int k900VerseTrack = 3, k900TallyTrack = 6;
constexpr int k900VerseFrames = 6, k900AfterVersesFrames = 10;
constexpr int k900EntryFrames = 20, k900AfterEntriesFrames = 40, k900BeforeTallyFrames = 30, k900TallyPartFrames = 10;
constexpr int k900FinishFrames = 120;
// The order here is the order in which the entries are shown, and a kind not listed never enters
// the tally, whatever its weight.
constexpr int k900TallyKinds[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13};
constexpr int k900CountCap = 99;
constexpr int k900TallyParts = 14; // parts 10..23 of the tally element
constexpr int k900NumberCue = 207, k900VerseCue = 202, k900EntryCue = 206, k900RewardCue = 305;
constexpr int k900RewardObjectFrames = 40, k900RewardElementFrames = 100, k900RewardEndFrames = 130;
constexpr int k900SeparateMedalChapters[] = {5, 8, 12, 14, 17};
constexpr int k900Unlock17 = 17, k900Unlock18 = 18;
} // namespace

// 450000 frames give 2 hours, 125 % 60 = 5 minutes and no seconds or hundredths. From 21600000
// frames, which is 100 hours, the capped value is returned; negative input counts as 0.
cHudScreenResult900::cClock cHudScreenResult900::Clock(std::int32_t frames)
{
    if (frames < 0)
        frames = 0;
    if (frames / 216000 >= 100)
        return {99, 59, 59, 99};
    return {frames / 216000, (frames / 3600) % 60, (frames / 60) % 60, (frames % 60) * 100 / 60};
}

std::int32_t cHudScreenResult900::Capped(std::int32_t value, std::int32_t cap)
{
    return std::clamp(value, 0, cap);
}

// Weight of one item in the sum that sets the gauge's growth; unknown kinds add nothing.
int cHudScreenResult900::ItemWeight(int kind)
{
    switch (kind) {
    case 3:
    case 5: return 2;
    case 4:
    case 6:
    case 11: return 4;
    case 7:
    case 9: return 3;
    case 8:
    case 10: return 6;
    case 12:
    case 13: return 10;
    default: return 0;
    }
}

// Writes one entry for each listed kind with a nonzero count, so out needs room for all ten. Two
// items of kind 3 and one of kind 8 give two entries and a sum of 2 * 2 + 6 = 10. The sum pointer
// may be null.
int cHudScreenResult900::BuildTally(const ChapterTally& totals, cTallyEntry* out, int* sum)
{
    int n = 0, total = 0;
    for (int kind : k900TallyKinds) {
        const int count = totals.items[kind];
        if (count == 0)
            continue;
        out[n].count = static_cast<std::uint16_t>(count);
        out[n].cell = static_cast<std::uint8_t>(HudIconCellOf(kind));
        ++n;
        total += count * ItemWeight(kind);
    }
    if (sum != nullptr)
        *sum = total;
    return n;
}

// Growth per frame, spread over 20 frames for each entry. A sum of 10 over 2 entries gives 0.2 /
// 40 = 0.005, so the whole run adds 0.2. An empty tally returns 0 and avoids dividing by zero.
float cHudScreenResult900::GaugeStep(int sum, int length)
{
    if (length <= 0)
        return 0.0f;
    return static_cast<float>(sum) * 0.2f * 0.1f / static_cast<float>(length * k900EntryFrames);
}

// Kinds 4..8 map to 8 - kind, so kind 6 gives cell 2; everything else shares cell 5.
int cHudScreenResult900::RewardCell(int kind)
{
    switch (kind) {
    case 4: return 4;
    case 5: return 3;
    case 6: return 2;
    case 7: return 1;
    case 8: return 0;
    default: return 5;
    }
}

// Two id ranges map to consecutive cues: 0xa1203 gives 988 and 0xa1209 gives 992. The two ids
// between the ranges, like all others, return -1, which StepReward reads as nothing to wait for.
int cHudScreenResult900::RewardCue(std::uint32_t objectId)
{
    if (objectId >= 0xa1200u && objectId <= 0xa1205u)
        return 985 + static_cast<int>(objectId - 0xa1200u);
    if (objectId >= 0xa1208u && objectId <= 0xa120bu)
        return 991 + static_cast<int>(objectId - 0xa1208u);
    return -1;
}

int cHudScreenResult900::VerseCell(int kind)
{
    return MedalArt::CellA(kind, cGameProgress::TestFlagSet2(k900Unlock17), cGameProgress::TestFlagSet2(k900Unlock18));
}

int cHudScreenResult900::VersePattern(int variant)
{
    return variant == 1 ? 742 : (variant == 2 ? 743 : 702);
}

int cHudScreenResult900::HasSeparateMedals(int chapter)
{
    return std::find(std::begin(k900SeparateMedalChapters), std::end(k900SeparateMedalChapters), chapter) !=
                   std::end(k900SeparateMedalChapters)
               ? 1
               : 0;
}

void cHudScreenResult900::SetVerseCount(int n)
{
    // The clamp keeps the loop inside verseKinds_. Loading the stored ranks overwrites earlier
    // values, so SetVerseKind has to come after this call to have effect.
    verseCount_ = std::clamp(n, 0, kMaxVerses);
    for (int v = 0; v < verseCount_; ++v)
        verseKinds_[v] = StoredVerseRecord(v + 1).rank;
}

void cHudScreenResult900::SetVerseKind(int verse, int kind)
{
    // Verses count from 1, and the kind is clamped to fit a byte.
    if (verse >= 1 && verse <= kMaxVerses)
        verseKinds_[verse - 1] = static_cast<std::uint8_t>(std::clamp(kind, 0, 255));
}

int cHudScreenResult900::GetVerseMedalCount() const
{
    return static_cast<int>(std::count_if(std::begin(verseMedals_), std::end(verseMedals_),
                                          [](const cHudWork* w) { return w != nullptr; }));
}

void cHudScreenResult900::OnStart()
{
    // Pointers are only dropped here, not closed; OnEnd is what releases the elements and the
    // object.
    rewardObject_ = nullptr;
    rewardWork_ = nullptr;
    for (int i = 0; i < kMaxVerses; ++i) {
        verseMedals_[i] = nullptr;
        verseTops_[i] = nullptr;
    }
    tallyLength_ = somethingToShow_ = entryIndex_ = frameCounter_ = 0;
    gauge_ = gaugeStep_ = 0.0f;
    tally_ = nullptr;
    for (int& s : shown_)
        s = 0;
    // Holds back the clock in key 3: seven calls return early and the eighth shows it.
    countdown_ = 8;
    finishCounter_ = finished_ = 0;
    bgmStarted_ = 0;
    // Update decrements before testing, so the music starts on the 31st call.
    bgmDelay_ = 30;
    verseIndex_ = rewardTimer_ = rewardCuePlayed_ = 0;
    extra_ = nullptr;
}

void cHudScreenResult900::OnEnd()
{
    for (int i = 0; i < kMaxVerses; ++i) {
        HudCloseHeld(verseMedals_[i]);
        HudCloseHeld(verseTops_[i]);
    }
    HudCloseHeld(tally_);
    HudCloseHeld(rewardWork_);
    HudCloseHeld(extra_);
    // The reward is a scene object, not an interface element, so it is retired through its own
    // call.
    if (rewardObject_ != nullptr)
        rewardObject_->Retire();
    rewardObject_ = nullptr;
    SceneManager::ClearChapterEnded();
}

// The timeline starts only phases 1, 2 and 4; the steps themselves set 3, 5 and 6.
void cHudScreenResult900::OnHook(int n)
{
    if (n == 0)
        SetPhase(1, 0);
    else if (n == 1)
        SetPhase(2, 0);
    else if (n == 2)
        SetPhase(4, 0);
}

void cHudScreenResult900::OnTrackStart(int track)
{
    cHudWork* work = GetTrackWork(track);
    if (work == nullptr)
        return;
    if (track >= 1 && track <= 7)
        work->SetGroupParam(1);
    const int cell = ChapterScreenParts::ChapterCell(chapter_);
    // Chapters 0..19 select patterns 469..488, and a value outside that range takes the nearest
    // end.
    if (track == 1)
        work->SetPartPattern(10, 469 + std::clamp(chapter_, 0, 19), 0, 1, 0);
    else if (track == 4) {
        work->SetPartCell(20, cell, 1, 0);
        work->SetPartCell(30, cell, 1, 0);
    }
}

void cHudScreenResult900::ShowVerseMedal(int verse, int kind)
{
    cHudWork* track = GetTrackWork(k900VerseTrack);
    // A verse that already has its medal is left alone, without a second sound.
    if (track == nullptr || verse < 1 || verse > kMaxVerses || verseMedals_[verse - 1] != nullptr)
        return;
    cHudWork* medal = HudWorkManager::Create(kVerseMedalId, track->GetPriority() + 2, -1);
    if (medal == nullptr)
        return;
    verseMedals_[verse - 1] = medal;
    medal->SetGroupParam(1);
    // Verse 1 sits on part 11 of the track's element.
    if (const D3DXVECTOR4* at = track->GetPartPosition(verse + 10))
        medal->SetPartPosition(1, *at);
    medal->SetPartPattern(10, VersePattern(MedalArt::Variant()),
                          VerseCell(kind),
                          1, 0);
    // The two top kinds get a second element at the same place, one priority step above the medal.
    if (kind == 7 || kind == 8) {
        verseTops_[verse - 1] = HudWorkManager::Create(kTopMedalId, track->GetPriority() + 3, -1);
        if (verseTops_[verse - 1] != nullptr)
            if (const D3DXVECTOR4* at = track->GetPartPosition(verse + 10))
                verseTops_[verse - 1]->SetPartPosition(1, *at);
    }
    PlaySe(k900VerseCue);
}

void cHudScreenResult900::StepVerses()
{
    if (verseIndex_ < verseCount_) {
        // One verse is handled every six frames.
        if (++frameCounter_ < k900VerseFrames)
            return;
        frameCounter_ = 0;
        // Incremented before use because verse numbers start at 1. A verse below the lowest rank
        // still takes its six frames but shows no medal.
        const int verse = ++verseIndex_;
        if (verseKinds_[verse - 1] >= kRankLowest)
            ShowVerseMedal(verse, verseKinds_[verse - 1]);
        return;
    }
    // Ten more frames pass after the last verse, then key and phase move to the tally together.
    if (++frameCounter_ < k900AfterVersesFrames)
        return;
    frameCounter_ = 0;
    JumpToKey(GetControlTrackId(), 2, 0);
    SetPhase(2, 0);
}

// Runs phase 2 in steps: 0 builds the list, 1 shows the entries and fills the gauge, 2 and 3 are
// pauses that end in an animation and in the creation of the tally element, and 4 reveals its
// parts. Each step works without the track's element, so the sequence still advances when it is
// absent.
void cHudScreenResult900::StepTally()
{
    cHudWork* work = GetTrackWork(k900TallyTrack);
    const int step = GetStep();
    if (step == 0) {
        int sum = 0;
        tallyLength_ = BuildTally(totals_, tallyList_, &sum);
        gaugeStep_ = GaugeStep(sum, tallyLength_);
        gauge_ = 0.0f;
        somethingToShow_ = tallyLength_ > 0 ? 1 : 0;
        // Each bonus item is worth a fifth of the gauge as its starting fill: 3 items give 0.6,
        // and 5 or more fill it.
        if (totals_.items[kBonusItemKind] != 0) {
            gauge_ = std::min(1.0f, static_cast<float>(totals_.items[kBonusItemKind]) * 0.2f);
            somethingToShow_ = 1;
        }
        entryIndex_ = frameCounter_ = 0;
        SetPhase(2, 1);
        return;
    }
    if (step == 1) {
        // The gauge moves every frame, while entries change only every 20th; min stops it at full.
        gauge_ = std::min(1.0f, gauge_ + gaugeStep_);
        if (work != nullptr)
            work->SetPartScaleX(200, gauge_, 0);
        if (++frameCounter_ < k900EntryFrames)
            return;
        frameCounter_ = 0;
        // The last entry goes straight to step 2, so the gauge has grown for exactly tallyLength_
        // * 20 frames.
        if (entryIndex_ < tallyLength_) {
            const cTallyEntry& e = tallyList_[entryIndex_++];
            if (work != nullptr) {
                for (int p : {100, 10, 20, 21})
                    work->SetPartVisible(p, 1, 1);
                work->ShowNumber(static_cast<std::uint32_t>(std::min<int>(e.count, k900CountCap)), 0, 21, 20);
                work->SetPartCell(10, e.cell, 1, 0);
                work->ReplayPart(100, cHudWork::kPlay, 1);
            }
            PlaySe(k900EntryCue);
            if (entryIndex_ < tallyLength_)
                return;
            SetPhase(2, 2);
            return;
        }
        // Only an empty tally gets this far, since the last entry of a filled one has already left
        // for step 2.
        if (tallyLength_ == 0 && work != nullptr)
            work->ReplayPart(101, cHudWork::kPlay, 1);
        SetPhase(2, 2);
        return;
    }
    if (step == 2) {
        if (++frameCounter_ < k900AfterEntriesFrames)
            return;
        frameCounter_ = 0;
        if (work != nullptr)
            work->ShowPartAsAll(201, 900, cHudWork::kPlay, 1, 1);
        SetPhase(2, 3);
        return;
    }
    if (step == 3) {
        if (++frameCounter_ < k900BeforeTallyFrames)
            return;
        frameCounter_ = 0;
        entryIndex_ = 0;
        // The parts are hidden on creation so that step 4 can bring them in one at a time.
        if (tally_ == nullptr && work != nullptr) {
            tally_ = HudWorkManager::Create(kTallyId, work->GetPriority() + 2, -1);
            if (tally_ != nullptr)
                for (int p = 10; p < 10 + k900TallyParts; ++p)
                    tally_->SetPartVisible(p, 0, 1);
        }
        PlaySe(k900NumberCue);
        SetPhase(2, 4);
        return;
    }
    // The element has 14 such parts, so a larger count is cut to keep the part numbers within
    // 10..23.
    const int held = std::clamp<int>(totals_.items[kBonusItemKind], 0, k900TallyParts);
    if (entryIndex_ < held) {
        if (++frameCounter_ < k900TallyPartFrames)
            return;
        frameCounter_ = 0;
        if (tally_ != nullptr) {
            tally_->ReplayPart(10 + entryIndex_, cHudWork::kPlay, 1);
            tally_->SetPartVisible(10 + entryIndex_, 1, 1);
        }
        ++entryIndex_;
        return;
    }
    if (tallyLength_ == 0 && work != nullptr) {
        work->SetPartVisible(101, 0, 1);
        work->SetPartVisible(100, 0, 1);
        // Part 300 appears only when there are neither tally entries nor bonus items.
        if (totals_.items[kBonusItemKind] == 0)
            work->SetPartVisible(300, 1, 1);
    }
    JumpToKey(GetControlTrackId(), 3, 0);
    PlaySe(k900NumberCue);
    // The cue for key 3 has just been played; marking the key as shown keeps FirstFrameOfKey from
    // playing it again.
    shown_[3] = 1;
    SetPhase(3, 0);
}

// Plays the number cue once for each key and returns 1 on that call only. The range test comes
// before shown_ is indexed.
int cHudScreenResult900::FirstFrameOfKey(int key)
{
    // Keys 3, 4 and 6..9 hold number sections (5 is the reward's).
    if (key < 3 || key >= 10 || key == 5 || shown_[key] != 0)
        return 0;
    shown_[key] = 1;
    PlaySe(k900NumberCue);
    return 1;
}

void cHudScreenResult900::ShowSeparateMedal(cHudWork* work, int part, int grade)
{
    if (HasSeparateMedals(chapter_) == 0)
        return;
    work->SetPartVisible(part, 1, 1);
    work->SetPartPattern(part, VersePattern(MedalArt::Variant()),
                         VerseCell(grade),
                         1, 0);
}

// Runs on every frame a key is current, so each case must give the same picture when repeated. The
// medals in keys 3 and 4 use the grades of verse 1's stored record.
void cHudScreenResult900::ShowNumberSection(cHudWork* work, int key)
{
    const VerseRecord first = StoredVerseRecord(1);
    switch (key) {
    case 3:
        ChapterScreenParts::ShowRun(work, static_cast<std::uint32_t>(Capped(totals_.combo, kComboCap)), 120, 9, 0);
        work->SetPartVisible(160, 1, 1);
        ShowSeparateMedal(work, 20, first.comboGrade);
        // Combo shows at once and the clock follows later. After countdown_ reaches 0 the test is
        // false and the clock is drawn on every call.
        if (countdown_ > 0 && --countdown_ > 0)
            return;
        ChapterScreenParts::ShowClock(work, Clock(totals_.time));
        for (int p : {140, 141, 142, 143, 144, 145, 146, 147, 300, 301, 302, 160})
            work->SetPartVisible(p, 1, 1);
        ShowSeparateMedal(work, 21, first.timeGrade);
        return;
    case 4:
        // No damage replaces the seven digits and their companion parts with part 310.
        if (totals_.damage <= 0) {
            work->SetPartVisible(162, 0, 1);
            work->SetPartVisible(161, 0, 1);
            for (int p = 150; p <= 156; ++p)
                work->SetPartVisible(p, 0, 1);
            work->SetPartVisible(310, 1, 1);
        } else {
            ChapterScreenParts::ShowRun(work, static_cast<std::uint32_t>(Capped(totals_.damage, kDamageCap)), 150, 7, 0);
            work->SetPartVisible(161, 1, 1);
        }
        ShowSeparateMedal(work, 22, first.damageGrade);
        return;
    case 6:
        ChapterScreenParts::ShowRunDown(work, static_cast<std::uint32_t>(std::max(bonus_.a, 0)), 224, 5, 0);
        return;
    case 7:
        // Draws the first bonus again beside the second, so the element is complete even if key 6
        // was never drawn.
        ChapterScreenParts::ShowRunDown(work, static_cast<std::uint32_t>(std::max(bonus_.a, 0)), 224, 5, 0);
        if (bonus_.b == 0) {
            work->SetPartVisible(230, 0, 1);
            for (int p = 240; p <= 244; ++p)
                work->SetPartVisible(p, 0, 1);
        } else {
            ChapterScreenParts::ShowRunDown(work, static_cast<std::uint32_t>(std::max(bonus_.b, 0)), 245, 6, 0);
        }
        return;
    case 8:
        if (bonus_.c == 0) {
            work->SetPartVisible(250, 0, 1);
            for (int p = 260; p <= 264; ++p)
                work->SetPartVisible(p, 0, 1);
        } else {
            ChapterScreenParts::ShowRunDown(work, static_cast<std::uint32_t>(std::max(bonus_.c, 0)), 264, 5, 0);
        }
        return;
    case 9: {
        // Summed in 64 bits because three large 32-bit values could overflow. Negative parts count
        // as 0, as they do in their own sections, and the total is capped to six digits.
        const std::int64_t sum = static_cast<std::int64_t>(std::max(bonus_.a, 0)) + std::max(bonus_.b, 0) +
                                 std::max(bonus_.c, 0);
        ChapterScreenParts::ShowRunDown(work, static_cast<std::uint32_t>(std::min<std::int64_t>(sum, 999999)), 285, 6, 1);
        // Key 9 is the last section; phase 6 ends the drawing and starts the final wait.
        SetPhase(6, 0);
        return;
    }
    default:
        return;
    }
}

void cHudScreenResult900::StepNumbers()
{
    const int key = GetKeyIndex(GetControlTrackId());
    FirstFrameOfKey(key);
    // Without the element nothing can be drawn, but key 9 must still reach phase 6 or finished_
    // would never be set.
    if (cHudWork* work = GetTrackWork(k900TallyTrack))
        ShowNumberSection(work, key);
    else if (key == 9)
        SetPhase(6, 0);
}

void cHudScreenResult900::StepReward()
{
    // The timer counts only while the control track is on key 5, so the delays start from there.
    if (GetKeyIndex(GetControlTrackId()) != 5)
        return;
    if (rewardCuePlayed_ == 0) {
        rewardCuePlayed_ = 1;
        PlaySe(k900RewardCue);
    }
    ++rewardTimer_;
    // An id of 0 means no object. If Create returns null, the next frame tries again.
    if (rewardTimer_ >= k900RewardObjectFrames && rewardObject_ == nullptr && rewardId_ != 0)
        rewardObject_ = ObjManager::Create(rewardId_, nullptr, -1);
    if (rewardTimer_ >= k900RewardElementFrames && rewardWork_ == nullptr) {
        cHudWork* track = GetTrackWork(k900VerseTrack);
        // Placed ten priority steps above the verse track, or at 10 when that track has no
        // element.
        rewardWork_ = HudWorkManager::Create(kRewardId, (track != nullptr ? track->GetPriority() : 0) + 10, -1);
        if (rewardWork_ != nullptr)
            rewardWork_->SetPartCell(10, RewardCell(totals_.rank), 1, 0);
    }
    if (rewardTimer_ < k900RewardEndFrames)
        return;
    // After 130 frames the step still waits for the object's own cue to finish playing, so the
    // sound is not cut into by the next section.
    const int cue = RewardCue(rewardId_);
    if (cue >= 0 && SoundIsCuePlaying("room", cue) != 0)
        return;
    JumpToKey(GetControlTrackId(), 6, 0);
    PlaySe(k900NumberCue);
    // As with key 3, the number cue was played here, so the key is marked to avoid a repeat.
    shown_[6] = 1;
    SetPhase(5, 0);
}

// Inputs: the timeline's hooks (phases 1, 2, 4) and its main key, the
// figures handed in. State: phase, the verse and tally counters, the shown
// flag of each key. Outputs: the verse medals, the tally, the number
// digits, the reward, the finished flag.
void cHudScreenResult900::Update()
{
    cHudScreen::Update();
    if (bgmStarted_ == 0 && --bgmDelay_ < 0) {
        bgmStarted_ = 1;
        SoundBgmPlay(0, 17, 0);
    }
    switch (GetPhase()) {
    case 1: StepVerses(); break;
    case 2: StepTally(); break;
    case 3:
        StepNumbers();
        // Phase 3 covers both the number keys and the reward key. The phase is tested again
        // because StepNumbers may have moved it to 6.
        if (GetPhase() == 3)
            StepReward();
        break;
    case 4: StepReward(); break;
    case 5: StepNumbers(); break;
    case 6:
        // finished_ is raised on the 120th frame of this phase and stays set.
        if (++finishCounter_ >= k900FinishFrames)
            finished_ = 1;
        break;
    default: break;
    }
}
