/*
 * Burns the player who stands on an armed plate and lets the flames die down afterwards.
 * CheckPlayer refills the burn timer while the player is on the plate, and UpdateBurn turns what
 * is left of it into flame scale, plate height and the end of each keyed effect. The bits in
 * effectBits remember which keys are running, so starts and ends can be requested repeatedly.
 * Separate flags for armed, disarmed and blocked decide the standing flame and the collision.
 */
#include "gimmick/gm03/gm0336.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm03/gm030b.h"
#include "hw/debug/HwDebug.h"
#include "obj/EspHandle.h"
#include "obj/ObjLiveAs.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjClass.h"
#include "sound/SoundApi.h"
#include "sound/environment/SoundFader.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char kBurnBank[] = "gm011e";
constexpr int kCueStartA = 2, kCueStartB = 4, kCueLoop = 5, kCueStop = 6;
// kFacing is the cosine of the largest tilt between plate and player, about 32 degrees for unit
// axes.
constexpr float kNear = 500.0f, kOnTop = 1.2f, kFacing = 0.85f;

D3DXVECTOR3 Down(const D3DXMATRIX& m)
{
    // The second matrix row is the object's y axis in world space; negated, it points down through
    // the object.
    return D3DXVECTOR3(-m._21, -m._22, -m._23);
}

float Distance(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

} // namespace

EspHandle* gm0336::PlayerEffect() const
{
    return static_cast<EspHandle*>(ObjClassMember(*this, ObjMem::Esp, 0));
}

int gm0336::Init()
{
    UpdateRotationMatrix();
    if (GimmickInitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    LoadEffectBank(kId, "gm0336");
    // UpdateBurn offsets the plate from this height, so it has to be read before any burn moves
    // the bone.
    if (const cModelNode* b = GetBone(0))
        rest = b->translation;
    doubleFlame = 0;
    burnLength = kBurnLength;
    flame7On = kind = armed = disarmed = blocked = burning = 0;
    effectBits = 0;
    burnTimer = -1.0f;
    return 1;
}

void gm0336::Update()
{
    timeScale = timeScaleHandle.GetScale();
    UpdateFlame7();
    // Must come before UpdateBurn: the timer is refilled here and then loses 1 in the same update,
    // so it reads 179 of 180 while the player stands on the plate.
    CheckPlayer();
    UpdateBurn();
    // The ball's form is published for the workers that read it.
    if (const auto* ball = ObjCastAs<gm030b>(GetAttachParent()))
        blocked = ball->GetForm() != 1 ? 1 : 0;
    UpdateCollision();
}

void gm0336::UpdateCollision()
{
    // Being blocked outranks the arming flags and is the one case that deactivates the plate.
    if (blocked != 0) {
        CollisionFlagOn();
        Deactivate();
    } else if (disarmed != 0 || armed == 0) {
        CollisionFlagOff();
        Activate();
    } else {
        CollisionFlagOn();
        Activate();
    }
}

void gm0336::StartKeyed(int effect, int key)
{
    // Does not test the bit itself, which lets UpdateFlame7 put effects 21 and 20 under the one
    // key 7 (bit 0x80). Callers that want a single start check IsKeyRunning first.
    EspManager::CallEffectOnObject(kId, effect, &timeScaleHandle, this, key, this, 0);
    effectBits |= 1u << key;
}

void gm0336::EndKey(int key, float frames)
{
    // The bit makes a second end request harmless, which UpdateBurn relies on when it repeats its
    // calls each update.
    if (IsKeyRunning(key) == 0)
        return;
    EspManager::EndByKey(frames, key, this, 0);
    effectBits &= ~(1u << key);
}

void gm0336::UpdateFlame7()
{
    // flame7On holds the state last acted on, so the flame starts and ends only when the arming
    // changes.
    const bool on = armed != 0 && disarmed == 0;
    if (on && flame7On == 0) {
        if (doubleFlame != 0)
            StartKeyed(21, kFlame7Key);
        StartKeyed(20, kFlame7Key);
        flame7On = 1;
    } else if (!on && flame7On != 0) {
        EndKey(kFlame7Key, 30.0f);
        flame7On = 0;
    }
}

int gm0336::IsPlayerOnTop() const
{
    if (gPlayer == nullptr)
        return 0;
    auto& self = const_cast<gm0336&>(*this);
    const float d = Distance(gPlayer->centre, self.centre);
    const cPlayerView* view = MainPlayerView();
    if (d >= kNear || view == nullptr || view->IsGrounded() == 0)
        return 0;
    // The reach grows with the plate: 1.2 units at y scale 1, 2.4 at y scale 2. The player must
    // also be grounded and stand along the plate's own axis, so a tilted plate works too.
    if (d >= kOnTop * self.Scale().y)
        return 0;
    const D3DXVECTOR3 a = Down(gPlayer->Root().world), b = Down(self.Root().world);
    return a.x * b.x + a.y * b.y + a.z * b.z > kFacing ? 1 : 0;
}

int gm0336::CheckPlayer()
{
    if (armed != 0 && IsPlayerOnTop() != 0) {
        // Once disarmed, the timer is no longer refilled, so the flames run down even if the
        // player stays. The burning flag holds until the player steps off.
        if (disarmed != 0)
            return burning;
        burnTimer = burnLength;
        if (burning == 0)
            StartBurn();
        burning = 1;
    } else if (burning != 0) {
        StopBurnSound();
        burning = 0;
    }
    return burning;
}

void gm0336::StartBurn()
{
    SoundPlaySe(kBurnBank, kCueStartA);
    SoundPlaySe(kBurnBank, kCueStartB);
    SoundPlaySe(kBurnBank, kCueLoop);
    // Flames left from a burn that has not run out keep going; only the keys that have already
    // ended start again.
    for (int k = 0; k < kFlameKeys; ++k)
        if (IsKeyRunning(k) == 0)
            StartKeyed(k, k);
    EspHandle* h = PlayerEffect();
    if (gPlayer != nullptr && h != nullptr) {
        // The kind picks effect 10, 11 or 12; values outside 0 to 2 go to the nearest one.
        EspManager::CallEffectOnHandle(h, kId, 10 + std::clamp(kind, 0, 2), &gPlayer->timeScaleHandle, gPlayer,
                                       kPlayerKey, this, 0);
        effectBits |= 1u << kPlayerKey;
        h->flags |= EspHandle::kFlagScale;
        h->scaleX = h->scaleY = 1.0f;
    }
    HwDebugPrint("[gm0336] burn\n");
}

void gm0336::StopBurnSound()
{
    SoundFadeCue(kBurnBank, kCueLoop, 0.0f, 60.0f, SoundFader::kFromCurrent);
    SoundPlaySe(kBurnBank, kCueStop);
}

void gm0336::UpdateBurn()
{
    if (burnTimer < 0.0f)
        return;
    // Counts updates and ignores the time scale.
    burnTimer -= 1.0f;
    const float r = burnLength > 0.0f ? std::clamp(burnTimer / burnLength, 0.0f, 1.0f) : 0.0f;
    if (EspHandle* h = PlayerEffect())
        h->scaleX = h->scaleY = r;
    if (r <= 0.0f) {
        EndKey(0, 5.0f);
        EndKey(1, 5.0f);
        EndKey(kPlayerKey, 1.0f);
    }
    // The keys end from the highest down: of 180, key 5 goes at 144 left, key 4 at 108, key 3 at
    // 72, key 2 at 36, and the rest at 0.
    if (r <= 0.2f)
        EndKey(2, 5.0f);
    if (r <= 0.4f)
        EndKey(3, 5.0f);
    if (r <= 0.6f)
        EndKey(4, 5.0f);
    if (r <= 0.8f)
        EndKey(5, 5.0f);
    if (cModelNode* b = GetBone(0))
        b->translation.y = rest.y - 0.3f * r;
    if (r <= 0.0f)
        burnTimer = -1.0f;
}

int gm0336::IsBurning() const
{
    // After Disarm this stays true only for a player who was already burning and has not left the
    // plate.
    return armed != 0 && IsPlayerOnTop() != 0 && (disarmed == 0 || burning != 0) ? 1 : 0;
}

int gm0336::IsCounting() const
{
    // The exact comparison works because -1 is assigned as the idle mark, not reached by counting
    // down.
    return armed != 0 && disarmed == 0 && burnTimer != -1.0f ? 1 : 0;
}
