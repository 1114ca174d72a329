/*
 * Runs two hazards that watch the player's position. The rising level waits for Start, moves up
 * each frame in Update and checks the player's height in PreUpdate; done ends the check and leads
 * to Retire through a countdown. The obstacle uses hp as its armed state, renewing its strike
 * boxes while hp is above 0, and Spend disarms it for good. Neither touches the player's hit
 * points directly: one queues a command, the other uses attack volumes.
 */
#include "gimmick/gm01/gm0157.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjMath.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/cBankHolderObj.h"
#include "obj/cPlayerView.h"
#include "state/StateFlags.h"

// ---- the rising level

int gm0157::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    bank.Load(*this, kId, "gm0157", "gm0157.dat\\gm0157.eff");
    bank.Start(*this, 0);
    active = done = 0;
    retireCountdown = riseSpeed = 0.0f;
    Deactivate();
    return 1;
}

void gm0157::Release()
{
    // Effects tied to this object are ended before the bank they came from is released.
    EspManager::KillByKey(0, this, 0);
    bank.Release();
    cGameObj::Release();
}

void gm0157::Start()
{
    // A second Start is ignored, so it cannot put a speed chosen later through the SetRise calls
    // back to fast.
    if (active != 0)
        return;
    active = 1;
    riseSpeed = kRiseFast;
}

void gm0157::Finish()
{
    done = 1;
    retireCountdown = kFinishFrames;
}

void gm0157::PreUpdate()
{
    if (active == 0 || done != 0)
        return;
    cGameObj* player = gPlayer;
    const cPlayerView* view = MainPlayerView();
    // Only height is compared, at any x and z: with the level at y 10, a player at y 11.5 or lower
    // is caught.
    if (player == nullptr || (view != nullptr && view->InSpecialAction() != 0) || player->hp <= 0 ||
        IsStateFlag(0) != 0 || player->Position().y > Position().y + kKillHeight)
        return;
    // The player dies on its own worker.
    ObjCommandQueue::Push(player, kPlayerForceDeath, 1);
    EspManager::KillByKey(0, this, 0);
    // The countdown is not set here, so unless Finish set it the next Update takes it from 0 to -1
    // and retires the level at once. Finish allows 60 updates instead.
    done = 1;
}

void gm0157::Update()
{
    timeScale = timeScaleHandle.GetScale();
    // The halving comes on top of the channel's scale, and happens once even if both slow motions
    // run.
    if (SlowMotionManager::secondaryRunning.load() != 0 || SlowMotionManager::primaryRunning.load() != 0)
        timeScale *= 0.5f;
    if (done != 0) {
        retireCountdown -= 1.0f;
        if (retireCountdown <= 0.0f) {
            Retire();
            return;
        }
    }
    if (active != 0) {
        const D3DXVECTOR3 up = ObjMath::Turned(D3DXVECTOR3(0.0f, riseSpeed, 0.0f), Root().world) * timeScale;
        Position().x += up.x;
        Position().y += up.y;
        Position().z += up.z;
    }
}

// ---- the run obstacle

void gm0158::BoxOf(int variant, D3DXVECTOR4* half, float* raise)
{
    // Where the raise equals the half height, the box stands on the origin: variant 1 spans y 0 to
    // 20. The default box is centred and spans -20 to 20.
    switch (variant) {
    case 1:
        *half = D3DXVECTOR4(10.0f, 10.0f, 1.0f, 0.0f);
        *raise = 10.0f;
        break;
    case 2:
        *half = D3DXVECTOR4(5.0f, 5.0f, 5.0f, 0.0f);
        *raise = 5.0f;
        break;
    default:
        *half = D3DXVECTOR4(1.0f, 20.0f, 1.0f, 0.0f);
        *raise = 0.0f;
        break;
    }
}

int gm0158::Init()
{
    if (LoadModelFiles(*this, "gm0158.dat\\gm0103.wmb", "gm0158.dat\\gm0103.wtb") == 0)
        return 0;
    HideAllMeshes();
    ShowMesh(variant);
    SetMeshFlag2(1);
    finished = soundPlayed = 0;
    SetHp(1, -1);
    UpdateMatrices();
    D3DXMatrixIdentity(&boxMatrix);
    return 1;
}

void gm0158::Spend(bool retire)
{
    hp = 0;
    finished = 1;
    Deactivate();
    if (retire)
        Retire();
}

void gm0158::Update()
{
    if (hp > 0) {
        cAtHit* first = Strike(0);
        if (first != nullptr && first->hit.load() != 0) {
            // Retiring is left until after the sound, which is played on this object.
            Spend(false);
            PlaySe(kHitSound, 0, 1, 0);
            Retire();
        } else {
            D3DXVECTOR4 half;
            float raise = 0.0f;
            BoxOf(variant, &half, &raise);
            D3DXMATRIX lift;
            D3DXMatrixTranslation(&lift, 0.0f, raise, 0.0f);
            // The lift is multiplied in first, so the raise follows the object's own axes when it
            // is turned.
            D3DXMatrixMultiply(&boxMatrix, &lift, &Root().world);
            for (int n = 0; n < 2; ++n)
                if (cAtHit* a = Strike(n)) {
                    a->SetTypePower(kStrikeType, kStrikePower, 0.0f);
                    a->SetBox(n, &hitOwner, boxMatrix, half);
                }
        }
    }
    cGameObj* player = gPlayer;
    if (finished != 0 || player == nullptr)
        return;
    // Progress is measured along world z only; positive means the player is past the obstacle.
    const float d = player->Position().z - Position().z;
    if (d > kPassedFar) {
        Spend(true);
        return;
    }
    // During the chase the obstacle is disarmed while d is below 100, but it is not retired.
    if (GameFlags::Test(kChaseWord, kChaseBit) && d < kPassedNear) {
        Spend(false);
        return;
    }
    // Sounds once, from 10 short of the obstacle: at z 100, a player at z 91 gives d = -9.
    if (soundPlayed == 0 && d > kNearSound) {
        soundPlayed = 1;
        PlaySe(kNearingSound, 0, 1, 0);
    }
}
