/*
 * Each call narrows a plain object pointer to the gimmick class it needs; an object of another
 * class is left alone or answers 0.
 */
#include "gimmick/GimmickRiderHooks.h"

#include "gimmick/gm01/gm0189.h"
#include "gimmick/gm02/gm022a.h"

void Gm022aReact(cObj* gimmick, int event)
{
    if (gm022a* artefact = gm022a::As(gimmick))
        artefact->PlayHeldMotion(event);
}

int GimmickPartnerHold(const cObj* partner)
{
    const auto* weapon = dynamic_cast<const gm0189*>(partner);
    return weapon != nullptr ? weapon->HoldWord() : 0;
}
