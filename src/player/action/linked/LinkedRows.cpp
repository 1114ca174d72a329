// The handler rows of the enemy-linked actions.

#include "player/pl0000.h"

void pl0000::FillLinkedRows(HandlerTable& check, HandlerTable& exec)
{
    check[282] = &pl0000::CheckHaulStruggle;
    exec[282] = &pl0000::em0000HaulStruggle;
    check[283] = &pl0000::CheckHaulStruggle;
    exec[283] = &pl0000::em0000DragStruggle;
    check[295] = &pl0000::CheckFinisher;
    exec[295] = &pl0000::em0000SlamFinisher;
    check[296] = &pl0000::CheckGroundFinisher;
    exec[296] = &pl0000::em0000GroundFinisher;
    check[297] = &pl0000::CheckFinisher;
    exec[297] = &pl0000::em0000RandomFinisher;
    check[298] = &pl0000::CheckFinisherSimple;
    exec[298] = &pl0000::em0000PropFinisher;
    FillEnemyShootingRows(check, exec);
}
