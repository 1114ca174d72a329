/*
 * Carries out what events ask of their actors by passing each request to the main player, the
 * event companions, the motion proxies or the model code. Most player requests go through
 * AsPlayer, so for another object the setters do nothing and the getters return a default. One
 * stateless object serves all requests once InstallEventActorHooks has registered it.
 */
#include "app/EventActorHooks.h"

#include "event/units/EventActorServices.h"
#include "obj/Player.h"
#include "player/EventCompanions.h"
#include "player/PlModelVariant.h"
#include "player/pl0000.h"
#include "prop/scene/es0030.h"
#include "state/GameProgress.h"

namespace {

// The main player as its class, or null for any other object.
pl0000* AsPlayer(cGameObj* o)
{
    // The static_cast checks nothing at run time, so the object must be the current player and the
    // player view must exist before it is made.
    return o != nullptr && o == gPlayer && MainPlayerView() != nullptr ? static_cast<pl0000*>(o) : nullptr;
}

class cGameEventActors final : public EventActorServices {
public:
    void SetWeaponHeld(cGameObj* o, int value, int index) override
    {
        if (pl0000* p = AsPlayer(o))
            p->SetSlotObjectFlag(value, index);
    }
    // The number comes from the game progress, so it does not depend on an actor.
    int GetCostumeNumber() override { return gGameProgress.variant; }
    void SetBoneFlags(cGameObj* o) override
    {
        if (pl0000* p = AsPlayer(o))
            p->SetBoneGroupA(p, 1);
    }
    void ResetBoneFlags(cGameObj* o) override
    {
        if (pl0000* p = AsPlayer(o))
            p->ResetBoneFlags();
    }
    void SetBoneFlagsB(cGameObj* o) override
    {
        if (pl0000* p = AsPlayer(o))
            p->SetBoneGroupBOn(p);
    }
    void ClearBoneFlagsB(cGameObj* o) override
    {
        if (pl0000* p = AsPlayer(o))
            p->ClearBoneGroupB(p);
    }
    int GetWeaponSwitch(cGameObj* o, int which) override
    {
        pl0000* p = AsPlayer(o);
        // Another object or an index other than 0 and 1 reads as 1, not 0.
        return p != nullptr && which >= 0 && which < 2 ? p->weaponDisplay[which] : 1;
    }
    void SetWeaponSwitch(cGameObj* o, int which, int on) override
    {
        if (pl0000* p = AsPlayer(o); p != nullptr && which >= 0 && which < 2)
            p->weaponDisplay[which] = on;
    }
    void SetWeaponForced(cGameObj* o, int slot, int on) override
    {
        // Slots run from 0 to 3; a request for another slot is dropped.
        if (pl0000* p = AsPlayer(o); p != nullptr && slot >= 0 && slot < 4)
            p->slotShow[slot] = on;
    }
    cGameObj* GetWeaponObject(cGameObj* o, int slot) override
    {
        pl0000* p = AsPlayer(o);
        cObj* w = p != nullptr && slot >= 0 && slot < 4 ? p->mSlotObj[slot] : nullptr;
        // The slot holds a plain cObj, so the flag must confirm a game object before the downcast;
        // an empty slot or an object without the flag gives null.
        return w != nullptr && (w->flags.load() & cObj::kFlagGameObj) != 0 ? static_cast<cGameObj*>(w) : nullptr;
    }
    cGameObj* GetEventCompanion(cGameObj*, int i) override
    {
        // The actor is ignored: companions are found by index alone, with the same flag test
        // before the downcast.
        cObj* c = EventCompanions::Get(i);
        return c != nullptr && (c->flags.load() & cObj::kFlagGameObj) != 0 ? static_cast<cGameObj*>(c) : nullptr;
    }
    void CreateEventCompanions(cGameObj*, int skipFirst, int skipSecond) override
    {
        EventCompanions::CreateMissing(skipFirst, skipSecond);
    }
    void ReleaseEventCompanions(cGameObj*) override { EventCompanions::Remove(); }
    cCloth* GetClothPart(cGameObj* o, int i) override
    {
        pl0000* p = AsPlayer(o);
        // An index outside 0 to kAttachCloths - 1 gives null before the player is asked.
        return p != nullptr && i >= 0 && i < pl0000::kAttachCloths ? static_cast<cCloth*>(p->GetAttachPoint(i))
                                                                    : nullptr;
    }
    // The event's motion proxies carry flag 0x400000: their bind to the target.
    int FindPartner(cGameObj* o) override
    {
        // An object that is not an es0030 gives 0.
        auto* proxy = dynamic_cast<es0030*>(o);
        return proxy != nullptr ? proxy->BindTarget() : 0;
    }
    // No player test here: whatever object the event names is passed on.
    void SetDisabledWithParts(cGameObj* o, int on) override { PlModelVariant::SetDisabledWithParts(o, on); }
};

// Static storage keeps the registered address valid until the program ends.
cGameEventActors gEventActors;

} // namespace

void InstallEventActorHooks() { SetEventActorServices(&gEventActors); }
