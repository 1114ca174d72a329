/*
 * Starts a spike handed to it: null is ignored, another id retires, and a spike that is no wp0106
 * gets plain activation.
 */
#include "weapon/wp0108.h"

#include "obj/cGameObj.h"
#include "weapon/wp0106.h"

namespace wp0108 {

void Start(cGameObj* spike)
{
    if (spike == nullptr)
        return;
    if (spike->objId != kId) {
        spike->Retire();
        return;
    }
    if (wp0106* piece = AsWp0106(spike)) {
        piece->StartPlanted();
        return;
    }
    spike->SetAction(cObj::kModeNormal, 0, 0, 0);
    spike->Activate();
}

} // namespace wp0108
