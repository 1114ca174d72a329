#include "gimmick/GimmickRiderHooks.h"

void Gm0148PlayMotion(cObj*, int) {}

void Gm022aReact(cObj*, int) {}

int GimmickPartnerHold(const cObj*)
{
    return 0;
}
