/*
 * Keeps what the room asks of the player and the partner in two static records, and passes the
 * vehicle calls on to the player's ride. Each call writes its record first, so the words are kept
 * even when there is no pl0000 to act. The other calls stop at the record.
 */
#include "player/PlayerRocketWords.h"

#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "player/pl0000.h"

namespace PlayerRocket {

namespace {

cPlayerRocketWords gRocketPlayer;
cPlayerRocketWords gRocketPartner;

// The vehicle calls reach the player's ride operations (nothing without a
// player).
pl0000* RocketRider()
{
    // Gives null both without a player and for a player of another class; callers must test it.
    return dynamic_cast<pl0000*>(gPlayer);
}

} // namespace

cPlayerRocketWords& Words()
{
    return gRocketPlayer;
}

cPlayerRocketWords& PartnerWords()
{
    return gRocketPartner;
}

void Reset()
{
    // Assigns in place, so references from Words and PartnerWords stay valid. Not all defaults are
    // zero: groundAttribute returns to -1 and slopeCheck to 1.
    gRocketPlayer = cPlayerRocketWords();
    gRocketPartner = cPlayerRocketWords();
}

void RideVehicle(cObj* vehicle, float speed)
{
    gRocketPlayer.vehicle = vehicle;
    gRocketPlayer.vehicleSpeed = speed;
    HwDebugPrint("[pl0000] ride vehicle %.0f\n", static_cast<double>(speed));
    // The ride takes whole units: a speed of 12.9 begins it at 12, while the record keeps 12.9.
    if (pl0000* p = RocketRider())
        p->BeginVehicleRide(vehicle, static_cast<int>(speed));
}

// The cruise: the speed with the rider turned around.
void SetVehicleSpeed(float speed)
{
    gRocketPlayer.vehicleSpeed = speed;
    if (pl0000* p = RocketRider())
        p->SetVehicleCruise(speed);
}

void SetVehicleSpeedOnly(float speed)
{
    gRocketPlayer.vehicleSpeed = speed;
    if (pl0000* p = RocketRider())
        p->SetVehicleSpeed(speed);
}

void RequestUpToward(const D3DXVECTOR4& target, float rate)
{
    gRocketPlayer.upToward = target;
    gRocketPlayer.upRate = rate;
    ++gRocketPlayer.upRequests;
}

void SetHopTarget(const D3DXVECTOR4& point, const D3DXVECTOR4&, int last)
{
    gRocketPlayer.hopPoint = point;
    gRocketPlayer.lastHopFlag = last;
    ++gRocketPlayer.hopTargets;
}

// Has its own counter but shares the hop point and last flag with SetHopTarget, so the later call
// of either wins.
void SetHopTargetEasy(const D3DXVECTOR4& point, const D3DXVECTOR4&, int last)
{
    gRocketPlayer.hopPoint = point;
    gRocketPlayer.lastHopFlag = last;
    ++gRocketPlayer.easyHopTargets;
}

void RequestBounce(const D3DXVECTOR4&)
{
    ++gRocketPlayer.bounces;
}

void FallOffVehicle()
{
    ++gRocketPlayer.fellOff;
    gRocketPlayer.vehicle = nullptr;
    HwDebugPrint("[pl0000] fall off vehicle\n");
    // The record is updated regardless, but the crash starts only during an active ride.
    if (pl0000* p = RocketRider(); p != nullptr && p->rideActive != 0)
        p->StartVehicleCrash();
}

// The recorded vehicle stays set here; FallOffVehicle and LeaveVehicle are the calls that null it.
void JumpOffVehicle(const D3DXVECTOR4& point)
{
    ++gRocketPlayer.jumpedOff;
    gRocketPlayer.jumpPoint = point;
    HwDebugPrint("[pl0000] jump off vehicle\n");
    if (pl0000* p = RocketRider(); p != nullptr && p->rideActive != 0)
        p->StartVehicleDismount(point);
}

void LeaveVehicle()
{
    ++gRocketPlayer.left;
    gRocketPlayer.vehicle = nullptr;
    if (pl0000* p = RocketRider(); p != nullptr && p->rideActive != 0)
        p->EndVehicleRide();
}

// Counts and logs only; the player object is not touched.
void ForceDeath()
{
    ++gRocketPlayer.deaths;
    HwDebugPrint("[pl0000] forced death\n");
}

void SetAlignRate(int, float rate)
{
    gRocketPlayer.alignRate = rate;
}

void LinkToTarget(cObj* target, int bone, int partner)
{
    // Any nonzero partner selects the partner's record. The bone is stored even when a null target
    // clears the link.
    cPlayerRocketWords& w = partner != 0 ? gRocketPartner : gRocketPlayer;
    w.linkTarget = target;
    w.linkBone = bone;
}

void CheckWeaponSetSwitch()
{
    ++gRocketPlayer.weaponChecks;
}

void ResetCameraReference()
{
    ++gRocketPlayer.cameraResets;
}

void AttachCostumePart(int, int)
{
    ++gRocketPlayer.costumeParts;
}

void SetLookPoint(const D3DXVECTOR4& point)
{
    gRocketPlayer.lookPoint = point;
}

void SetSlopeCheck(int on)
{
    gRocketPlayer.slopeCheck = on;
}

} // namespace PlayerRocket
