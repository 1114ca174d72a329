#include "ui/UiSystem.h"

#include "file/cDatPack.h"
#include "ui/HudOffsetTable.h"
#include "ui/TitleMenu.h"
#include "ui/layout/IdPreload.h"
#include "ui/layout/cIdWorkBase.h"

void UiSystemStart()
{
    cIdWorkBase::SetOffsetSource(HudOffsetTable::Get);
    IdDataManager::Startup();
    IdPreload::Startup();
}

// The resident layouts: "core", then the core pack's first "eff" as the
// effect textures of kind 4.
void UiCoreDataSet(const cDatPack& corePack)
{
    IdDataManager::RequestAndWait(kIdKindCore, 0);
    const int eff = corePack.IndexByExt("eff", 0);
    if (eff >= 0)
        IdDataManager::RegisterData(kIdKindEff, 0, corePack.GetData(eff), corePack.GetSize(eff));
}

void UiPreStep()
{
    IdDataManager::Update();
}

void HudSystemStep() {}
void UiStep()
{
    TitleMenuStep();
}

void UiEnd()
{
    IdPreload::Shutdown();
    IdDataManager::Shutdown();
}

void IdGameTrans() {}
void MessagePlayersStep(bool) {}
void MessagePlayersEnd() {}

namespace HudSystem {
namespace {
cWorkFactory gFactory;
}

cHudWork* CreateWork(unsigned hudId, int priority)
{
    return gFactory.create != nullptr ? gFactory.create(hudId, priority) : nullptr;
}

void ReleaseWork(cHudWork* work)
{
    if (work != nullptr && gFactory.release != nullptr)
        gFactory.release(work);
}

void SetWorkFactory(const cWorkFactory& factory)
{
    gFactory = factory;
}
} // namespace HudSystem
