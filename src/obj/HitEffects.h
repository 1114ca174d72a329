#pragma once
// Hit sparks: an effect started at a contact point and turned to face the
// attacker, chosen for enemies and props by the player's attack action.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;
class EspHandle;

namespace HitEffects {
// Flags of SpawnHitEffect.
constexpr std::uint32_t kFirstHandle = 0x1;
constexpr std::uint32_t kScaled = 0x4;
// The shared core effect bank.
constexpr int kCoreBank = 1;
// The player's costume bank: every costume registers its sparks under it.
constexpr int kPlayerBank = 0x10000;

// The two handles every hit spark is started through.
EspHandle& SharedHandle(int which);

// Armour class of a victim: 1 for the armoured enemies and props by id, 2
// for 0x20200, else 1 when the hit was against armour.
int ArmourClass(std::uint32_t objId, bool armoured);
} // namespace HitEffects

// Starts effect `effect` of bank `bank` at position with the player's frame
// (the object's own without a player) turned so that its forward axis faces
// against direction, then rolled about its z axis; kScaled scales it by the
// object's scale. 1.
int SpawnHitEffect(cGameObj& object, int bank, int effect, const D3DXVECTOR4& position,
                   const D3DXVECTOR4& direction, std::uint32_t flags, float roll);
// The spark of a player action on an enemy; 0 (nothing started) without a
// player or for an action that has none.
int SpawnEnemyHitEffect(cGameObj& object, int action, const D3DXVECTOR4& position, const D3DXVECTOR4& direction,
                        bool armoured, bool heavy);
// The same for props and gimmicks.
int SpawnPropHitEffect(cGameObj& object, int action, const D3DXVECTOR4& position, const D3DXVECTOR4& direction);
