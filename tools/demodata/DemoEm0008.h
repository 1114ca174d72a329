#pragma once
// The passive soldier's pack ("em0008.dat"): the demo soldier's model,
// texture and expressions under the em0000 names, a bank with the hit
// sparks 2 and 3, and its idle (007), flinches (200, 201) and face (00f).

#include "fixtures/DatWriter.h"

namespace demodata {

fixtures::Bytes Em0008Pack();

} // namespace demodata
