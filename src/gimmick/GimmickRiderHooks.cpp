#include "gimmick/GimmickRiderHooks.h"

#include "gimmick/gm01/gm0189.h"

void Gm022aReact(cObj*, int) {}

int GimmickPartnerHold(const cObj* partner)
{
    const auto* weapon = dynamic_cast<const gm0189*>(partner);
    return weapon != nullptr ? weapon->HoldWord() : 0;
}
