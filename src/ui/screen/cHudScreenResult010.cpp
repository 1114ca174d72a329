/*
 * Announces pending unlocks one at a time, granting each as its notice appears. UpdateNotices is a
 * step machine to be called repeatedly until it returns 1: it collects the keys, shows a notice,
 * waits for the music, then waits for the player's answer and loops or ends. NoticeOf and IconOf
 * turn a key and the player model variant into the element, text and picture that ShowNotice puts
 * up. The list flag also decides the sound: the first list swaps the chapter music for a jingle,
 * the second plays a single cue over it.
 */
#include "ui/screen/cHudScreenResult010.h"

#include "hw/debug/HwDebug.h"
#include "scene/ChapterRecords.h"
#include "sound/SoundApi.h"
#include "ui/element/HudTextPlayer.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/element/cHudWork.h"
#include "ui/screen/MedalArt.h"

#include <algorithm>

namespace {
constexpr int k010JingleCue = 578;
constexpr float k010FadeOut = 10.0f, k010FadeIn = 120.0f;

struct c010Row {
    int key;
    std::uint32_t hudId;
    int message[3]; // by player model variant
};
// Rows are found by key, so their order is free. A negative message stands for k010Key16Message
// instead of an offset from kDefaultMessage.
constexpr c010Row k010Rows[] = {
    {0, 0x50b00000u, {0x00, 0x00, 0x00}},  {1, 0x50b00000u, {0x01, 0x01, 0x01}},  {2, 0x50b00002u, {0x10, 0x10, 0x10}},
    {3, 0x50b00003u, {0x0f, 0x0f, 0x0f}},  {4, 0x50b00005u, {0x0d, 0x0d, 0x0d}},  {15, 0x50b00004u, {0x0e, 0x0e, 0x0e}},
    {5, 0x50b00001u, {0x02, 0x02, 0x02}},  {6, 0x50b00001u, {0x03, 0x03, 0x03}},  {7, 0x50b00001u, {0x04, 0x04, 0x04}},
    {8, 0x50b00001u, {0x05, 0x05, 0x05}},  {9, 0x60501025u, {0x06, 0x06, 0x06}},  {10, 0x60501025u, {0x07, 0x07, 0x07}},
    {11, 0x60501025u, {0x08, 0x08, 0x08}}, {12, 0x60501025u, {0x09, 0x09, 0x09}}, {13, 0x60501025u, {0x0c, 0x0c, 0x0c}},
    {14, 0x60501025u, {0x0a, 0x0a, 0x0a}}, {16, 0x60501025u, {-1, -1, -1}},       {17, 0x60501025u, {0x11, 0x11, 0x11}},
    {18, 0x60501025u, {0x12, 0x14, 0x15}},
};
constexpr std::uint32_t k010Key16Message = 0x4000017cu;
// The order here is the order in which the notices appear.
constexpr int k010FirstList[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 15};
constexpr int k010SecondList[] = {16, 17, 18, 9, 10, 11, 12, 13, 14};
} // namespace

cHudScreenResult010::cNotice cHudScreenResult010::NoticeOf(int key, int variant)
{
    // Variants other than 1 and 2 use column 0. Key 18 with variant 2 gives kDefaultMessage +
    // 0x15.
    const int v = variant == 1 || variant == 2 ? variant : 0;
    for (const c010Row& r : k010Rows)
        if (r.key == key)
            return {r.hudId, r.message[v] < 0 ? k010Key16Message : kDefaultMessage + static_cast<std::uint32_t>(r.message[v]),
                    kTextPart};
    return {kDefaultNotice, kDefaultMessage, kTextPart};
}

cHudScreenResult010::cIcon cHudScreenResult010::IconOf(int key, int variant)
{
    switch (key) {
    case 0: return {22, 3};
    case 1: return {22, 4};
    case 3: return {780, 1};
    case 5: return {323, MenuCatalogue::GetWeaponCell(16)};
    case 6: return {323, MenuCatalogue::GetWeaponCell(17)};
    case 7: return {323, MenuCatalogue::GetWeaponCell(9)};
    // Pattern -1 makes ShowNotice fill two parts with the cells of weapons 16 and 17 instead of
    // one icon.
    case 8: return {-1, 0};
    case 9: return {304, MenuCatalogue::GetAccessoryCell(12)};
    case 10: return {304, MenuCatalogue::GetAccessoryCell(10)};
    case 11: return {304, MenuCatalogue::GetAccessoryCell(9)};
    case 12: return {304, MenuCatalogue::GetAccessoryCell(11)};
    case 13: return {327, MenuCatalogue::GetTechniqueCell(5)};
    case 14: return {327, MenuCatalogue::GetTechniqueCell(6)};
    case 16: return {400, 0};
    case 17:
    case 18: {
        const int pattern = variant == 1 ? 976 : (variant == 2 ? 977 : 382);
        return {pattern, MenuCatalogue::GetTechniqueCell(key == 17 ? 4 : 3)};
    }
    default: return {780, 0};
    }
}

int cHudScreenResult010::ChapterTrack() const
{
    return bgmVariant_ != 0 ? kVariantTrack : kChapterTrack;
}

void cHudScreenResult010::OnStart()
{
    key_ = -1;
    count_ = index_ = timer_ = 0;
    notice_ = nullptr;
    SetMessageFile(kMessKind, kMessNumber);
}

void cHudScreenResult010::OnEnd()
{
    // The text is not held by pointer; it is found again by its message, worked out from key_ and
    // the current variant.
    if (notice_ != nullptr)
        HudTextPlayer::KillByMessage(NoticeOf(key_, MedalArt::Variant()).message);
    HudCloseHeld(notice_);
}

void cHudScreenResult010::ShowNotice()
{
    const int variant = MedalArt::Variant();
    const cNotice n = NoticeOf(key_, variant);
    HwDebugPrint("[Result010] notice of unlock %d", key_);
    notice_ = HudWorkManager::Create(n.hudId, kNoticePriority, -1);
    if (notice_ != nullptr) {
        notice_->PlayAll(cHudWork::kStop);
        notice_->PlayAll(cHudWork::kPlay);
        D3DXVECTOR4 at{0, 0, 0, 0};
        if (const D3DXVECTOR4* p = notice_->GetPartPosition(n.textPart))
            at = *p;
        // Converts from an origin at the centre with y up to one at the top left with y down:
        // (-100, 50) becomes (540, 310). Without a part position the text goes to (640, 360).
        HudTextPlayer::PlayAt(n.message, static_cast<int>(at.x + 640.0f), static_cast<int>(360.0f - at.y), 1, 1,
                              kNoticePriority + 1, -1);
        const cIcon icon = IconOf(key_, variant);
        if (icon.pattern >= 0) {
            notice_->SetPartPattern(10, icon.pattern, icon.cell, 1, 0);
        } else {
            notice_->SetPartPattern(10, 323, MenuCatalogue::GetWeaponCell(16), 1, 0);
            notice_->SetPartPattern(11, 323, MenuCatalogue::GetWeaponCell(17), 1, 0);
        }
    }
    if (secondList_ != 0) {
        SoundPlaySe("room", k010JingleCue);
    } else {
        SoundBgmFadeTrack(0, ChapterTrack(), 0.0f, k010FadeOut, kSoundRampFromCurrent, 0.0f);
        SoundBgmPlay(0, kJingleTrack, 0);
    }
    // The grant comes with the notice, not with the answer, and is made even when no element could
    // be created.
    RewardGrant(key_);
}

// Inputs: the pending unlocks of the chosen list, the decide press.
// State: step (0 count, 1 show, 2 music back, 3 wait, 4 done), index,
// timer. Outputs: the notice element and text, the unlocks applied, music.
int cHudScreenResult010::UpdateNotices()
{
    switch (GetStep()) {
    case 0: {
        // The list is taken once: applying an unlock takes it off the
        // pending list, so later indices would skip one.
        count_ = 0;
        const int* list = secondList_ != 0 ? k010SecondList : k010FirstList;
        const int n = secondList_ != 0 ? static_cast<int>(std::size(k010SecondList)) : static_cast<int>(std::size(k010FirstList));
        // Keys beyond kMaxKeys are left out of this run.
        for (int i = 0; i < n && count_ < kMaxKeys; ++i)
            if (RewardIsAvailable(list[i]) != 0)
                keys_[count_++] = list[i];
        index_ = 0;
        // Passing the current phase back changes the step alone. With nothing pending the call
        // finishes at once with 1.
        SetPhase(GetPhase(), count_ > 0 ? 1 : 4);
        return count_ > 0 ? 0 : 1;
    }
    case 1:
        timer_ = kNoticeFrames;
        key_ = keys_[std::clamp(index_, 0, kMaxKeys - 1)];
        ShowNotice();
        SetPhase(GetPhase(), 2);
        return 0;
    case 2:
        if (secondList_ == 0) {
            // The chapter track stays faded down until the jingle has ended, and decide presses
            // are not looked at before that. The second list never touched the music and goes
            // straight on.
            if (SoundBgmHasTrack(0, kJingleTrack) != 0)
                return 0;
            SoundBgmFadeTrack(0, ChapterTrack(), 1.0f, k010FadeIn, kSoundRampFromCurrent, 0.0f);
        }
        SetPhase(GetPhase(), 3);
        return 0;
    case 3:
        // The timer sets a minimum display time: with 30 frames the first 29 calls ignore the
        // press and the 30th is the first to read it. After that the notice stays until decide is
        // pressed.
        if (--timer_ > 0 || IsDecidePressed() == 0)
            return 0;
        PlaySe(30);
        HwDebugPrint("[Result010] unlock %d answered", key_);
        HudTextPlayer::KillByMessage(NoticeOf(key_, MedalArt::Variant()).message);
        HudCloseHeld(notice_);
        if (++index_ < count_) {
            // Clears the jingle so that ShowNotice can start it afresh for the next key.
            if (secondList_ == 0)
                SoundBgmStopTrack(0, kJingleTrack, 0.0f);
            SetPhase(GetPhase(), 1);
            return 0;
        }
        // Step 2 normally brought the chapter music back already; this does it for a jingle found
        // playing at the last answer.
        if (secondList_ == 0 && SoundBgmHasTrack(0, kJingleTrack) != 0) {
            SoundBgmStopTrack(0, kJingleTrack, 0.0f);
            SoundBgmFadeTrack(0, ChapterTrack(), 1.0f, k010FadeIn, kSoundRampFromCurrent, 0.0f);
        }
        // This call still returns 0; the next one reaches the default case and returns 1.
        SetPhase(GetPhase(), 4);
        return 0;
    default:
        return 1;
    }
}
