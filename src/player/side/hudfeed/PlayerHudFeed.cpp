/*
 * Feeds the HUD facade once per frame number from the main player's HUD words and the global
 * progress gauge. Other threads hand in the shown target and popup requests through SetTarget and
 * RequestPopup, which write gFeed under gLock and raise gPosted; Update copies them out under the
 * same lock and then works from its copy. Visibility is settled first, because the gauge and
 * target steps read isShown. The chain count is not posted from here but left in gFeed.chainShown.
 */
#include "player/side/hudfeed/PlayerHudFeed.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/thread/HwCriticalSection.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "player/pl0000.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"
#include "ui/HudStatusTimer.h"
#include "ui/hud/HudFacade.h"

#include <atomic>

namespace {

constexpr int kControlWord = 2;
// Bits 31 and 30 of the control word; UnderControl tests both with one mask, so either alone is
// enough.
constexpr std::uint32_t kScriptOrCutScene = 0x80000000u | 0x40000000u;

PlayerHudFeed::cState gFeed;
int (*gFrame)() = SceneManager::GetFrameCount;
// The shown and chain-shown pair last logged.
int gLoggedShown = -1, gLoggedChain = -1;

// The feed's lock, made by Init and deleted by Shutdown; outside those the
// feed runs unlocked.
HwCriticalSection gLock;
// Raised under the lock by SetTarget and RequestPopup: the frame takes the
// workers' words only then, and keeps the last taken words otherwise.
std::atomic<int> gPosted{0};
// The frame's own copy of the shown object and its words, kept apart from gFeed so that Update can
// read it after the lock is dropped.
cObjRef gTakenShown;
std::int32_t gTakenWords[3] = {};

struct cFeedLock {
    cFeedLock()
    {
        if (gLock.IsInitialised())
            gLock.Enter();
    }
    ~cFeedLock()
    {
        if (gLock.IsInitialised())
            gLock.Leave();
    }
    cFeedLock(const cFeedLock&) = delete;
    cFeedLock& operator=(const cFeedLock&) = delete;
};

bool SlowRunning()
{
    return SlowMotionManager::timedRunning.load(std::memory_order_relaxed) != 0 ||
           SlowMotionManager::plainRunning.load(std::memory_order_relaxed) != 0;
}

bool UnderControl()
{
    return (GameFlags::Get(kControlWord) & kScriptOrCutScene) != 0;
}

} // namespace

std::int32_t PlayerHudFeed::lowVitalityWarning = 0;
PlayerHudFeed::cTimerDisplay PlayerHudFeed::timerDisplay;

PlayerHudFeed::cState& PlayerHudFeed::State()
{
    return gFeed;
}

void PlayerHudFeed::SetFrameSource(int (*frame)())
{
    gFrame = frame != nullptr ? frame : SceneManager::GetFrameCount;
}

// Takes no lock itself, so nothing may post while it runs. The frame source, lowVitalityWarning
// and timerDisplay keep their values.
void PlayerHudFeed::Reset()
{
    gFeed.shown.Set(nullptr);
    gFeed.lockTarget.Set(nullptr);
    gFeed.words[0] = gFeed.words[1] = gFeed.words[2] = 0;
    gFeed.changed = 0;
    gFeed.hudEnabled = 1;
    gFeed.chainValue = -1;
    gFeed.chainShown = 0;
    gFeed.shownTimer = 0;
    gFeed.isShown = 0;
    gFeed.forceShown = 0;
    gFeed.requestsEnabled = 1;
    gFeed.requestPending = 0;
    gFeed.request[0] = gFeed.request[1] = gFeed.request[2] = 0.0f;
    // Forgets the last fed frame, so the next Update runs even if the frame count has not moved
    // since.
    gFeed.lastFrame = -1;
    gLoggedShown = gLoggedChain = -1;
    gPosted.store(0, std::memory_order_relaxed);
    gTakenShown.Set(nullptr);
    gTakenWords[0] = gTakenWords[1] = gTakenWords[2] = 0;
}

void PlayerHudFeed::Init()
{
    gLock.Init();
    Reset();
}

void PlayerHudFeed::Shutdown()
{
    Reset();
    gLock.Delete();
}

void PlayerHudFeed::SetTarget(cObj* object, std::int32_t wordA, std::int32_t wordB, std::int32_t wordC)
{
    const cFeedLock held;
    if (object == nullptr) {
        // Clearing leaves the words and the changed flag alone; with no object the target info is
        // hidden whatever they hold.
        gFeed.shown.Set(nullptr);
    } else {
        // The flag stays raised until Update takes it, so going from A to B and back to A between
        // two frames still reports a change.
        if (object != gFeed.shown.Get())
            gFeed.changed = 1;
        gFeed.shown.Set(object);
        gFeed.words[0] = wordA;
        gFeed.words[1] = wordB;
        gFeed.words[2] = wordC;
    }
    gPosted.store(1, std::memory_order_release);
}

// Holds one request, not a queue: a second call before the next Update replaces the first, and a
// call while requests are disabled is dropped.
void PlayerHudFeed::RequestPopup(float a, float b, float c)
{
    const cFeedLock held;
    if (gFeed.requestsEnabled != 0) {
        gFeed.request[0] = a;
        gFeed.request[1] = b;
        gFeed.request[2] = c;
        gFeed.requestPending = 1;
        gPosted.store(1, std::memory_order_release);
    }
}

// The limit is inclusive, so hp equal to kLowVitality already counts as low. Variant 2 and an
// active challenge rule it out.
int PlayerHudFeed::LowVitality(const pl0000& p)
{
    return lowVitalityWarning != 0 && p.variant != 2 && p.challenge.mChallengeActive == 0 && p.hp <= kLowVitality
               ? 1
               : 0;
}

void PlayerHudFeed::UpdateVisibility(pl0000& p)
{
    const cPlayerHudWords& w = p.hudWords;
    // Any one of these reasons restarts the full display time, so the HUD lingers after the last
    // of them ends.
    bool keep = SlowRunning() || LowVitality(p) != 0;
    for (std::int32_t d : w.display)
        keep = keep || d != 0;
    keep = keep || HudVitalityUpRunning() != 0 || HudMagicUpRunning() != 0 || HudStatusShown() != 0;
    keep = keep || w.summonMode == 1 || w.summonMode == 3;
    const int near = TargetManager::CountNearPlayer(kNearRange) > 0 ? 1 : 0;
    HudFeedSetNearEnemy(near);
    if (keep || near != 0)
        gFeed.shownTimer = kShownFrames;
    // The frame that sets the timer also spends one count. Were kShownFrames 3, that frame would
    // leave 2 and show, two quiet frames would still show, and the next would hide.
    if (gFeed.shownTimer > 0) {
        --gFeed.shownTimer;
        gFeed.isShown = 1;
    } else {
        gFeed.isShown = 0;
    }
    // Overrides the result without touching the timer, so dropping the force returns to whatever
    // time is left.
    if (gFeed.forceShown != 0)
        gFeed.isShown = 1;
}

void PlayerHudFeed::UpdateLockTarget(pl0000& p)
{
    cObj* target = p.ShownLockTarget();
    if (UnderControl() || p.hudWords.noLock != 0)
        target = nullptr;
    // A new reference attaches to the object's list: only on a change.
    if (gFeed.lockTarget.Get() != target)
        gFeed.lockTarget.Set(target);
}

void PlayerHudFeed::UpdateGauges(pl0000& p)
{
    cPlayerHudWords& w = p.hudWords;
    if (w.altGauge != 0)
        HudFeedGaugePostAlt(w.altGaugeWords[0], w.altGaugeWords[1], w.altGaugeWords[2], kGaugeScale,
                            gGameProgress.gauge);
    else
        HudFeedGaugePost(p.maxHp, p.hp, w.gaugeThird, kGaugeScale, gGameProgress.gauge);
    // Judged from the player's own hp even while the alternative gauge words are the ones posted.
    HudFeedGaugeLowVitality(LowVitality(p));
    // A flash is a one-shot: it is consumed here, so it must be set again for another.
    if (w.gaugeFlash == 1 || w.gaugeFlash == 2) {
        HudFeedGaugeFlash();
        w.gaugeFlash = 0;
    }
    HudFeedSetShown(gFeed.hudEnabled != 0 && gFeed.isShown != 0 ? 1 : 0);
}

void PlayerHudFeed::UpdateChain(pl0000& p)
{
    // Three cases: slow motion or a hold refills the timer, script control freezes it where it
    // stands, and otherwise it runs down.
    if (SlowRunning() || p.hudWords.chainHold != 0) {
        p.mComboTimer = kChainHoldFrames;
    } else if (!UnderControl()) {
        // Drains by the player's time scale, so at 0.5 a chain lasts twice as many frames.
        p.mComboTimer -= p.GetTimeScale();
        if (p.mComboTimer <= 0.0f) {
            p.mComboTimer = 0.0f;
            p.mComboCount = 0;
            p.comboAfter[0] = p.comboAfter[1] = 0;
        }
    }
    if (p.mComboCount >= kChainShown && p.hudWords.chainLock == 0) {
        gFeed.chainShown = p.mComboCount;
        // Runs after UpdateVisibility, so a chain that brings up a hidden HUD does so on the next
        // frame.
        gFeed.shownTimer = kShownFrames;
    } else {
        gFeed.chainValue = -1;
        gFeed.chainShown = 0;
    }
}

// Needs a visible HUD, a live object and a first word other than -1. The second and third words
// are passed in swapped order.
void PlayerHudFeed::UpdateTargetInfo(pl0000& p, const cTaken& taken)
{
    // The reference forgets a retired object by itself.
    if (gFeed.isShown != 0 && taken.shown != nullptr && taken.words[0] != -1)
        HudFeedTargetInfo(taken.words[0], taken.words[2], taken.words[1], taken.changed, p.hudWords.targetMode);
    else
        HudFeedTargetInfoHide();
}

void PlayerHudFeed::UpdateTimerGauge(pl0000& p)
{
    cPlayerHudWords& w = p.hudWords;
    if (w.timerOff != 0 || !SlowRunning()) {
        HudFeedTimerGaugeHide();
        return;
    }
    // The peak only rises here and serves as the gauge's first value: from a peak of 50, a gauge
    // of 80 posts 80 and 80, and a later 60 posts 80 and 60.
    if (w.timerPeak != 0) {
        if (gGameProgress.gauge > w.peak)
            w.peak = gGameProgress.gauge;
        HudFeedTimerGauge(w.peak, gGameProgress.gauge);
    } else {
        HudFeedTimerGauge(w.timerWords[0], w.timerWords[1]);
    }
}

void PlayerHudFeed::UpdateCounters(pl0000& p)
{
    const cPlayerHudWords& w = p.hudWords;
    // Master switch for the three counters below, which are otherwise independent of each other.
    if (w.counterDisplay == 0)
        return;
    if (w.counterFirst > 0)
        HudFeedCounter(w.counterFirstValue);
    if (w.counterPair != 0)
        HudFeedPairCounters(w.pairs[0], w.pairs[1], w.pairs[2], w.pairs[3]);
    if (w.counterThird != 0)
        HudFeedThirdCounter(w.third[0], w.third[1]);
}

void PlayerHudFeed::Update()
{
    pl0000* p = MainPlayer();
    if (p == nullptr)
        return;
    const int frame = gFrame();
    // The timers below count calls, so a second run in the same frame would shorten them. The
    // frame is stamped only once a player exists, so an earlier call without one does not use it
    // up.
    if (gFeed.lastFrame == frame)
        return;
    gFeed.lastFrame = frame;
    // What the player's workers set, taken at once when they set anything:
    // the shown object and its words with the changed flag, and the pending
    // popup. The taken reference clears itself when the object goes.
    cTaken taken;
    // The plain load spares quiet frames the exchange and the lock. The flag is cleared before the
    // copy: a post landing in between raises it again and costs at most one extra copy, whereas
    // clearing afterwards could lose that post.
    if (gPosted.load(std::memory_order_relaxed) != 0 && gPosted.exchange(0, std::memory_order_acquire) != 0) {
        const cFeedLock held;
        gTakenShown.Set(gFeed.shown.Get());
        for (int i = 0; i < 3; ++i) {
            gTakenWords[i] = gFeed.words[i];
            taken.request[i] = gFeed.request[i];
        }
        taken.changed = gFeed.changed;
        taken.requestPending = gFeed.requestPending;
        // Cleared under the same lock as the copy, so each change or request is handed over once.
        gFeed.changed = 0;
        gFeed.requestPending = 0;
    }
    taken.shown = gTakenShown.Get();
    for (int i = 0; i < 3; ++i)
        taken.words[i] = gTakenWords[i];
    UpdateVisibility(*p);
    UpdateLockTarget(*p);
    UpdateGauges(*p);
    UpdateChain(*p);
    UpdateTargetInfo(*p, taken);
    UpdateTimerGauge(*p);
    if (timerDisplay.active != 0 && timerDisplay.values[0] > 0.0f)
        HudFeedTimerGauge2(timerDisplay.values[0], timerDisplay.values[1], timerDisplay.values[2]);
    else
        HudFeedTimerGauge2Hide();
    if (p->hudWords.countdown > 0 && p->hudWords.summonMode == 3)
        HudFeedCountdown(p->hudWords.countdown, kCountdownTotal);
    else
        HudFeedCountdownHide();
    UpdateCounters(*p);
    // A request is posted only on the frame that took it; the next frame without a new one hides
    // the popup.
    if (taken.requestPending != 0)
        HudFeedPopup(taken.request[0], taken.request[1], taken.request[2]);
    else
        HudFeedPopupHide();
    HudFeedValue(p->hudWords.displayValue);
    const int shown = gFeed.hudEnabled != 0 && gFeed.isShown != 0 ? 1 : 0;
    // Logs only when the pair differs from the last one printed; Reset's -1 values make the first
    // frame after it print.
    if (shown != gLoggedShown || gFeed.chainShown != gLoggedChain) {
        gLoggedShown = shown;
        gLoggedChain = gFeed.chainShown;
        HwDebugPrint("[PlayerHudFeed] shown %d chain %d\n", shown, gFeed.chainShown);
    }
}
