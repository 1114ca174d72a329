#include "ui/element/cHudMenuWork.h"

#include "ui/element/HudWorkData.h"

cHudMenuWork::cHudMenuWork()
{
    inputWord = &inputEnabled;
}

int cHudMenuWork::Start()
{
    cHudWork::Start();
    OnSetup();
    return 1;
}

void cHudListPageWork::Close()
{
    cHudWork::Close();
    if (extraRequested != 0) {
        HudSystem::ReleaseWorkData(extraLayoutId);
        extraRequested = 0;
    }
    if (subPageActive != 0) {
        OnSubPageClosed();
        subPageActive = 0;
    }
}

void cHudListPageWork::RequestExtraLayout(std::uint32_t hudId)
{
    if (extraRequested != 0)
        HudSystem::ReleaseWorkData(extraLayoutId);
    extraLayoutId = hudId;
    extraRequested = 1;
    HudSystem::LoadWorkData(hudId);
}
