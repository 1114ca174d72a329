/*
 * Shows a tutorial prompt as a main element chosen by type and a strip chosen by kind, and also
 * runs a separate number badge. Open rebuilds only the part whose type or kind changed, places
 * both and works out the slide speed; Frame slides them left once slid is set. The typed pointers
 * are views of main and own nothing, so they are set and cleared together with it. The badge
 * replays its parts when the HUD style word changes.
 */
#include "ui/hud/cHudTutorialPrompt.h"

#include "ui/element/HudWorkManager.h"
#include "ui/hud/HudPositionSlot.h"
#include "ui/hud/cHudActionButton.h"
#include "ui/hud/cHudButtonPrompt.h"

#include <algorithm>

namespace {
constexpr std::uint32_t kTutorialAction = 0x20000100u, kTutorialSub = 0x20000102u, kTutorialTwoButton = 0x80100021u,
                        kTutorialStick = 0x80100023u, kTutorialTrigger = 0x80100025u;

void PlayOpening(cHudWork* w)
{
    w->PlayAll(cHudWork::kStop);
    w->PlayAll(cHudWork::kPlay);
}
} // namespace

std::uint32_t cHudTutorialPrompt::ElementOf(int t)
{
    switch (t) {
    case 2: case 3:
        return kTutorialTwoButton;
    case 4: case 9: case 10:
        return 0x80100024u;
    case 5: case 13:
        return kTutorialStick;
    case 6:
        return kTutorialSub;
    case 7:
        return 0x80100022u;
    case 8:
        return 0x80100026u;
    case 11: case 12:
        return kTutorialTrigger;
    // Types 0 and 1 land here, as does a type not listed; SetVisible later gives 0 and 1 different
    // actions.
    default:
        return kTutorialAction;
    }
}

cHudWork* cHudTutorialPrompt::Create(std::uint32_t id) const
{
    return HudWorkManager::Create(id, kPriority, positionSlot);
}

D3DXVECTOR4 cHudTutorialPrompt::MainPosition() const
{
    return main != nullptr ? main->GetPartBasePosition(1) : D3DXVECTOR4(0, 0, 0, 1);
}

void cHudTutorialPrompt::PlaceMain(const D3DXVECTOR4& at)
{
    // An action button is moved through its own SetPosition rather than through part 1, so moves
    // of main should go through here.
    if (actionButton != nullptr)
        actionButton->SetPosition(at);
    else if (main != nullptr)
        main->SetPartPosition(1, at);
}

void cHudTutorialPrompt::Open(int newType, int newKind)
{
    const bool hadMain = main != nullptr;
    if (!hadMain || newType != type) {
        HudCloseHeld(main);
        // These point at the element just closed and would dangle if creation failed or gave
        // another class.
        actionButton = nullptr;
        subButton = nullptr;
        twoButton = stickPrompt = triggerPrompt = nullptr;
        const std::uint32_t id = ElementOf(newType);
        main = Create(id);
        if (main != nullptr) {
            actionButton = dynamic_cast<cHudActionButton*>(main);
            subButton = dynamic_cast<cHudButtonPrompt*>(main);
            if (id == kTutorialTwoButton)
                twoButton = main;
            else if (id == kTutorialStick)
                stickPrompt = main;
            else if (id == kTutorialTrigger)
                triggerPrompt = main;
            PlayOpening(main);
        }
        type = newType;
        // A rebuilt prompt starts unslid, while reopening the same type keeps a slide already
        // under way.
        slid = slideDone = 0;
    }
    D3DXVECTOR4 at = MainPosition();
    if (type == 0 || type == 1)
        at.y -= 190.0f;
    else if (type == 6)
        at.y -= 210.0f;
    PlaceMain(at);
    // The speed is a share of the distance to the end, so the slide takes equally many frames from
    // any starting x.
    slideSpeed = (kSlideEnd - at.x) * kSlideRate;
    if (newKind != kind) {
        HudCloseHeld(strip);
        kind = newKind;
        if (kind != 0) {
            strip = Create(kStripId);
            if (strip != nullptr) {
                // Kinds 1 to 3 select cells 12 to 14; another nonzero kind still gets a strip but
                // keeps the cell it was made with.
                if (kind >= 1 && kind <= 3)
                    strip->SetPartCell(2, 11 + kind, 1, 0);
                const D3DXVECTOR4 p = strip->GetPartBasePosition(1);
                strip->SetPartPosition(1, D3DXVECTOR4(p.x, kStripY, 0, 1));
                PlayOpening(strip);
            }
        }
    }
    // Elements made above haven't had the current visibility applied, nor their actions or
    // buttons; this call does both.
    SetVisible(visible);
}

void cHudTutorialPrompt::SetVisible(int on)
{
    visible = on;
    if (main != nullptr) {
        main->SetAllVisible(on);
        // Types 4, 9 and 10 share one element and differ in the part hidden here. It must follow
        // SetAllVisible, which would otherwise override it.
        if (type == 9)
            main->SetPartVisible(100, 0, 1);
        else if (type == 10)
            main->SetPartVisible(101, 0, 1);
        if (on != 0) {
            if (actionButton != nullptr && type == 0)
                actionButton->SetAction(0, 3, 1);
            else if (actionButton != nullptr && type == 1)
                actionButton->SetAction(0, 1, 1);
            else if (subButton != nullptr && type == 6) {
                subButton->SetButton(12, HudInputDevice);
                subButton->SetButton(13, HudInputDevice);
            }
        }
    }
    if (strip != nullptr)
        strip->SetAllVisible(on);
}

void cHudTutorialPrompt::Close()
{
    HudCloseHeld(main);
    HudCloseHeld(strip);
    actionButton = nullptr;
    subButton = nullptr;
    twoButton = stickPrompt = triggerPrompt = nullptr;
    type = -1;
    // Kind 0 matches having no strip, so the next Open with a nonzero kind makes one again.
    kind = 0;
}

void cHudTutorialPrompt::Restart()
{
    if (main != nullptr)
        PlayOpening(main);
    if (strip != nullptr)
        strip->WatchInputDevice();
}

void cHudTutorialPrompt::Frame()
{
    if (visible == 0 || main == nullptr)
        return;
    switch (type) {
    case 0: case 1: case 5: case 6: case 11: case 12: case 13:
        main->WatchInputDevice();
        break;
    default:
        break;
    }
    if (slid == 0)
        return;
    if (type == 6) {
        if (slideDone != 0)
            return;
        // Type 6 moves a single step only. Its y is read before the reset and its x after it, so
        // the step starts from the x the reset restores. The return above then holds the strip
        // still as well.
        slideDone = 1;
        D3DXVECTOR4 at = main->GetPartBasePosition(1);
        main->ResetPartPosition(1);
        const D3DXVECTOR4 layout = main->GetPartBasePosition(1);
        at.x = std::max(layout.x + slideSpeed, kSlideEnd);
        PlaceMain(at);
    } else {
        D3DXVECTOR4 at = MainPosition();
        // Taking the larger value stops a leftward slide exactly at its end, and later frames
        // leave it there.
        at.x = std::max(at.x + slideSpeed, kSlideEnd);
        PlaceMain(at);
    }
    if (strip != nullptr) {
        const D3DXVECTOR4 p = strip->GetPartBasePosition(1);
        // The strip uses the speed worked out for the main element, so the two move at the same
        // pace until one reaches the end.
        strip->SetPartPosition(1, D3DXVECTOR4(std::max(p.x + slideSpeed, kSlideEnd), kStripY, 0, 1));
    }
}

// ---- number badge

void cHudNumberBadge::Open()
{
    if (element == nullptr)
        element = HudWorkManager::Create(kId, kPriority, kSlot);
    Restart();
}

void cHudNumberBadge::Restart()
{
    // Stored before the element check, so Frame restarts the badge just once for each change of
    // style.
    style = HudStyleWord();
    if (element == nullptr)
        return;
    element->PlayAll(cHudWork::kStop);
    element->PlayAll(cHudWork::kPlay);
    element->SetDisplayMask(kMask);
}

void cHudNumberBadge::Set(int n)
{
    // Negative numbers show as 0; cast directly, -1 would become 4294967295.
    if (element != nullptr)
        element->ShowNumber(static_cast<std::uint32_t>(std::max(n, 0)), 0, kNumberPart);
}

void cHudNumberBadge::Frame()
{
    if (element != nullptr && HudStyleWord() != style)
        Restart();
}

void cHudNumberBadge::Close()
{
    HudCloseHeld(element);
}
