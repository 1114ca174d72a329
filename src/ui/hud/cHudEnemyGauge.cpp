/*
 * Runs one enemy's health gauge as a set of separate elements: frame, bar, shadow, name plate and
 * optional extras. Values, kind changes and flashes are posted as requests; Frame takes them,
 * updates fill, timers and stack position, and places the elements last. Code that makes or
 * replays an element sets appliedShown to -1, so that the next step writes the visibility again.
 * Release closes the gauge's own elements but only lets go of the shared focus frame.
 */
#include "ui/hud/cHudEnemyGauge.h"

#include "ui/element/HudId.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudGauge.h"
#include "ui/element/cHudWork.h"
#include "ui/hud/HudManager.h"
#include "ui/hud/HudPositionSlot.h"
#include "ui/hud/HudWorkHandle.h"
#include "ui/hud/cHudPlayerGauge.h"

#include <algorithm>

namespace {

constexpr int kAllTracks = -1;
constexpr int kGaugePlayForward = 0, kGaugePlayStop = 1, kGaugePlayRewind = 3, kGaugePlayBackward = 4;
constexpr int kPlateOffset = 20, kBarOffset = 19, kHighlightOffset = 18, kPriorityStep = 4;
constexpr int kKind1Looks[3] = {0, 20, 21};

// One inclusive id range and what it asks for; a kindRequest of -1 and a frameNode of 0 mean no
// request.
struct cEnemyLook {
    std::uint32_t first, last;
    int boss, kindRequest, frameNode;
};
constexpr cEnemyLook kEnemyLooks[] = {
    {0x20100, 0x20100, 1, -1, 0}, {0x20200, 0x20200, 1, -1, 0}, {0x20300, 0x20300, 1, -1, 0},
    {0x20400, 0x20400, 1, -1, 0}, {0x21000, 0x21002, 0, 4, 0},  {0x20041, 0x20041, 0, -1, 900},
    {0x20040, 0x20040, 0, -1, 901}, {0x21010, 0x21010, 0, 1, 0}, {0x21003, 0x21003, 0, 1, 0},
    {0x20600, 0x20600, 0, 2, 0},  {0x20500, 0x20500, 0, 3, 0},  {0x20510, 0x20510, 0, 5, 0},
};

cHudWork* MakeGaugeWork(std::uint32_t id)
{
    cHudWork* w = HudCreateOnLayer(id, cHudEnemyGauge::kSlot, cHudEnemyGauge::kLayer, cHudEnemyGauge::kMask);
    if (w != nullptr) {
        w->PlayAll(kGaugePlayRewind);
        w->PlayAll(kGaugePlayForward);
    }
    return w;
}

float Towards(float value, float target, float step)
{
    if (value < target)
        return std::min(value + step, target);
    return std::max(value - step, target);
}

} // namespace

void cHudEnemyGauge::LookOfEnemy(std::uint32_t objId, int* bossOut, int* kindOut, int* nodeOut)
{
    *bossOut = 0;
    *kindOut = -1;
    *nodeOut = 0;
    // The scan does not stop at a match, so with overlapping ranges a later row would win. 0x21001
    // lies in 0x21000..0x21002 and asks for kind 4.
    for (const cEnemyLook& look : kEnemyLooks) {
        if (objId < look.first || objId > look.last)
            continue;
        if (look.boss != 0)
            *bossOut = 1;
        if (look.kindRequest >= 0)
            *kindOut = look.kindRequest;
        if (look.frameNode != 0)
            *nodeOut = look.frameNode;
    }
}

float cHudEnemyGauge::Ratio(int value, int total)
{
    return total != 0 ? static_cast<float>(value) / static_cast<float>(total) : 0.0f;
}

float cHudEnemyGauge::StyleOffset(int hudStyle, int k, int isBoss, int focusStack)
{
    if (hudStyle != 1 && hudStyle != 2)
        return 0.0f;
    switch (k) {
    case kKind1:
        return 17.5f;
    case kKind2:
        return -34.0f;
    case kKind3:
        return hudStyle == 1 ? 10.0f : -22.0f;
    case kKind4:
        return hudStyle == 1 ? 16.0f : 18.0f;
    default:
        // StepStack adds shownStack * kStackSpacing to this, so focusStack takes slots back off: a
        // shown stack of 3 with a focusStack of 2 gives 18 plus one spacing.
        return isBoss != 0 ? 18.0f : 18.0f - static_cast<float>(focusStack) * kStackSpacing;
    }
}

std::uint32_t cHudEnemyGauge::FrameId() const
{
    switch (kind) {
    case kKind1:
        return kFrameKind1Id;
    case kKind2:
        return kFrameKind2Id;
    case kKind3:
        // The variant tells the two frames of kKind3 apart; BuildKindFrame turns a kKind5 request
        // into kKind3 with variant 0.
        return variant != 0 ? kFrameKind3Id : kFrameKind5Id;
    case kKind4:
        return kFrameKind4Id;
    default:
        return kFrameId;
    }
}

std::uint32_t cHudEnemyGauge::PlateId() const
{
    if (nameStyle >= 2)
        return kPlateStyledId;
    return kind == kKind4 ? kPlateKind4Id : kPlateId;
}

int cHudEnemyGauge::Init(cHudWork* sharedFocusFrame)
{
    focusFrame = sharedFocusFrame;
    appliedShown = -1;
    frame = MakeGaugeWork(kFrameId);
    bar = MakeGaugeWork(kBarId);
    shadow = MakeGaugeWork(kBarId);
    plate = MakeGaugeWork(PlateId());
    // All four are needed; a partial set is released again and the caller gets 0.
    if (frame == nullptr || bar == nullptr || shadow == nullptr || plate == nullptr) {
        Release();
        return 0;
    }
    // Place adds its offsets to these positions every frame, so they come from the layout's base
    // and not from parts already moved.
    frameBase = frame->GetPartBasePosition(1);
    barBase = bar->GetPartBasePosition(1);
    plateBase = plate->GetPartBasePosition(1);
    // A second view of bar, not an owner: Release and Forget clear it along with bar. If the cast
    // gives null, ApplyValues skips setting the fill.
    barGauge = dynamic_cast<cHudGauge*>(bar);
    return 1;
}

void cHudEnemyGauge::Release()
{
    for (cHudWork** w : {&frame, &plate, &bar, &shadow, &marker, &highlight, &pop})
        HudCloseHeld(*w);
    focusFrame = nullptr;
    barGauge = nullptr;
}

void cHudEnemyGauge::Forget(const cHudWork* work)
{
    for (cHudWork** w : {&frame, &plate, &bar, &shadow, &marker, &highlight, &pop, &focusFrame}) {
        if (work == nullptr || *w == work)
            *w = nullptr;
    }
    if (bar == nullptr)
        barGauge = nullptr;
}

void cHudEnemyGauge::ApplyEnemyId(std::uint32_t objId)
{
    int node = 0;
    int request = -1;
    // boss changes at once, while kind and node wait for Frame. An id without a matching row
    // clears boss but leaves earlier requests standing.
    LookOfEnemy(objId, &boss, &request, &node);
    if (request >= 0)
        kindRequest = request;
    if (node != 0)
        frameNodeRequest = node;
}

void cHudEnemyGauge::SetValues(int max, int value, int isShown)
{
    if (ended != 0)
        return;
    // The values before the flag the frame takes.
    pendingMax = max;
    pendingHp = value;
    pendingShown = isShown;
    pending = 1;
}

void cHudEnemyGauge::SetNameStyle(int style)
{
    if (style == nameStyle)
        return;
    nameStyle = style;
    RebuildPlate();
}

// PlateId reads nameStyle and kind, so the new value must be set before this runs. If no plate can
// be made, plateBase keeps its old value.
void cHudEnemyGauge::RebuildPlate()
{
    HudCloseHeld(plate);
    plate = MakeGaugeWork(PlateId());
    appliedShown = -1;
    if (plate != nullptr)
        plateBase = plate->GetPartBasePosition(1);
}

void cHudEnemyGauge::RestartBar()
{
    if (bar != nullptr) {
        bar->PlayAll(kGaugePlayRewind);
        bar->PlayAll(kGaugePlayForward);
        appliedShown = -1;
    }
}

void cHudEnemyGauge::RestartLayouts()
{
    HudRestartHeld({frame, plate, bar, shadow, marker, highlight, pop});
}

void cHudEnemyGauge::ApplyFocusState(int focused)
{
    focusState = focused;
    // Focus counts as slot -1, one step above slot 0: the plate gets 20 + 4 = 24 over its default,
    // against 20 - 8 = 12 at stack index 2.
    const int i = focused != 0 ? -1 : stackIndex;
    // Only a change walks the element's parts: the priority given last
    // is what its parts hold.
    auto place = [](cHudWork* w, int offset) {
        if (w == nullptr)
            return;
        const int value = (HudId::GetDefaultPriority(w->GetHudId()) + offset) & 0xff;
        if (w->GetPriority() != value)
            w->SetPriority(value);
    };
    place(plate, kPlateOffset - kPriorityStep * i);
    place(frame, kBarOffset - kPriorityStep * i);
    place(bar, kBarOffset - kPriorityStep * i);
    place(shadow, kBarOffset - kPriorityStep * i);
    const float target = focused != 0 ? kFocusedAlpha : kUnfocusedAlpha;
    // A negative target means none was set yet, so the first call jumps to the value; later ones
    // let Frame ease towards it.
    if (alphaTarget < 0.0f)
        alpha = target;
    alphaTarget = target;
    // Only kinds outside kKind1..kKind4 get the highlight, and not while the show animation runs.
    // Losing focus closes it whatever the kind.
    if (focused != 0 && (kind < kKind1 || kind > kKind4) && showAnimation == 0) {
        if (highlight == nullptr) {
            highlight = MakeGaugeWork(kHighlightId);
            appliedShown = -1;
        }
        place(highlight, kHighlightOffset - kPriorityStep * i);
    } else if (focused == 0) {
        HudCloseHeld(highlight);
    }
}

// cHudEnemyGauge::Frame: one gauge's step. In: the pending values, the
// requests (kind, frame node, flashes, show), the stack index and focus
// set by the manager, the HUD style. State: ratios, timers, the shown
// stack and alpha. Out: the elements built, shown or hidden and placed.
// Each request is taken where it is read: a post landing while the frame
// runs is the next frame's.
void cHudEnemyGauge::Frame()
{
    ApplyValues();
    // With no frame element the node request is left in place for a later frame.
    if (frame != nullptr) {
        const int node = frameNodeRequest.Exchange(0);
        if (node != 0) {
            frame->ShowPartAsAll(kFramePart, node, kGaugePlayForward, 1, 1);
            frameNode = node;
            appliedShown = -1;
        }
    }
    const int kindWanted = kindRequest.Exchange(-1);
    if (kindWanted >= 0)
        BuildKindFrame(kindWanted);
    // Both flashes are taken even when the gauge has ended, so they are dropped rather than kept.
    const int big = bigFlash.Take(), small = smallFlash.Take();
    if (ended == 0)
        Flash(big, small);
    StepShowTimer();
    StepShowRequest();
    // Needs the kind settled above, since StyleOffset depends on it, and must run before Place
    // reads verticalOffset.
    StepStack();
    if (alphaTarget >= 0.0f)
        alpha = Towards(alpha, alphaTarget, kAlphaStep);
    Place();
}

void cHudEnemyGauge::ApplyValues()
{
    if (pending.Take() != 0) {
        maxHp = pendingMax;
        hp = pendingHp;
        shown = pendingShown;
    }
    fill = Ratio(hp, maxHp);
    low = fill < kLowRatio ? 1 : 0;
    // While shown is set the hold stays at 1; after that it drops by kLagStep a frame, and
    // displayedHp catches up once it is below 0. With a maximum of 1000 and a fall from 1000 to
    // 600, fill is 0.6 at once and lag stays 1.0 until then.
    lagHold = shown != 0 ? 1.0f : lagHold - kLagStep;
    if (shown == 0 && lagHold < 0.0f)
        displayedHp = hp;
    // Zero health skips the hold, so fill and lag empty together.
    if (hp == 0)
        displayedHp = 0;
    lag = Ratio(displayedHp, maxHp);
    appear = std::min(appear + (fastAppear != 0 ? kFastAppearStep : kAppearStep), 1.0f);
    if (barGauge != nullptr)
        barGauge->SetBarA(fill, lag);
}

void cHudEnemyGauge::BuildKindFrame(int request)
{
    int newKind = request;
    int newVariant = 0;
    if (request == kKind3)
        newVariant = 1;
    if (request == kKind5) {
        newKind = kKind3;
        newVariant = 0;
    }
    const int oldKind = kind;
    const int oldVariant = variant;
    appliedShown = -1;
    kind = newKind;
    variant = newVariant;
    // FrameId reads kind and variant, so they are set first. The new frame is made before the old
    // one is closed, so that a failure leaves the gauge with the frame it has.
    cHudWork* made = MakeGaugeWork(FrameId());
    if (made == nullptr) {
        kind = kKindNormal;
        variant = 0;
        // A gauge that was already normal keeps its frame; any other falls back to the normal one.
        if (oldKind == kKindNormal && oldVariant == 0)
            return;
        made = MakeGaugeWork(FrameId());
        if (made == nullptr)
            return;
    }
    HudCloseHeld(frame);
    frame = made;
    frameBase = frame->GetPartBasePosition(1);
    if (kind == kKind1) {
        const auto& source = cHudPlayerGauge::GetSource();
        const int v = source.modelVariant != nullptr ? source.modelVariant() : 0;
        frameLook = v == 1 || v == 2 ? kKind1Looks[v] : 0;
        if (frameLook != 0)
            frame->ShowPartAsAll(1, frameLook, kGaugePlayForward, 1, 1);
    }
    // This frame stands where the action buttons sit: they move up.
    if (kind == kKind2)
        HudManager::State().raised = 1;
    if (kind == kKind2 || kind == kKind3) {
        // These parts stay stopped until Flash replays them: 92 for both kinds, 91 only for
        // kKind3.
        frame->PlayPart(92, kGaugePlayStop, 1);
        frame->PlayPart(91, kGaugePlayStop, 1);
    }
    if (kind == kKind4)
        RebuildPlate();
}

void cHudEnemyGauge::Flash(int big, int small)
{
    if (big == 0 && small == 0)
        return;
    // With both requested, the big flash wins.
    lastFlash = big != 0 ? kBigFlashNode : kSmallFlashNode;
    appliedShown = -1;
    if (bar != nullptr && focusFrame != nullptr) {
        bar->ShowPartFromAll(1, focusFrame, lastFlash, kGaugePlayRewind, 1, 1);
        bar->PlayPart(1, kGaugePlayForward, 1);
    }
    if (frame != nullptr && (kind == kKind2 || kind == kKind3)) {
        frame->ReplayPart(92, kGaugePlayForward, 1);
        if (kind == kKind3)
            frame->ReplayPart(91, kGaugePlayForward, 1);
    }
}

void cHudEnemyGauge::StepShowTimer()
{
    // Health above 0 refills the timer and the alpha. Otherwise the timer runs down, the frame
    // fades from kFadeFrom on, and below 0 everything in SetAllShown's list is hidden.
    if (hp > 0) {
        showTimer = kShowFrames;
        frameAlpha = 1.0f;
    } else {
        showTimer -= 1.0f;
        if (showTimer <= kFadeFrom)
            frameAlpha = std::max(frameAlpha - kFadeStep, 0.0f);
    }
    if (frame != nullptr)
        frame->SetAlpha(frameAlpha);
    SetAllShown(showTimer < 0.0f || hidden != 0 ? 0 : 1);
}

void cHudEnemyGauge::SetAllShown(int on)
{
    // A value of -1 matches neither 0 nor 1, so it forces the write.
    if (on == appliedShown)
        return;
    appliedShown = on;
    for (cHudWork* w : {frame, plate, bar, shadow, marker, highlight}) {
        if (w != nullptr)
            w->SetAllVisible(on);
    }
}

void cHudEnemyGauge::StepShowRequest()
{
    if (showAnimation != 0) {
        // While the animation runs showRequest is not looked at, so a hide asked for meanwhile
        // starts after it ends. A missing bar counts as finished.
        if (bar == nullptr || bar->IsPartPlaying(1, static_cast<std::uint32_t>(kAllTracks)) == 0) {
            showAnimation = 0;
            shownState = 1;
        }
    } else if (showRequest != shownState) {
        appliedShown = -1;
        if (showRequest != 0) {
            showAnimation = 1;
            if (bar != nullptr) {
                if (focusFrame != nullptr)
                    bar->ShowPartFromAll(1, focusFrame, kShowNode, kGaugePlayRewind, 1, 1);
                bar->PlayPart(1, kGaugePlayForward, 1);
                bar->PlaySe(kShowCue);
            }
        } else {
            if (bar != nullptr) {
                if (focusFrame != nullptr)
                    bar->ShowPartFromAll(1, focusFrame, kShowNode, kGaugePlayRewind, 1, 1);
                bar->PlayPart(1, kGaugePlayBackward, 1);
                bar->PlaySe(kHideCue);
            }
            // Hiding counts as done at once, though the bar has only begun to play backward; the
            // marker below goes in the same call.
            shownState = 0;
        }
    }
    if (shownState != 0) {
        if (marker == nullptr && frame != nullptr) {
            marker = MakeGaugeWork(kBarId);
            appliedShown = -1;
            if (marker != nullptr)
                marker->SetPriority(frame->GetPriority());
        }
    } else if (marker != nullptr) {
        HudCloseHeld(marker);
        // ApplyValues then climbs from 0 again, by kFastAppearStep.
        appear = 0.0f;
        fastAppear = 1;
    }
}

void cHudEnemyGauge::StepStack()
{
    const float target = static_cast<float>(stackIndex);
    // A negative shownStack has not been placed yet, so it jumps to its slot; otherwise it moves
    // by kStackStep a frame.
    if (shownStack < 0.0f || std::abs(shownStack - target) <= kStackStep)
        shownStack = target;
    else
        shownStack = Towards(shownStack, target, kStackStep);
    verticalOffset = StyleOffset(HudStyleWord(), kind, boss, stackOffset) + shownStack * kStackSpacing;
}

void cHudEnemyGauge::Place()
{
    const D3DXVECTOR4 down(0.0f, -verticalOffset, 0.0f, 0.0f);
    if (frame != nullptr)
        frame->SetPartPosition(1, frameBase + down);
    if (plate != nullptr)
        plate->SetPartPosition(1, plateBase + down);
    // Only the bar and its shadow slide sideways: at alpha 1 x starts from the base, at 0.5 from
    // half of kSlideWidth further.
    float x = (1.0f - alpha) * kSlideWidth + barBase.x;
    float y = barBase.y - verticalOffset;
    if (kind == kKind2) {
        x -= 27.0f;
        y += 52.0f;
        barWidth = 1.048f;
    } else if (kind == kKind3) {
        x += variant != 0 ? 30.0f : -6.0f;
        y += 8.0f;
        barWidth = 1.125f;
        // Variant 1 adds 30 + 70 = 100 units in all and replaces the width of 1.125 with 0.88.
        if (variant != 0) {
            x += 70.0f;
            barWidth = 0.88f;
        }
    } else if (kind == kKind1 || kind == kKind4) {
        barWidth = 1.0f;
    } else {
        x += boss != 0 ? 42.0f : (focusState != 0 ? 128.0f : 90.0f);
        barWidth = boss != 0 ? 0.9f : 0.71f;
    }
    barPlace = D3DXVECTOR4(x, y, barBase.z, barBase.w);
    for (cHudWork* w : {bar, shadow}) {
        if (w == nullptr)
            continue;
        w->SetPartPosition(1, barPlace);
        w->SetPartScaleX(1, barWidth, 0);
    }
}
