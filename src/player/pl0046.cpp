/*
 * Retires the character by emptying its health, deactivating it and setting its released action;
 * null is ignored.
 */
#include "player/pl0046.h"

#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"

void pl0046::Release(cGameObj* character)
{
    if (character == nullptr)
        return;
    character->hp = 0;
    character->Deactivate();
    character->SetAction(cObj::kModeNormal, kReleasedAction, 0, 0);
    HwDebugPrint("[pl0046] released\n");
}
