#include "obj/catalogue/ic0001.h"

#include "obj/ObjManager.h"

int ic0001::Init()
{
    if (ObjManager::FindByIdIndex(objId, 1) != nullptr || LoadOwnModel() == 0)
        return 0;
    Position() = D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f);
    companion.Clear();
    return 1;
}

void ic0001::CreateChildren()
{
    if (objId != kCompanionId)
        companion.Set(ObjManager::Create(kCompanionId, nullptr, ObjManager::kCategoryAsTable));
}

void ic0001::Release()
{
    if (objId != kCompanionId) {
        if (cObj* c = companion.Get())
            c->Retire();
        companion.Clear();
    }
    cGameObj::Release();
}
