#pragma once
// A creator of attack objects for the tests: it spawns an et0003 of a
// variant with a spawn record as the enemies, the player and the scene
// objects do (variant, position, its own rotation), sets its vector, writes
// releaseRequest and soundPick, links the objects it owns and retires them
// in its own Release (unless told not to, to leave them to their link).

#include "effectobj/et0003.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"

#include <deque>

namespace effectobj_test {

class cAttackOwner : public cGameObj {
public:
    int Init() override { return 1; }
    void Release() override
    {
        if (retireInRelease)
            for (cObjRef& r : owned)
                if (cObj* o = r.Get()) {
                    o->Deactivate();
                    o->Retire();
                }
        cGameObj::Release();
    }

    // The variant at the point, facing the owner's way; category -1.
    et0003* Spawn(int variant, const D3DXVECTOR4& at, const D3DXVECTOR4& vector = D3DXVECTOR4(0, 0, 0, 1),
                  bool own = true)
    {
        ObjSpawnInfo info;
        info.Init();
        info.variant = variant;
        info.position = at;
        info.rotation = Root().world;
        info.rotation._41 = info.rotation._42 = info.rotation._43 = 0.0f;
        et0003* o = AsEt0003(ObjManager::Create(et0003::kId, &info, -1));
        if (o == nullptr)
            return nullptr;
        o->SetVector(vector);
        if (own) {
            o->SetOwner(this);
            owned.emplace_back().Set(o);
        }
        return o;
    }
    static void AskRelease(et0003& o) { o.releaseRequest = 1; }
    static void PickSound(et0003& o, int pick) { o.soundPick = pick; }

    bool retireInRelease = true;
    std::deque<cObjRef> owned;
};

} // namespace effectobj_test
