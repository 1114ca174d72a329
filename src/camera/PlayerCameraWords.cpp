/*
 * Keeps the player's shared camera words and passes the camera's two calls on to the main player's
 * view. The calls are counted in the same record, so a Reset clears the counts too.
 */
#include "camera/PlayerCameraWords.h"

#include "obj/Player.h"
#include "obj/cPlayerView.h"

// Reset assigns a freshly built record, so a field added to the struct must be set here as well or
// it would hold an undefined value after a reset.
cPlayerCameraWords::cPlayerCameraWords()
    : controlBlock{}, specialMovement(0), lookAroundAllowed(0), forcedView(0), lockDrop(0), overheadView{0, 0},
      verticalSpeed(0.0f), climbing{0, 0, 0, 0}, ledge(0), noAutoPitch(0), turnAngle(0.0f),
      pendingAngles(0.0f, 0.0f, 0.0f, 0.0f), stickLengthSq(0.0f), stickYaw(0.0f), movementMode(0), offsetTarget(0),
      movementState{0, 0, 0, 0}, fixedDistance(0), accessory(0), weaponMode(0), aimObject(nullptr), partner(nullptr),
      linkedEm0603(nullptr), rideObject(nullptr), actionPhase(0), riddenProp(nullptr),
      riddenPropFlag(0), tilt(0.0f), specialContact(0), linkedObject(nullptr), enemyLinks{nullptr, nullptr},
      enemyLinkWord(0), aimOverride(0), specialState(0),
      cameraReferenceResets(0), cameraCuts(0)
{
    D3DXMatrixIdentity(&gravityFrame);
    D3DXMatrixIdentity(&gravityFrameInverse);
}

cPlayerCameraWords& PlayerCameraWords()
{
    static cPlayerCameraWords words;
    return words;
}

cGameObj* PlayerActionPartner()
{
    // The stored partner hides the view's own until it is set back to null.
    if (cGameObj* partner = PlayerCameraWords().partner)
        return partner;
    const cPlayerView* view = MainPlayerView();
    return view != nullptr ? view->ActionPartner() : nullptr;
}

void PlayerResetCameraReference()
{
    // Counted before the view is looked up, so the count rises even when there is no main player.
    ++PlayerCameraWords().cameraReferenceResets;
    if (cPlayerView* player = MainPlayerView())
        player->SnapshotWorld();
}

void PlayerOnCameraCut()
{
    // Counts requests, not cuts the player handled: without a view this is the sole effect.
    ++PlayerCameraWords().cameraCuts;
    if (cPlayerView* player = MainPlayerView())
        player->OnCameraCut();
}
