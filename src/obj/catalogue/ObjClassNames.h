#pragma once
// The classes that rows of other catalogue groups name: the doubled and
// shared classes, the default class and the plain scene prop.

#include "obj/catalogue/ObjClass.h"

namespace ObjClasses {

extern const ObjClass kDefaultClass;
extern const ObjClass cScenePropPlain;
// Player side.
extern const ObjClass pl0000, pl0001, pl0002, pl0003, pl0035, pl0037, pl0040, pl0044, pl0045;
extern const ObjClass wp0126;
// Enemies.
extern const ObjClass em0000, em0020, em0022, em0040, em0050, em0070, em0078, em0080, em0090, em0091, em0092, em0093,
    em0094, em0095, em00b0, em00c0, em00d0, em00e0, em0100, em020d, em0300, em0400, em0500, em0510, em0600;
extern const ObjClass em0101, em0102, em0104, em0201, em0202, em0203, em0204, em0205, em0301, em0302, em0303, em0304,
    em0305, em0403;
// Gimmicks and props.
extern const ObjClass gm0021, gm012e, es0001, es1002;

} // namespace ObjClasses
