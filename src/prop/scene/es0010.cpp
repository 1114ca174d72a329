/*
 * Loads one fixed model and, each frame, copies the followed object's position before the base
 * update; attachment and matrices are left to the later pass.
 */
#include "prop/scene/es0010.h"

#include "hw/debug/HwDebug.h"
#include "obj/cBankHolderObj.h"

int es0010::Init()
{
    if (LoadModelFiles(*this, kModel, kTextures) == 0) {
        HwDebugPrint("[es0010] %s does not load\n", kModel);
        return 0;
    }
    timeScale = timeScaleHandle.SetChannel(3);
    return 1;
}

void es0010::Follow(cGameObj* object)
{
    followed.Set(object);
    HwDebugPrint("[es0010] follows %s\n", object != nullptr ? "a piece" : "nothing");
}

void es0010::Update()
{
    // A retired object is passed over, so the holder stays at the last position it copied.
    if (cObj* o = followed.Get(); o != nullptr && !o->IsRetired())
        Position() = o->Position();
    cCatalogueObj<cGameObj>::Update();
}

void es0010::PostUpdate()
{
    UpdateAttach();
    UpdateMatrices();
}

es0010* AsEs0010(cObj* object)
{
    return object != nullptr && object->objId == es0010::kId ? dynamic_cast<es0010*>(object) : nullptr;
}
