#pragma once
// The player character's words that the game camera reads: its gravity
// frame, the camera-control block, the movement, climbing and view words,
// and the two calls the camera makes on it. The main player publishes the
// words at the end of its update; the calls reach it through its view.
// Words no player step publishes keep what was last stored.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;

struct cPlayerCameraWords {
    static constexpr int kControlWords = 36;

    // Identity matrices, every word 0.
    cPlayerCameraWords();
    void Reset() { *this = cPlayerCameraWords(); }

    // The gravity frame (local to world, no translation) and its inverse.
    D3DXMATRIX gravityFrame;
    D3DXMATRIX gravityFrameInverse;
    // Word 0 bit 15: look-around button; word 1 bit 15: camera reset button;
    // words 4, 6, 7: stick magnitudes; word 10: camera stick x.
    std::int32_t controlBlock[kControlWords];
    std::int32_t specialMovement;
    std::int32_t lookAroundAllowed;
    std::int32_t forcedView;
    std::int32_t lockDrop;
    std::int32_t overheadView[2];
    float verticalSpeed;
    std::int32_t climbing[4];
    std::int32_t ledge;
    std::int32_t noAutoPitch;
    float turnAngle;
    // Pending Euler angles (pitch, yaw, roll).
    D3DXVECTOR4 pendingAngles;
    // Movement stick: squared length (axes about -1000..1000) and its yaw.
    float stickLengthSq;
    float stickYaw;
    // 0 idle, non-zero moving under stick control, 2 the slow mode.
    std::int32_t movementMode;
    std::int32_t offsetTarget;
    std::int32_t movementState[4];
    std::int32_t fixedDistance;
    std::int32_t accessory;
    std::int32_t weaponMode;
    // What the player's special actions bind it to (each may be null): the
    // object its aim points at, the partner of a forced action, the em0603
    // it is linked to; and the forced action's phase (0-7).
    cGameObj* aimObject;
    cGameObj* partner;
    cGameObj* linkedEm0603;
    // The object the player rides in a ride section (may be null).
    cGameObj* rideObject;
    std::int32_t actionPhase;
    // The prop a room script handed the player to ride or steer (may be
    // null) and that prop's flag word (the prop keeps it; read here until
    // props exist); the player's tilt (units of 10 degrees) and its
    // special-contact word.
    cGameObj* riddenProp;
    std::int32_t riddenPropFlag;
    float tilt;
    std::int32_t specialContact;
    // The object the player is linked to (its bone 2 is read; may be null).
    cGameObj* linkedObject;
    // The two enemy-link slots (the first: the target the attack search
    // found), the link word an em0100 matches, the aim override (the view
    // aims 100 units ahead) and the one-frame special-state word.
    cGameObj* enemyLinks[2];
    std::int32_t enemyLinkWord;
    std::int32_t aimOverride;
    std::int32_t specialState;

    // What the calls leave.
    std::int32_t cameraReferenceResets;
    std::int32_t cameraCuts;
};

cPlayerCameraWords& PlayerCameraWords();
// The partner of the player's forced action: the words' own (set by scripts
// and tests), else the one the player object holds; null without either.
cGameObj* PlayerActionPartner();
// The player copies its matrices to its camera reference copies (counted;
// the player object's previous-world copies when it exists).
void PlayerResetCameraReference();
// A camera cut (counted): with the stick beyond 300 the player keeps walking
// the way it walks.
void PlayerOnCameraCut();
