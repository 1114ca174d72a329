// The handler rows of the enemy-linked actions.

#include "player/pl0000.h"

void pl0000::FillLinkedRows(HandlerTable& check, HandlerTable& exec)
{
    FillEnemyShootingRows(check, exec);
}
