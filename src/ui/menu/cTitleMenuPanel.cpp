/*
 * Drives the title's main menu and two sub-menus held as child elements: highlights, slides on
 * entering and leaving, a delay before a sub-menu shows, and greyed items. The Enter methods slide
 * a menu and set an entered flag, which the next selection on that menu uses to slide it back and
 * then clears. A sub-menu selection that comes too early is parked and replayed by Update. The lit
 * item is not stored but read back from the highlight animations.
 */
#include "ui/menu/cTitleMenuPanel.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "ui/menu/TitleSlideOffset.h"
#include "ui/menu/cTitleSwitchPanel.h"

namespace {

constexpr int kNormalColourPart = 301;
constexpr int kLinkPart = 50, kCounterPart = 51, kHidePart = 100;
constexpr int kEnterSlidePart = 800, kLeaveSlidePart = 801;
constexpr float kDollyStep = 4.0f;
constexpr float kDollyFrames = 15.0f;
constexpr float kGreyByte = 130.0f;
constexpr std::uint32_t kLitTrack = HudTrackBits::kColour;

// Greyed part of each item flag: on the main panel or sub-menu A or B.
struct cGreyRow {
    int kind;
    int part;
};
// Indexed by item flag: flag 0 greys part 301 of sub-menu B and flag 1 part 303 of the main panel.
// Code here finds a sub-menu as sub[kind - 1], so kSubA and kSubB must stay 1 and 2.
constexpr cGreyRow kGreyRows[cTitleMenuPanel::kItemFlags] = {
    {cTitleMenuPanel::kSubB, 301}, {cTitleMenuPanel::kMain, 303}, {cTitleMenuPanel::kSubA, 302},
    {cTitleMenuPanel::kSubA, 303}, {cTitleMenuPanel::kMain, 304},
};

int ItemCount(int kind)
{
    return kind == cTitleMenuPanel::kMain ? cTitleMenuPanel::kMainItems
                                          : (kind == cTitleMenuPanel::kSubA ? cTitleMenuPanel::kSubItemsA
                                                                            : cTitleMenuPanel::kSubItemsB);
}

// Plays the part backward with its animation frame held at most at limit.
void ReverseClamped(cHudWork* work, int part, float limit)
{
    if (work == nullptr)
        return;
    work->PlayPart(part, cHudWork::kPlayReverse, 1);
    // A part that has played far is pulled down to the limit so that it disappears quickly: with
    // limit 5, a part at frame 40 runs back from 5, while one at frame 3 runs back from 3.
    if (work->GetPartTrackFrame(part, HudTrackBits::kAll) > limit)
        work->SetPartTrackFrame(part, limit, HudTrackBits::kAll, 1);
}

void DollyCamera(float dz)
{
    cCamera& camera = CameraManager::MainCamera();
    const D3DXVECTOR4 step(0.0f, 0.0f, dz, 0.0f);
    const D3DXVECTOR4 eye = CameraManager::GetEye(0) + step;
    const D3DXVECTOR4 target = CameraManager::GetTarget(0) + step;
    // Eye and target move by the same step, so the view direction does not change. Both are read
    // before the new view is set.
    camera.SetScriptView(eye, target, nullptr);
    camera.Reset(kDollyFrames, 1);
}

} // namespace

int cTitleMenuPanel::HighlightPart(int kind, int item)
{
    if (kind != kMain)
        return 201 + item;
    if (item >= 0 && item <= 3)
        return 201 + item;
    // Items 4 and 5 are crossed over: 4 lights part 206 and 5 lights part 205. Items 0..3 map
    // straight to 201..204.
    if (item == 4)
        return 206;
    if (item == 5)
        return 205;
    return 201;
}

int cTitleMenuPanel::Start()
{
    const int ok = cHudWork::Start();
    PlayAll(kStop);
    PlayAll(kPlay);
    sub[0] = sub[1] = nullptr;
    switchPanel = nullptr;
    ClearShowDelays();
    // Items start out disabled, and Update greys them until SetItemEnabled is called.
    for (std::int32_t& flag : itemEnabled)
        flag = 0;
    mainEntered = 0;
    subEntered[0] = subEntered[1] = 0;
    normalColor = GetPartBaseColor(kNormalColourPart);
    normalColor.w = 1.0f;
    return ok;
}

void cTitleMenuPanel::ClearShowDelays()
{
    for (int i = 0; i < 2; ++i) {
        delayWanted[i] = 0;
        delayCounter[i] = 0;
        pending[i] = 0;
    }
}

void cTitleMenuPanel::Update()
{
    cHudWork::Update();
    for (int i = 0; i < 2; ++i) {
        // The counter advances only while a request is waiting.
        if (delayWanted[i] == 0)
            continue;
        if (++delayCounter[i] >= kShowDelay) {
            delayWanted[i] = 0;
            // The request that waited is shown now.
            if (pending[i] != 0) {
                pending[i] = 0;
                // The counter has reached kShowDelay by now, so SelectSub passes its own check
                // instead of parking the request again.
                SelectSub(i + 1, pendingItem[i], pendingPrevious[i]);
            }
        }
    }
    // The tint is applied again each frame, so a sub-menu created later gets its grey items
    // without a further call.
    for (int flag = 0; flag < kItemFlags; ++flag) {
        cHudWork* target = kGreyRows[flag].kind == kMain ? this : sub[kGreyRows[flag].kind - 1];
        if (target == nullptr)
            continue;
        if (itemEnabled[flag] != 0)
            target->ResetPartColor(kGreyRows[flag].part);
        else
            target->SetPartTint(kGreyRows[flag].part, D3DXVECTOR4(kGreyByte, kGreyByte, kGreyByte, 255.0f));
    }
}

void cTitleMenuPanel::OnClose()
{
    HudCloseHeld(sub[0]);
    HudCloseHeld(sub[1]);
    HudCloseHeld(switchPanel);
}

cHudWork* cTitleMenuPanel::Target(int kind)
{
    return kind == kMain ? this : sub[kind - 1];
}

void cTitleMenuPanel::SelectItem(int item, int previous)
{
    if (mainEntered != 0) {
        ReverseClamped(sub[0], kHidePart, 5.0f);
        if (sub[1] != nullptr) {
            sub[1]->PlayAll(kPlayReverse);
            if (sub[1]->GetPartTrackFrame(kLinkPart, HudTrackBits::kAll) > 5.0f)
                sub[1]->SetGroupFrame(5.0f, HudTrackBits::kAll);
        }
        // The slide back needs the item that was lit on entering, so it runs before the highlights
        // change below.
        Slide(kMain, FindLitItem(kMain), 0);
        mainEntered = 0;
        // Clearing the counters makes a sub-menu wait out the full delay again after the return.
        ClearShowDelays();
    }
    // A previous item of -1 means it is not known, so the highlights of all other items are played
    // back.
    if (previous == -1) {
        for (int i = 0; i < kMainItems; ++i)
            if (i != item)
                PlayPart(HighlightPart(kMain, i), kPlayReverse, 1);
    } else if (previous != item) {
        PlayPart(HighlightPart(kMain, previous), kPlayReverse, 1);
    }
    PlayPart(HighlightPart(kMain, item), kPlay, 1);
}

void cTitleMenuPanel::SelectSubItemA(int item, int previous)
{
    SelectSub(kSubA, item, previous);
}

void cTitleMenuPanel::SelectSubItemB(int item, int previous)
{
    SelectSub(kSubB, item, previous);
}

void cTitleMenuPanel::SelectSub(int kind, int item, int previous)
{
    const int i = kind - 1;
    // There is one parking place per sub-menu, so a later request replaces an earlier one and only
    // the last is shown.
    if (delayCounter[i] < kShowDelay) {
        delayWanted[i] = 1;
        pending[i] = 1;
        pendingItem[i] = item;
        pendingPrevious[i] = previous;
        return;
    }
    int made = 0;
    if (sub[i] == nullptr) {
        sub[i] = CreateChild(kind == kSubA ? kSubMenuAId : kSubMenuBId, kSubMenuPriority);
        if (sub[i] == nullptr)
            return;
        made = 1;
    }
    cHudWork* menu = sub[i];
    // The other highlights are all played back when the menu is new, the previous item is unknown
    // or an entered item is being left. Only in the last case does the menu slide back; otherwise
    // its opening animation starts again.
    if (made != 0 || previous == -1 || subEntered[i] != 0) {
        if (subEntered[i] != 0) {
            Slide(kind, FindLitItem(kind), 0);
        } else {
            menu->ShowPartAsAll(kLinkPart, kLinkPart, kPlay, 1, 0);
            menu->PlayAll(kStop);
            menu->PlayAll(kPlay);
        }
        for (int n = 0; n < ItemCount(kind); ++n)
            if (n != item)
                menu->PlayPart(HighlightPart(kind, n), kPlayReverse, 1);
    } else if (previous != item) {
        menu->PlayPart(HighlightPart(kind, previous), kPlayReverse, 1);
    }
    menu->PlayPart(HighlightPart(kind, item), kPlay, 1);
    // The flag is cleared only here, after the branch above has used it to choose the slide.
    subEntered[i] = 0;
}

int cTitleMenuPanel::FindLitItem(int kind) const
{
    const cHudWork* menu = kind == kMain ? this : sub[kind - 1];
    if (menu == nullptr)
        return 0;
    // During a change two highlights can be above frame 0, and the higher index wins: items 1 and
    // 3 give 3. With none lit the answer is 0.
    int lit = 0;
    for (int n = 0; n < ItemCount(kind); ++n)
        if (menu->GetPartTrackFrame(HighlightPart(kind, n), kLitTrack) > 0.0f)
            lit = n;
    return lit;
}

void cTitleMenuPanel::Slide(int kind, int item, int entering)
{
    cHudWork* target = Target(kind);
    if (target == nullptr)
        return;
    constexpr std::uint32_t kSlideTracks = 0x700;
    if (entering != 0) {
        target->ShowPartFrom(kLinkPart, this, kEnterSlidePart, kStop, 1, kSlideTracks, HudTrackBits::kPosition);
        target->ShowPartFrom(kLinkPart, this, kEnterSlidePart, kPlay, 1, kSlideTracks, HudTrackBits::kPosition);
    } else {
        target->ShowPartFrom(kLinkPart, this, kLeaveSlidePart, kPlay, 1, kSlideTracks, HudTrackBits::kPosition);
    }
    const float offset = TitleSlideOffset(item, kind);
    target->SetPartPosition(kLinkPart, D3DXVECTOR4(0.0f, offset, 0.0f, 1.0f));
    // The two parts get opposite offsets: for an offset of 40, part 50 is set to y 40 and part 51
    // to y -40.
    target->SetPartPosition(kCounterPart, D3DXVECTOR4(0.0f, -offset, 0.0f, 1.0f));
    // Entering moves the camera by 4 and leaving by -4, so the two must stay paired or the camera
    // keeps an offset.
    DollyCamera(entering != 0 ? kDollyStep : -kDollyStep);
}

void cTitleMenuPanel::EnterItem()
{
    Slide(kMain, FindLitItem(kMain), 1);
    HudCloseHeld(sub[0]);
    HudCloseHeld(sub[1]);
    mainEntered = 1;
}

void cTitleMenuPanel::EnterSubItemA()
{
    // Without the sub-menu nothing slides and the flag stays 0, so the next selection does not try
    // to slide back.
    if (sub[0] == nullptr)
        return;
    Slide(kSubA, FindLitItem(kSubA), 1);
    subEntered[0] = 1;
}

void cTitleMenuPanel::EnterSubItemB()
{
    if (sub[1] == nullptr)
        return;
    Slide(kSubB, FindLitItem(kSubB), 1);
    subEntered[1] = 1;
}

void cTitleMenuPanel::SetItemEnabled(int flag)
{
    if (flag >= 0 && flag < kItemFlags)
        itemEnabled[flag] = 1;
}

void cTitleMenuPanel::SetItemDisabled(int flag)
{
    if (flag >= 0 && flag < kItemFlags)
        itemEnabled[flag] = 0;
}

int cTitleMenuPanel::IsItemEnabled(int flag) const
{
    // An index out of range reads as disabled, and the two setters ignore it.
    return flag >= 0 && flag < kItemFlags ? itemEnabled[flag] : 0;
}

void cTitleMenuPanel::ReplayPart100()
{
    PlayPart(kHidePart, kPlay, 1);
}

void cTitleMenuPanel::HidePart100Quickly()
{
    // The limit is 15 here against 5 in SelectItem, so more of the reverse animation stays
    // visible.
    ReverseClamped(this, kHidePart, 15.0f);
}

int cTitleMenuPanel::IsTwoPositionSwitch() const
{
    // The kind of switch is told by the element id, and having no switch panel counts as no.
    return switchPanel != nullptr && switchPanel->GetHudId() == kTwoPositionSwitchId ? 1 : 0;
}

int cTitleMenuPanel::IsSwitchLoopOn() const
{
    return switchPanel != nullptr ? switchPanel->IsLoopCueOn() : 0;
}

int cTitleMenuPanel::IsSwitchDimmed() const
{
    return switchPanel != nullptr ? switchPanel->IsDimmed() : 0;
}

void cTitleMenuPanel::StopSwitchLoop()
{
    if (switchPanel != nullptr)
        switchPanel->SetSoundOn(0);
}
