#pragma once
// The make steps of the catalogue's content classes, installed as the
// program installs them at start-up, for tests and benchmarks that make
// content objects through the factory table.

#include "effectobj/EffectClassMakes.h"
#include "enemy/EnemyClassMakes.h"
#include "gimmick/GimmickClassMakes.h"
#include "player/PlayerClassMakes.h"
#include "prop/PropClassMakes.h"
#include "weapon/WeaponClassMakes.h"

inline void InstallContentClassMakes()
{
    InstallPlayerClassMakes();
    InstallEnemyClassMakes();
    InstallEffectClassMakes();
    InstallPropClassMakes();
    InstallGimmickClassMakes();
    InstallWeaponClassMakes();
}
