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
    check[284] = &pl0000::CheckGiantSwing;
    exec[284] = &pl0000::em0030GiantSwing;
    check[285] = &pl0000::CheckWeaponStruggle;
    exec[285] = &pl0000::em0040WeaponStruggle;
    check[286] = &pl0000::CheckTimedPresses;
    exec[286] = &pl0000::em0040TimedPresses;
    check[287] = &pl0000::CheckLinkedSimple;
    exec[287] = &pl0000::em0050GunRide;
    check[288] = &pl0000::CheckLinkedSimple;
    exec[288] = &pl0000::em0050ShortGunRide;
}
