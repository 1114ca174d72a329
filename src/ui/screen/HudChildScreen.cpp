/*
 * Open and Close both go through Get, so a child already freed is dropped before its pointer is
 * used, and Open returns a child still held, whatever its id, instead of opening a second.
 */
#include "ui/screen/HudChildScreen.h"

#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/HudScreenManager.h"

cHudScreen* cHudChildScreen::Get()
{
    HudScreenManager::DropEnded(child_, 1, &frees_);
    return child_[0];
}

cHudScreen* cHudChildScreen::Open(std::uint32_t screenId)
{
    if (Get() == nullptr)
        child_[0] = HudSystem::OpenScreen(screenId);
    return child_[0];
}

void cHudChildScreen::Close()
{
    if (cHudScreen* child = Get())
        HudSystem::CloseScreen(child);
    child_[0] = nullptr;
}
