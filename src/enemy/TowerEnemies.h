#pragma once
// Least forms of what room 0x200 asks of its enemies (em020d's start at a
// place is its class's, em0200/em020d.h): the snake em0020's runs in the tower and
// Ruzor em1000's control words and platform moves. Each operation is
// logged; their own actions come with the enemy families.

#include "enemy/em0200/em020d.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;


namespace TowerEnemies {

// em0020.
void ClearHomeRange(cGameObj* snake);
void StartSnakeRun(cGameObj* snake, const char* run);
// em1000: its two control words, the place on a platform bone and the
// settle.
void SetRuzorWords(cGameObj* ruzor, int first, int second);
void PlaceRuzor(cGameObj* ruzor, const D3DXVECTOR4& position);
void SettleRuzor(cGameObj* ruzor);

} // namespace TowerEnemies
