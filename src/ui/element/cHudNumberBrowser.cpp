/*
 * Keeps a number that up and down change by one per accepted move. After Start the updates go
 * through fixed stages: wait for the work data, make the child once, then read input, so no key
 * counts before the frame after the child step. OnClose releases the data that OnOpen loaded.
 */
#include "ui/element/cHudNumberBrowser.h"

#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"

namespace {

// Set while the browser creates its child, so the child knows it is one.
int gMakingBrowserChild = 0;

} // namespace

int cHudNumberBrowser::Start()
{
    number = 0;
    child = nullptr;
    childMade = 0;
    // Reads 1 only when this Start runs inside the Create call in Update; that browser then skips
    // making a child.
    isChild = gMakingBrowserChild;
    SetStateQuiet(0);
    return cHudMenuWork::Start();
}

void cHudNumberBrowser::OnOpen()
{
    HudSystem::LoadWorkData(kHudId);
}

void cHudNumberBrowser::OnClose()
{
    if (child != nullptr)
        child->Close();
    child = nullptr;
    HudSystem::ReleaseWorkData(kHudId);
}

void cHudNumberBrowser::Update()
{
    cHudMenuWork::Update();
    if (GetState() == 0) {
        if (HudSystem::IsWorkDataReady(kHudId) == 0)
            return;
        number = 0;
        SetStateQuiet(1);
        return;
    }
    if (childMade == 0) {
        childMade = 1;
        if (isChild == 0 && child == nullptr) {
            gMakingBrowserChild = 1;
            child = HudWorkManager::Create(kHudId, kChildPriority, -1);
            gMakingBrowserChild = 0;
        }
        return;
    }
    if (IsDecideTriggered() != 0 || IsCancelTriggered() != 0 || IsAltDecideTriggered() != 0) {
        Close();
        return;
    }
    if (IsUpMoved(1) != 0)
        ++number;
    else if (IsDownMoved(1) != 0)
        --number;
}
