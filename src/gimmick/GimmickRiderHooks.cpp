#include "gimmick/GimmickRiderHooks.h"

#include "gimmick/gm0148.h"
#include "gimmick/gm01/gm0189.h"

void Gm0148PlayMotion(cObj* gimmick, int number)
{
    if (gm0148* g = gm0148::Of(gimmick))
        g->PlayMotion(number);
}

void Gm022aReact(cObj*, int) {}

int GimmickPartnerHold(const cObj* partner)
{
    const auto* weapon = dynamic_cast<const gm0189*>(partner);
    return weapon != nullptr ? weapon->HoldWord() : 0;
}
