/*
 * Runs a prompt that starts as a key and is then replaced by an arrow or a direction child.
 * SetKind picks the mode and the parts for the current input device; mode 2 hides the prompt's own
 * parts and uses a separate key child. ShowArrow and ShowDirection each make their child once and
 * start a timer that Update counts down, after which IsDone reports 1. The prompt keeps its layer
 * and mask so that children made later can be given the same values.
 */
#include "ui/hud/cHudActionPrompt.h"

#include "ui/hud/HudWorkOps.h"
#include "ui/hud/cHudDirectionPrompt.h"

#include <initializer_list>

namespace {
constexpr float kPromptPi = 3.14159265f;
constexpr float kPromptFade = 0.05f, kPromptKeyFade = 0.2f;
int (*gPromptBlocked)() = nullptr;

void TurnPartZ(cHudWork* w, int part, float radians)
{
    // The base rotation is the starting point, so repeated calls do not add up and x and y keep
    // their base values.
    D3DXVECTOR4 rot = w->GetPartBaseRotation(part);
    rot.z = radians;
    w->SetPartRotation(part, rot);
}
} // namespace

// ---- the arrow key

int cHudActionPromptKey::Start()
{
    mode = -1;
    NoteInputDevice(HudInputDevice);
    return 1;
}

void cHudActionPromptKey::Layout(int newMode, int inputMode)
{
    // The mode is kept because OnInputModeChanged hands it back here when the device changes.
    mode = newMode;
    NoteInputDevice(inputMode);
    if (inputMode == 1) {
        SetPartVisible(14, 0, 1);
        return;
    }
    SetPartVisible(14, 1, 1);
    // Mode 3 has no entry in the button table, so it stops here with part 14 shown and no glyph
    // set. The check also keeps the -1 from Start from indexing the table.
    if (mode < 0 || mode > 2)
        return;
    static constexpr int kModeButtons[3] = {2, 3, 8};
    SetPartVisible(24, 1, 1);
    SetPartKeyGlyph(24, kModeButtons[mode], 14, 0);
    FitPartToKeyGlyph(26, kModeButtons[mode], 15);
}

// ---- the key of mode 2

int cHudActionPromptKeyAlt::Start()
{
    NoteInputDevice(HudInputDevice);
    return 1;
}

void cHudActionPromptKeyAlt::Layout(int inputMode)
{
    NoteInputDevice(inputMode);
    // All parts are shown first, so each device branch needs only to hide the parts of the other,
    // and switching back and forth works.
    SetAllVisible(1);
    if (inputMode == 1) {
        SetPartVisible(600, 0, 1);
        SetPartVisible(105, 0, 1);
        return;
    }
    SetPartVisible(2, 0, 1);
    SetPartVisible(104, 0, 1);
    SetPartKeyGlyph(24, 8, 16, 0);
    FitPartToKeyGlyph(25, 8, 18);
    FitPartToKeyGlyph(26, 8, 17);
}

// ---- the prompt

void cHudActionPrompt::SetBlockedSource(int (*blocked)())
{
    // The function is shared by all prompts.
    gPromptBlocked = blocked;
}

int cHudActionPrompt::ModeOfType(int type)
{
    switch (type) {
    case 0:
        return 1;
    case 13:
        return 2;
    case 15:
        return 3;
    default:
        return 0;
    }
}

int cHudActionPrompt::Start()
{
    // ModeOfType returns 0 to 3, so -1 makes the first SetKind differ from the current mode and
    // lay out the parts.
    mode = -1;
    timer = -1;
    NoteInputDevice(HudInputDevice);
    return 1;
}

void cHudActionPrompt::SetKind(int type)
{
    const int newMode = ModeOfType(type);
    // Types that map to the same mode, such as 2 and 7, change nothing here.
    if (newMode == mode)
        return;
    mode = newMode;
    // Parts of both devices are cleared, since the earlier mode may have shown either set.
    for (int part : {10, 11, 12, 110, 111, 112, 14, 27})
        SetPartVisible(part, 0, 1);
    if (mode == 0) {
        if (HudInputDevice == 1) {
            SetPartVisible(12, 1, 1);
            SetPartVisible(112, 1, 1);
        } else {
            SetPartVisible(14, 1, 1);
            SetPartVisible(27, 1, 1);
            SetPartKeyGlyph(24, 2, 11, 0);
            FitPartToKeyGlyph(25, 2, 13);
            FitPartToKeyGlyph(26, 2, 12);
        }
    } else if (mode == 2) {
        // The key child is made once and reused if the prompt leaves mode 2 and comes back.
        if (key == nullptr) {
            key = dynamic_cast<cHudActionPromptKeyAlt*>(CreateChild(kKeyId, GetPriority()));
            if (key != nullptr) {
                HudSetLayerMask(key, promptLayer, displayMask);
                key->Layout(HudInputDevice);
            }
        }
        SetAllVisible(0);
    }
    TurnPartZ(this, 100, kPromptPi);
    NoteInputDevice(HudInputDevice);
}

void cHudActionPrompt::ShowArrow()
{
    // Mode 2 has its own key child and takes no arrow. An arrow already made is kept, so a
    // repeated call does not restart the timer.
    if (mode == 2 || arrow != nullptr)
        return;
    arrow = dynamic_cast<cHudActionPromptKey*>(CreateChild(kArrowId, GetPriority()));
    if (arrow != nullptr) {
        arrow->Layout(mode, HudInputDevice);
        arrow->SetPartVisible(100, 0, 1);
        HudSetLayerMask(arrow, promptLayer, displayMask);
        HudReplay(arrow, 200, 1);
        // Mode 3 turns the arrow by -45 degrees, about -0.785 radians, and the other modes by half
        // a circle.
        const float z = mode == 3 ? -45.0f * kPromptPi / 180.0f : kPromptPi;
        TurnPartZ(arrow, 101, z);
        TurnPartZ(arrow, 102, z);
    }
    SetPartVisible(100, 0, 1);
    FadeOut(kPromptFade);
    // Update counts from 60 down to -1, so IsDone turns 1 on the 61st update and not on the 60th.
    timer = kArrowFrames;
}

void cHudActionPrompt::ShowDirection()
{
    if (mode == 2 || direction != nullptr)
        return;
    direction = dynamic_cast<cHudDirectionPrompt*>(CreateChild(kDirectionId, GetPriority()));
    if (direction != nullptr) {
        direction->SetPriorityOffset(-1);
        direction->PlayAccent();
        direction->SetLayerMask(promptLayer, displayMask);
        // Mode 1 points down, and modes 0 and 3 point left.
        direction->ShowDirection(mode == 1 ? cHudDirectionPrompt::kDown : cHudDirectionPrompt::kLeft);
    }
    SetAllVisible(0);
    timer = kDirectionFrames;
}

void cHudActionPrompt::Update()
{
    // The count stops at -1, which serves both as run out and as never started.
    if (timer >= 0)
        --timer;
    if (key != nullptr) {
        const int blocked = gPromptBlocked != nullptr ? gPromptBlocked() : 0;
        // The block is polled on every update, so the key pauses and resumes with it; with no
        // source set it keeps playing.
        key->PlayAll(blocked != 0 ? kPause : kPlay);
        key->WatchInputDevice();
    }
    if (arrow != nullptr)
        arrow->WatchInputDevice();
    if (direction != nullptr)
        direction->WatchInputDevice();
    WatchInputDevice();
}

void cHudActionPrompt::OnClose()
{
    HudCloseHeld(key);
    HudCloseHeld(arrow);
    HudCloseHeld(direction);
}

void cHudActionPrompt::OnInputModeChanged(int)
{
    if (HudInputDevice == 1) {
        SetPartVisible(14, 0, 1);
        SetPartVisible(27, 0, 1);
        if (mode == 0) {
            SetPartVisible(12, 1, 1);
            SetPartVisible(112, 1, 1);
        }
    } else {
        for (int part : {12, 10, 11, 112, 110, 111})
            SetPartVisible(part, 0, 1);
        SetPartVisible(14, 1, 1);
        SetPartVisible(27, 1, 1);
    }
    if (mode == 2 && key != nullptr)
        key->Layout(HudInputDevice);
    NoteInputDevice(HudInputDevice);
}

int cHudActionPrompt::IsDone() const
{
    // The child test is needed because the timer is also -1 before anything was shown.
    return (arrow != nullptr || direction != nullptr) && timer < 0 ? 1 : 0;
}

void cHudActionPrompt::FadeKey(int on)
{
    if (key == nullptr)
        return;
    // A nonzero argument fades the key out, and zero brings it back.
    if (on != 0)
        key->FadeOut(kPromptKeyFade);
    else
        key->FadeIn(kPromptKeyFade);
}

void cHudActionPrompt::SetPosition(const D3DXVECTOR4& at)
{
    SetPartPosition(1, at);
    // The casts give the braced list a single pointer type, as the children are of different
    // classes. ShowArrow and ShowDirection pass on no position, so a child made after this call is
    // placed here only by the next one.
    for (cHudWork* child : {static_cast<cHudWork*>(key), static_cast<cHudWork*>(arrow),
                            static_cast<cHudWork*>(direction)}) {
        if (child != nullptr)
            child->SetPartPosition(1, at);
    }
}

void cHudActionPrompt::SetLayerMask(int value, std::uint32_t mask)
{
    // Both values are stored for children that do not exist yet.
    promptLayer = value;
    displayMask = mask;
    SetLayer(value);
    SetDisplayMask(mask);
    for (cHudWork* child : {static_cast<cHudWork*>(key), static_cast<cHudWork*>(arrow),
                            static_cast<cHudWork*>(direction)}) {
        HudSetLayerMask(child, value, mask);
    }
}
