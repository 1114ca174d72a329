/*
 * Arbitrates button prompts through two slots that are refilled every frame. Requests take a slot
 * through Fill, where CanReplace weighs priority and the player's target against what is pending.
 * Update then steps the timers, evaluates slot 0, evaluates slot 1 unless slot 0 was accepted, and
 * empties both. Slot 0 alone reaches the HUD, drawn from a table that maps a prompt kind to style,
 * icon and button. Request methods, WouldTake, Clear and Update take lock_, whereas Evaluate and
 * CanReplace read the slots without taking it.
 */
#include "hw/input/ActionPromptManager.h"

#include "hw/input/HudPrompt.h"
#include "hw/input/InputGameHooks.h"
#include "hw/input/InputPoll.h"
#include "hw/input/SkipInput.h"
#include "hw/input/cInputMapper.h"

#include <cmath>

ActionPromptManager gActionPromptManager;

namespace {

// Emptiness is decided by conditionKind 0, not by this value, so a request of priority 1 or lower
// still takes an empty slot.
constexpr std::int32_t kEmptyPriority = 1;
constexpr float kEmptyFacing = -1.0f;
constexpr std::int32_t kDisplayOnlyKind = 8;
constexpr std::int32_t kTargetPriorityLimit = 16;
// Compared with >=, so in a 32-bit word either of the top two bits is enough.
constexpr std::uint32_t kScriptControlBits = 0x40000000;
constexpr int kPromptTimerFrames = 3;
constexpr int kSkipButton = kSkipGameButton;
constexpr int kAcceptSe = 15;
// Compared with the squared stick length, which makes the dead radius about 17.3 units.
constexpr float kStickDeadArea = 300.0f;
constexpr int kPromptKinds = 132;

enum eMarker { kNoMarker, kDirectionMarker, kSecondMarker };

// One row covers the prompt kinds first to last, both included. The button is a HUD button number
// as ButtonFeedback takes it, not a pad bit.
struct cPromptLook {
    int first, last;
    int style, icon, button;
    eMarker marker;
};

constexpr cPromptLook kDefaultLook = {0, 0, 0, 41, 15, kNoMarker};

// No two rows overlap, so their order does not affect the result. A kind without a row, such as
// 14, gets kDefaultLook; a new kind above 132 also needs kPromptKinds raised, or ShowPrompt hides
// it.
constexpr cPromptLook kLooks[] = {
    {1, 2, 0, 0, 2, kNoMarker}, {4, 4, 0, 0, 2, kNoMarker}, {61, 61, 0, 0, 2, kNoMarker},
    {89, 90, 0, 0, 2, kNoMarker}, {92, 93, 0, 0, 2, kNoMarker}, {3, 3, 0, 46, 2, kNoMarker},
    {5, 5, 0, 11, 15, kNoMarker}, {7, 7, 0, 11, 15, kNoMarker}, {6, 6, 0, 12, 1, kNoMarker},
    {8, 8, 0, 50, 2, kNoMarker}, {9, 12, 0, 50, 15, kNoMarker}, {16, 18, 0, 50, 15, kNoMarker},
    {21, 21, 0, 50, 15, kNoMarker}, {13, 13, 0, 42, 15, kNoMarker}, {48, 49, 0, 42, 15, kNoMarker},
    {86, 86, 0, 42, 15, kNoMarker}, {15, 15, 0, 46, 15, kNoMarker}, {23, 26, 0, 46, 15, kNoMarker},
    {35, 35, 0, 46, 15, kNoMarker}, {33, 33, 2, 33, 14, kNoMarker}, {110, 110, 2, 33, 14, kNoMarker},
    {34, 34, 0, 43, 15, kNoMarker}, {38, 38, 0, 43, 15, kNoMarker}, {44, 44, 0, 42, 15, kDirectionMarker},
    {50, 53, 0, 44, 15, kNoMarker}, {54, 54, 0, 44, 15, kDirectionMarker},
    {58, 58, 0, 43, 15, kDirectionMarker}, {59, 60, 0, 51, 2, kNoMarker},
    {62, 62, 1, 1, 0, kNoMarker}, {66, 66, 1, 1, 0, kNoMarker}, {63, 63, 1, 2, 1, kNoMarker},
    {67, 67, 1, 2, 1, kNoMarker}, {64, 64, 1, 3, 2, kNoMarker}, {68, 68, 1, 3, 2, kNoMarker},
    {65, 65, 1, 4, 3, kNoMarker}, {69, 69, 1, 4, 3, kNoMarker}, {70, 70, 0, 1, 0, kNoMarker},
    {71, 71, 0, 2, 1, kNoMarker}, {72, 72, 0, 3, 2, kNoMarker}, {73, 73, 0, 4, 3, kNoMarker},
    {74, 74, 3, 0, 1, kNoMarker}, {75, 75, 2, 1, 0, kNoMarker}, {76, 76, 2, 2, 1, kNoMarker},
    {77, 77, 2, 3, 2, kNoMarker}, {78, 78, 2, 4, 3, kNoMarker}, {79, 79, 1, 51, 3, kNoMarker},
    {80, 80, 1, 51, 1, kNoMarker}, {81, 82, 0, 53, 2, kNoMarker}, {83, 85, 0, 38, 2, kNoMarker},
    {116, 116, 0, 38, 2, kNoMarker}, {87, 87, 0, 15, 2, kNoMarker}, {88, 88, 0, 40, 2, kNoMarker},
    {91, 91, 0, 13, 2, kNoMarker}, {94, 94, 0, 16, 2, kNoMarker}, {96, 96, 0, 17, 2, kNoMarker},
    {95, 95, 0, 16, 2, kSecondMarker}, {97, 97, 0, 17, 2, kSecondMarker},
    {98, 98, 5, 23, 4, kNoMarker}, {99, 99, 6, 24, 5, kNoMarker}, {100, 100, 7, 26, 6, kNoMarker},
    {101, 101, 8, 25, 7, kNoMarker}, {102, 102, 5, 27, 8, kDirectionMarker},
    {103, 103, 6, 28, 9, kDirectionMarker}, {104, 104, 7, 30, 10, kDirectionMarker},
    {105, 105, 8, 29, 11, kDirectionMarker}, {106, 106, 9, 26, 6, kNoMarker},
    {107, 107, 10, 25, 7, kNoMarker}, {108, 108, 2, 31, 12, kNoMarker}, {109, 109, 2, 32, 13, kNoMarker},
    {111, 111, 4, 32, 13, kNoMarker}, {112, 112, 0, 21, 2, kNoMarker}, {113, 113, 0, 22, 2, kNoMarker},
    {114, 114, 0, 37, 2, kNoMarker}, {115, 115, 0, 36, 2, kNoMarker}, {117, 117, 0, 20, 2, kNoMarker},
    {119, 119, 0, 20, 2, kNoMarker}, {118, 118, 0, 19, 2, kNoMarker}, {120, 120, 0, 19, 2, kNoMarker},
    {121, 121, 0, 52, 2, kNoMarker}, {124, 124, 0, 55, 2, kNoMarker}, {126, 126, 0, 18, 2, kNoMarker},
    {122, 122, 0, 0, 20, kNoMarker}, {123, 123, 0, 38, 20, kNoMarker}, {125, 125, 0, 47, 0, kNoMarker},
    {132, 132, 0, 47, 0, kNoMarker}, {127, 127, 0, 0, 21, kNoMarker}, {128, 128, 0, 0, 22, kNoMarker},
    {129, 129, 0, 48, 2, kNoMarker}, {130, 130, 0, 39, 2, kNoMarker}, {131, 131, 0, 49, 2, kNoMarker},
};

const cPromptLook& LookOf(int kind)
{
    for (const cPromptLook& look : kLooks)
        if (kind >= look.first && kind <= look.last)
            return look;
    return kDefaultLook;
}

// Pressed (P) and held (H) feedback of a HUD button number on recordE.
void ButtonFeedback(int button, bool& p, bool& h)
{
    const Hw::cPadState& e = gInputMapper.recordE;
    // Numbers without a case below, such as 0, 8 or 15, follow the A button.
    std::uint32_t bit = Hw::kPadA;
    switch (button) {
    case 1: bit = Hw::kPadB; break;
    case 2: case 4: case 5: case 6: case 7: bit = Hw::kPadX; break;
    case 3: bit = Hw::kPadY; break;
    case 12: bit = Hw::kPadL2; break;
    case 13: bit = Hw::kPadR2; break;
    case 14:
        // Either trigger may come first: with L2 already down, a new R2 press satisfies the second
        // half. The held state needs both down.
        p = ((e.pressed & Hw::kPadL2) && (e.down & Hw::kPadR2)) || ((e.down & Hw::kPadL2) && (e.pressed & Hw::kPadR2));
        h = (e.down & Hw::kPadL2) && (e.down & Hw::kPadR2);
        return;
    // Any of the four bits 16 to 19 counts as a press. Held is always false here, so
    // IsButtonHeld(20) is false as well.
    case 20:
        p = (e.pressed & 0xF0000) != 0;
        h = false;
        return;
    default: break;
    }
    p = (e.pressed & bit) != 0;
    h = (e.down & bit) != 0;
}

bool HasAction(std::uint32_t mask, int action) { return (mask & InputHooks().actionButtons(action)) != 0; }

void Normalise(float v[3])
{
    const float lengthSq = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    // A zero vector stays zero instead of dividing by zero; a dot product with it then gives 0.
    if (lengthSq == 0.0f)
        return;
    const float inverse = 1.0f / std::sqrt(lengthSq);
    for (int i = 0; i < 3; ++i)
        v[i] *= inverse;
}

bool PlayerAlive()
{
    const cInputGameHooks& hooks = InputHooks();
    return hooks.playerExists() && hooks.playerHitPoints() > 0;
}

} // namespace

// cSlot has no default member values, so EmptySlot gives both slots their first defined state.
ActionPromptManager::ActionPromptManager()
{
    lock_.Init();
    for (cSlot& slot : slots)
        EmptySlot(slot);
}

ActionPromptManager::~ActionPromptManager() { lock_.Delete(); }

void ActionPromptManager::EmptySlot(cSlot& slot)
{
    slot = cSlot{};
    slot.priority = kEmptyPriority;
    slot.facingCos = kEmptyFacing;
}

// Kinds 9 to 11 compete only with each other in slot 1, which accepts input without being drawn;
// everything else shares slot 0.
int ActionPromptManager::SlotOf(int conditionKind)
{
    return (conditionKind >= 9 && conditionKind <= 11) ? 1 : 0;
}

// The caller should hold lock_ if other threads may file requests. An invalid slot or a missing
// player refuses the request, even when the slot is empty.
bool ActionPromptManager::CanReplace(int slot, int priority, std::uint32_t user) const
{
    if (slot < 0 || slot >= kSlotCount || !InputHooks().playerExists())
        return false;
    const cSlot& pending = slots[slot];
    if (pending.conditionKind == 0)
        return true;
    // A request without a user cannot gain from the target rule below, so it needs a strictly
    // higher priority.
    if (user == 0 && pending.priority >= priority)
        return false;
    const std::uint32_t target = InputHooks().playerTarget();
    // A pending prompt of the player's target resists newcomers up to priority 16: pending at 5,
    // it keeps its slot against 12 but loses it to 17.
    if (priority <= kTargetPriorityLimit && pending.user != 0 && pending.user == target)
        return false;
    // The target's own request may also win with a lower priority: at 5 it displaces another
    // user's 10, but not another user's 17.
    return pending.priority < priority || (pending.priority <= kTargetPriorityLimit && user != 0 && user == target);
}

// The answer holds only while the lock is held. A request made afterwards repeats the same tests
// and may still be dropped.
bool ActionPromptManager::WouldTake(int conditionKind, int priority, std::uint32_t user)
{
    HwLockGuard hold(lock_);
    return PlayerAlive() && CanReplace(SlotOf(conditionKind), priority, user);
}

// Expects lock_ to be held by the caller. The returned slot lets the caller add its target or
// position before the lock is released; null means the request was refused and nothing changed.
ActionPromptManager::cSlot* ActionPromptManager::Fill(int conditionKind, int promptKind, int priority,
                                                      Callback callback, std::uint32_t user)
{
    if (!PlayerAlive())
        return nullptr;
    const int index = SlotOf(conditionKind);
    if (!CanReplace(index, priority, user))
        return nullptr;
    cSlot& slot = slots[index];
    // Emptied first so that the target, facing and always flag of the displaced request do not
    // leak into the new one.
    EmptySlot(slot);
    slot.conditionKind = conditionKind;
    slot.promptKind = promptKind;
    slot.priority = priority;
    slot.callback = callback;
    slot.user = user;
    return &slot;
}

void ActionPromptManager::Request(int conditionKind, int promptKind, int priority, Callback callback,
                                  std::uint32_t user)
{
    HwLockGuard hold(lock_);
    Fill(conditionKind, promptKind, priority, callback, user);
}

void ActionPromptManager::RequestObj(int conditionKind, int promptKind, int priority, Callback callback,
                                     std::uint32_t user, void* target)
{
    HwLockGuard hold(lock_);
    // Tested before Fill, so a retired object cannot push out a valid pending prompt. A null
    // target is allowed and skips the test.
    if (target && InputHooks().isObjRetired(target))
        return;
    if (cSlot* slot = Fill(conditionKind, promptKind, priority, callback, user))
        slot->target = target;
}

void ActionPromptManager::RequestAt(int conditionKind, int promptKind, int priority, Callback callback,
                                    std::uint32_t user, void* target, const float position[3])
{
    HwLockGuard hold(lock_);
    if (target && InputHooks().isObjRetired(target))
        return;
    cSlot* slot = Fill(conditionKind, promptKind, priority, callback, user);
    if (!slot)
        return;
    slot->target = target;
    // Set even without a position; facingCos then keeps its empty value of -1.
    slot->positional = 1;
    if (!position)
        return;
    // A = t + (0,1,0) M and B = t + (0,1,1) M, so B - A is row 2 of M.
    float m[16];
    InputHooks().playerMatrix(m);
    float forward[3] = {m[8], m[9], m[10]};
    float toPoint[3] = {position[0] - (m[12] + m[4]), position[1] - (m[13] + m[5]), position[2] - (m[14] + m[6])};
    Normalise(forward);
    Normalise(toPoint);
    // Cosine between the player's forward row and the direction to the point, seen from one step
    // along row 1 above the player's origin. With an identity matrix, (0, 1, 5) gives 1 and (0, 1,
    // -5) gives -1; the viewing point itself gives 0.
    slot->facingCos = forward[0] * toPoint[0] + forward[1] * toPoint[1] + forward[2] * toPoint[2];
}

// Bypasses Fill, so neither the player's state nor the target rule matters when filing; Evaluate
// still requires a living player. On equal priority the pending prompt stays.
void ActionPromptManager::Show(int promptKind, int priority)
{
    HwLockGuard hold(lock_);
    cSlot& slot = slots[0];
    if (slot.conditionKind != 0 && slot.priority >= priority)
        return;
    EmptySlot(slot);
    // IsAccepted has no case for this kind, so the prompt is drawn but cannot be accepted.
    slot.conditionKind = kDisplayOnlyKind;
    slot.promptKind = promptKind;
    slot.priority = priority;
    slot.always = 1;
}

void ActionPromptManager::RequestWithCallback(int conditionKind, int promptKind, int priority, Callback callback,
                                              std::uint32_t user)
{
    HwLockGuard hold(lock_);
    // Stricter than CanReplace: on equal or lower priority, even the player's target cannot
    // displace what is pending in slot 0.
    if (slots[0].conditionKind != 0 && slots[0].priority >= priority)
        return;
    Fill(conditionKind, promptKind, priority, callback, user);
    if (slots[0].conditionKind != 0)
        slots[0].always = 1;
}

// Leaves the timers and shownStyle alone, so a prompt already on the HUD stays until an Update
// finds slot 0 empty.
void ActionPromptManager::Clear()
{
    HwLockGuard hold(lock_);
    for (cSlot& slot : slots)
        EmptySlot(slot);
}

int ActionPromptManager::ButtonOf(int promptKind)
{
    return LookOf(promptKind).button;
}

bool ActionPromptManager::IsButtonHeld(int button)
{
    bool p = false, h = false;
    ButtonFeedback(button, p, h);
    return h;
}

bool ActionPromptManager::SkipKeyPressed() const
{
    return gKeyState.IsPressed(gInputMapper.GetBinding(kSkipButton, 0));
}

// Styles 4 to 10 have no hide call and are merely forgotten. Setting kNoStyle makes repeated calls
// on later idle frames do nothing.
void ActionPromptManager::HideShown()
{
    if (shownStyle == 0)
        HudPromptHideA();
    else if (shownStyle == 1)
        HudPromptHideB();
    else if (shownStyle == 2)
        HudPromptHideC();
    else if (shownStyle == 3)
        HudPromptResetE(0);
    shownStyle = kNoStyle;
}

void ActionPromptManager::ShowPrompt(int promptKind)
{
    if (promptKind < 1 || promptKind > kPromptKinds) {
        HideShown();
        return;
    }
    const cPromptLook& look = LookOf(promptKind);
    bool p = false, h = false;
    ButtonFeedback(look.button, p, h);
    const bool timers = yTimer > 0 && bTimer > 0;
    // Remembered so that HideShown can later pick the matching hide call.
    shownStyle = look.style;
    switch (look.style) {
    case 0: {
        HudPromptShowA(look.icon, look.button);
        if (look.marker == kSecondMarker)
            HudPromptSecondMarker();
        const bool skip = timers || SkipKeyPressed();
        // The skip button flashes on the Y and B timers or the skip key, because its acceptance
        // does not follow a single pad bit; other buttons flash on their own press.
        if (look.button == kSkipButton ? skip : p)
            HudPromptFlashA();
        if ((p || skip) && look.marker == kDirectionMarker)
            HudPromptDirectionMarker();
        break;
    }
    case 1:
        HudPromptShowB(look.icon, look.button);
        if (p)
            HudPromptFlashB();
        break;
    case 2:
        HudPromptShowC(look.icon, look.button);
        if (p || h)
            HudPromptFlashC();
        else
            HudPromptIdleC();
        break;
    case 3:
        HudPromptResetE(look.icon);
        break;
    case 4:
        HudPromptShowD(look.button);
        if (look.button == 13 && p)
            HudPromptFlashD();
        break;
    case 5: case 6: case 7: case 8: {
        // Indexed by style minus 5, so the order must match styles 5 to 8: kind 102 has style 5
        // and gets its marker only while the left stick's up bit is down.
        static constexpr std::uint32_t kStyleDirection[] = {Hw::kPadLeftStickUp, Hw::kPadLeftStickDown,
                                                            Hw::kPadLeftStickRight, Hw::kPadLeftStickLeft};
        HudPromptShowA(look.icon, look.button);
        if (p) {
            HudPromptFlashA();
            if (look.marker == kDirectionMarker && (gInputMapper.recordE.down & kStyleDirection[look.style - 5]))
                HudPromptDirectionMarker();
        }
        break;
    }
    // Reached by styles 9 and 10, that is kinds 106 and 107.
    default:
        HudPromptShowA(look.icon, look.button);
        if (p)
            HudPromptFlashB();
        break;
    }
}

// Only tests the input and leaves the slot unchanged. Kinds without a case are refused.
bool ActionPromptManager::IsAccepted(const cSlot& slot) const
{
    const cInputGameHooks& hooks = InputHooks();
    const Hw::cPadState& e = gInputMapper.recordE;
    const std::uint32_t P = e.pressed, D = e.down;
    const float x = e.leftX, y = e.leftY;
    const bool hasDirection = x * x + y * y > kStickDeadArea;
    // Angle 0 is up, where y is negative, and positive angles turn left: x 100, y 0 gives about
    // -1.57, which is right. Up and down span 60 degrees either side, left and right run from 40
    // to 150, so neighbours overlap: at 50 degrees both up and left hold.
    const float a = hasDirection ? std::atan2(-x, -y) : 0.0f;
    auto up = [&] { return hasDirection && a > -1.0471976f && a < 1.0471976f; };
    auto down = [&] { return hasDirection && (a < -2.0943952f || a > 2.0943952f); };
    auto right = [&] { return hasDirection && a > -2.6179938f && a < -0.6981317f; };
    auto left = [&] { return hasDirection && a > 0.6981317f && a < 2.6179938f; };
    switch (slot.conditionKind) {
    case 1: return HasAction(P, 4);
    case 2:
        // On the pad, Y and B need not land on the same frame; both timers just have to be running
        // still.
        return (yTimer > 0 && bTimer > 0) || gKeyState.IsPressed(gInputMapper.GetBinding(kSkipButton, 0)) ||
               gKeyState.IsPressed(gInputMapper.GetBinding(kSkipButton, 1));
    case 3: return ((D & Hw::kPadR2) && (P & Hw::kPadL2)) || ((P & Hw::kPadR2) && (D & Hw::kPadL2));
    case 4: return (P & Hw::kPadL2) != 0;
    case 5: return (P & Hw::kPadR2) != 0;
    case 6: return HasAction(P, 0);
    case 7: return HasAction(P, 1);
    case 9: return HasAction(P, 0) && hooks.playerCondition(0);
    case 10: return HasAction(P, 0) && hooks.playerCondition(1);
    case 11:
        // A positive counter stands in for a press on this frame, but each action still needs its
        // own player test.
        return ((HasAction(P, 0) || hooks.playerCounter(0) > 0) && hooks.playerTest(0)) ||
               ((HasAction(P, 1) || hooks.playerCounter(1) > 0) && hooks.playerTest(1));
    case 12: return HasAction(P, 0) && hooks.playerTest(0);
    case 13: return HasAction(P, 1) && hooks.playerTest(1);
    case 14: return HasAction(P, 3);
    // From here the action is read from the down bits, so it may already be held when the stick
    // reaches the direction.
    case 15: return up() && HasAction(D, 4);
    case 16: return down() && HasAction(D, 4);
    case 17: return right() && HasAction(D, 4);
    case 18: return left() && HasAction(D, 4);
    case 19: return up() && HasAction(D, 3);
    case 20: return down() && HasAction(D, 3);
    case 21: return right() && HasAction(D, 3);
    case 22: return left() && HasAction(D, 3);
    default: return false;
    }
}

int ActionPromptManager::Evaluate(int index)
{
    if (index < 0 || index >= kSlotCount)
        return 0;
    cSlot& slot = slots[index];
    const cInputGameHooks& hooks = InputHooks();
    if (slot.conditionKind == 0 || !PlayerAlive())
        return 0;
    if (hooks.gameFlagsWord2() >= kScriptControlBits && !slot.always)
        return 0;
    // The object may have been retired since its request, so it is asked again before being
    // touched. It is marked for slot 1 too, although that slot is not drawn.
    if (slot.target && !hooks.isObjRetired(slot.target))
        hooks.setObjPromptShown(slot.target);
    if (index == 0) {
        // Only the drawing depends on this. A prompt left undrawn still goes on to the acceptance
        // test and still returns 1, so Update does not hide what is on the HUD.
        bool show = true;
        switch (slot.conditionKind) {
        case 9: show = hooks.playerCondition(0); break;
        case 10: show = hooks.playerCondition(1); break;
        case 11: show = hooks.playerTest(0) && hooks.playerTest(1); break;
        case 12: show = hooks.playerTest(0); break;
        case 13: show = hooks.playerTest(1); break;
        default: break;
        }
        if (show)
            ShowPrompt(slot.promptKind);
    }
    if (!IsAccepted(slot))
        return 1;
    // Under Update this runs with lock_ held, and a prompt requested from here is emptied before
    // it can be evaluated.
    if (slot.callback)
        slot.callback(slot.user);
    // Asked once more because the callback may have retired the object.
    if (slot.target && !hooks.isObjRetired(slot.target))
        hooks.setObjPromptAccepted(slot.target);
    if (index == 0 && slot.promptKind >= 9 && slot.promptKind <= 32 && slot.promptKind != 15)
        hooks.playCoreSe(kAcceptSe);
    return 2;
}

// Once a frame after the objects' requests. In: recordE of the input mapper,
// the two slots. State: the Y and B timers, suppressTimer, shownStyle. Out:
// HUD prompt calls, accepted callbacks; both slots emptied.
void ActionPromptManager::Update()
{
    HwLockGuard hold(lock_);
    const std::uint32_t pressed = gInputMapper.recordE.pressed;
    // A press keeps the timer positive for that Update and the next two: Y on frame 10 still pairs
    // with B on frame 12, but not on 13. Both timers step before Evaluate reads them, and also
    // while prompts are suppressed.
    yTimer = (pressed & Hw::kPadY) ? kPromptTimerFrames : (yTimer > 0 ? yTimer - 1 : 0);
    bTimer = (pressed & Hw::kPadB) ? kPromptTimerFrames : (bTimer > 0 ? bTimer - 1 : 0);
    int first = 0;
    // Counted down before the test, so a value of 3 suppresses two Updates and a value of 1
    // suppresses none.
    if (suppressTimer > 0)
        --suppressTimer;
    if (suppressTimer > 0) {
        HudPromptSuppress();
    } else {
        first = Evaluate(0);
        // Skipped after an acceptance so that one press cannot fire both callbacks.
        if (first != 2)
            Evaluate(1);
    }
    // Also taken while suppressed, since first is then still 0.
    if (first == 0)
        HideShown();
    // Done on suppressed frames too, so an object has to repeat its request every frame to keep
    // its prompt.
    for (cSlot& slot : slots)
        EmptySlot(slot);
}
