#include "app/EventUnitHooks.h"

#include "event/units/EventUnitServices.h"
#include "weapon/GlobalCoreEffect.h"

namespace {

class cGameEventUnits : public EventUnitServices {
public:
    int IsCoreEffectOn() override { return GlobalCoreEffect::IsOn(); }
    void PlayCoreEffect251() override { GlobalCoreEffect::Play251(); }
    void PlayCoreEffect250() override { GlobalCoreEffect::Play250(); }
    void StopCoreEffect() override { GlobalCoreEffect::Stop(); }
};

cGameEventUnits gEventUnits;

} // namespace

void InstallEventUnitHooks() { SetEventUnitServices(&gEventUnits); }
