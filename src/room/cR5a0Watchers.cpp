// Room 0x5a0's per-frame watchers: the player kept on the rockets, the
// objects along them brought in and out, the layers, filters, effect
// groups, ambience and override, the camera, the meteors, the planets and
// the continue placement.

#include "room/cR5a0.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "enemy/RocketAscentEnemies.h"
#include "esp/EspCallEffect.h"
#include "gimmick/RocketAscentGimmicks.h"
#include "hit/ColGroupSets.h"
#include "hit/cColliderSet.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "player/PlayerRocketWords.h"
#include "room/OpeningRooms.h"
#include "scene/BattleResults.h"
#include "state/GameProgress.h"
#include "scene/PlayerGuide.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomScriptLibrary.h"
#include "state/ScenarioPointTest.h"
#include "scene/SceneManager.h"
#include "scene/StageRoomState.h"

#include <cmath>

namespace {

using R5a0 = cR5a0;
// A path node at this distance or farther is not picked, so a point with fewer than two nodes
// nearer than 10000 gets no direction from RocketPathDirection.
constexpr float kFarNode5a0 = 10000.0f;
// Guards the projection in RocketPathDirection, which divides by the squared segment length; two
// nodes that nearly coincide would otherwise blow the quotient up.
constexpr float kShortSegment5a0 = 0.005f;
constexpr float kPathFloor5a0 = 2950.0f;
constexpr std::uint32_t kSpawnBlocked5a0 = 0x40000000u;
// The collision query masks of the boss stage's base set and water phase.
constexpr std::uint32_t kBaseQueryMask5a0 = 0x20000u, kWaterQueryMask5a0 = 0x200000u;
// Where an entry without a placement position stands: beyond every reach.
constexpr float kFarEntry5a0 = 1.0e15f;

int G5a0(int flag)
{
    return IsProgressFlagSet(flag);
}

// The w components are left out, so a position with w 1 and a vector with w 0 can be mixed.
float Dist5a0(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

// Row-vector product with the upper 3x3 of m: the translation row is ignored and w comes out 0, so
// this turns directions and does not move points. Turning (0, 1, 0) gives (_21, _22, _23), the
// matrix's own up axis, which is how the callers below get the up direction of a bone, an object
// or the player.
D3DXVECTOR4 Turn5a0(const D3DXMATRIX& m, const D3DXVECTOR4& v)
{
    D3DXVECTOR4 out;
    out.x = v.x * m._11 + v.y * m._21 + v.z * m._31;
    out.y = v.x * m._12 + v.y * m._22 + v.z * m._32;
    out.z = v.x * m._13 + v.y * m._23 + v.z * m._33;
    out.w = 0.0f;
    return out;
}

int CurrentRoom5a0()
{
    return SceneManager::GetCurrentRoom();
}

// Goes to whatever room is current, unlike the ambience functions, which pass kBossRoom to the
// same setter.
void Filter5a0(int on, int n)
{
    SetRoomFilterParam(on, n, CurrentRoom5a0());
}

void FilterArea5a0(int on, int n)
{
    SetRoomFilterParam2(on, n, CurrentRoom5a0());
}

void Effect5a0(int on, int n)
{
    SetRoomEffectParam(on, n, CurrentRoom5a0());
}

} // namespace

// The heights must keep rising from point to point: AlignToClimbPath picks a segment by y alone,
// and a point lower than the one before it would make a segment that no player height matches.
const D3DXVECTOR3 cR5a0::kClimbAxis[kClimbPoints] = {
    {-1026.02f, -2606.94f, 293.82f}, {-1177.55f, -898.26f, 83.59f}, {-1178.33f, -807.05f, 94.16f},
    {-1147.01f, -751.91f, 117.05f},  {140.63f, 330.0f, 426.1f},     {197.94f, 397.95f, 421.59f},
    {216.72f, 462.24f, 409.38f},     {12.83f, 2160.25f, 401.53f},   {22.63f, 2233.34f, 385.36f},
    {35.37f, 2301.31f, 347.48f},     {35.95f, 2468.18f, 85.97f},    {20.75f, 2526.9f, 27.65f},
    {-0.02f, 2589.96f, -0.15f},      {0.0f, 2900.0f, 0.0f},
};

// The cast gives null both for a missing player and for one of another type, and both count as not
// grounded.
int cR5a0::PlayerGrounded()
{
    const auto* view = dynamic_cast<const cPlayerView*>(gPlayer);
    return view != nullptr ? view->IsGrounded() : 0;
}

// ---- the continue

void cR5a0::WatchContinueRestart()
{
    // pendingRestart is -1 when nothing waits, 0 to 3 for a row of kRestarts and 4 for the jump
    // placement; another value is simply dropped. With nothing waiting the function still runs to
    // its end, so the weapon set check is made on each call until SCE_FLAG_RESCUE_ZORV_BEGIN is
    // set.
    if (gPlayer == nullptr)
        return;
    // Once this flag is set, a waiting restart of whatever number becomes this one fixed warp.
    // Clearing pendingRestart here keeps the rocket table below from moving the player a second
    // time in the same call.
    if (G5a0(SCE_FLAG_DB_BREAK_MOON_EV_CK) && pendingRestart != -1) {
        WarpPlayer(D3DXVECTOR4(3.31f, 2620.0f, 9.89f, 1.0f), gPlayer->Angles(), 0, 0);
        pendingRestart = -1;
    }
    // The offsets are in the frame of the rocket's first bone; PlaceOnRocket turns them by its
    // rotation before adding its position.
    static const struct {
        std::uint32_t id;
        D3DXVECTOR4 offset;
        int verse;
    } kRestarts[] = {
        {kGm0501, {0.0f, -880.0f, 21.5f, 1.0f}, 90},
        {kGm0502, {0.0f, -865.0f, 16.0f, 1.0f}, 91},
        {kGm0503, {0.0f, -840.0f, 15.0f, 1.0f}, 92},
        {kGm0504, {0.0f, -220.0f, 15.0f, 1.0f}, 93},
    };
    if (pendingRestart >= 0 && pendingRestart <= 3) {
        const auto& r = kRestarts[pendingRestart];
        // The rocket may not be there yet. Returning with pendingRestart untouched repeats the
        // attempt on the next call, and WatchArea5Gravity stays idle meanwhile, so the waiting
        // player is not killed for being outside area 6.
        if (PlaceOnRocket(r.id, 0, r.offset) == 0)
            return;
        // Row 0 starts its verse only when SCE_FLAG_BEGIN_EV_END is set; rows 1 to 3 start theirs
        // without a condition.
        if (pendingRestart != 0 || G5a0(SCE_FLAG_BEGIN_EV_END))
            StartVerseRow(FindVerseRowByNumber(r.verse));
    } else if (pendingRestart == 4) {
        WarpPlayerToJump(6);
    }
    pendingRestart = -1;
    if (!G5a0(SCE_FLAG_RESCUE_ZORV_BEGIN))
        PlayerRocket::CheckWeaponSetSwitch();
}

// Stands the player on a placed object: takes the rotation and origin of bone 0, or of the root
// when there are no bones, adds the turned offset and ties the player's ground to the mesh.
// Returns 0 with nothing changed while the object, the player or the bone is lacking, which the
// caller reads as "try again".
int cR5a0::PlaceOnRocket(std::uint32_t id, int entry, const D3DXVECTOR4& offset)
{
    cGameObj* object = Placed(id, entry);
    auto* player = gPlayer;
    if (object == nullptr || player == nullptr)
        return 0;
    const cModelNode* bone = object->GetBoneCount() > 0 ? object->GetBone(0) : &object->Root();
    if (bone == nullptr)
        return 0;
    D3DXMATRIX rotation;
    MatrixRotationEuler(&rotation, D3DXVECTOR3(bone->rotation.x, bone->rotation.y, bone->rotation.z), EULER_ZYX);
    // A bone's origin is the translation row of its world matrix; the root uses the object's
    // position instead.
    const D3DXVECTOR4 base = bone == &object->Root() ? object->Position() : D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    const D3DXVECTOR4 turned = Turn5a0(rotation, offset);
    player->SetRotationMatrix(rotation);
    player->RebuildInverseRotation();
    // The old ground is dropped before the move, so the player does not keep a contact with what
    // it stood on before. It is set again below for a bone; on the root the ground stays cleared.
    player->ClearGround();
    player->Position() = D3DXVECTOR4(base.x + turned.x, base.y + turned.y, base.z + turned.z, 1.0f);
    player->Angles() = D3DXVECTOR4(0.0f, 3.14159265f, 0.0f, 0.0f);
    if (bone != &object->Root())
        player->SetGroundOnMesh(object, object->colOwner.GetBoneMatrix(0));
    PlayerRocket::ResetCameraReference();
    // This rocket gets a fixed pose, position and heading that replace the ones just worked out
    // from the bone. The ground set on the mesh above stays in force, so the fixed point has to
    // fit that rocket's surface.
    if (id == kGm0501) {
        D3DXMATRIX pose;
        D3DXMatrixIdentity(&pose);
        pose._11 = 0.4025f, pose._12 = -0.773f, pose._13 = -0.4904f;
        pose._21 = 0.773f, pose._22 = 0.0f, pose._23 = 0.6344f;
        pose._31 = -0.4904f, pose._32 = -0.6344f, pose._33 = 0.5975f;
        player->SetRotationMatrix(pose);
        player->RebuildInverseRotation();
        // These are world coordinates, not an offset: moving the rocket does not move this point
        // with it.
        player->Position() = D3DXVECTOR4(13.103f, -2767.055f, 12.94f, 1.0f);
        player->Angles() = D3DXVECTOR4(0.0f, -2.268928f, 0.0f, 0.0f);
    }
    rocket.Set(object);
    return 1;
}

void cR5a0::WatchMeteorForm() {}

void cR5a0::WatchBossBattle() {}

// ---- the player on the rockets

void cR5a0::WatchSurfaceUp()
{
    // The up direction is asked for as a point to turn toward. Without a mesh underfoot that is
    // 100 above the player, which means world up.
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return;
    D3DXVECTOR4 target = player->Position();
    target.y += 100.0f;
    const cPlayerRocketWords& w = PlayerRocket::Words();
    if (PlayerGrounded() && player->contact.IsTouching() && w.groundOwner != nullptr) {
        auto* owner = dynamic_cast<const cGameObj*>(w.groundOwner);
        // A ground owner that is not a game object ends the call with no request at all, rather
        // than falling back to world up.
        if (owner == nullptr)
            return;
        D3DXVECTOR4 up(0.0f, 1.0f, 0.0f, 0.0f);
        auto* o = const_cast<cGameObj*>(owner);
        // groundAttribute serves as the bone index here. A negative value or an object without
        // bones leaves the axis at (0, 1, 0), so only the owner's rotation turns it.
        if (w.groundAttribute >= 0 && o->GetBoneCount() > 0)
            if (const cModelNode* bone = o->GetBone(w.groundAttribute))
                up = Turn5a0(bone->world, up);
        up = Turn5a0(o->RotationMatrix(), up);
        // The point lies 10000 away along the surface's up axis, so the direction from the player
        // to it stays practically that axis wherever on the body the turn is measured from.
        target = D3DXVECTOR4(player->Position().x + 10000.0f * up.x, player->Position().y + 10000.0f * up.y,
                             player->Position().z + 10000.0f * up.z, 1.0f);
    }
    // The last argument is 12 degrees in radians.
    PlayerRocket::RequestUpToward(target, 0.20943952f);
}

void cR5a0::WatchArea5Gravity()
{
    cGameObj* player = gPlayer;
    // The early return also skips the death test at the end. Above 2935, or with a restart still
    // waiting, leaving area 6 does not kill the player.
    if (player == nullptr || GameFlags::Test(2, 0x80000000u) || pendingRestart != -1 || player->Position().y > 2935.0f)
        return;
    float rate = 0.17453292f;
    const bool onMesh = PlayerRocket::Words().groundOwner != nullptr;
    // In area 5 on a mesh the player is forced upright and the collision direction is set straight
    // down. The rotation is written directly, so its inverse must be rebuilt right after, here as
    // in the other places that set it.
    if (TestPositionInArea(player->Position(), 5) && onMesh) {
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        player->SetRotationMatrix(identity);
        player->RebuildInverseRotation();
        cColliderSet::Reset();
        cColliderSet::SetDirection(D3DXVECTOR3(0.0f, -1.0f, 0.0f));
        D3DXVECTOR4& p = player->Position();
        const float d = std::sqrt(p.x * p.x + p.z * p.z);
        // Keeps the player at least 7 from the vertical axis through the origin by scaling x and z
        // together. At x 3, z 4 the distance is 5 and the factor 1.4, giving 4.2 and 5.6, which is
        // 7 away. A distance of exactly 0 has no direction to push in and would divide by zero, so
        // it is left.
        if (d < 7.0f && d > 0.0f) {
            p.x *= 7.0f / d;
            p.z *= 7.0f / d;
        }
    } else {
        cColliderSet::Reset();
        // Outside the area the align rate is half a degree on a mesh and 10 degrees off it; inside
        // it the 10 degrees set above remain.
        rate = onMesh ? 0.008726646f : 0.17453292f;
    }
    PlayerRocket::SetAlignRate(1, rate);
    // After the third fall has ended, being outside area 6 is fatal. The test runs whichever
    // branch was taken above.
    if (G5a0(SCE_FLAG_FALL_03_END) && !TestPositionInArea(player->Position(), 6)) {
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        player->SetRotationMatrix(identity);
        player->RebuildInverseRotation();
        PlayerRocket::ForceDeath();
        FadeStageTrack();
    }
}

void cR5a0::WatchBikeEffect()
{
    constexpr int kBikeEffect = 7;
    if (!G5a0(SCE_FLAG_FALL_03_ON_SLOW)) {
        cGameObj* b = Placed(kEs016d, 0);
        // bikeEffectOn makes this a one-time start. It stays 0 while the object is absent, so the
        // start is tried again on later calls until there is something to attach to.
        if (bikeEffectOn == 0 && b != nullptr) {
            bikeEffectOn = 1;
            EspManager::CallEffectOnObject(kEffectBank, kBikeEffect, nullptr, b, kBikeEffect, this, 0);
        }
    } else if (bikeEffectOn != 0) {
        // The effect number and this are the same pair given at the start, so the two calls must
        // change together or the running effect would not be found.
        EspManager::EndByKey(30.0f, kBikeEffect, this, 0);
        bikeEffectOn = 0;
    }
}

void cR5a0::WatchGuide()
{
    // Mode 0 is set first on each call, so the guide goes off by itself as soon as the battle ends
    // or the player is missing.
    PlayerGuide::SetMode(0);
    if (G5a0(SCE_FLAG_BOSS_BATTLE_BEGIN) && !G5a0(SCE_FLAG_BOSS_BATTLE_END) && gPlayer != nullptr) {
        const D3DXVECTOR4& p = gPlayer->Position();
        // Points from the player to (10, 0, 10). The length is left in, so the vector is not a
        // unit one.
        PlayerGuide::SetDirection(D3DXVECTOR4(10.0f - p.x, -p.y, 10.0f - p.z, 0.0f));
        PlayerGuide::SetMode(1);
    }
}

// ---- layers, filters, effects, override

void cR5a0::ShowLayersOfRoom(int room)
{
    for (int r = kFirstSubRoom; r <= kLastSubRoom; ++r)
        SetRoomLayerParamAll(r == room ? 1 : 0, r);
}

// Each nested test needs all those outside it. If SCE_FLAG_RESCUE_ZORVANELA_END is unset, the
// layers stay on 0x5a2 even with the battle flags set. Room 0x5a3 comes after the battle has ended
// and holds until the planet series is both begun and over.
void cR5a0::WatchDisplayLayers()
{
    int room = 0x5a2;
    const bool bossStage = G5a0(SCE_FLAG_LOOK_UNDER) && G5a0(SCE_FLAG_FALL_01) && G5a0(SCE_FLAG_FALL_02) &&
                           G5a0(SCE_FLAG_FALL_03) && G5a0(SCE_FLAG_DELETE_BIKE) && G5a0(SCE_FLAG_METEOR_START) &&
                           G5a0(SCE_FLAG_METEOR_END) && G5a0(SCE_FLAG_RESCUE_ZORV_BEGIN) &&
                           G5a0(SCE_FLAG_RESCUE_ZORVANELA_END);
    if (bossStage) {
        room = kBossRoom;
        if (G5a0(SCE_FLAG_BOSS_BATTLE_BEGIN) && G5a0(SCE_FLAG_BOSS_BATTLE_END)) {
            room = 0x5a3;
            if (G5a0(SCE_FLAG_PLANET_SERIES_BEGIN) && G5a0(SCE_FLAG_PLANET_SERIES_END)) {
                room = kPlanetRoom;
                if (G5a0(SCE_FLAG_ATMOSPHERE_START) && G5a0(SCE_FLAG_ATMOSPHERE_END))
                    room = kAtmosphereRoom;
            }
        }
    }
    ShowLayersOfRoom(room);
}

void cR5a0::WatchCamera()
{
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return;
    float distance = 12.5f, lookHeight = 30000.0f;
    const float height = player->Position().y;
    if (IsPointInFlagArea(player->Position(), 50) || height > 2918.0f) {
        // The factor is 1/185, so t runs from 0 at height 2950 to 1 at 3135. At 3042.5 it is 0.5
        // and the distance 12.5 + 9.75 = 22.25. In area 50 below 2950 t is 0 and only the look
        // height can change.
        const float t = std::fmin(std::fmax((height - 2950.0f) * 0.0054054055f, 0.0f), 1.0f);
        distance = 12.5f + 19.5f * t;
        // _32 is the height part of the player's own z axis. When that axis points downward, the
        // look point drops from far overhead to height 0.
        if (player->RotationMatrix()._32 < 0.0f)
            lookHeight = 0.0f;
    }
    cCamera& camera = CameraManager::MainCamera();
    camera.SetDistanceOverride(distance);
    // The first angle is -10 degrees once the third fall has ended and -8 before that; the second
    // is 45 degrees.
    camera.SetPitch(G5a0(SCE_FLAG_FALL_03_END) ? -0.17453292f : -0.13962634f, 0.7853982f);
    SetCameraLookPoint(D3DXVECTOR4(player->Position().x, lookHeight, player->Position().z, 1.0f));
}

void cR5a0::SetCameraLookPoint(const D3DXVECTOR4& point)
{
    cCamera& camera = CameraManager::MainCamera();
    camera.lookAtPoint = point;
    camera.lookAtPointOn = 1;
}

void cR5a0::WatchSecretRoom()
{
    // The hold is written before the area test, so a player who walks into area 80 on this call
    // gets the object released on the next one. After SCE_FLAG_RESCUE_ZORVANELA_END the area no
    // longer sets the flag, but a flag already set keeps the object released.
    Hold(kEt0081, 80, G5a0(SCE_FLAG_SECRET_ROOM) ? 0 : 1);
    if (!G5a0(SCE_FLAG_RESCUE_ZORVANELA_END) && gPlayer != nullptr && IsPointInFlagArea(gPlayer->Position(), 80))
        SetProgressFlag(SCE_FLAG_SECRET_ROOM);
}

// RocketPathDirection. In: a point. Out: the two nearest nodes (both start
// at 10000 away; a nearer node makes the old nearest the second), the
// point's place e along their segment (clamped; a segment below 0.005 is
// the nearest node), and the direction blended between their directions.
int cR5a0::RocketPathDirection(const D3DXVECTOR4& point, D3DXVECTOR4* direction)
{
    int nearest = -1, second = -1;
    float dn = kFarNode5a0, ds = kFarNode5a0;
    for (int i = 0; i < kPathNodes; ++i) {
        const float d = Dist5a0(kRocketPath[i].position, point);
        if (d < dn) {
            // The old nearest has to move to second before it is overwritten. The comparison is
            // strict, so of two equally distant nodes the one with the lower index stays nearest.
            second = nearest;
            ds = dn;
            nearest = i;
            dn = d;
        } else if (d < ds) {
            second = i;
            ds = d;
        }
    }
    if (nearest < 0 || second < 0)
        return 0;
    const D3DXVECTOR4& a = kRocketPath[nearest].position;
    const D3DXVECTOR4& b = kRocketPath[second].position;
    const float sx = b.x - a.x, sy = b.y - a.y, sz = b.z - a.z;
    const float length = std::sqrt(sx * sx + sy * sy + sz * sz);
    float e = 0.0f;
    if (length >= kShortSegment5a0) {
        // Projects the point on the segment. With the nearest node at the origin, the second at
        // (0, 10, 0) and the point at height 3, t is 30 / 100 = 0.3, and the blend takes 0.3 of
        // the second direction and 0.7 of the nearest.
        float t = ((point.x - a.x) * sx + (point.y - a.y) * sy + (point.z - a.z) * sz) / (length * length);
        t = std::fmin(std::fmax(t, 0.0f), 1.0f);
        e = t; // the distance from the nearest node over the segment length
    }
    const D3DXVECTOR4& dA = kRocketPath[nearest].direction;
    const D3DXVECTOR4& dB = kRocketPath[second].direction;
    D3DXVECTOR3 v(dB.x * e + dA.x * (1.0f - e), dB.y * e + dA.y * (1.0f - e), dB.z * e + dA.z * (1.0f - e));
    const float n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Two opposite directions can cancel in the blend; the test keeps such a zero vector from
    // being divided by its own length.
    if (n > 0.0f)
        v = D3DXVECTOR3(v.x / n, v.y / n, v.z / n);
    *direction = D3DXVECTOR4(v.x, v.y, v.z, 0.0f);
    return 1;
}

void cR5a0::WatchRocketPath()
{
    // The reset comes before the height test, so it happens on each call, also when no path
    // direction follows.
    cColliderSet::Reset();
    if (gPlayer == nullptr || gPlayer->Position().y < kPathFloor5a0)
        return;
    D3DXVECTOR4 direction;
    if (RocketPathDirection(gPlayer->Position(), &direction))
        cColliderSet::SetDirection(D3DXVECTOR3(direction.x, direction.y, direction.z));
}

void cR5a0::AlignToClimbPath()
{
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return;
    // Finds the segment of kClimbAxis at the player's height, drops a perpendicular on its line
    // and turns the player's up away from that foot point. Below the first point or from height
    // 2900 up no segment matches, and neither the up direction nor radialDistance changes.
    const D3DXVECTOR4 p = player->Position();
    for (int i = 0; i + 1 < kClimbPoints && i < 13; ++i) {
        const D3DXVECTOR3& a = kClimbAxis[i];
        const D3DXVECTOR3& b = kClimbAxis[i + 1];
        // The interval holds its lower end and not its upper one, so a height equal to a shared
        // point belongs to one segment, the higher.
        if (!(a.y <= p.y && p.y < b.y))
            continue;
        D3DXVECTOR3 axis = b - a;
        const float len = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
        if (len <= 0.0f)
            return;
        axis = D3DXVECTOR3(axis.x / len, axis.y / len, axis.z / len);
        const D3DXVECTOR3 ap(p.x - a.x, p.y - a.y, p.z - a.z);
        // t is the distance along the unit axis and q the foot of the perpendicular. On the last,
        // nearly vertical segment a player at (5, 2700, 0) gets a foot close to (0, 2700, 0), an
        // outward direction of about (1, 0, 0) and a radialDistance of about 5.
        const float t = ap.x * axis.x + ap.y * axis.y + ap.z * axis.z;
        const D3DXVECTOR3 q(a.x + axis.x * t, a.y + axis.y * t, a.z + axis.z * t);
        D3DXVECTOR3 out(p.x - q.x, p.y - q.y, p.z - q.z);
        const float r = std::sqrt(out.x * out.x + out.y * out.y + out.z * out.z);
        // Exactly on the axis there is no outward direction, so the turn is skipped, yet
        // radialDistance is still stored as 0.
        if (r > 0.0f)
            player->TurnUpToward(D3DXVECTOR3(out.x / r, out.y / r, out.z / r), 0.1f, 3.14159265f);
        radialDistance = r;
        return;
    }
}

void cR5a0::SelectFilterSwitch(int n)
{
    // The list must hold each number that WatchFilterSwitches can choose (0, 1, 2, 4, 14); one
    // left out would stay on after the next is selected.
    for (int s : {0, 1, 2, 4, 11, 12, 13, 14, 15, 16, 17})
        Filter5a0(0, s);
    Filter5a0(1, n);
}

void cR5a0::SelectFilterArea(int n)
{
    for (int s : {0, 1, 4, 11, 12, 13, 14, 15})
        FilterArea5a0(0, s);
    FilterArea5a0(1, n);
}

namespace {

bool InBossBattle5a0()
{
    return G5a0(R5a0::SCE_FLAG_BOSS_BATTLE_BEGIN) && !G5a0(R5a0::SCE_FLAG_BOSS_BATTLE_END);
}

} // namespace

void cR5a0::WatchFilterSwitches()
{
    if (InBossBattle5a0()) {
        // During the battle 11, 12 and 13 are left alone, since ApplyAmbience2 to 4 switch them
        // for kBossRoom. Filter 4 is cleared here and also belongs to ApplyAmbience1 and 5, so
        // when kBossRoom is the current room, whichever of this watcher and WatchAmbience runs
        // last decides it.
        for (int s : {0, 1, 2, 4, 14, 15, 16, 17})
            Filter5a0(0, s);
        return;
    }
    int n = 0;
    if (G5a0(SCE_FLAG_LOOK_UNDER) && G5a0(SCE_FLAG_FALL_01) && G5a0(SCE_FLAG_FALL_02) && G5a0(SCE_FLAG_FALL_02_END)) {
        n = 2;
        if (G5a0(SCE_FLAG_FALL_03) && G5a0(SCE_FLAG_FALL_03_ON_SLOW)) {
            n = 1;
            if (G5a0(SCE_FLAG_DELETE_BIKE) && G5a0(SCE_FLAG_FALL_03_END) && G5a0(SCE_FLAG_METEOR_START) &&
                G5a0(SCE_FLAG_BOSS_BATTLE_BEGIN)) {
                // The battle itself returned above, so 4 is reached only after the battle and
                // lasts until the planet series begins.
                n = 4;
                if (G5a0(SCE_FLAG_BOSS_BATTLE_END) && G5a0(SCE_FLAG_PLANET_SERIES_BEGIN))
                    n = 14;
            }
        }
    }
    SelectFilterSwitch(n);
}

void cR5a0::WatchFilterAreas()
{
    if (InBossBattle5a0()) {
        for (int s : {0, 1, 4, 14, 15})
            FilterArea5a0(0, s);
        return;
    }
    // The ladder differs from that of WatchFilterSwitches: it has no step for 2, waits for
    // SCE_FLAG_DELETE_BIKE before leaving 0, and goes on to 15 when the atmosphere part starts.
    int n = 0;
    if (G5a0(SCE_FLAG_LOOK_UNDER) && G5a0(SCE_FLAG_FALL_01) && G5a0(SCE_FLAG_FALL_02) && G5a0(SCE_FLAG_FALL_03) &&
        G5a0(SCE_FLAG_DELETE_BIKE)) {
        n = 1;
        if (G5a0(SCE_FLAG_FALL_03_END) && G5a0(SCE_FLAG_METEOR_START) && G5a0(SCE_FLAG_BOSS_BATTLE_BEGIN)) {
            n = 4;
            if (G5a0(SCE_FLAG_BOSS_BATTLE_END) && G5a0(SCE_FLAG_PLANET_SERIES_BEGIN)) {
                n = 14;
                if (G5a0(SCE_FLAG_PLANET_SERIES_END) && G5a0(SCE_FLAG_ATMOSPHERE_START))
                    n = 15;
            }
        }
    }
    SelectFilterArea(n);
}

void cR5a0::WatchEffectGroups()
{
    if (effectGroupsOn != 1 || InBossBattle5a0())
        return;
    // The starting set is written first, then the steps are replayed on each call and the last
    // write to a group wins. With the flags up to SCE_FLAG_FALL_02_SLOW set, 3 gives way to 4 and
    // 4 to 7, leaving 0, 7 and 14 on.
    for (int g : {0, 3, 14})
        Effect5a0(1, g);
    for (int g : {1, 4, 6, 7, 10, 11, 15})
        Effect5a0(0, g);
    // Each step only when the one before it was taken.
    if (!(G5a0(SCE_FLAG_LOOK_UNDER) && G5a0(SCE_FLAG_FALL_01)))
        return;
    Effect5a0(0, 3), Effect5a0(1, 4);
    if (!(G5a0(SCE_FLAG_FALL_02) && G5a0(SCE_FLAG_FALL_02_SLOW)))
        return;
    Effect5a0(0, 4), Effect5a0(1, 7);
    if (!(G5a0(SCE_FLAG_FALL_02_END) && G5a0(SCE_FLAG_FALL_03)))
        return;
    Effect5a0(0, 14), Effect5a0(1, 15);
    if (!(G5a0(SCE_FLAG_DELETE_BIKE) && G5a0(SCE_FLAG_METEOR_START)))
        return;
    // After this step 1, 6 and 15 are on. The next one leaves just 1, and because the battle
    // returns at the top, that state is first seen when the battle is over.
    Effect5a0(0, 0), Effect5a0(1, 1), Effect5a0(1, 6), Effect5a0(0, 7);
    if (!G5a0(SCE_FLAG_BOSS_BATTLE_BEGIN))
        return;
    Effect5a0(0, 15), Effect5a0(0, 6);
    if (!(G5a0(SCE_FLAG_BOSS_BATTLE_END) && G5a0(SCE_FLAG_PLANET_SERIES_BEGIN)))
        return;
    Effect5a0(1, 10);
    if (!(G5a0(SCE_FLAG_PLANET_SERIES_END) && G5a0(SCE_FLAG_ATMOSPHERE_START)))
        return;
    Effect5a0(0, 10), Effect5a0(1, 11);
    if (G5a0(kFlagTimeOut))
        Effect5a0(0, 11);
}

void cR5a0::WatchRoomOverride()
{
    // These tests are independent and the last match wins, unlike the nested ones in
    // WatchDisplayLayers: SCE_FLAG_ATMOSPHERE_END alone gives kAtmosphereRoom whatever the earlier
    // flags say. The order of the tests is therefore the priority.
    int room = kFirstSubRoom;
    if (G5a0(SCE_FLAG_FALL_02_END))
        room = 0x5a2;
    if (G5a0(SCE_FLAG_METEOR_START))
        room = 0x5a3;
    if (G5a0(SCE_FLAG_BOSS_BATTLE_BEGIN))
        room = kBossRoom;
    if (G5a0(SCE_FLAG_PLANET_SERIES_BEGIN) || G5a0(SCE_FLAG_ATMOSPHERE_START))
        room = kPlanetRoom;
    if (G5a0(SCE_FLAG_ATMOSPHERE_END))
        room = kAtmosphereRoom;
    SetRoomOverride(room);
}

// ---- spawning along the rockets

// The spawn groups in the order of their slots in the position cache.
const cR5a0::cSpawnGroup cR5a0::kSpawnGroups[kSpawnGroupCount] = {
    {kGm0512, 5, 0, 0x1, 250.0f, 0, 0, 0.0f},      {kGm0513, 1, 5, 0x2, 250.0f, 0, 0, 0.0f},
    {kGm0510, 84, 6, 0x4, 220.0f, 0, 1, 20.0f},    {kGm0511, 72, 90, 0x8, 500.0f, 0, 1, 20.0f},
    {kEm0070, 4, 162, 0x10, 360.0f, 0, 0, 20.0f},  {kEm0030, 84, 166, 0x20, 100.0f, 0, 1, 20.0f},
    {kGm01d6, 3, 250, 0x40, 550.0f, 1, 0, 0.0f},   {kEm0010, 28, 253, 0x80, 150.0f, 0, 0, 0.0f},
    {kEm0011, 16, 281, 0x100, 150.0f, 0, 0, 0.0f},
};

const cR5a0::cSpawnGroup* cR5a0::FindSpawnGroup(std::uint32_t id)
{
    // The indices repeat the order of kSpawnGroups by hand, so a row moved or inserted there must
    // be renumbered here and in GroupStates.
    switch (id) {
    case kGm0512: return &kSpawnGroups[0];
    case kGm0513: return &kSpawnGroups[1];
    case kGm0510: return &kSpawnGroups[2];
    case kGm0511: return &kSpawnGroups[3];
    case kEm0070: return &kSpawnGroups[4];
    case kEm0030: return &kSpawnGroups[5];
    case kGm01d6: return &kSpawnGroups[6];
    case kEm0010: return &kSpawnGroups[7];
    case kEm0011: return &kSpawnGroups[8];
    default: return nullptr;
    }
}

std::int32_t* cR5a0::GroupStates(const cSpawnGroup& g)
{
    // One state array per row, in table order. The index comes from the address of g, so g must be
    // a reference into kSpawnGroups; a copy of a row would give a meaningless index.
    std::int32_t* const states[kSpawnGroupCount] = {gm0512States,  &gm0513State,  gm0510States,
                                                    gm0511States,  em0070States,  em0030States,
                                                    gm01d6States,  em0010States,  em0011States};
    return states[&g - kSpawnGroups];
}

std::int32_t* cR5a0::SpawnState(std::uint32_t id, int entry)
{
    const cSpawnGroup* g = FindSpawnGroup(id);
    if (g == nullptr)
        return nullptr;
    // The cast turns a negative entry into a huge number, so one comparison rejects both ends: -1
    // becomes 4294967295.
    if (static_cast<std::uint32_t>(entry) < g->size)
        return GroupStates(*g) + entry;
    // Each group reports once; its bit in badEntryLogged silences later bad entries of the same
    // group.
    if ((badEntryLogged & g->bit) == 0) {
        badEntryLogged |= g->bit;
        HwDebugPrint("[R5a0] entry %d of %05x is beyond its %u spawn states\n", entry, id, g->size);
    }
    return nullptr;
}

// ReadGroupPositions. In: the group's placement positions, the difficulty.
// Out: the cache holds the position of each state-0 entry on this
// difficulty, and a point beyond every reach for the others and for those
// the placements do not know yet, which are asked again every
// kPositionRetryFrames; a difficulty change reads every group again.
void cR5a0::ReadGroupPositions(const cSpawnGroup& g)
{
    const std::uint32_t difficulty = DifficultyBit();
    // Entries differ by difficulty, so a change clears all the read bits and each group then takes
    // the first-read path again when it is next asked for.
    if (difficulty != positionsDifficulty) {
        positionsDifficulty = difficulty;
        positionsRead = 0;
    }
    const std::uint32_t index = static_cast<std::uint32_t>(&g - kSpawnGroups);
    const std::uint32_t bit = 1u << index;
    const bool first = (positionsRead & bit) == 0;
    // After the first read the work is repeated only while some position is missing, and then only
    // on the retry frames.
    if (!first && (groupMissing[index] == 0 || nearSpawnFrames % kPositionRetryFrames != 0))
        return;
    positionsRead |= bit;
    groupMissing[index] = 0;
    const std::int32_t* states = GroupStates(g);
    const D3DXVECTOR4 far(kFarEntry5a0, kFarEntry5a0, kFarEntry5a0, 1.0f);
    for (std::uint32_t n = 0; n < g.size; ++n) {
        D3DXVECTOR4& at = entryPositions[g.base + n];
        const int entry = static_cast<int>(n);
        const bool wanted = states[n] == 0 && (EntryMask(g.id, entry) & difficulty) != 0;
        // A retry touches just the entries still wanted and still at the far point. The exact
        // float comparison holds because the same constant was stored there.
        if (!first && (!wanted || at.x != kFarEntry5a0))
            continue;
        if (!wanted) {
            at = far;
        } else if (EntryPosition(&at, g.id, entry) == 0) {
            at = far;
            ++groupMissing[index];
        }
    }
}

// SpawnWhenNear. In: the entry's state word, the difficulty, its held
// placement's position (read once a start), the player and its ground
// contact. Out: the hold released and the state 1 when the entry is on
// this difficulty, within the type's distance (the height alone for
// gm01d6), not behind the player's standing direction, and not made yet.
// The object search comes last: it is the dear test.
void cR5a0::SpawnWhenNear(std::uint32_t id, int entry, std::int32_t* state)
{
    // State 0 is waiting, 1 released, and 2 retired by RetireBelowPlayer. Anything but 0 ends
    // here, so an entry is released at most once while its state word is not reset.
    cGameObj* player = gPlayer;
    if (player == nullptr || state == nullptr || *state != 0 || !IsEntryOnDifficulty(id, entry))
        return;
    const cSpawnGroup* group = FindSpawnGroup(id);
    if (group == nullptr || static_cast<std::uint32_t>(entry) >= group->size)
        return;
    const cSpawnGroup* rule = group;
    ReadGroupPositions(*group);
    D3DXVECTOR4* at = &entryPositions[group->base + static_cast<std::uint32_t>(entry)];
    const D3DXVECTOR4& p = player->Position();
    const float dx = at->x - p.x, dy = at->y - p.y, dz = at->z - p.z;
    // Squares are compared, which saves the root. The far point is no danger: 1.0e15 squared is
    // 1.0e30, well inside float range and far over the largest limit, 500 * 500 = 250000.
    const float limit = rule->distance * rule->distance;
    if (rule->heightOnly != 0 ? dy * dy > limit : dx * dx + dy * dy + dz * dz > limit)
        return;
    if (rule->aheadTest != 0) {
        // The vector from the contact point to the player is the way it stands. A negative dot
        // product puts the entry on the other side of the surface plane through the contact;
        // exactly 0 still passes.
        const D3DXVECTOR4& c = player->contact.GetContactPoint();
        const float vx = p.x - c.x, vy = p.y - c.y, vz = p.z - c.z;
        if ((at->x - c.x) * vx + (at->y - c.y) * vy + (at->z - c.z) * vz < 0.0f)
            return;
    }
    // If the object already exists, the entry keeps state 0 and groupLive is not raised.
    if (Placed(id, entry) != nullptr)
        return;
    Hold(id, entry, 0);
    *state = 1;
    // Paired with the decrement in RetireBelowPlayer. SpawnGroup skips its keep and retire pass
    // when this count is 0, so a release that did not raise it could leave entries unattended.
    ++groupLive[group - kSpawnGroups];
    // Out of the count's reach from now on.
    *at = D3DXVECTOR4(kFarEntry5a0, kFarEntry5a0, kFarEntry5a0, 1.0f);
}

void cR5a0::KeepOnPlayerGround(std::uint32_t id, int entry, std::int32_t* state)
{
    if (gPlayer == nullptr || state == nullptr || *state != 1 || !IsEntryOnDifficulty(id, entry))
        return;
    // The release may come before the object exists; until it does, the state stays 1 and the call
    // does nothing.
    cGameObj* o = Placed(id, entry);
    if (o == nullptr)
        return;
    // The object is taken off its parent first, then given the player's ground, so that it no
    // longer hangs on two things at once.
    if (o->GetAttachParent() != nullptr)
        o->Detach(0);
    o->CopyGround(gPlayer);
}

void cR5a0::RetireBelowPlayer(std::uint32_t id, int entry, std::int32_t* state)
{
    const cSpawnGroup* rule = FindSpawnGroup(id);
    // A retireAbove of 0 in the table switches retirement off for that group.
    if (gPlayer == nullptr || rule == nullptr || rule->retireAbove <= 0.0f || state == nullptr || *state != 1)
        return;
    cGameObj* o = Placed(id, entry);
    if (o == nullptr)
        return;
    // Strictly more than the limit: with 20 and the player at height 1000, an object at 980 stays
    // and one at 979 goes. State 2 is final here, as SpawnWhenNear accepts only 0.
    if (gPlayer->Position().y - o->Position().y > rule->retireAbove) {
        o->Retire();
        *state = 2;
        --groupLive[rule - kSpawnGroups];
    }
}

// SpawnGroup. In: the group's states, its entries' positions and masks,
// the player. Out: SpawnWhenNear for each state-0 entry on this
// difficulty within the type's reach (the test it makes first, on the
// positions read once a start), then with keep and retire the two for
// each state-1 entry while the group has any.
namespace {

// The entries within reach: a loop without branches over the cache, where
// an entry the watcher may not spawn stands out of reach.
template <bool kHeightOnly>
int CountNear5a0(const D3DXVECTOR4* at, int n0, const D3DXVECTOR4& p, float limit)
{
    int count = 0;
    for (int n = 0; n < n0; ++n) {
        const float dy = at[n].y - p.y;
        float d2 = dy * dy;
        if constexpr (!kHeightOnly) {
            const float dx = at[n].x - p.x, dz = at[n].z - p.z;
            d2 += dx * dx + dz * dz;
        }
        // The limit itself counts as near, matching SpawnWhenNear, which turns away only what is
        // beyond it.
        count += d2 <= limit ? 1 : 0;
    }
    return count;
}

} // namespace

// SpawnGroup. In: the group's states, its entries' cached positions, the
// player. Out: SpawnWhenNear on each state-0 entry, when a first count
// finds one it may spawn within reach;
// then with keep and retire the two on each state-1 entry while the group
// has any.
void cR5a0::SpawnGroup(std::uint32_t id, int count, int keepAndRetire)
{
    const cSpawnGroup* group = FindSpawnGroup(id);
    if (group == nullptr || gPlayer == nullptr)
        return;
    ReadGroupPositions(*group);
    std::int32_t* states = GroupStates(*group);
    // The caller's count is capped by the table, so a larger one cannot run past the group's
    // states into the next group's positions.
    const int n0 = count < static_cast<int>(group->size) ? count : static_cast<int>(group->size);
    const D3DXVECTOR4 p = gPlayer->Position();
    const float limit = group->distance * group->distance;
    const D3DXVECTOR4* at = entryPositions + group->base;
    const int spawnable =
        group->heightOnly != 0 ? CountNear5a0<true>(at, n0, p, limit) : CountNear5a0<false>(at, n0, p, limit);
    // The count is only a gate: when nothing is in reach the whole loop is skipped. A positive
    // count does not promise a spawn, since the standing direction and the object search are
    // tested later.
    for (int n = 0; spawnable > 0 && n < n0; ++n)
        if (states[n] == 0)
            SpawnWhenNear(id, n, states + n);
    // SpawnWhenNear has just updated the live count, so an entry released in this call already
    // passes through the loop below.
    if (keepAndRetire == 0 || groupLive[group - kSpawnGroups] <= 0)
        return;
    for (int n = 0; n < n0; ++n)
        if (states[n] == 1) {
            KeepOnPlayerGround(id, n, states + n);
            RetireBelowPlayer(id, n, states + n);
        }
}

void cR5a0::WatchNearSpawns()
{
    if (gPlayer == nullptr || GameFlags::Test(2, kSpawnBlocked5a0))
        return;
    // Counts only the frames on which spawning is allowed, so the retries in ReadGroupPositions
    // pause together with it.
    ++nearSpawnFrames;
    // Each group has a window between two progress flags: kGm0511, for one, stops at
    // SCE_FLAG_FALL_02_SLOW, where kEm0030 starts. When a window closes, keeping and retiring stop
    // too, and objects already released are no longer handled here.
    if (!G5a0(SCE_FLAG_FALL_01)) {
        SpawnGroup(kGm0512, 5, 0);
        SpawnGroup(kGm0513, 1, 0);
    } else {
        if (!G5a0(SCE_FLAG_FALL_03))
            SpawnGroup(kGm0510, 84, 1);
        if (!G5a0(SCE_FLAG_FALL_02_SLOW))
            SpawnGroup(kGm0511, 72, 1);
    }
    if (G5a0(SCE_FLAG_LOOK_UNDER) && !G5a0(SCE_FLAG_FALL_02_END))
        SpawnGroup(kEm0070, 4, 1);
    if (G5a0(SCE_FLAG_FALL_02_SLOW) && !G5a0(SCE_FLAG_DELETE_BIKE))
        SpawnGroup(kEm0030, 84, 1);
    if (G5a0(SCE_FLAG_FALL_03) && !G5a0(SCE_FLAG_DELETE_BIKE))
        SpawnGroup(kGm01d6, 3, 0);
    if (G5a0(SCE_FLAG_DELETE_BIKE) && !G5a0(SCE_FLAG_METEOR_END)) {
        SpawnGroup(kEm0010, 28, 0);
        SpawnGroup(kEm0011, 16, 0);
    }
}

// ---- ambience

void cR5a0::ApplyAmbience1(int v)
{
    SetRoomObjectDisplayParam(v, 0, kBossRoom);
    SetRoomCollisionParam(v, 0, kBossRoom);
    Effect5a0(v, 1);
    SetRoomFilterParam(v, 4, kBossRoom);
    SetRoomFilterParam2(v, 4, kBossRoom);
}

namespace {

void AmbienceSet5a0(int v, int group, int effect, int filter)
{
    SetRoomObjectDisplayParam(v, group, R5a0::kBossRoom);
    SetRoomCollisionParam(v, group, R5a0::kBossRoom);
    SetRoomEffectParam(v, effect, R5a0::kBossRoom);
    SetRoomFilterParam(v, filter, R5a0::kBossRoom);
    SetRoomFilterParam2(v, filter, R5a0::kBossRoom);
}

} // namespace

void cR5a0::ApplyAmbience2(int v)
{
    AmbienceSet5a0(v, 11, 2, 11);
}

void cR5a0::ApplyAmbience3(int v)
{
    AmbienceSet5a0(v, 13, 8, 13);
}

void cR5a0::ApplyAmbience4(int v)
{
    AmbienceSet5a0(v, 12, 5, 12);
}

void cR5a0::ApplyAmbience5(int v)
{
    SetRoomObjectDisplayParam(v, 20, kBossRoom);
    SetRoomEffectParam(v, 12, kBossRoom);
    SetRoomFilterParam(v, 4, kBossRoom);
    SetRoomFilterParam2(v, 4, kBossRoom);
}

void cR5a0::WatchAmbience()
{
    // All five are switched off before one is switched on, and the order matters because they
    // share members: ApplyAmbience1 and 5 both own filter 4, so an off call for one after the on
    // call for the other would turn it off.
    ApplyAmbience1(0);
    ApplyAmbience2(0);
    ApplyAmbience3(0);
    ApplyAmbience4(0);
    ApplyAmbience5(0);
    switch (ambienceMode) {
    case 0:
        SetRoomEffectParam(ProgressFlagSetAndClear(SCE_FLAG_BOSS_BATTLE_BEGIN, SCE_FLAG_PLANET_SERIES_BEGIN), 12,
                           CurrentRoom5a0());
        break;
    case 1:
        // Modes 1 and 3, and 5 during its countdown, choose a query mask; the other modes leave
        // the one last set.
        ColGroupSets::SetQueryMask(kBaseQueryMask5a0);
        ApplyAmbience1(1);
        break;
    case 2: ApplyAmbience2(1); break;
    case 3:
        ColGroupSets::SetQueryMask(kWaterQueryMask5a0);
        ApplyAmbience3(1);
        break;
    case 4: ApplyAmbience4(1); break;
    case 5:
        // Counting from 0, the first 856 calls look like mode 1 and the 857th switches to ambience
        // 5. The counter is then pinned at 857, so it cannot run on and overflow.
        if (++ambienceCounter > 856) {
            ambienceCounter = 857;
            ApplyAmbience5(1);
        } else {
            ColGroupSets::SetQueryMask(kBaseQueryMask5a0);
            ApplyAmbience1(1);
        }
        break;
    default: break;
    }
    if (ambienceMode != 0)
        for (int g : {0, 3, 4, 6, 7, 10, 11, 14, 15})
            Effect5a0(0, g);
}

// ---- meteors and planets

void cR5a0::WatchMeteorRain()
{
    // At least five calls pass after a meteor is made. The timer is pinned at 5 and set to 0 only
    // after a creation, so a failed test or draw is tried again on the very next call.
    if (++meteorTimer < 5)
        return;
    meteorTimer = 5;
    cGameObj* a = Placed(kGm0564, 0);
    cGameObj* b = Placed(kGm0565, 0);
    cGameObj* c = Placed(kGm0566, 0);
    cGameObj* player = gPlayer;
    if (a == nullptr || b == nullptr || c == nullptr || player == nullptr)
        return;
    const float z = player->Position().z;
    // The player's z must lie between the second marker and the first. The third marker has only
    // to exist.
    if (z > a->Position().z || z < b->Position().z)
        return;
    // Goes on only when the draw is 0 and no kGm0508 is counted, which spaces the meteors out
    // irregularly and keeps this watcher from adding to one already there.
    if ((gRandom.RangeUInt(0, 5) & 0xFFFF) != 0 || ObjManager::CountById(kGm0508, 0) > 0)
        return;
    ObjSpawnInfo spawn;
    spawn.position = player->Position();
    spawn.position.x += 50.0f * gRandom.Signed();
    spawn.position.y += 20.0f * gRandom.Signed();
    spawn.position.z += 100.0f;
    spawn.variant = 1;
    OpeningRooms::Create(kGm0508, &spawn);
    meteorTimer = 0;
}

void cR5a0::LaunchMeteor()
{
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return;
    // The meteor starts 800 along the player's own up axis, so it comes from overhead even when
    // the player stands on a slanted rocket. For an upright player at height 100 it starts between
    // 600 and 1200 after the random shift.
    const D3DXVECTOR4 up = Turn5a0(player->RotationMatrix(), D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f));
    ObjSpawnInfo spawn;
    spawn.position = player->Position();
    spawn.position.x += 800.0f * up.x + gRandom.RangeFloat(-300.0f, 300.0f);
    spawn.position.y += 800.0f * up.y + gRandom.RangeFloat(-300.0f, 300.0f);
    spawn.position.z += 800.0f * up.z + gRandom.RangeFloat(-300.0f, 300.0f);
    cObj* meteor = OpeningRooms::Create(kGm0508, &spawn);
    if (meteor != nullptr) {
        const D3DXVECTOR4& c = player->contact.GetContactPoint();
        // The aim is the x and z of the player's ground contact at this moment; later movement
        // does not change the values passed.
        RocketAscentGimmicks::Launch(meteor, c.x, c.z);
    }
}

void cR5a0::WatchPlanets()
{
    cGameObj* planets[9];
    int glowing = 0;
    for (int i = 0; i < 9; ++i) {
        // Relies on the nine ids being consecutive from kGm0561. If one planet is absent the whole
        // watcher waits.
        planets[i] = Placed(kGm0561 + static_cast<std::uint32_t>(i), 0);
        if (planets[i] == nullptr)
            return;
        glowing += RocketAscentGimmicks::IsGlowing(planets[i]);
    }
    // With two or more glowing no other is lit; with none or one, the nearest unlit planet is
    // next.
    if (glowing > 1 || gPlayer == nullptr)
        return;
    cGameObj* best = nullptr;
    float bestDistance = 0.0f;
    for (cGameObj* p : planets) {
        if (RocketAscentGimmicks::IsLit(p))
            continue;
        const float d = Dist5a0(p->Position(), gPlayer->Position());
        // On equal distances the later planet in the array wins, because the comparison includes
        // equality.
        if (best == nullptr || d <= bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    RocketAscentGimmicks::Light(best);
}

void cR5a0::WatchBossCheckpoint()
{
    const int checkpoint = BossCheckpoint();
    // Comparing with the saved value makes each checkpoint save once, although this runs on every
    // frame.
    if (checkpoint == 0 || checkpoint == SavedBossCheckpoint())
        return;
    SetSavedBossCheckpoint(checkpoint);
    SetProgressFlag(kFlagBossCheckpoint);
    SetProgressFlag(SCE_FLAG_BOSS_BATTLE_FIRE);
    SetProgressFlag(SCE_FLAG_BOSS_BATTLE_WATER);
    // The begin flag is cleared just for the save and set again after it, so the checkpoint is
    // stored with the battle not yet begun while the running battle goes on. The flags set above
    // stay set and go into the save.
    ClearProgressFlag(SCE_FLAG_BOSS_BATTLE_BEGIN);
    RoomSaveCheckpoint(11, roomId);
    SetProgressFlag(SCE_FLAG_BOSS_BATTLE_BEGIN);
}
