// The hit spark of a game object: the shared spark start of HitEffects.

#include "obj/cGameObj.h"

#include "obj/HitEffects.h"

int cGameObj::SpawnHitEffect(int bank, int effect, const D3DXVECTOR4& position, const D3DXVECTOR4& direction,
                             int effectFlags, float roll)
{
    return ::SpawnHitEffect(*this, bank, effect, position, direction, static_cast<std::uint32_t>(effectFlags), roll);
}
