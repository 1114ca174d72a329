// The handler rows of the enemy-linked actions.

#include "player/pl0000.h"

void pl0000::FillLinkedRows(HandlerTable& check, HandlerTable& exec)
{
    check[282] = &pl0000::CheckHaulStruggle;
    exec[282] = &pl0000::em0000HaulStruggle;
    FillEnemyShootingRows(check, exec);
}
