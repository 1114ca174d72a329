/*
 * Gives other code access to the current player and packs floats, points and directions into
 * 32-bit command words. MainPlayerView turns gPlayer into a cPlayerView, and the hold, grounded,
 * stand-on and forget calls build on it, each checking for a missing view. Points and directions
 * share one format of 10 bits per axis, so the direction calls scale their input and wrap the
 * point calls.
 */
#include "obj/Player.h"

#include "obj/PlayerRecord.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <typeinfo>

cGameObj* gPlayer = nullptr;
std::int32_t gPlayerVariant = 0;

// The cast is a search of the class graph: each thread keeps its last
// answer for the object and its class (the same class at the same address
// casts alike).
cPlayerView* MainPlayerView()
{
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return nullptr;
    struct cLastView {
        const cGameObj* object = nullptr;
        const std::type_info* type = nullptr;
        cPlayerView* view = nullptr;
    };
    thread_local cLastView last;
    // typeid looks at the live object, so an object of another class at a reused address misses
    // the cache and is cast again.
    const std::type_info* type = &typeid(*player);
    if (last.object != player || last.type != type)
        last = {player, type, dynamic_cast<cPlayerView*>(player)};
    return last.view;
}

cPlayerPairedHold* MainPlayerPairedHold()
{
    cPlayerView* view = MainPlayerView();
    return view != nullptr ? view->PairedHold() : nullptr;
}

bool MainPlayerGrounded()
{
    const cPlayerView* player = MainPlayerView();
    return player != nullptr && player->IsGrounded() != 0;
}

bool PlayerStandOnCheck(cGameObj& object)
{
    cPlayerView* view = MainPlayerView();
    if (view == nullptr || view->standOnEnabled == 0 || view->IsGrounded() == 0)
        return false;
    constexpr float kReach = 4.0f;
    constexpr float kAligned = 0.8f;
    const D3DXVECTOR4& at = gPlayer->Position();
    const D3DXVECTOR4& on = object.Position();
    const float dx = at.x - on.x, dy = at.y - on.y, dz = at.z - on.z;
    if (dx * dx + dy * dy + dz * dz > kReach * kReach)
        return false;
    // The up axes are the matrices' second rows.
    const D3DXMATRIX& a = gPlayer->RotationMatrix();
    const D3DXMATRIX& b = object.RotationMatrix();
    if (a._21 * b._21 + a._22 * b._22 + a._23 * b._23 < kAligned)
        return false;
    view->standOnRequest.Store(object.serial);
    return true;
}

// The record is told first and in any case, the view only when there is one.
void PlayerForgetObject(const cObj* object)
{
    gPlayerRecord.Forget(object);
    if (cPlayerView* p = MainPlayerView())
        p->ForgetObject(object);
}

std::int32_t PlayerCommandFloat(float value)
{
    return std::bit_cast<std::int32_t>(value);
}

float CommandFloat(std::int32_t value)
{
    return std::bit_cast<float>(value);
}

// x takes bits 20-29, y bits 10-19 and z bits 0-9, each in eighths offset by 512: 1.5 becomes 12 +
// 512 = 524. The range is -64 to 63.875, and finite values outside it are clamped.
std::int32_t PlayerPackPoint(float x, float y, float z)
{
    std::uint32_t out = 0;
    for (float v : {x, y, z}) {
        float q = std::round(v * 8.0f) + 512.0f;
        // NaN and infinity become 512, which unpacks to 0; the cast to unsigned below needs a
        // finite value in range.
        q = std::isfinite(q) ? std::clamp(q, 0.0f, 1023.0f) : 512.0f;
        out = (out << 10) | static_cast<std::uint32_t>(q);
    }
    return static_cast<std::int32_t>(out);
}

// Each axis of the unit direction in 1/504 steps (PlayerPackPoint's 1/8 of
// 63 times the axis); unpacked to unit length again.
constexpr float kDirectionScale = 63.0f;

std::int32_t PlayerPackDirection(const D3DXVECTOR3& direction)
{
    return PlayerPackPoint(direction.x * kDirectionScale, direction.y * kDirectionScale, direction.z * kDirectionScale);
}

D3DXVECTOR3 PlayerUnpackDirection(std::int32_t value)
{
    float v[3];
    PlayerUnpackPoint(value, v);
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A direction packed from zeros has no length to divide by, so it comes back as (0, -1, 0).
    if (length <= 0.0f)
        return D3DXVECTOR3(0.0f, -1.0f, 0.0f);
    return D3DXVECTOR3(v[0] / length, v[1] / length, v[2] / length);
}

void PlayerUnpackPoint(std::int32_t value, float out[3])
{
    const auto bits = static_cast<std::uint32_t>(value);
    // The shifts run 20, 10, 0, matching the packer's order; 524 gives 12 / 8 = 1.5.
    for (int i = 0; i < 3; ++i)
        out[i] = (static_cast<float>((bits >> (20 - 10 * i)) & 1023u) - 512.0f) / 8.0f;
}
