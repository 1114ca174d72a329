#pragma once
// An object that passes Disable and Enable on to the objects it links to:
// es0711 passes the same call on to each of its nine links.

#include "obj/cEnemyObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

class es0711 : public cCatalogueObj<cEnemyObj> {
public:
    static constexpr int kLinks = 9;

    using cCatalogueObj<cEnemyObj>::cCatalogueObj;

    void Disable() override;
    void Enable() override;

    cObjRef links[kLinks];
};
