/*
 * Two adapter objects without data of their own forward the event units' calls to the core effect,
 * the player, the choice prop, the capture props and the enemy. The installer passes on their
 * addresses, so both have static storage and outlive any event that calls them.
 */
#include "app/EventUnitHooks.h"

#include "enemy/em0000.h"
#include "event/units/EventGameServices.h"
#include "event/units/EventUnitServices.h"
#include "obj/Player.h"
#include "player/pl0000.h"
#include "prop/scene/cCapturePropObj.h"
#include "prop/es0027.h"
#include "weapon/GlobalCoreEffect.h"

namespace {

class cGameEventUnits : public EventUnitServices {
public:
    int IsCoreEffectOn() override { return GlobalCoreEffect::IsOn(); }
    void PlayCoreEffect251() override { GlobalCoreEffect::Play251(); }
    void PlayCoreEffect250() override { GlobalCoreEffect::Play250(); }
    void StopCoreEffect() override { GlobalCoreEffect::Stop(); }
};

class cGameEventServices : public EventGameServices {
public:
    void SetPlayerSwitch(cGameObj* o, int word, int value) override
    {
        // The static_cast checks nothing at run time, so the write is limited to the current
        // player while a main player view exists. A word outside 0 to 4 is ignored.
        if (o != nullptr && o == gPlayer && MainPlayerView() != nullptr && word >= 0 && word < 5)
            static_cast<pl0000*>(o)->eventSwitchWords[word] = value;
    }
    void TakeChoice(cGameObj* o) override { es0027::TakeChoice(o, GetMenuTriggerBits()); }
    int GetChoiceValue(cGameObj* o) override { return es0027::GetChoiceValue(o); }
    void SetGateState(cGameObj* o, int mode) override { cCapturePropObj::SetCaptureMode(o, mode); }
    void SetEnemyBaseScale(cGameObj* o, float s) override
    {
        // The cast gives null for a null object or another class, and nothing is written then.
        // Only x, y and z take s; w keeps its value.
        if (auto* soldier = dynamic_cast<em0000*>(o))
            soldier->baseScale = D3DXVECTOR4(s, s, s, soldier->baseScale.w);
    }
};

cGameEventUnits gEventUnits;
cGameEventServices gEventServices;

} // namespace

void InstallEventUnitHooks()
{
    SetEventUnitServices(&gEventUnits);
    SetEventGameServices(&gEventServices);
}
