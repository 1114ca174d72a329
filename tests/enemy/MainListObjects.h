#pragma once
// Objects of the enemies' tests in the object manager's main list, as the
// program keeps them (the player and the queries find objects there): a
// scripted partner placed for the manager to delete, the test's own objects
// entered and taken out again, and the real player of costume 0x10000.

#include "enemy/cScriptedPartner.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"
#include "player/pl0000.h"

#include <vector>

namespace enemytest {

// A scripted partner at the point in the main list (the manager deletes
// it).
inline cScriptedPartner* PlaceScripted(std::uint32_t id, const D3DXVECTOR4& at)
{
    auto* o = ObjNew<cScriptedPartner>(ObjManager::Heap().GetHeap());
    o->objId = id;
    o->buildContext = &ObjManager::BuildContext();
    o->Position() = o->centre = at;
    o->UpdateMatrices();
    HwLockGuard hold(ObjManager::Lock());
    ObjManager::List(kObjListMain).Insert(o, false);
    return o;
}

// The test's own objects in the main list while it holds them.
struct cMainListEntries {
    std::vector<cObjListBase::cNode*> nodes;

    void Insert(cObj* o)
    {
        HwLockGuard hold(ObjManager::Lock());
        nodes.push_back(ObjManager::List(kObjListMain).Insert(o, false));
    }
    void Clear()
    {
        HwLockGuard hold(ObjManager::Lock());
        for (cObjListBase::cNode* n : nodes)
            static_cast<cObjList&>(ObjManager::List(kObjListMain)).Unlink(n);
        nodes.clear();
    }
    ~cMainListEntries() { Clear(); }
};

// The real player of costume 0x10000, set up, with these hit points at the
// point on the ground; null when it is not made.
inline pl0000* MakeRealPlayer(const D3DXVECTOR4& at, std::int32_t hp = 1000)
{
    auto* p = dynamic_cast<pl0000*>(ObjFactoryCreate(ObjManager::Heap(), 0x10000));
    if (p == nullptr)
        return nullptr;
    p->objId = 0x10000;
    p->buildContext = &ObjManager::BuildContext();
    if (p->Setup() != 1) {
        p->Destroy(true);
        return nullptr;
    }
    p->hp = p->maxHp = hp;
    p->Position() = p->centre = at;
    p->groundFlag = 1;
    return p;
}

} // namespace enemytest
