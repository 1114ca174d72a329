#include "effectobj/et1000.h"

#include "obj/Player.h"
#include "obj/catalogue/ObjMadeLog.h"

int et1000::Init()
{
    const int ok = cCatalogueObj<cGameObj>::Init();
    Deactivate();
    ObjLogMade(objId == kEt1003 ? "et1003" : "et1000", *this);
    return ok;
}

void et1000::Update()
{
    Deactivate();
    if (cGameObj* player = gPlayer; player != nullptr && FollowsPlayer() != 0) {
        Position().x = player->Position().x;
        Position().z = player->Position().z;
    }
    cCatalogueObj<cGameObj>::Update();
}

et1000* AsEt1000(cObj* object)
{
    return dynamic_cast<et1000*>(object);
}
