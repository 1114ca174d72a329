#include "obj/EnemyPartnerCalls.h"

cEnemyPartnerCalls gEnemyPartnerCalls;
