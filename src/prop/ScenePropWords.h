#pragma once
// em0510's held prop es0024 and em0500's steered missile es010c. Their
// owners write them through the command queue; each takes its commands as
// its Update starts.

#include "obj/ObjCommandQueue.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/scene/HeldSceneProps.h"
#include "prop/scene/es010c.h"

#include <cstdint>

