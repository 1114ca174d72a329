/*
 * Lets a hanging object wait, shed motes near the player and, once dropped, fall until it strikes
 * something or runs out of time. Update calls one of five bodies through a table indexed by the
 * action number, then adds the velocity to the position and clears both request words. The bodies
 * pass control on with SetAction and use step to run their entry work once, so they rely on step
 * being 0 on entry. Burst and fade both end in Retire. The cloths run apart from this, in
 * UpdateCloth, with the time scale that Update stored.
 */
#include "weapon/wp0129.h"

#include "effectobj/et0001.h"
#include "effectobj/et0018.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "model/cCloth.h"
#include "model/node/cModelNode.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "weapon/WeaponBank.h"
#include "weapon/cPlayerWeapon.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t kFallingBank = 0x30129;
constexpr float kFallingClothWeight = 0.5f;
constexpr const char* kFallingCloths[2] = {"wp0129.dat\\wp0129_0_0.clp", "wp0129.dat\\wp0129_0_1.clp"};

// Tested by both Update and UpdateCloth, so the body and its cloths stop together.
bool FallingPaused()
{
    return GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy);
}

D3DXVECTOR4 BonePoint(const cModelNode& bone)
{
    return D3DXVECTOR4(bone.world._41, bone.world._42, bone.world._43, 1.0f);
}

} // namespace

// The order must match the enum from kIdle to kFade, because Update indexes this table with the
// action number.
const wp0129::Body wp0129::kActionTable[kOwnActions] = {&wp0129::ActIdle, &wp0129::ActAttention,
                                                         &wp0129::ActFalling, &wp0129::ActBurst, &wp0129::ActFade};

wp0129* AsWp0129(cObj* object)
{
    return dynamic_cast<wp0129*>(object);
}

cCloth* wp0129::Cloth(int n) const
{
    return static_cast<cCloth*>(ObjClassMember(*this, ObjMem::Cloth, n));
}

int wp0129::Init()
{
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // The id is tested first, so an object with another id fails before a model is loaded for it.
    if (objId != kId || cPlayerWeapon::LoadIdModel(*this, "wp0129") == 0)
        return 0;
    UpdateMatrices();
    SetAction(0, kIdle, 0, 0);
    RegisterFileBank(kFallingBank, "wp0129", "wp0129.dat\\wp0129.eff");
    effectBankId = kFallingBank;
    LoadSoundBank();
    for (int c = 0; c < 2; ++c)
        if (cCloth* cloth = Cloth(c)) {
            std::uint32_t size = 0;
            const void* clp = cPlayerWeapon::PackFile(kFallingCloths[c], &size);
            // A missing file loads an empty cloth.
            cloth->LoadClp(clp, size, this, this, kFallingClothWeight);
        }
    SetMeshFlag2(1);
    SetMeshFlag10(1);
    SetDrawLayer(8);
    SetLightMask(8);
    dropRequest = attentionRequest = 0;
    return 1;
}

void wp0129::Update()
{
    if (FallingPaused())
        return;
    timeScale = timeScaleHandle.SetChannel(2);
    motion.SetSpeed(timeScale);
    // Lasts from the strike to the next Update that is not paused, which is how long IsWornOut
    // reports 1.
    hitFlag = 0;
    // Only a hanging object starts to fall: a burst or fading one stays.
    if (dropRequest != 0 && (action == kIdle || action == kAttention))
        SetAction(0, kFalling, 0, 0);
    // Guards the table index: an action outside 0 to 4 falls back to idle.
    if (action < 0 || action >= kOwnActions)
        action = kIdle;
    (this->*kActionTable[action])();
    // Moved after the body has run, so a velocity changed by ActFalling counts in the same frame.
    D3DXVECTOR4& p = Position();
    p.x += velocity.x * timeScale;
    p.y += velocity.y * timeScale;
    p.z += velocity.z * timeScale;
    // Requests last one running frame and must be raised again to go on. The early return for a
    // pause skips this line, so a request made during a pause is still there afterwards.
    dropRequest = attentionRequest = 0;
}

void wp0129::ActIdle()
{
    cEnemyWeapon::Update();
    if (attentionRequest != 0)
        SetAction(0, kAttention, 0, 0);
}

// The request is looked at only when the timer runs out, so a gap between two expiries goes
// unnoticed.
void wp0129::ActAttention()
{
    timer -= timeScale;
    if (timer > 0.0f)
        return;
    if (gPlayer != nullptr) {
        const D3DXVECTOR4 at(Root().world._41, Root().world._42, Root().world._43, 1.0f);
        const D3DXVECTOR4& p = gPlayer->Position();
        const float dx = p.x - at.x, dy = p.y - at.y, dz = p.z - at.z;
        // Squared distances, so the range is 20 units: offsets of 12, 0 and 16 give exactly 400
        // and make no mote.
        if (dx * dx + dy * dy + dz * dz < kAttentionRange2) {
            ObjSpawnInfo spawn;
            spawn.Init();
            if (auto* mote = dynamic_cast<et0018*>(ObjManager::Create(kAttentionId, &spawn, -1)))
                mote->SetSource(this);
        }
    }
    if (attentionRequest == 0)
        SetAction(0, kIdle, 0, 0);
    timer = kAttentionFrames;
}

// Works on the bones' world matrices, so they must be current when it is called. With bones 1 unit
// apart k is 0.65, and the tested segment is 2.3 units long.
int wp0129::StrikeTest()
{
    const cModelNode* top = GetBone(0);
    const cModelNode* bottom = GetBone(1);
    if (top == nullptr || bottom == nullptr)
        return 0;
    D3DXVECTOR4 a = BonePoint(*top), b = BonePoint(*bottom);
    D3DXVECTOR4 along(b.x - a.x, b.y - a.y, b.z - a.z, 0.0f);
    const float length = std::sqrt(along.x * along.x + along.y * along.y + along.z * along.z);
    // Both bones at one point: no segment to test.
    if (!(length > 0.0f))
        return 0;
    const float k = kSegmentReach / length;
    along = D3DXVECTOR4(along.x * k, along.y * k, along.z * k, 0.0f);
    a = D3DXVECTOR4(a.x - along.x, a.y - along.y, a.z - along.z, 1.0f);
    b = D3DXVECTOR4(b.x + along.x, b.y + along.y, b.z + along.z, 1.0f);
    cColInfo info;
    return WallTest(&info, a, b) != 0 || WallTest(&info, b, a) != 0 ? 1 : 0;
}

void wp0129::ActFalling()
{
    if (step == 0) {
        if (IsAttached())
            Detach(1);
        timer = 0.0f;
        step = 1;
    }
    // At time scale 1 a fall from rest gains 0.0056 a frame and meets the limit of 1 unit a frame
    // after 179 frames, before the 240 frame timeout.
    velocity.y = std::max(velocity.y - kFallGravity * timeScale, -1.0f * timeScale);
    timer += timeScale;
    // StrikeTest reads the bones, which must first take in the move Update made last frame.
    UpdateMatrices();
    // Tested before the timeout, so a strike on the last frame still bursts.
    if (StrikeTest() != 0) {
        SetAction(0, kBurst, 0, 0);
        hitFlag = 1;
    } else if (timer >= kFallFrames) {
        SetAction(0, kFade, 0, 0);
    }
}

void wp0129::ActBurst()
{
    // The bonus, the effect and the sound belong to the entry step; repeated calls only count the
    // time.
    if (step == 0) {
        timer = 0.0f;
        if (gPlayer != nullptr && EnemyWeaponHooks().setBonusTimer != nullptr)
            EnemyWeaponHooks().setBonusTimer(gPlayer, kBonusFrames);
        EspManager::CallEffectOnObject(kFallingBank, 0, &timeScaleHandle, this, 0, this, 0);
        PlaySe(0);
        step = 1;
    }
    Deactivate();
    timer += timeScale;
    if (timer >= kGoneFrames) {
        // Ends the effects keyed to this object before it retires.
        EspManager::KillByKey(0, this, 1);
        Retire();
    }
}

// Waits like the burst, but gives no bonus and starts no effect or sound.
void wp0129::ActFade()
{
    if (step == 0) {
        timer = 0.0f;
        step = 1;
    }
    Deactivate();
    timer += timeScale;
    if (timer > kGoneFrames)
        Retire();
}

void wp0129::PostUpdate()
{
    cEnemyWeapon::PostUpdate();
    // Update moves the position after ActFalling has refreshed the matrices, so they are built
    // again here.
    UpdateMatrices();
}

void wp0129::UpdateCloth()
{
    if (FallingPaused() || clothEnabled == 0)
        return;
    for (int c = 0; c < 2; ++c)
        if (cCloth* cloth = Cloth(c))
            cloth->Simulate(timeScale);
}
