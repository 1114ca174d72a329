/*
 * Turns posted button-prompt requests into HUD elements, and feeds and closes those elements once
 * per frame. Callers write requests and values into one shared cState; Frame takes a snapshot of
 * the requests, then creates, updates or closes the elements whose handles live in that state.
 * Some requests last one frame and must be posted again to keep an element up, while others stand
 * until they are dropped. Start has to run before Frame does anything, and Reset stops it and
 * closes the elements. The anchor that places the elements is worked out at the end of a frame and
 * used by the next. Behind this sit a few independent flags and the test for emphasised prompt
 * types.
 */
#include "ui/hud/HudManager.h"

#include "hw/app/GameFlags.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"
#include "ui/hud/cHudActionButton.h"
#include "ui/element/HudMenuInput.h"
#include "ui/hud/cHudActionButtonAlt.h"
#include "ui/hud/cHudActionPrompt.h"
#include "ui/hud/cHudButtonPrompt.h"
#include "ui/hud/cHudDirectionPrompt.h"
#include "ui/hud/cHudManagerBase.h"
#include "ui/hud/cHudMashGauge.h"

#include <atomic>

namespace HudManager {

namespace {
std::atomic<int> gPairNoticeFlag{0};
std::atomic<int> gType53Lock{0};
cState gState;
const cHudManagerBase gHudManagerBase{kSlot};

constexpr int kPromptCue = 88, kSuccessCue = 3, kPulseCue = 5, kMashGaugeCue = 190;
constexpr float kBaseY = -156.0f, kRaise = 30.0f, kShift = 250.0f;
constexpr float kMainCloseFade = 0.2f, kPopupFade = 0.05f;
// CloseMain shortens the mash gauge's life by this many frames.
constexpr int kMainCloseExpire = 40;

void PlayCoreCue(int cue)
{
    SoundPlaySe("core", cue);
}

// The result can be null, so test it before placing or feeding the element.
cHudWork* MakeElement(std::uint32_t id)
{
    return gHudManagerBase.CreateWork(id, HudWorkManager::kPriorityDefault);
}

void Place(cHudWork* w)
{
    w->SetLayer(kLayer);
    w->SetDisplayMask(kMask);
    w->SetPartPosition(1, gState.anchor);
}

// Takes the handle by reference so that the slot in cState is cleared along with the close; a null
// handle is fine.
void CloseHandle(cHudWork*& w)
{
    if (w != nullptr)
        w->Close();
    w = nullptr;
}

// The one-frame requests one frame took, and its notes of the standing
// ones: posts landing after the take are the next frame's.
struct cTaken {
    std::int32_t main = 0, alternate = 0, sub = 0, popup = 0;
    std::int32_t highlightA = 0, highlightB = 0, highlightC = 0;
    std::int32_t success = 0, pulse = 0, alternateFade = 0;
    std::int32_t alternateFlag1 = 0, alternateFlag2 = 0, mashFlag2 = 0;
    float glyphScale = 0.0f;
    // Notes of requests that stay standing. DropNoted takes the note back, so that a request
    // posted again during the frame is not lost with the old one.
    std::uint32_t promptNote = 0, restartNote = 0, leftNote = 0, rightNote = 0;
};

cTaken TakeRequests()
{
    cState& s = gState;
    cTaken t;
    t.promptNote = s.promptWanted.Note();
    t.restartNote = s.promptRestart.Note();
    t.leftNote = s.shiftedLeft.Note();
    t.rightNote = s.shiftedRight.Note();
    t.main = s.mainWanted.Take();
    t.alternate = s.alternateWanted.Take();
    t.sub = s.subWanted.Take();
    t.popup = s.popupWanted.Take();
    t.highlightA = s.highlightA.Take();
    t.highlightB = s.highlightB.Take();
    t.highlightC = s.highlightC.Take();
    t.success = s.promptSuccess.Take();
    t.pulse = s.promptPulse.Take();
    t.alternateFade = s.alternateFade.Take();
    t.alternateFlag1 = s.alternateFlag1.Take();
    t.alternateFlag2 = s.alternateFlag2.Take();
    t.mashFlag2 = s.mashFlag2.Take();
    t.glyphScale = s.glyphScale.Take();
    return t;
}

// The shifts dropped as a close finishes (posts since the frame's start
// stay).
void DropShifts(const cTaken& t)
{
    gState.shiftedLeft.DropNoted(t.leftNote);
    gState.shiftedRight.DropNoted(t.rightNote);
}

// The anchor from the raise and the shifts.
void PlaceAnchor()
{
    cState& s = gState;
    // Raised and shifted right gives x 250 and y -156 + 30 + 30 = -96. With both shifts set x
    // returns to 0, but the extra 30 of the right shift stays.
    D3DXVECTOR4 base(0, kBaseY, 0, 1);
    if (s.raised != 0)
        base.y += kRaise;
    if (s.shiftedLeft != 0)
        base.x -= kShift;
    if (s.shiftedRight != 0) {
        base.x += kShift;
        base.y += kRaise;
    }
    s.anchor = base;
}

// The action prompt takes its type, the one-frame accents (success: the
// arrow; pulse: the direction child), the restart, the dim and the anchor.
void FeedPrompt(cHudActionPrompt& p, const cTaken& t)
{
    cState& s = gState;
    p.SetKind(s.promptType);
    p.SetLayerMask(kLayer, kMask);
    p.WatchInputDevice();
    if (t.success != 0)
        p.ShowArrow();
    if (t.pulse != 0)
        p.ShowDirection();
    // The restart is not cleared here: it stands as long as there is a prompt element, so the hide
    // is repeated on each frame. Frame drops it once there is no prompt.
    if (s.promptRestart != 0) {
        p.SetKind(s.promptType);
        p.Hide();
    }
    // Only the request is dropped here; the element itself is closed by step 2 of the next frame,
    // unless the prompt was posted again meanwhile.
    if (p.IsDone() != 0)
        s.promptWanted.DropNoted(t.promptNote);
    p.FadeKey(s.promptDim);
    p.SetPosition(s.anchor);
}

// The alternate button takes the anchor, the charge, the pressed flash
// (pulse frames), the two stick flags crossed over (flag 1 turns the sense
// off, flag 2 on) and the fade.
void FeedAlternate(cHudActionButtonAlt& a, const cTaken& t)
{
    cState& s = gState;
    a.SetLayerMask(kLayer, kMask);
    a.SetPosition(s.anchor);
    // Without a required count there is no charge to show, and the charge call is left out.
    if (s.mashRequired != 0)
        a.SetCharge(s.mashProgress, s.mashRequired, s.mashFlag1, t.mashFlag2, s.anchor);
    a.AddPress(t.highlightB);
    if (t.alternateFlag1 != 0)
        a.ForceSense(0);
    if (t.alternateFlag2 != 0)
        a.ForceSense(1);
    if (t.alternateFade != 0)
        a.RequestFade();
}

// The alternate button closes once its hold counter ran out (another
// element once its group finished).
bool AlternateDone(cHudWork& w)
{
    // The handles are typed as the base class, so the cast decides which end test applies.
    if (auto* a = dynamic_cast<cHudActionButtonAlt*>(&w))
        return a->CanClose() != 0;
    return w.IsGroupFinished() != 0;
}

bool IsSubType(int type)
{
    // Type 15 is not in the set, so RequestPrompt sends it to the main element.
    return type == 12 || type == 13 || type == 14 || type == 16 || type == 17;
}

} // namespace

cState& State()
{
    return gState;
}

void Start()
{
    cState& s = gState;
    s.active = 1;
    // The handles are only forgotten here, not closed; Reset is the call that closes the elements.
    s.mashMarker = s.mashGauge = s.main = s.alternate = s.sub = s.prompt = s.popup = nullptr;
    s.promptWanted = 0;
    s.promptRestart = 0;
    s.mashCounter = s.mashFlag = s.promptDim = s.gaugeHeld = 0;
    s.mashFlag1 = s.mashRequired = 0;
    s.mashFlag2 = 0;
    s.shiftedLeft = 0;
    s.shiftedRight = 0;
    s.popupWanted = 0;
    s.raised = s.gaugeAlternate = s.mainClosing = 0;
    s.mainFinish = s.alternateEnd = s.mashGaugeNumber = 0;
    gType53Lock.store(0, std::memory_order_relaxed);
    // Comes after the raise and the shifts are zeroed, because it also recomputes the anchor,
    // which thereby starts at (0, -156).
    ClearRequests();
    cHudActionButton::cSource source;
    source.room = SceneManager::GetCurrentRoom;
    // The button gets CloseMain as a callback, so the main element can also be closed from its
    // side.
    source.closeMain = CloseMain;
    cHudActionButton::SetSource(source);
}

void Reset()
{
    // With this at 0 Frame returns at once, so requests posted afterwards create nothing until
    // Start, which clears them.
    gState.active = 0;
    CloseAll();
}

void CloseAll()
{
    cState& s = gState;
    // Requests are left alone: while the manager is active, a prompt request still standing makes
    // the next Frame create the prompt again.
    CloseHandle(s.main);
    CloseHandle(s.prompt);
    CloseHandle(s.alternate);
    CloseHandle(s.sub);
    CloseHandle(s.mashGauge);
    CloseHandle(s.mashMarker);
    CloseHandle(s.popup);
    s.mainClosing = 0;
}

void Forget(const cHudWork* work)
{
    cState& s = gState;
    for (cHudWork** h : {&s.mashMarker, &s.mashGauge, &s.main, &s.alternate, &s.sub, &s.prompt, &s.popup}) {
        // Clears the matching handle without calling Close on the element; a null argument clears
        // all seven.
        if (work == nullptr || *h == work)
            *h = nullptr;
    }
    // With no main element there is no way out to wait for, and a stale flag would make the next
    // one skip the start of its closing.
    if (s.main == nullptr)
        s.mainClosing = 0;
}

void ClearRequests()
{
    (void)TakeRequests();
    // Taking the requests discards the one-frame ones. The standing ones (prompt, restart, shifts)
    // were only noted, so they remain and the shifts still count in this anchor.
    PlaceAnchor();
}

// The values are stored before the request word the frame takes.
void RequestPrompt(int glyph, int type, int style)
{
    cState& s = gState;
    // Type 20 is the mash prompt: the required count is zeroed so that no charge from an earlier
    // prompt is shown before SetMashParams supplies a new one.
    if (type == 20) {
        s.mashFlag = 1;
        s.mashCounter = 1;
        s.mashRequired = 0;
    }
    s.glyph = glyph;
    s.promptType = type;
    s.promptStyle = style;
    if (style == 1)
        s.mashCounter = 1;
    // One element per type: 12 goes to the sub element, 20 to the alternate button, 15 to the main
    // element.
    if (IsSubType(type))
        s.subWanted = 1;
    else if (type == 20)
        s.alternateWanted = 1;
    else
        s.mainWanted = 1;
}

void RequestActionPrompt(int type)
{
    // The type is shared with RequestPrompt, so the later of the two calls decides it for the
    // elements of both. It is stored first so that the request never stands with an old type.
    gState.promptType = type;
    gState.promptWanted = 1;
}

void PromptSuccess()
{
    gState.promptSuccess = 1;
    // The cue sounds at the call, whether or not a prompt is open; the arrow waits for the next
    // frame.
    PlayCoreCue(kSuccessCue);
}

void PromptPulse()
{
    gState.promptPulse = 1;
    PlayCoreCue(kPulseCue);
}

void SetMashParams(float progress, int required, int flag1, int flag2)
{
    gState.mashProgress = progress;
    gState.mashRequired = required;
    gState.mashFlag1 = flag1;
    // Only this flag is a one-frame request, so it must be posted again for each frame it should
    // count; the other three values stay.
    gState.mashFlag2 = flag2;
}

void SetMashCount(int n)
{
    gState.mashCounter = n;
}

void OpenMashGauge(int n)
{
    PlayCoreCue(kMashGaugeCue);
    if (gState.mashGauge != nullptr) {
        // An open gauge is replaced instead of reused, so each call starts with a new element and
        // a new count.
        CloseHandle(gState.mashGauge);
        gState.gaugeHeld = 0;
    }
    gState.mashGauge = MakeElement(kMashGaugeId);
    if (auto* gauge = dynamic_cast<cHudMashGauge*>(gState.mashGauge)) {
        gauge->SetCountA(n);
        gauge->SetCountB(n);
    }
    if (gState.mashGauge != nullptr)
        Place(gState.mashGauge);
}

void StartMashGauge(int n)
{
    OpenMashGauge(n);
    // Set after the open, which clears it when it replaces an earlier gauge.
    gState.gaugeHeld = 1;
    if (auto* button = dynamic_cast<cHudActionButton*>(gState.main))
        button->StartCloseTimer();
    if (auto* alternate = dynamic_cast<cHudActionButtonAlt*>(gState.alternate))
        alternate->StartCloseTimer();
}

void OpenMashMarker()
{
    CloseHandle(gState.mashMarker);
    gState.mashMarker = MakeElement(kMashMarkerId);
    if (gState.mashMarker != nullptr)
        Place(gState.mashMarker);
}

void ShowMashBurst()
{
    // The handle is not stored in cState, so neither CloseAll nor Forget reaches the burst.
    cHudWork* burst = MakeElement(kBurstId);
    PlayCoreCue(kPulseCue);
    if (burst != nullptr)
        Place(burst);
}

void FlagMainFinish()
{
    if (gState.main != nullptr)
        gState.mainFinish = 1;
}

void CloseMain()
{
    CloseHandle(gState.main);
    gState.mainClosing = 0;
    if (auto* gauge = dynamic_cast<cHudMashGauge*>(gState.mashGauge))
        gauge->Expire(kMainCloseExpire);
    else if (gState.mashGauge != nullptr)
        gState.mashGauge->FadeOut(1.0f / 40.0f);
}

void CloseSubElement()
{
    CloseHandle(gState.sub);
    // The gauge outlives the sub element, on another layer. If it is not a cHudMashGauge, the next
    // frame's Place puts it back on kLayer.
    if (gState.mashGauge != nullptr)
        gState.mashGauge->SetLayer(kCloseUpLayer);
}

void SetType53Lock(int on)
{
    // Relaxed order is enough, since the value stands alone and no other data is published through
    // it.
    gType53Lock.store(on, std::memory_order_relaxed);
}

int Type53Lock()
{
    return gType53Lock.load(std::memory_order_relaxed);
}

// Inputs: the requests posted since the last step (cState), the anchor of
// the last step. Takes the one-frame requests, creates, feeds and closes
// the action-button elements in a fixed order, then recomputes the anchor.
// A request posted while it runs reaches the next step.
void Frame()
{
    cState& s = gState;
    if (s.active == 0)
        return;
    // Not const: step 3 clears one of the taken values before later steps read it.
    cTaken t = TakeRequests();
    // 1. main
    auto* button = dynamic_cast<cHudActionButton*>(s.main);
    if (t.main != 0) {
        if (s.main == nullptr)
            s.main = MakeElement(kMainId);
        // A request that arrives during the way out cancels the closing and keeps the same
        // element.
        s.mainClosing = 0;
    } else if (button != nullptr) {
        // The button plays its own way out; a new request reopens it.
        if (s.mainClosing == 0) {
            // The first frame without a request starts the way out; later frames only poll until
            // it is over. To keep the button open, the caller therefore has to post on every
            // frame.
            button->BeginClose();
            s.mainClosing = 1;
        } else if (button->IsClosed() != 0) {
            CloseHandle(s.main);
            s.mainClosing = 0;
            // The shifts last until the element is gone. PlaceAnchor at the end of this frame then
            // brings the anchor back to the middle, unless a shift was posted meanwhile.
            DropShifts(t);
        }
    } else if (s.main != nullptr) {
        if (s.mainClosing == 0) {
            s.mainClosing = 1;
            // An element that is not a cHudActionButton has no closing of its own, so its part is
            // played backwards under a fade and the handle is closed once the part has stopped.
            s.main->PlayPart(kMainOutPart, cHudWork::kPlayReverse, 1);
            s.main->FadeOut(kMainCloseFade);
        } else if (s.main->IsPartPlaying(kMainOutPart, 0xFFFFFFFFu) == 0) {
            CloseHandle(s.main);
            s.mainClosing = 0;
            DropShifts(t);
        }
    }
    if (s.main != nullptr)
        s.main->WatchInputDevice();
    // 2. action prompt
    if ((t.promptNote & 1u) != 0) {
        if (s.prompt == nullptr) {
            s.prompt = MakeElement(kPromptId);
            s.promptDim = 0;
            PlayCoreCue(kPromptCue);
            // A one-shot type gives up its request as soon as it is created, so the next frame
            // takes the closing branch unless it is posted again.
            if (s.promptType == kOneShotPromptType)
                s.promptWanted.DropNoted(t.promptNote);
        }
    } else {
        CloseHandle(s.prompt);
        s.promptDim = 0;
    }
    // 3. alternate
    if (t.alternate != 0) {
        if (s.alternate == nullptr)
            s.alternate = MakeElement(kAlternateId);
    } else if (s.alternate != nullptr && AlternateDone(*s.alternate)) {
        // Unlike main, the alternate button is not told to close here; it is polled on each frame
        // without a request until its own end test passes.
        CloseHandle(s.alternate);
        DropShifts(t);
        s.mashProgress = 0.0f;
        s.mashRequired = 0;
        // The snapshot was taken before this close, so its copy must go as well, or the main
        // button would still receive the flag in step 8.
        t.mashFlag2 = 0;
    }
    // 4. sub
    if (t.sub != 0) {
        if (s.sub == nullptr)
            s.sub = MakeElement(kSubId);
    } else {
        // The sub element has no way out to wait for: one frame without a request closes it.
        CloseHandle(s.sub);
    }
    // 5. mash gauge
    if (auto* gauge = dynamic_cast<cHudMashGauge*>(s.mashGauge)) {
        // Fed before the end tests, with the anchor of the last step.
        gauge->SetNumberFlag(s.mashGaugeNumber);
        gauge->SetAnchor(s.anchor);
        if (gauge->IsDead() != 0 || gauge->IsExpired() != 0) {
            CloseHandle(s.mashGauge);
            s.gaugeHeld = 0;
        }
    } else if (s.mashGauge != nullptr) {
        if (s.mashGauge->IsDead() != 0 || s.mashGauge->IsGroupFinished() != 0) {
            CloseHandle(s.mashGauge);
            s.gaugeHeld = 0;
        } else {
            // Repeated on each frame so that the element follows the anchor.
            Place(s.mashGauge);
        }
    }
    // 6. mash marker
    if (s.mashMarker != nullptr) {
        if (s.mashMarker->IsGroupFinished() != 0)
            CloseHandle(s.mashMarker);
        else
            s.mashMarker->SetPartPosition(1, s.anchor);
    }
    // 7. popup
    if (s.popup != nullptr && s.popup->IsGroupFinished() != 0)
        CloseHandle(s.popup);
    // A finished popup was closed just above, so a request in that same frame opens a new one,
    // with its cue, instead of reviving the old one.
    if (t.popup != 0) {
        if (s.popup == nullptr) {
            s.popup = MakeElement(kPopupId);
            PlayCoreCue(kSuccessCue);
            if (s.main != nullptr)
                s.main->FadeOut(kPopupFade);
        }
        if (s.popup != nullptr) {
            Place(s.popup);
            // Types 0-3 have looks of their own; the fifth look sits under
            // the main element (the category default without one).
            if (s.promptType < 0 || s.promptType > 3) {
                if (s.main != nullptr)
                    s.popup->SetPriority(s.main->GetPriority() - 1);
                else
                    s.popup->SetPriorityOffset(0);
            }
            if (auto* d = dynamic_cast<cHudDirectionPrompt*>(s.popup))
                d->ShowType(s.promptType);
            // Runs on each frame with a popup request, also for a popup that was already open.
            s.popup->PlayAll(cHudWork::kPlay);
        }
    }
    // 8-11. feed the present elements
    if (auto* b = dynamic_cast<cHudActionButton*>(s.main)) {
        // The element is cast again instead of using `button`, because step 1 may have created or
        // closed it since.
        b->SetLayerMask(kLayer, kMask);
        // Without a request the button keeps its last action, charge and position while it plays
        // its way out.
        if (t.main != 0) {
            // The player gauge's alternate display picks the icons of
            // glyphs 19 and 20; highlight B is the press flash.
            b->SetAlternateIcon(s.gaugeAlternate);
            b->SetAction(s.glyph, s.promptType, s.promptStyle);
            b->SetRotatingStopped(t.highlightA);
            b->SetHighlight(t.highlightB);
            b->SetCharge(s.mashProgress, s.mashRequired, s.mashFlag1, t.mashFlag2, s.mashFlag);
            b->SetPosition(s.anchor);
        }
    } else if (s.main != nullptr) {
        s.main->SetLayer(kLayer);
        s.main->SetDisplayMask(kMask);
        if (t.main != 0)
            s.main->SetPartPosition(1, s.anchor);
    }
    if (auto* p = dynamic_cast<cHudActionPrompt*>(s.prompt)) {
        FeedPrompt(*p, t);
    } else if (s.prompt != nullptr) {
        Place(s.prompt);
        if (s.promptRestart != 0)
            s.prompt->SetAllVisible(0);
    } else {
        // With no prompt left to hide, the restart ends here; one posted since the frame began
        // survives for the next prompt.
        s.promptRestart.DropNoted(t.restartNote);
    }
    // Closing is left to step 2 of the next frame, which then finds no request.
    if (s.prompt != nullptr && s.prompt->IsDead() != 0)
        s.promptWanted.DropNoted(t.promptNote);
    if (s.sub != nullptr) {
        if (auto* b = dynamic_cast<cHudButtonPrompt*>(s.sub))
            b->SetButton(s.promptType, HudInputDevice);
        Place(s.sub);
    }
    if (auto* a = dynamic_cast<cHudActionButtonAlt*>(s.alternate))
        FeedAlternate(*a, t);
    else if (s.alternate != nullptr)
        Place(s.alternate);
    // 12.
    PlaceAnchor();
}


void SetPairNoticeFlag(int shown)
{
    // Any nonzero value is stored as 1, so readers get exactly 0 or 1.
    gPairNoticeFlag.store(shown != 0 ? 1 : 0);
}

int GetPairNoticeFlag()
{
    return gPairNoticeFlag.load();
}

} // namespace HudManager

namespace {
std::atomic<int> gHudHoldFrames{0};
std::atomic<int> gHudPriorityBase{0};
} // namespace

void HudManagerSetHoldFrames(int frames)
{
    gHudHoldFrames.store(frames);
}

void HudManagerSetPriorityBase(int priority)
{
    gHudPriorityBase.store(priority);
}

void HudManagerStartCountdownA() {}
void HudManagerStartCountdownB() {}

int HudManagerHoldFrames()
{
    return gHudHoldFrames.load();
}

int HudIsEmphasisPromptType(int glyph)
{
    switch (glyph) {
    case 1: case 13: case 14: case 15: case 16: case 17: case 19: case 20: case 21: case 22: case 27: case 28:
    case 29: case 30: case 36: case 37: case 38: case 39: case 40: case 43: case 45: case 48: case 49: case 52:
    case 54: case 55:
        return 1;
    case 53:
        // Type 53 is emphasised until SetType53Lock sets a nonzero lock.
        return HudManager::Type53Lock() == 0 ? 1 : 0;
    case 47:
        // The flag is tested first, so the room id is only read while in a room. Type 47 gives 0
        // in rooms 0x400 and 0x5A0, and 1 in other rooms or outside one.
        return GameFlags::Test(2, GameFlags::kInRoom) &&
                       (SceneManager::GetRoomId() == 0x400 || SceneManager::GetRoomId() == 0x5A0)
                   ? 0
                   : 1;
    default:
        return 0;
    }
}
