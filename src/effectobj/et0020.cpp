#include "effectobj/et0020.h"

#include "obj/cObj.h"

namespace et0020 {

void SetActionNo(cObj* piece, int command)
{
    if (piece == nullptr)
        return;
    piece->SetAction(cObj::kModeNormal, 0, 0, command);
    piece->Activate();
}

} // namespace et0020
