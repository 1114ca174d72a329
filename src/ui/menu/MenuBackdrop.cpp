/*
 * Holds one shared backdrop element and the alpha tween that fades it. SetRoom picks the layout,
 * Prepare requests it, and Show is called until the layout is ready and the element exists; Step
 * then carries the alpha to it each frame. SetRoom has to come before Prepare and Show, as both
 * work out the id from the stored room.
 */
#include "ui/menu/MenuBackdrop.h"

#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"
#include "ui/menu/MenuHolders.h"

namespace {

struct cBackdrop {
    cHudWork* element = nullptr;
    HudFloatTween alpha;
    int roomId = -1;
    int requests = 0;
    std::uint32_t requestedId = 0;
};
cBackdrop gBackdrop;

} // namespace

std::uint32_t MenuBackdrop::ElementFor(int roomId)
{
    // Room 0 and room 256 fall outside the range and get the stage backdrop.
    if (roomId == -1 || (roomId >= 1 && roomId <= 255) || roomId == 0xA60 || roomId == 0xC00)
        return kPlainId;
    return kStageId;
}

void MenuBackdrop::SetRoom(int roomId) { gBackdrop.roomId = roomId; }

void MenuBackdrop::Prepare()
{
    gBackdrop.requestedId = ElementFor(gBackdrop.roomId);
    HudSystem::LoadWorkData(gBackdrop.requestedId);
    ++gBackdrop.requests;
}

void MenuBackdrop::Release()
{
    HudCloseHeld(gBackdrop.element);
    for (; gBackdrop.requests > 0; --gBackdrop.requests)
        HudSystem::ReleaseWorkData(gBackdrop.requestedId);
}

int MenuBackdrop::Show(int priority)
{
    if (gBackdrop.element == nullptr) {
        const std::uint32_t id = ElementFor(gBackdrop.roomId);
        if (HudSystem::IsWorkDataReady(id) == 0)
            return 0;
        gBackdrop.element = HudWorkManager::Create(id, priority, -1);
        if (gBackdrop.element == nullptr)
            return 0;
        gBackdrop.element->SetLayer(kMenuLayer);
        gBackdrop.alpha.Set(1.0f, 1.0f, 1);
    }
    gBackdrop.element->SetAllVisible(1);
    gBackdrop.alpha.Apply(gBackdrop.element, 1);
    return 1;
}

void MenuBackdrop::Hide()
{
    if (gBackdrop.element != nullptr)
        gBackdrop.element->SetAllVisible(0);
}

// The new fade starts from the present value, so a turn in mid-fade does not jump: 1 to 0 is at
// 0.6 after four steps, and a new target starts there.
void MenuBackdrop::SetAlpha(float alpha, int animate) { gBackdrop.alpha.Set(gBackdrop.alpha.Value(), alpha, animate == 0); }

float MenuBackdrop::Alpha() { return gBackdrop.alpha.Value(); }

void MenuBackdrop::Step()
{
    gBackdrop.alpha.Advance(kAlphaStep);
    if (gBackdrop.element != nullptr)
        gBackdrop.element->SetAlpha(gBackdrop.alpha.Value());
}

cHudWork* MenuBackdrop::Element() { return gBackdrop.element; }

void MenuBackdrop::Reset()
{
    // The pointer is dropped, not closed; Release does the closing.
    gBackdrop.element = nullptr;
    gBackdrop.alpha = HudFloatTween{};
    gBackdrop.roomId = -1;
    gBackdrop.requests = 0;
}
