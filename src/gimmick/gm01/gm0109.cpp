/*
 * Turns the root bone a step in each Update and hangs that frame's attack box on the bone's world
 * matrix, which PostUpdate rebuilds after the turn. Each Update begins with attackOn at 0, and the
 * path for a protected player leaves before the box is set, so the mesh's attribute bit and the
 * box go off together. A failed model load ends Init before anything else is set up.
 */
#include "gimmick/gm01/gm0109.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cHitScr.h"
#include "obj/ObjMath.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

#include <numbers>

namespace {

constexpr float kBladePi = std::numbers::pi_v<float>;
constexpr int kBladeAttrBit = 1;
const D3DXVECTOR4 kBladeBox{6.0f, 0.25f, 6.0f, 0.0f};

} // namespace

int gm0109::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    bank.Load(*this, kId, "gm0109", "gm0109.dat\\gm0109.eff");
    LoadSoundBank();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    SetAction(kModeNormal, 0, 0, 0);
    UpdateMatrices();
    return 1;
}

void gm0109::Release()
{
    EspManager::KillByKey(-1, this, 1);
    bank.Release();
    cGameObj::Release();
}

void gm0109::Update()
{
    timeScale = timeScaleHandle.GetScale();
    attackOn = 0;
    cModelNode* root = GetBone(0);
    if (action == 0) {
        bank.Start(*this, 0);
        ObjSoundPlaySeOnObject("gm0109", 0, this, -1);
        // A random start angle of up to half a turn, added once, keeps neighbouring blades from
        // spinning in step.
        if (root != nullptr)
            root->rotation.y += random.RangeFloat(0.0f, kBladePi);
        action = 1;
    }
    // Slow motion slows the turn four times more than the clock: at timeScale 0.5 the factor is
    // 0.125, about 1.9 degrees a frame instead of 7.5.
    const float s = timeScale < 1.0f ? timeScale * 0.25f : timeScale;
    if (root != nullptr) {
        float yaw = root->rotation.y + s * kTurn;
        // Keeps the angle within half a turn either way, so it does not grow and lose float
        // precision.
        while (yaw > kBladePi)
            yaw -= 2.0f * kBladePi;
        while (yaw < -kBladePi)
            yaw += 2.0f * kBladePi;
        root->rotation.y = yaw;
    }
    const cPlayerView* view = MainPlayerView();
    if (view != nullptr && view->IsProtected() != 0) {
        if (collisionMesh != nullptr)
            collisionMesh->ClearAttrBitChain(kBladeAttrBit);
        return;
    }
    if (collisionMesh != nullptr)
        collisionMesh->SetAttrBitChain(kBladeAttrBit);
    if (cAtHit* a = Blade()) {
        const D3DXMATRIX& m = root != nullptr ? root->world : Root().world;
        const D3DXVECTOR3 down = ObjMath::Turned(D3DXVECTOR3(0.0f, -1.0f, 0.0f), m);
        a->SetTypePower(kAttackType, kAttackPower, 0.0f);
        a->SetBoxDir(0, &hitOwner, m, kBladeBox, D3DXVECTOR4(down.x, down.y, down.z, 0.0f));
        attackOn = 1;
    }
}
