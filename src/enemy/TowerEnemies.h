#pragma once
// Least forms of what room 0x200 asks of its enemies: the tornado boss
// em020d (its start at a place), the snake em0020's runs in the tower and
// Ruzor em1000's control words and platform moves. Each operation is
// logged; their own actions come with the enemy families.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;

class em020d {
public:
    static constexpr std::uint32_t kId = 0x2020d;
    // Put at the position with the rotation and scale, then started.
    static void StartAt(cGameObj* boss, const D3DXVECTOR4& position, const D3DXVECTOR4& rotation,
                        const D3DXVECTOR4& scale);
};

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
