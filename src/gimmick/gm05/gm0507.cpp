#include "gimmick/gm05/gm0507.h"

int gm0507::Init()
{
    if (InitModel() == 0)
        return 0;
    ownerLink.Clear();
    partner = nullptr;
    return 1;
}

void gm0507::Update()
{
    partner = OwnerLink();
    cCatalogueObj<cRoomObj>::Update();
}

cGameObj* gm0507::OwnerLink() const
{
    cObj* owner = ownerLink.Get();
    if (owner == nullptr || owner->IsRetired())
        return nullptr;
    return dynamic_cast<cGameObj*>(owner);
}

gm0507* AsGm0507(cObj* object)
{
    if (object == nullptr || object->objId != gm0507::kId)
        return nullptr;
    return dynamic_cast<gm0507*>(object);
}
