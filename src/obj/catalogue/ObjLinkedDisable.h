#pragma once
// Objects that pass Disable and Enable on to objects they link to: et0106
// sets or clears its own disabled flag and always disables its one linked
// object; es0711 passes the same call on to each of its nine links.

#include "obj/cEnemyObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

class et0106 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    void SetDisabled(int on);

    cObjRef linked;
};

class es0711 : public cCatalogueObj<cEnemyObj> {
public:
    static constexpr int kLinks = 9;

    using cCatalogueObj<cEnemyObj>::cCatalogueObj;

    void Disable() override;
    void Enable() override;

    cObjRef links[kLinks];
};
