/*
 * Runs the input challenges as small state machines over one shared state, S(). A start call
 * claims a free entry, and callers then poll the finished and success queries, while Update
 * advances the entries from the pad words. Finished mashes and timing prompts pay through
 * AddBonus, which gathers amounts until StepBonus turns them into currency. Init has to come
 * first, since Update returns at once until it has set the enabled word. Entries are recycled
 * after a short wait, so results must be read before then.
 */
#include "scene/cButtonMash.h"

#include "hw/input/ActionPromptManager.h"
#include "hw/input/HwPad.h"
#include "hw/input/InputPoll.h"
#include "obj/ObjSystemSteps.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "scene/ComboManager.h"
#include "scene/Currency.h"
#include "scene/SceneEventCalls.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "scene/ButtonMashHud.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kScoredRoom = 0x5A0;
constexpr std::uint32_t kStickExtra = 0xF00000;
constexpr std::uint32_t kStickHeld = 0xF0000;
constexpr int kFixedBonus = 10000;
constexpr int kTimingBonus = 1000;
constexpr float kVibration = 0.5f;
constexpr int kVibrationFrames = 2;

struct cState {
    HwCriticalSection lock;
    int enabled = 0;
    // Cleared by Update and set again by whichever slot, timing or caption step runs in that
    // frame.
    int frameBusy = 0;
    int bonusDisplay = 0;
    int pendingBonus = 0;
    int bonusDelay = 0;
    cButtonMash::cTiming timing{};
    cButtonMash::cSlot slots[cButtonMash::kSlots]{};
    cButtonMash::cCaption captions[cButtonMash::kCaptions]{};
};

// Built on the first call, so its use does not depend on the order in which static objects are
// initialised.
cState& S()
{
    static cState s;
    return s;
}

struct cPrompts {
    int waiting, pressed;
};
constexpr cPrompts kPrompts[6] = {{62, 66}, {63, 67}, {64, 68}, {65, 69}, {74, 74}, {122, 122}};

// A kind outside 0-5 falls back to kind 0's prompts, matching the default mask in MaskOfKind.
cPrompts PromptsOf(int kind)
{
    return kind >= 0 && kind < 6 ? kPrompts[kind] : kPrompts[0];
}

// The player's prompt wrappers: shown only while the player lives.
void ShowPrompt(int prompt)
{
    if (gPlayer != nullptr && gPlayer->hp > 0)
        gActionPromptManager.Show(prompt, cButtonMash::kPromptPriority);
}

int CaptionIcon(int prompt)
{
    switch (prompt) {
    case 105: return 22;
    case 104: return 21;
    case 102: return 19;
    case 75: return 14;
    case 101: return 18;
    case 100: return 17;
    case 77: return 1;
    default: return 15;
    }
}

// Groups other than 1 and 2 use the last line. For example, group 0 with kind 0 gives prompt 75,
// which CaptionIcon turns into icon 14; group 1 gives 98 for any kind, which lands on the default
// icon 15.
int CaptionPrompt(int group, int kind)
{
    if (group == 2)
        return kind == 0 ? 77 : kind == 3 ? 101 : kind == 4 ? 100 : 98;
    if (group == 1)
        return 98;
    return kind == 0 ? 75 : kind == 3 ? 105 : kind == 4 ? 104 : 102;
}

bool EasyDifficulty()
{
    return gGameProgress.difficulty == 0;
}

// The slot holds plain numbers, so zero bytes mean a free slot in state 0 with no flags set.
void ClearSlot(cButtonMash::cSlot& s)
{
    std::memset(&s, 0, sizeof s);
}

} // namespace

// Kind 4 covers the four single-button bits (16, 32, 64 and 128, together 0xF0) plus the bits of
// kStickHeld and kStickExtra.
std::uint32_t cButtonMash::MaskOfKind(int kind)
{
    switch (kind) {
    case 1: return 32;
    case 2: return 64;
    case 3: return 128;
    case 4: return 0xFF00F0;
    case 5: return 0xF0000;
    default: return 16;
    }
}

void cButtonMash::Init()
{
    cState& s = S();
    s.lock.Init();
    s.enabled = 1;
    Reset();
}

void cButtonMash::Shutdown()
{
    Reset();
    // Cleared before the lock is deleted, so a later Update returns before it touches the lock.
    S().enabled = 0;
    S().lock.Delete();
}

void cButtonMash::Reset()
{
    cState& s = S();
    // The displays are closed while the active and showing words can still be read; clearing the
    // state first would leave them open.
    if (s.timing.active && s.timing.showing)
        ButtonMashHud::TimingClose();
    for (cSlot& slot : s.slots) {
        if (slot.active)
            ButtonMashHud::GaugeEnd();
        ClearSlot(slot);
    }
    s.timing = cTiming{};
    for (cCaption& c : s.captions)
        c = cCaption{};
    s.bonusDisplay = 0;
    s.pendingBonus = 0;
    s.bonusDelay = 0;
    s.frameBusy = 0;
}

// Checks the range but not whether the slot is active. Setters ignore a null result and getters
// answer with a default, so the -1 of a failed start can be passed on.
cButtonMash::cSlot* cButtonMash::Valid(int slot)
{
    return slot >= 0 && slot < kSlots ? &S().slots[slot] : nullptr;
}

const cButtonMash::cSlot& cButtonMash::Slot(int slot)
{
    return S().slots[slot >= 0 && slot < kSlots ? slot : 0];
}

const cButtonMash::cTiming& cButtonMash::Timing()
{
    return S().timing;
}

// Takes the first inactive slot and returns its index, or -1 when both are in use, which includes
// a slot still in its end wait.
int cButtonMash::Start(int frames, int requiredPresses, int kind, int channel)
{
    int index = -1;
    for (int i = 0; i < kSlots && index < 0; ++i)
        if (!S().slots[i].active)
            index = i;
    if (index < 0)
        return -1;
    cSlot& s = S().slots[index];
    ClearSlot(s);
    s.active = 1;
    s.channel = channel;
    s.framesLeft = frames;
    s.required = requiredPresses;
    s.kind = kind;
    s.gauge = 1.0f;
    s.pressesPerStep = 2.0f;
    s.scoreEnabled = 1;
    s.gaugeStyle = 1;
    // Certain events override the defaults just set, so this has to follow them. SetBonusScoring
    // works on the slot already claimed.
    if (SceneEvent::IsCurrentPlaying()) {
        switch (SceneEvent::CurrentNumber()) {
        case 66:
        case 48:
            SetBonusScoring(index);
            break;
        case 235:
            SetBonusScoring(index);
            s.extraHud = 1;
            break;
        case 17:
            s.channel = kSilentChannel;
            s.gaugeStyle = 0;
            s.hooks[1] = 1;
            break;
        default:
            break;
        }
    }
    if (s.channel == kSilentChannel)
        s.gaugeStyle = 0;
    // About one gauge step per 24 frames, rounded up unless the remainder is under 3 frames: 120
    // frames give 5.9, cut to 5, and 123 give 6.02, cut to 6.
    s.gaugeMax = static_cast<int>(static_cast<float>(frames) * (1.0f / 24.0f) + 0.9f);
    s.stepCountdown = s.gaugeMax > 7 ? 1 : 0;
    ButtonMashHud::Gauge(index, 0.0f, s.gaugeMax);
    ComboManager::AddHit(kComboType, nullptr);
    s.mask = MaskOfKind(kind);
    return index;
}

int cButtonMash::StartScored(int frames, int requiredPresses, int kind, int channel)
{
    const int slot = Start(frames, requiredPresses, kind, channel);
    if (slot >= 0)
        SetBonusScoring(slot);
    return slot;
}

int cButtonMash::StartStyled(int frames, int requiredPresses, int kind, int channel)
{
    const int slot = Start(frames, requiredPresses, kind, channel);
    // Set after Start, so it overrides the style 0 that the silent channel or event 17 chooses.
    if (slot >= 0)
        S().slots[slot].gaugeStyle = 1;
    return slot;
}

void cButtonMash::SetBonusScoring(int slot)
{
    cSlot* s = Valid(slot);
    if (s == nullptr)
        return;
    s->hundredFold = 1;
    if (SceneManager::GetCurrentRoom() == kScoredRoom)
        s->fixedScore = 1;
}

int cButtonMash::GetSuccess(int slot)
{
    // On difficulty 0 the answer is 1 even while the mash is running or when the slot number is
    // invalid.
    if (EasyDifficulty())
        return 1;
    const cSlot* s = Valid(slot);
    return s != nullptr ? s->success : 0;
}

int cButtonMash::GetFinished(int slot)
{
    const cSlot* s = Valid(slot);
    // An invalid slot counts as finished, so a caller waiting on a failed start does not wait
    // forever.
    return s != nullptr ? s->finished : 1;
}

float cButtonMash::GetGauge(int slot)
{
    const cSlot* s = Valid(slot);
    return s != nullptr ? s->gauge : 1.0f;
}

// Returns the press flag of the last step, whereas SetSlotWord writes gaugeMax; the two are not a
// getter and setter of one value.
int cButtonMash::GetSlotWord(int slot)
{
    const cSlot* s = Valid(slot);
    return s != nullptr ? s->pressedThisFrame : 0;
}

void cButtonMash::SetSlotLevel(int slot, float level)
{
    if (cSlot* s = Valid(slot))
        s->gauge = level;
}

// The slot ends through the normal path at its next running step, paused or not, so a full gauge
// still scores.
void cButtonMash::Stop(int slot)
{
    if (cSlot* s = Valid(slot))
        s->framesLeft = 0;
}

// Stops the countdown while presses are still counted. For kind 5 it also blocks success by
// presses and the growth of the gauge. Clearing the slot lifts it.
void cButtonMash::Pause(int slot)
{
    if (cSlot* s = Valid(slot))
        s->paused = 1;
}

void cButtonMash::SetSlotWord(int slot, int gaugeMax)
{
    if (cSlot* s = Valid(slot))
        s->gaugeMax = gaugeMax;
}

void cButtonMash::SetScoreEnabled(int slot, int n)
{
    cSlot* s = Valid(slot);
    if (s != nullptr && s->active)
        s->scoreEnabled = n;
}

void cButtonMash::SetFixedScore(int slot)
{
    if (cSlot* s = Valid(slot))
        s->fixedScore = 1;
}

void cButtonMash::SetGaugeStyle(int slot)
{
    if (cSlot* s = Valid(slot))
        s->gaugeStyle = 1;
}

void cButtonMash::FlagSlot(int slot)
{
    if (cSlot* s = Valid(slot))
        s->hooks[0] = 1;
}

void cButtonMash::FlagSlotSecond(int slot)
{
    if (cSlot* s = Valid(slot))
        s->hooks[1] = 1;
}

void cButtonMash::SetExtraHud(int slot)
{
    if (cSlot* s = Valid(slot))
        s->extraHud = 1;
}

void cButtonMash::SetHudParameter(int slot, int value)
{
    if (Valid(slot) != nullptr)
        ButtonMashHud::GaugeParameter(slot, value);
}

int cButtonMash::IsPausedStick(const cSlot& slot)
{
    return slot.paused != 0 && slot.kind == 5 ? 1 : 0;
}

// For kinds other than 5 this only draws; the slot's own gauge is unchanged, and its next running
// step draws over it. Kind 5 stores the level, scaled by 1.1 so that it is full from about 0.91:
// 0.5 is stored as 0.55 and drawn as 5.5 of 10.
void cButtonMash::SetGauge(int slot, float x)
{
    cSlot* s = Valid(slot);
    if (s == nullptr)
        return;
    x = std::clamp(x, 0.0f, 1.0f);
    if (s->kind != 5) {
        ButtonMashHud::Gauge(slot, x * static_cast<float>(s->gaugeMax), s->gaugeMax);
        return;
    }
    if (s->success)
        return;
    s->gauge = std::min(1.0f, x * 1.1f);
    ButtonMashHud::Gauge(slot, s->gauge * static_cast<float>(s->gaugeMax), s->gaugeMax);
    if (s->gauge >= 1.0f)
        s->success = 1;
}

// Returns 0 on success and -1 while a prompt is still active. The mask comes from the kind;
// maskValue has no effect.
int cButtonMash::StartTiming(int kind, int reward, int maskValue)
{
    static_cast<void>(maskValue);
    cTiming& t = S().timing;
    if (t.active)
        return -1;
    t = cTiming{};
    t.active = 1;
    t.state = 0;
    t.reward = reward;
    t.kind = kind;
    t.mask = MaskOfKind(kind);
    return 0;
}

// The hit word outlives the prompt: it stays readable until the next StartTiming or a Reset.
int cButtonMash::GetTimingSuccess()
{
    return EasyDifficulty() ? 1 : S().timing.hit;
}

int cButtonMash::StartCaption(int frames, int group, int kind)
{
    for (int i = 0; i < kCaptions; ++i) {
        cCaption& c = S().captions[i];
        if (c.active)
            continue;
        c = cCaption{};
        c.active = 1;
        c.frames = frames;
        c.initialFrames = frames;
        c.prompt = CaptionPrompt(group, kind);
        return i;
    }
    return -1;
}

int cButtonMash::GetCaptionFinished(int slot)
{
    return slot >= 0 && slot < kCaptions ? S().captions[slot].finished : 1;
}

int cButtonMash::GetCaptionShown(int slot)
{
    if (EasyDifficulty())
        return 1;
    return slot >= 0 && slot < kCaptions ? S().captions[slot].shown : 0;
}

// Each call restarts the 200-step delay, so amounts added close together are paid as one sum: 1000
// followed 150 steps later by 10000 pays 11000, 200 steps after the second.
void cButtonMash::AddBonus(int n)
{
    cState& s = S();
    s.pendingBonus += n;
    s.bonusDelay = kBonusDelay;
    s.bonusDisplay = 1;
    ButtonMashHud::CounterHighlight(1, 0);
}

int cButtonMash::PendingBonus()
{
    return S().pendingBonus;
}

// cButtonMash::Update: the prompts' frame.
// In: pad 0's trigger and held words. State: the first active mash slot,
// the timing prompt, the captions, the pending bonus. Out: HUD gauges and
// prompts, combo hits, currency (rewards and the delayed bonus).
void cButtonMash::Update()
{
    cState& s = S();
    if (!s.enabled)
        return;
    s.lock.Enter();
    s.lock.Leave();
    s.frameBusy = 0;
    const std::uint32_t trigger = gPadCombined.pressed;
    const std::uint32_t held = gPadCombined.down;
    // The loop stops at the first active slot, so slot 1 stands still, its time included, until
    // slot 0 has been cleared.
    for (int i = 0; i < kSlots; ++i) {
        if (s.slots[i].active) {
            StepSlot(i, trigger, held);
            break;
        }
    }
    if (s.timing.active)
        StepTiming(trigger);
    for (cCaption& c : s.captions)
        if (c.active)
            StepCaption(c);
    StepBonus();
}

void cButtonMash::StepSlot(int index, std::uint32_t trigger, std::uint32_t held)
{
    cSlot& s = S().slots[index];
    S().frameBusy = 1;
    const cPrompts prompts = PromptsOf(s.kind);
    switch (s.state) {
    // A new slot spends one update here without reading input or using up time.
    case 0:
        s.state = 1;
        return;
    case 1:
        break;
    case 2:
        s.endWait = kEndWait;
        s.state = 3;
        return;
    default:
        --s.endWait;
        if (s.endWait > 50 && s.kind == 5)
            ShowPrompt(prompts.waiting);
        // Clearing frees the slot for Start and also resets its finished and success words, so
        // callers have the end wait of 60 updates in which to read them.
        if (s.endWait <= 0)
            ClearSlot(s);
        return;
    }
    for (int h = 0; h < 2; ++h)
        if (s.hooks[h])
            ButtonMashHud::RaiseRequestFlag(h + 1);
    if (!s.paused)
        --s.framesLeft;
    if (s.framesLeft > 0) {
        std::uint32_t pressedBits = trigger & s.mask;
        // For kind 5 the kStickExtra bits count as presses just while none of the kStickHeld bits
        // is down.
        if (s.kind == 5 && (held & kStickHeld) == 0)
            pressedBits |= trigger & kStickExtra;
        s.pressedThisFrame = pressedBits != 0 ? 1 : 0;
        if (s.pressedThisFrame) {
            ShowPrompt(prompts.pressed);
            SetPadVibration(0, kVibration, kVibration, kVibrationFrames, 0);
            ++s.presses;
            if (s.presses >= s.required && (s.kind != 5 || !s.paused))
                s.success = 1;
            s.pressCounter += 1.0f;
            // Steps grow dearer as the gauge fills. With gaugeMax 5 the gauge starts at 1 and
            // rises after 2, 3, 3 and 4 presses, so it reaches 5 with the twelfth.
            if (s.pressCounter >= s.pressesPerStep) {
                s.pressCounter = 0.0f;
                if (--s.stepCountdown < 0) {
                    s.pressesPerStep += 1.0f;
                    s.stepCountdown = s.gaugeMax < 8 ? 1 : 4;
                }
                if (!IsPausedStick(s))
                    s.gauge += 1.0f;
            }
            // These kinds earn a combo hit on every fourth press, the others on each one.
            if (s.kind == 4 || s.kind == 5) {
                if (++s.fourthCounter >= 4) {
                    s.fourthCounter = 0;
                    ComboManager::AddHit(kComboType, nullptr);
                }
            } else {
                ComboManager::AddHit(kComboType, nullptr);
            }
        } else {
            ShowPrompt(prompts.waiting);
        }
        const float max = static_cast<float>(s.gaugeMax);
        // Kind 5 shows progress towards the required presses: 5 of 20 on a gauge of 8 draws 2.0,
        // and a requirement of 0 draws it full. Other kinds add the part-filled step, so gauge 3
        // with 1 of 4 presses draws 3.25.
        const float shown = s.kind == 5 ? std::min(max, s.required > 0 ? static_cast<float>(s.presses) /
                                                                              static_cast<float>(s.required) * max
                                                                        : max)
                                        : s.pressCounter / s.pressesPerStep + s.gauge;
        ButtonMashHud::Gauge(index, shown, s.gaugeMax);
        return;
    }
    s.finished = 1;
    ButtonMashHud::GaugeEnd();
    if (s.kind == 5) {
        if (s.success)
            ButtonMashHud::FullGauge(index);
        else if (!s.paused)
            ButtonMashHud::FailDisplay(index);
        ShowPrompt(prompts.waiting);
    }
    // Nothing is paid unless the gauge reached its maximum.
    if (static_cast<int>(s.gauge) >= s.gaugeMax && s.scoreEnabled) {
        // Style 0 takes precedence over hundredFold. A gauge of 5 is worth 250 with style 0,
        // otherwise 500 with hundredFold and 50 without.
        const float factor = s.gaugeStyle == 0 ? 50.0f : s.hundredFold ? 100.0f : 10.0f;
        const int score = static_cast<int>(s.gauge * factor);
        // The fixed amount replaces the computed score and skips both the success test and the
        // score display.
        if (s.fixedScore) {
            AddBonus(kFixedBonus);
        } else if (s.success || s.kind != 5) {
            ButtonMashHud::Score(score);
            AddBonus(score);
        }
    }
    s.state = 2;
}

void cButtonMash::StepTiming(std::uint32_t trigger)
{
    cTiming& t = S().timing;
    S().frameBusy = 1;
    const bool pressed = (trigger & t.mask) != 0;
    // Leaves the hit word at 0 and joins the same closing wait that a hit uses.
    const auto miss = [&t] {
        ButtonMashHud::TimingMiss();
        t.showing = 0;
        t.state = 4;
    };
    switch (t.state) {
    case 0:
        t.counter = 77;
        t.progress = 0.0f;
        t.showing = 1;
        ButtonMashHud::TimingStart(t.kind);
        t.state = 1;
        break;
    case 1:
        t.progress = std::min(1.0f, t.progress + 1.0f / 60.0f);
        // The counter starts at 77, so presses in the first 11 updates of this state are ignored;
        // from the twelfth on, a press is too early and ends the prompt as a miss.
        if (pressed && t.counter < 67) {
            miss();
            break;
        }
        if (--t.counter <= 0)
            t.state = 2;
        break;
    case 2:
        t.counter = 20;
        t.state = 3;
        break;
    case 3:
        // Tested before the counter runs down, so a press on the last of the 20 updates still
        // hits. The reward is paid at once, unlike the bonus below.
        if (pressed) {
            t.hit = 1;
            ButtonMashHud::TimingHit();
            t.showing = 0;
            if (t.reward > 0)
                AddCurrency(t.reward);
            t.state = 4;
            break;
        }
        t.progress = std::min(1.0f, t.progress + 1.0f / 60.0f);
        if (--t.counter <= 0)
            miss();
        break;
    case 4:
        t.counter = 60;
        t.state = 5;
        break;
    default:
        if (--t.counter > 0)
            break;
        // On difficulty 0 a miss is closed as a success too and earns the 1000 bonus, though not
        // the reward.
        if (EasyDifficulty() || t.hit) {
            AddBonus(kTimingBonus);
            ButtonMashHud::Score(kTimingBonus);
            ButtonMashHud::TimingSuccess();
        } else {
            ButtonMashHud::TimingFail();
        }
        t.active = 0;
        break;
    }
}

// A caption of 30 frames takes one update to begin, 30 until it counts as finished, and 30 more
// before its entry is cleared. The finished word can be read just during that second stretch.
void cButtonMash::StepCaption(cCaption& c)
{
    S().frameBusy = 1;
    switch (c.state) {
    case 0:
        c.state = 1;
        break;
    case 1:
        if (!c.shown) {
            c.shown = 1;
            ButtonMashHud::Caption(CaptionIcon(c.prompt));
        }
        if (--c.frames <= 0) {
            c.state = 2;
            c.finished = 1;
            // Refills the count for the second stretch, in which the entry remains occupied.
            c.frames = c.initialFrames;
        }
        break;
    default:
        if (--c.frames <= 0)
            c = cCaption{};
        break;
    }
}

void cButtonMash::StepBonus()
{
    cState& s = S();
    // The first test keeps an idle delay at 0 instead of letting it run negative, so the payment
    // happens once per countdown.
    if (s.bonusDelay > 0 && --s.bonusDelay == 0) {
        AddCurrencyShown(s.pendingBonus);
        s.pendingBonus = 0;
        RefreshCurrencyCounter();
    }
    // The highlight goes off when the HUD counter is no longer busy, independently of the delay.
    if (s.bonusDisplay && ButtonMashHud::CounterBusy() == 0) {
        s.bonusDisplay = 0;
        ButtonMashHud::CounterHighlight(0, 0);
    }
}

int StartButtonMash(int frames, int requiredPresses, int kind)
{
    return cButtonMash::Start(frames, requiredPresses, kind, 0);
}

namespace {

// The object manager's start, end and frame (obj/ObjSystemSteps.h).
[[maybe_unused]] const bool gMashSteps = [] {
    // Runs during static initialisation and hands the entry points to the object system, which can
    // then call them without naming this class.
    cObjSystemSteps& steps = ObjSystemSteps();
    steps.mashInit = cButtonMash::Init;
    steps.mashShutdown = cButtonMash::Shutdown;
    steps.mashUpdate = cButtonMash::Update;
    return true;
}();

} // namespace
