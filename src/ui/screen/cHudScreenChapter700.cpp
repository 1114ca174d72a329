/*
 * Runs a picker over unlocked groups of entries as a phase machine: 1 is a short menu, 2 and 3
 * bring up the model, 4 browses, 5 and 6 put the model away, and 10, 20 and 30 wait for a message
 * window's answer. UpdatePicker first moves the preview swap on, which has its own state and
 * timer, then runs one phase per call. The set, the group under groupCursor_ and entryCursor_
 * together name the current entry, and selection_ takes its key only on a confirmed answer. Clicks
 * outside the short menu's entries become menu word bits, so they follow the key paths.
 */
#include "ui/screen/cHudScreenChapter700.h"

#include "hw/input/cInputMapper.h"
#include "obj/ObjManager.h"
#include "obj/cObj.h"
#include "state/GameProgress.h"
#include "sound/SoundApi.h"
#include "ui/element/HudCursorPool.h"
#include "ui/element/HudFacade.h"
#include "ui/element/cHudMessageStack.h"
#include "ui/element/cHudWork.h"
#include "ui/screen/ChapterModelPicker.h"
#include "ui/screen/MedalArt.h"

#include <algorithm>

namespace {
constexpr int kC700MenuTrack = 2, kC700ListTrack = 3, kC700PreviewTrack = 4, kC700FlashTrack = 5;
constexpr int kC700MenuCursor = 0, kC700EntryCursor = 1;
constexpr int kC700TurnCue = 971;
constexpr int kC700DescriptionPlacement = 11;
// Menu words of game buttons 27 (cancel), 35/36 (left, right), 33/34 (up,
// down).
constexpr std::uint32_t kC700CancelBit = 0x20u, kC700LeftBit = 0x1u, kC700RightBit = 0x2u, kC700UpBit = 0x8u,
                        kC700DownBit = 0x4u;
constexpr int kC700TopParts[3] = {10, 11, 12};

using cC700Entry = cHudScreenChapter700::cEntry;
// Keys by set and group (0 pads a short group).
constexpr std::uint8_t kC700Keys[2][cHudScreenChapter700::kGroups][3] = {
    {{10, 11, 12}, {1, 2, 3}, {4, 0, 0}, {7, 8, 9}, {5, 0, 0}, {6, 0, 0}, {13, 0, 0}, {14, 0, 0}},
    {{26, 27, 28}, {16, 17, 18}, {20, 19, 0}, {23, 24, 25}, {21, 0, 0}, {22, 0, 0}, {29, 0, 0}, {30, 0, 0}},
};
// These counts, not the 0 padding, decide which entries are real, so they must match the keys
// above. Only group 2 differs: one entry in set 0, two in set 1.
constexpr int kC700Counts[cHudScreenChapter700::kGroups] = {3, 3, 1, 3, 1, 1, 1, 1};
constexpr int kC700Set1Counts[cHudScreenChapter700::kGroups] = {3, 3, 2, 3, 1, 1, 1, 1};
} // namespace

int cHudScreenChapter700::EntryCount(int set, int group)
{
    if (group < 0 || group >= kGroups)
        return 0;
    return set == 1 ? kC700Set1Counts[group] : kC700Counts[group];
}

const cHudScreenChapter700::cEntry* cHudScreenChapter700::EntryOf(int set, int group, int entry)
{
    static cEntry table[2][kGroups][kGroupEntries];
    static bool built = false;
    if (!built) {
        for (int s = 0; s < 2; ++s) {
            // Positions run on across the groups, from 0 in set 0 and from 15 in set 1, and
            // padding takes none. Key 19, second in group 2 of set 1, comes after six entries and
            // key 20 and so gets 22.
            int position = s == 1 ? 15 : 0;
            for (int g = 0; g < kGroups; ++g)
                for (int e = 0; e < kGroupEntries; ++e) {
                    const bool used = e < EntryCount(s, g);
                    // One message per group, shared by its entries. Group 7 of set 0 gets
                    // 0x400000AA, the number just before set 1's first.
                    const std::uint32_t message = (s == 1 ? 0x400000ABu : 0x400000A3u) + static_cast<std::uint32_t>(g);
                    table[s][g][e] = {static_cast<std::int8_t>(used ? e : -1), kC700Keys[s][g][e],
                                      static_cast<std::uint8_t>(used ? position++ : 0), static_cast<std::uint8_t>(g),
                                      message};
                }
        }
        built = true;
    }
    if (set < 0 || set > 1 || entry < 0 || entry >= EntryCount(set, group))
        return nullptr;
    return &table[set][group][entry];
}

// Neither 0 nor 15 is a key in the table, so after a reset to one of them phase 5 finds no entry
// and shows the default preview cell. Variant 2 keeps the current value.
int cHudScreenChapter700::ResetSelection(int variant, int current)
{
    if (variant == 2)
        return current;
    return variant == 1 ? 15 : 0;
}

int cHudScreenChapter700::UnlockedGroups(std::uint32_t bits, std::int32_t out[kGroups])
{
    // Packs the set bits to the front: bits 0 and 3 give groups 0 and 3 and a count of 2. n never
    // passes g, so the slot written has been cleared already and is not cleared again.
    int n = 0;
    for (int g = 0; g < kGroups; ++g) {
        out[g] = kNoGroup;
        if ((bits & (1u << g)) != 0)
            out[n++] = g;
    }
    return n;
}

int cHudScreenChapter700::Set() const
{
    return MedalArt::Variant() == 1 ? 1 : 0;
}

const cHudScreenChapter700::cEntry* cHudScreenChapter700::Current() const
{
    if (groupCount_ <= 0)
        return nullptr;
    return EntryOf(Set(), groups_[std::clamp(groupCursor_, 0, groupCount_ - 1)], entryCursor_);
}

void cHudScreenChapter700::OnStart()
{
    done_ = 0;
    model_ = nullptr;
    topCursor_ = groupCursor_ = entryCursor_ = 0;
    // unlocks_ is read here, so it has to be filled before Load, which runs OnStart.
    groupCount_ = UnlockedGroups(unlocks_, groups_);
    selection_ = std::clamp(gGameProgress.variant, 0, 31);
    previewState_ = previewTimer_ = 0;
    windowOpen_ = 0;
    shownMessage_ = 0;
}

// The screen can end in the middle of a question or with a description up, so the model, the
// window and the message are each given back here if held.
void cHudScreenChapter700::OnEnd()
{
    if (model_ != nullptr)
        model_->Retire();
    model_ = nullptr;
    if (windowOpen_ != 0)
        HudSystem::CloseMessageWindow();
    windowOpen_ = 0;
    HudSystem::CloseButtonGuide(0);
    HideDescription();
}

void cHudScreenChapter700::ShowDescription()
{
    const cEntry* e = Current();
    // Entries of a group share one message, so a move inside the group leaves the description as
    // it is. The old one is popped before the new push, keeping at most one on the stack from this
    // screen.
    if (e == nullptr || e->message == shownMessage_)
        return;
    HideDescription();
    cHudMessageStack::PushKeep(e->message, kC700DescriptionPlacement);
    shownMessage_ = e->message;
}

void cHudScreenChapter700::HideDescription()
{
    if (shownMessage_ == 0)
        return;
    cHudMessageStack::Pop();
    shownMessage_ = 0;
}

void cHudScreenChapter700::StepPreview()
{
    cHudWork* preview = GetTrackWork(kC700PreviewTrack);
    // A swap has three stages: play the panel backwards, wait kPreviewFrames calls, then set the
    // cell and play it forwards, so the picture changes only after the backward play has had its
    // time. The entry is read at the end, so the last cursor position counts.
    if (previewState_ == 1) {
        if (preview != nullptr)
            preview->PlayPart(1, cHudWork::kPlayReverse, 1);
        previewState_ = 2;
        previewTimer_ = 0;
        return;
    }
    if (previewState_ != 2 || ++previewTimer_ < kPreviewFrames)
        return;
    previewState_ = 0;
    if (preview == nullptr)
        return;
    const cEntry* e = Current();
    preview->SetPartCell(20, e != nullptr ? e->previewCell : DefaultPreviewCell(MedalArt::Variant()), 1, 0);
    preview->ReplayPart(1, cHudWork::kPlay, 1);
    if (e != nullptr && e->key == 19)
        preview->ReplayPart(14, cHudWork::kPlay, 1);
    if (cHudWork* flash = GetTrackWork(kC700FlashTrack))
        flash->ReplayPart(100, cHudWork::kPlay, 1);
}

void cHudScreenChapter700::ShowGroup()
{
    cHudWork* list = GetTrackWork(kC700ListTrack);
    if (list == nullptr || groupCount_ <= 0)
        return;
    const int group = groups_[std::clamp(groupCursor_, 0, groupCount_ - 1)];
    const int count = EntryCount(Set(), group);
    list->SetPartVisible(1, 1, 1);
    // The slots appear only where there is a choice: a group of one hides them all, a group of two
    // shows 200 and 201.
    for (int s = 0; s < kGroupEntries; ++s)
        list->SetPartVisible(200 + s, count >= 2 && s < count ? 1 : 0, 1);
    if (const cEntry* e = EntryOf(Set(), group, 0))
        list->SetPartCell(10, e->iconCell, 1, 0);
    HudMoveCursor(list, 200 + entryCursor_, -1, kC700EntryCursor, 0);
    list->ReplayPart(11 + entryCursor_, cHudWork::kPlay, 1);
}

// Called once per update by the phase that asks: the first call opens the window, later ones poll
// it and return 0 until an answer. On 2 or 3 the phase goes to back; on 1 it is left to the
// caller. With back 4, an answer of 2 in phase 10 returns to browsing.
int cHudScreenChapter700::Ask(std::uint32_t message, int back)
{
    if (windowOpen_ == 0) {
        HudSystem::OpenMessageWindow(message, kAskPriority, 0, 0, -1, 1);
        windowOpen_ = 1;
        return 0;
    }
    const int answer = HudSystem::GetMessageWindowState();
    if (answer == 1 || answer == 2 || answer == 3) {
        HudSystem::CloseMessageWindow();
        windowOpen_ = 0;
        if (answer != 1)
            SetPhase(back, 0);
        return answer;
    }
    return 0;
}

// Inputs: the menu words, the model object's readiness, the window's
// answer. State: phase, the menu, group and entry cursors, the preview.
// Outputs: the model object and its turns, the list and preview parts,
// the selection, the done flag.
int cHudScreenChapter700::UpdatePicker()
{
    StepPreview();
    cHudWork* menu = GetTrackWork(kC700MenuTrack);
    switch (GetPhase()) {
    case 0:
        if (model_ == nullptr)
            model_ = ObjManager::Create(Set() == 1 ? ChapterModelPicker::kVariantObjectId : ChapterModelPicker::kObjectId,
                                        nullptr, -1);
        ChapterModelPicker::SetGroupCount(model_, groupCount_);
        SetPhase(1, 0);
        break;
    case 1: {
        if (GetStep() == 0) {
            // With a top count of 3 all the parts show; otherwise only the middle one does and the
            // cursor starts on position 1, so decide still leads to phase 2.
            if (menu != nullptr) {
                menu->SetPartVisible(1, 1, 1);
                for (int i = 0; i < 3; ++i)
                    menu->SetPartVisible(kC700TopParts[i], GetTopCount() == 3 || i == 1 ? 1 : 0, 1);
            }
            topCursor_ = GetTopCount() == 3 ? 0 : 1;
            HudMoveCursor(menu, kC700TopParts[topCursor_], -1, kC700MenuCursor, 0);
            SetPhase(1, 1);
            break;
        }
        if (GetTopCount() == 3) {
            const int before = topCursor_;
            if (IsUpRepeat(0) != 0)
                topCursor_ = std::max(topCursor_ - 1, 0);
            else if (IsDownRepeat(0) != 0)
                topCursor_ = std::min(topCursor_ + 1, 2);
            if (before != topCursor_) {
                PlaySe(31);
                HudMoveCursor(menu, kC700TopParts[topCursor_], -1, kC700MenuCursor, 0);
            }
        }
        if (IsCancelPressed(0) != 0) {
            PlaySe(32);
            SetPhase(30, 0);
        } else if (IsDecidePressed() != 0) {
            // Position 0 acts as cancel does; position 1 goes on to browsing and 2 to the reset
            // question.
            if (topCursor_ == 0) {
                PlaySe(32);
                SetPhase(30, 0);
            } else {
                PlaySe(30);
                SetPhase(topCursor_ == 1 ? 2 : 20, 0);
            }
        }
        break;
    }
    case 2:
        ChapterModelPicker::Show(model_);
        SetPhase(3, 0);
        break;
    case 3:
        if (ChapterModelPicker::IsReady(model_) == 0)
            break;
        ShowGroup();
        ShowDescription();
        StartPreview();
        SetPhase(4, 0);
        break;
    case 4: {
        // With no group unlocked there is nothing to browse, and the remainder by groupCount_
        // below would divide by zero.
        if (groupCount_ <= 0) {
            SetPhase(5, 0);
            break;
        }
        const int group = groups_[std::clamp(groupCursor_, 0, groupCount_ - 1)];
        const int count = EntryCount(Set(), group);
        int changed = 0;
        if (IsLeftRepeat(0) != 0 || IsRightRepeat(0) != 0) {
            const int step = IsLeftRepeat(0) != 0 ? -1 : 1;
            // Adding groupCount_ keeps a step left from 0 from going negative: with 3 groups, (0 -
            // 1 + 3) % 3 is 2. The entry goes back to 0, as the new group may be shorter.
            groupCursor_ = (groupCursor_ + step + groupCount_) % groupCount_;
            entryCursor_ = 0;
            PlaySe(31);
            ChapterModelPicker::Turn(model_, step);
            SoundPlaySe("room", kC700TurnCue);
            changed = 1;
        } else if ((IsUpRepeat(0) != 0 || IsDownRepeat(0) != 0) && count > 1) {
            entryCursor_ = (entryCursor_ + (IsUpRepeat(0) != 0 ? count - 1 : 1)) % count;
            PlaySe(31);
            changed = 1;
        }
        if (changed != 0) {
            ShowGroup();
            ShowDescription();
            StartPreview();
        }
        if (IsCancelPressed(0) != 0) {
            HideDescription();
            PlaySe(32);
            SetPhase(5, 0);
        } else if (IsDecidePressed() != 0) {
            PlaySe(30);
            SetPhase(10, 0);
        }
        break;
    }
    case 5: {
        if (cHudWork* preview = GetTrackWork(kC700PreviewTrack)) {
            // The preview goes back to the stored selection, as the cursors may rest on an entry
            // that was not taken. The search covers every group, unlocked or not, and a key it
            // does not find leaves the default cell.
            int cell = DefaultPreviewCell(MedalArt::Variant());
            for (int g = 0; g < kGroups; ++g)
                for (int e = 0; e < EntryCount(Set(), g); ++e)
                    if (const cEntry* x = EntryOf(Set(), g, e); x != nullptr && x->key == selection_)
                        cell = x->previewCell;
            preview->SetPartCell(20, cell, 1, 0);
        }
        ChapterModelPicker::Hide(model_);
        if (menu != nullptr)
            menu->SetPartVisible(1, 0, 1);
        if (cHudWork* list = GetTrackWork(kC700ListTrack))
            list->SetPartVisible(1, 0, 1);
        SetPhase(6, 0);
        break;
    }
    case 6:
        if (ChapterModelPicker::IsReady(model_) != 0)
            SetPhase(1, 0);
        break;
    case 10:
        if (Ask(kTakeMessage, 4) == 1) {
            if (const cEntry* e = Current())
                selection_ = e->key;
            if (cHudWork* flash = GetTrackWork(kC700FlashTrack))
                flash->ReplayPart(100, cHudWork::kPlay, 1);
            SetPhase(5, 0);
        }
        break;
    case 20:
        if (Ask(kResetMessage, 1) == 1) {
            selection_ = ResetSelection(MedalArt::Variant(), selection_);
            if (cHudWork* preview = GetTrackWork(kC700PreviewTrack))
                preview->SetPartCell(20, DefaultPreviewCell(MedalArt::Variant()), 1, 0);
            groupCursor_ = entryCursor_ = 0;
            SetPhase(1, 0);
        }
        break;
    case 30:
        if (Ask(kLeaveMessage, 1) == 1)
            done_ = 1;
        break;
    default:
        break;
    }
    return done_;
}

void cHudScreenChapter700::OnPointerEvent(int region)
{
    const int phase = GetPhase();
    // Cancel clicks count only in phases 1 and 4, the two that read the cancel key.
    if (region == 0 && (phase == 1 || phase == 4)) {
        gInputMapper.recordB.pressed |= kC700CancelBit;
        return;
    }
    if (phase == 1 && GetTopCount() == 3 && region >= 5 && region <= 7) {
        if (topCursor_ != region - 5) {
            topCursor_ = region - 5;
            PlaySe(31);
            HudMoveCursor(GetTrackWork(kC700MenuTrack), kC700TopParts[topCursor_], -1, kC700MenuCursor, 0);
        }
        return;
    }
    if (phase != 4 || groupCount_ <= 0)
        return;
    if (region == 1 || region == 2) {
        // Sets the repeat word, not the pressed one, since phase 4 reads left and right through
        // the repeat queries.
        gInputMapper.recordB.repeat |= region == 1 ? kC700LeftBit : kC700RightBit;
        return;
    }
    const int count = EntryCount(Set(), groups_[std::clamp(groupCursor_, 0, groupCount_ - 1)]);
    const int slot = region - 5;
    if (slot < 0 || slot > 2 || count <= 1 || slot >= count || slot == entryCursor_)
        return;
    gInputMapper.recordB.repeat |= slot < entryCursor_ ? kC700UpBit : kC700DownBit;
}
