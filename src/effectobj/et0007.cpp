#include "effectobj/et0007.h"

#include "obj/catalogue/ObjMadeLog.h"

int et0007::Init()
{
    const int ok = cCatalogueObj<cGameObj>::Init();
    ObjLogMade("et0007", *this);
    return ok;
}

et0007* AsEt0007(cObj* object)
{
    return dynamic_cast<et0007*>(object);
}
