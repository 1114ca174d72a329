#pragma once
// A partner for the tests of the actions other objects start: an enemy
// that records every paired action and special reaction the player asks
// of it, placed in the object manager's main list so that a prompt's
// handle resolves to it.

#include "hw/thread/HwCriticalSection.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/cEnemyObj.h"
#include "obj/cObjList.h"

#include <utility>
#include <vector>

namespace player_test {

class cPartnerDouble : public cEnemyObj {
public:
    cPartnerDouble() { flags.fetch_or(kFlagGameObj | kFlagEnemy); }
    void EnterPairedAction(int a, int s) override
    {
        paired.emplace_back(a, s);
        cEnemyObj::EnterPairedAction(a, s);
    }
    void SpecialReactionA() override { ++specialReactions; }
    // The haul's side, as the soldiers take it: their action 78.
    void EnterLinkedAction() override { EnterPairedAction(kHaulSide, 0); }
    static constexpr int kHaulSide = 78;

    std::vector<std::pair<int, int>> paired;
    int specialReactions = 0;

    // A partner at the point, in the main list (the manager deletes it).
    static cPartnerDouble* Place(std::uint32_t id, const D3DXVECTOR4& at)
    {
        cPartnerDouble* o = ObjNew<cPartnerDouble>(ObjManager::Heap().GetHeap());
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        o->Position() = at;
        o->centre = at;
        o->hp = o->maxHp = 500;
        o->UpdateMatrices();
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(o, false);
        return o;
    }
};

} // namespace player_test
