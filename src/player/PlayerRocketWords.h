#pragma once
// Least forms of the player's and the partner's (pl004f) words and field
// actions that room 0x5a0 drives: riding the bike, the up-direction and
// align requests, the hop chain, the bounce, the falls and jumps off the
// vehicle, the link to a boss, the costume part. One record for the player
// and one for the partner; each call is counted or kept, and the falls and
// jumps logged. The vehicle calls also reach the player's vehicle ride
// (begin, cruise, speed, crash, dismount, end). The actions themselves come with the player's field action
// family; tests set the words the room reads (bounce, defeat, the mesh the
// player stands on).

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;

struct cPlayerRocketWords {
    // Read by the room.
    std::int32_t bounce = 0;          // set in a frame the player bounced
    std::int32_t defeated = 0;        // the planet series lost
    std::int32_t jumping = 0;         // jumping off the vehicle
    std::int32_t groundAttribute = -1; // mesh attribute under the player, -1 none
    const cObj* groundOwner = nullptr;  // the mesh's owner
    // Kept from the calls.
    const cObj* vehicle = nullptr;
    float vehicleSpeed = 0.0f;
    D3DXVECTOR4 upToward{0.0f, 0.0f, 0.0f, 1.0f};
    float upRate = 0.0f;
    std::int32_t upRequests = 0;
    std::int32_t hopTargets = 0, easyHopTargets = 0, lastHopFlag = 0;
    D3DXVECTOR4 hopPoint{0.0f, 0.0f, 0.0f, 1.0f};
    // The camera's point during the hops (the room writes it each hop frame).
    D3DXVECTOR4 hopCameraPoint{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t fellOff = 0, jumpedOff = 0, left = 0, deaths = 0, bounces = 0;
    D3DXVECTOR4 jumpPoint{0.0f, 0.0f, 0.0f, 1.0f};
    float alignRate = 0.0f;
    const cObj* linkTarget = nullptr;
    std::int32_t linkBone = 0;
    std::int32_t weaponChecks = 0, cameraResets = 0, costumeParts = 0;
    D3DXVECTOR4 lookPoint{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t slopeCheck = 1;
};

namespace PlayerRocket {

cPlayerRocketWords& Words();
cPlayerRocketWords& PartnerWords();
void Reset();

void RideVehicle(cObj* vehicle, float speed);
void SetVehicleSpeed(float speed);
void SetVehicleSpeedOnly(float speed);
void RequestUpToward(const D3DXVECTOR4& target, float rate);
void SetHopTarget(const D3DXVECTOR4& point, const D3DXVECTOR4& mirrored, int last);
void SetHopTargetEasy(const D3DXVECTOR4& point, const D3DXVECTOR4& mirrored, int last);
void RequestBounce(const D3DXVECTOR4& point);
void FallOffVehicle();
void JumpOffVehicle(const D3DXVECTOR4& point);
void LeaveVehicle();
void ForceDeath();
void SetAlignRate(int kind, float rate);
// The player's (or with partner 1 pl004f's) link target; null clears it.
void LinkToTarget(cObj* target, int bone, int partner = 0);
void CheckWeaponSetSwitch();
void ResetCameraReference();
void AttachCostumePart(int part, int on);
void SetLookPoint(const D3DXVECTOR4& point);
void SetSlopeCheck(int on);

} // namespace PlayerRocket
