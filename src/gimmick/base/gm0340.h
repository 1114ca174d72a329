#pragma once
// The gimmick class of gm0340 and its ids, and the layer of gm0360 and
// gm0362: a motion stage object with an attack volume and seven operations
// of its own.

#include "gimmick/base/cGimmickObj.h"
#include "hit/cAtHit.h"

class gm0340 : public cGimmickObj {
public:
    virtual void Gm0340Op1() {}
    virtual void Gm0340Op2() {}
    virtual void Gm0340Op3() {}
    virtual void Gm0340Op4() {}
    virtual void Gm0340Op5() {}
    virtual void Gm0340Op6() {}
    virtual void Gm0340Op7() {}

    cAtHit atHit;
};
