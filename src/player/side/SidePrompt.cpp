/*
 * Tests whether the player is free to take a prompt and whether its point is near enough, measured
 * along and across the player's own up axis.
 */
#include "player/side/SidePrompt.h"

#include "hw/app/GameFlags.h"
#include "obj/ObjFlags.h"
#include "player/pl0000.h"

#include <cstdint>

namespace side_prompt {

namespace {

constexpr int kStopWord = 6;
constexpr std::uint32_t kPromptsHeld = 0x4000000u;
constexpr float kReachUp = 2.0f, kReachAcrossSq = 12.25f, kRaise = 0.5f;

} // namespace

bool PlayerMayTake(const pl0000& player)
{
    return static_cast<std::int32_t>(GameFlags::Get(ObjFlags::kAppWord)) >= 0 && player.mode != cObj::kModeEvent &&
           player.IsInEnemyBoundAction() == 0 && player.frame.mHurtFlag == 0 && !GameFlags::Test(kStopWord, kPromptsHeld) &&
           player.IsSettled() != 0;
}

bool WithinReach(pl0000& player, const D3DXVECTOR4& root)
{
    const D3DXMATRIX& r = player.RotationMatrix();
    const D3DXVECTOR4& at = player.Position();
    const float dx = root.x - at.x, dy = root.y + kRaise - at.y, dz = root.z - at.z;
    const float up = dx * r._21 + dy * r._22 + dz * r._23;
    // Pythagoras: the squared length less the squared part along the axis. For an upright player
    // an offset of (3, 1, 0) gives up 1 and across 10 - 1 = 9, within 12.25.
    const float across = dx * dx + dy * dy + dz * dz - up * up;
    return up <= kReachUp && up >= -kReachUp && across <= kReachAcrossSq;
}

} // namespace side_prompt
