#pragma once
// The gimmicks the player's field actions command, in least form until
// they exist: each class takes the commands through the field-gimmick
// interface and keeps what they set (the operated gm005a, gm00a0 and gm00a1
// are classes of their own, gimmick/gm00/gm00a0.h, as are the rocket
// gm0020 and the cars gm0021, the spin pole gm053c is
// gimmick/gm05/gm053c.h, the handle the spin turns gm0323 is
// gimmick/gm03/gm0323.h and the crank gm017c gimmick/gm01/gm017c.h).

#include "gimmick/base/cGimmickObj.h"
#include "obj/cFieldGimmick.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

template <class Base>
class cFieldGimmickObj : public cCatalogueObj<Base>, public cFieldGimmick {
public:
    using cCatalogueObj<Base>::cCatalogueObj;

    cFieldGimmick* FieldGimmick() override { return this; }
    void FieldStart() override { ++started; }
    void FieldFinish() override { used = 1; }
    void SetFinishedWord() override { finishedWord = 1; }
    void SetSubCollisionOff() override { subCollisionOff = 1; }
    void TakenByProp(cObj* prop) override { takenBy = prop; }

    // Starts, the used mark, the waited motion's end.
    std::int32_t started = 0;
    std::int32_t used = 0;
    std::int32_t finishedWord = 0;
    std::int32_t subCollisionOff = 0;
    cObj* takenBy = nullptr;
};

using cFieldGimmickStandIn = cFieldGimmickObj<cGameObj>;
