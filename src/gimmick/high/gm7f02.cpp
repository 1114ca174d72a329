/*
 * Runs a breakable object, shared by two object ids, through the steps whole, reward, away and
 * grow. A hit calls Break, which pays out, switches the collision off and starts the first wait;
 * gm7f03 skips the reward step. Once the wait is over and the player is far enough away, the
 * object grows from scale 0 and Return makes it breakable again. All steps share timer, which is
 * set anew before each step that waits.
 */
#include "gimmick/high/gm7f02.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjOcclusionFade.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cBankHolderObj.h"
#include "obj/catalogue/ObjClass.h"

#include <cmath>
#include <numbers>

namespace {

constexpr std::uint32_t kItemId = 0x90001; // it0001

float DistanceToPlayer(cObj& pot)
{
    // With no player the distance counts as huge, so the kStepAway test passes and the object can
    // still come back.
    if (gPlayer == nullptr)
        return 1.0e30f;
    const D3DXVECTOR4& a = gPlayer->Position();
    const D3DXVECTOR4& b = pot.Position();
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

int gm7f02::IsOnScreen(const D3DXVECTOR4& point)
{
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (camera == nullptr)
        return 0;
    D3DXVECTOR3 s;
    camera->ProjectToScreen(&s, D3DXVECTOR3(point.x, point.y, point.z));
    // The edges count as on screen. The depth must also lie within 0 to 1, as x and y alone can
    // look valid for a point outside the view's depth range.
    return s.z >= 0.0f && s.z <= 1.0f && s.x >= 0.0f && s.x <= CameraConst::kScreenWidth && s.y >= 0.0f &&
                   s.y <= CameraConst::kScreenHeight
               ? 1
               : 0;
}

cDmgWk* gm7f02::Volume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

int gm7f02::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    colMesh = CreateCollisionFromPack(0, -1, 1);
    if (cDmgWk* v = Volume())
        v->SetSphere(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f), kRadius);
    flags.fetch_or(kFlagTargetable);
    SetHp(1, -1);
    timeScale = timeScaleHandle.SetChannel(3);
    LoadSoundBank();
    ownBank.Load(*this, objId, IsGm7f03() ? "gm7f03" : "gm7f02");
    glowAngle = 0.0f;
    return 1;
}

void gm7f02::Release()
{
    ownBank.Release();
    cGameObj::Release();
}

void gm7f02::SetMeshOff(bool off)
{
    // The pack may yield no collision, in which case there is nothing to switch.
    if (colMesh == nullptr)
        return;
    if (off)
        colMesh->SetFlagsChain(cHitScr::kDisabled);
    else
        colMesh->ClearFlagsChain(cHitScr::kDisabled);
}

void gm7f02::Break()
{
    const char* tag = IsGm7f03() ? "gm7f03" : "gm7f02";
    const D3DXVECTOR3 at(Position().x, Position().y, Position().z);
    EspManager::CallEffectAt(objId, 0, &timeScaleHandle, &at, nullptr, 0x80000000, nullptr, 0);
    Deactivate();
    ObjSoundPlaySeOnObject(tag, 0, this, -1);
    if (IsGm7f03())
        ObjSoundPlaySeOnObject(tag, 10, this, -1);
    DropCurrency(kPayout, 0);
    busy = 1;
    hp = 0;
    SetMeshOff(true);
    if (IsGm7f03()) {
        // Only the position is filled in, so the item appears where the pot stood and the other
        // fields keep their defaults.
        ObjSpawnInfo record{};
        record.position = Position();
        ObjManager::Create(kItemId, &record, -1);
    }
    // At a time scale of 1, gm7f02 waits 30 and then 240 frames, 270 in all, before it may return;
    // gm7f03 waits 240.
    timer = IsGm7f03() ? kLongWait : kBreakWait;
    step = IsGm7f03() ? kStepAway : kStepReward;
    HwDebugPrint("[%s] broken drop %d\n", tag, kPayout);
}

void gm7f02::Return()
{
    busy = 0;
    // Sets the scale to exactly 1, whatever the added steps came to, since 1/30 has no exact float
    // value. The w component is kept.
    Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, Scale().w);
    hp = 1;
    SetMeshOff(false);
    step = kStepWhole;
    HwDebugPrint("[%s] back\n", IsGm7f03() ? "gm7f03" : "gm7f02");
}

void gm7f02::Update()
{
    timeScale = timeScaleHandle.GetScale();
    switch (step) {
    case kStepWhole: {
        cDmgWk* v = Volume();
        if (v != nullptr && (v->hit != 0 || v->IsHit() != 0)) {
            v->hit = 0;
            Break();
        }
        break;
    }
    case kStepReward:
        timer -= timeScale;
        if (timer > 0.0f)
            break;
        if (gPlayer != nullptr) {
            const float d = DistanceToPlayer(*this);
            // At distance 4 the player is rewarded in any case, at 6 only with the pot on screen,
            // at 8 or more not at all. The projection is worked out only when the first test
            // fails.
            if (d < kNear || (d < kNearOnScreen && IsOnScreen(Position()) != 0))
                ObjCommandQueue::Push(gPlayer, kPlayerRewardTimer, static_cast<std::int32_t>(kRewardFrames));
        }
        timer = kLongWait;
        step = kStepAway;
        break;
    case kStepAway:
        timer -= timeScale;
        // Both conditions must hold. The timer goes on falling below 0 while the player stays
        // near, so the pot starts to return on the first update that finds the player beyond 17.
        if (timer > 0.0f || DistanceToPlayer(*this) <= kAway)
            break;
        Activate();
        // Starts from nothing, so that the pot does not show at full size before kStepGrow first
        // runs.
        Scale() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Scale().w);
        timer = kGrowFrames;
        scaleStep = 1.0f / kGrowFrames;
        step = kStepGrow;
        break;
    case kStepGrow: {
        const float s = Scale().x + scaleStep;
        Scale() = D3DXVECTOR4(s, s, s, Scale().w);
        timer -= timeScale;
        if (timer <= 0.0f)
            Return();
        break;
    }
    default:
        break;
    }
    UpdateMatrices();
}

void gm7f02::UpdateFade()
{
    glowAngle += kGlowStepDegrees * std::numbers::pi_v<float> / 180.0f;
    // The level swings between 1.0 and 2.0: at 90 degrees it is 1.5 + 0.5 = 2.0, at 270 degrees
    // 1.0. With 5 degrees a call, one full swing takes 72 calls.
    const float level = 1.5f + 0.5f * std::sin(glowAngle);
    SetColor(level, level, level, 1.0f);
    D3DXVECTOR3 head, eye;
    // Without a head and eye position no fade is worked out on this call, but the glow above is
    // still applied.
    if (ObjOcclusionFade::HeadAndEye(&head, &eye))
        ObjOcclusionFade::PerMeshByReach(*this, head, eye, kFadeReach, kLeastFade);
}
