/*
 * Draws counts as paired child icons that OnOpen creates and OnClose closes. SetCounts only stores
 * the numbers; the next Update moves the pairs, blinks the backs and sets the state of each front.
 * The blink flags and cue latches carry over between updates, and Start clears them.
 */
#include "ui/hud/cHudPlayerAltPanel.h"

#include "ui/hud/HudCueLog.h"
#include "ui/hud/HudPositionSlot.h"
#include "ui/hud/HudWorkOps.h"

#include <initializer_list>

namespace {
cHudPlayerAltPanel::cSource gAltPanelSource;
constexpr float kAltPanelRise = 20.0f, kAltPanelRiseMore = 10.0f, kAltPanelRiseMost = 12.0f;
} // namespace

void cHudPlayerAltPanel::SetSource(const cSource& source)
{
    gAltPanelSource = source;
}

int cHudPlayerAltPanel::Start()
{
    cHudWork::Start();
    PlayAll(kStop);
    PlayAll(kPlay);
    total = filled = 0;
    firstFrame = 1;
    blinkOn = blinking = 0;
    for (int& latch : cueLatch)
        latch = 0;
    return 1;
}

void cHudPlayerAltPanel::OnOpen()
{
    for (int i = 0; i < kIcons; ++i) {
        back[i] = CreateChild(kBackId, GetPriority());
        front[i] = CreateChild(kFrontId, GetPriority());
        if (front[i] != nullptr)
            front[i]->PlayAll(kStop);
    }
    frame = CreateChild(kFrameId, GetPriority());
}

void cHudPlayerAltPanel::OnClose()
{
    for (int i = 0; i < kIcons; ++i) {
        HudCloseHeld(back[i]);
        HudCloseHeld(front[i]);
    }
    HudCloseHeld(frame);
}

void cHudPlayerAltPanel::Update()
{
    // 1. the pairs at their parts
    const float dx = gAltPanelSource.offsetX != nullptr ? gAltPanelSource.offsetX() : 0.0f;
    float rise = 0.0f;
    if (HudStyleWord() == 1) {
        const int units = gAltPanelSource.magicUnits != nullptr ? gAltPanelSource.magicUnits() : 0;
        // The steps add up: 8 units rise by 20, 9 by 30 and 17 by 42.
        rise = kAltPanelRise + (units > 8 ? kAltPanelRiseMore : 0.0f) + (units > 16 ? kAltPanelRiseMost : 0.0f);
    }
    for (int i = 0; i < kIcons; ++i) {
        const D3DXVECTOR4 p = GetPartBasePosition(kFirstPart + i);
        const D3DXVECTOR4 at(p.x + dx, p.y + rise, p.z, 1.0f);
        for (cHudWork* icon : {back[i], front[i]}) {
            if (icon != nullptr)
                icon->SetPartPosition(1, at);
        }
    }
    // 2. the back icons blink while at most one is filled
    if (filled <= 1) {
        blinking = 1;
        // The flag flips every update, so the backs alternate between the frame child's part 900
        // and their own part 1.
        blinkOn = 1 - blinkOn;
        for (cHudWork* icon : back) {
            if (icon == nullptr)
                continue;
            if (blinkOn != 0 && frame != nullptr) {
                icon->ShowPartFrom(1, frame, 900, kPlay, 1, 0, 512);
            } else {
                icon->ReplayPart(1, kPlay, 1);
            }
        }
    } else if (blinking != 0) {
        blinking = 0;
        for (cHudWork* icon : back) {
            if (icon != nullptr)
                icon->ReplayPart(1, kPlay, 1);
        }
    }
    // 3. fronts full, emptying or hidden
    for (int i = 0; i < kIcons; ++i) {
        if (back[i] != nullptr)
            back[i]->SetAllVisible(i < total ? 1 : 0);
        if (front[i] == nullptr)
            continue;
        if (i < filled) {
            front[i]->SetAllVisible(1);
            // Filling a slot rearms its cue. Start also leaves the latches clear, so a slot that
            // is within the total but unfilled on the first update sounds too.
            cueLatch[i] = 0;
            front[i]->PlayPart(1, kStop, 1);
            front[i]->PlayPart(1, kPause, 1);
        } else if (i < total) {
            front[i]->SetAllVisible(1);
            front[i]->PlayPart(1, kPlay, 1);
            if (cueLatch[i] == 0) {
                cueLatch[i] = 1;
                HudPlayBankCue("rb00", kEmptiedCue);
            }
        } else {
            front[i]->SetAllVisible(0);
        }
    }
    firstFrame = 0;
    WatchInputDevice();
}

void cHudPlayerAltPanel::SetPanelPriority(int p)
{
    // Keeps the stacking order panel, backs, fronts: with p = 10 they get 8, 9 and 10. The frame
    // child is not changed here.
    SetPriority(p - 2);
    for (int i = 0; i < kIcons; ++i) {
        if (back[i] != nullptr)
            back[i]->SetPriority(p - 1);
        if (front[i] != nullptr)
            front[i]->SetPriority(p);
    }
}

void cHudPlayerAltPanel::SetLayerMask(int value, std::uint32_t mask)
{
    SetLayer(value);
    SetDisplayMask(mask);
    for (int i = 0; i < kIcons; ++i) {
        // The children are separate elements, so the panel's own layer and mask are passed on to
        // each of them.
        for (cHudWork* icon : {back[i], front[i]}) {
            HudSetLayerMask(icon, value, mask);
        }
    }
    HudSetLayerMask(frame, value, mask);
}
