/*
 * Runs the arm as a small chain of motion modes. OnSignal picks a mode and PlayMode binds its
 * motion; Update then sets the playing speed from the place in the swing and, when the motion
 * reports its end, hands start over to swing or wide, and wide over to return. savedFrame carries
 * the swing's place across the start motion. PreUpdate counts hits and shakes the broken arm, and
 * broken also shifts the speed curve. Init comes first: it sets up the volumes, pusher and
 * collision attributes that the others change.
 */
#include "gimmick/gm01/gm0165.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cColliderSet.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "model/MotQuery.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjFlags.h"
#include "obj/ObjMath.h"
#include "obj/ObjOcclusionFade.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kTag = "gm0165";
constexpr int kArmBone = 1, kShakeBone = 3, kChainBones = 4;
constexpr float kArmRadius = 4.0f;
const D3DXVECTOR4 kArmPoint(11.0f, 2.5f, 0.0f, 1.0f);
constexpr std::uint32_t kArmVolumeFlag = 0x2;
constexpr float kPusherRadius = 30.0f;
constexpr int kPusherPriority = 10;
constexpr std::uint32_t kChainNodeFlag = 0x10000;
constexpr std::uint32_t kBodySphereFlag = 0x10000;
constexpr float kBodyWeight = 9999990.0f;
constexpr int kBodyClass = 1;
constexpr int kAmbientEffect = 6, kBreakEffect = 0;
constexpr int kCollisionOpen = 35, kCollisionBroken = 51, kCollisionUpper = 50;
constexpr float kShakeX = 0.05f, kShakeY = 0.01f;
constexpr std::uint32_t kFadeShown = 0x4000001, kFadeKeepFlag = 0x80, kFadeClearFlag = 0x20;
const D3DXVECTOR3 kArmBoxMin(-32.1f, -1.0f, -10.3f), kArmBoxMax(22.0f, 17.0f, 9.0f);
constexpr float kArmBoxTolerance = 0.01f;
const D3DXVECTOR3 kArmRoot(-6.0f, 0.0f, 0.0f);
constexpr float kArmRootReach = 9.0f;

struct cBodySphere {
    D3DXVECTOR4 point;
    float radius;
};
// The order matters: DropUpperSpheres removes entries 0 to 3, the ones centred at y 0 or higher,
// and leaves 4 to 6, centred below 0.
const cBodySphere kBody[gm0165::kBodySpheres] = {
    {{-10.0f, 20.0f, 0.0f, 1.0f}, 13.1f}, {{-6.0f, 34.0f, 0.0f, 1.0f}, 5.1f},  {{-11.0f, 15.0f, 0.0f, 1.0f}, 10.1f},
    {{15.0f, 0.0f, 0.0f, 1.0f}, 6.1f},    {{-4.0f, -17.4f, 0.0f, 1.0f}, 15.1f}, {{-18.0f, -13.5f, 0.0f, 1.0f}, 13.1f},
    {{-28.5f, -4.1f, 1.0f, 1.0f}, 3.1f},
};

// The cue of a hit by the attacker's player action group; -1 none.
int HitCue(int attackType)
{
    switch (cGameObj::GetPlayerActionGroup(static_cast<std::uint32_t>(attackType))) {
    case 1: return 3;
    case 4: return 4;
    case 5: return 5;
    case 0:
    case 2:
    case 3:
    case 6: return 2;
    default: return -1;
    }
}

bool HeavyAction(int action)
{
    return (action >= 279 && action <= 285) || (action >= 289 && action <= 306);
}

} // namespace

int gm0165::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    LoadEffectBank(kId, kTag);
    LoadSoundBank();
    if (cHitScr* hit = CreateCollisionFromPack(0, -1, 1)) {
        SetHitMesh(hit);
        ClearMeshAttrBit(kCollisionUpper);
    }
    SetMeshFlag20(1);
    if (cDmgWk* v = ArmVolume()) {
        v->SetSphere(1, &hitOwner, kArmBone, kArmPoint, kArmRadius);
        v->flags &= ~kArmVolumeFlag;
    }
    child.Set(nullptr);
    damageTotal = 0;
    broken = 0;
    shakeFrames = 0.0f;
    swingMode = kModeNone;
    // Made only when there is none, so a second Init without a Release doesn't add another pusher.
    if (pusher == nullptr && GetBone(kArmBone) != nullptr) {
        pusher = cColliderSet::CreateBoneSphere(&hitOwner, kArmBone, kPusherRadius, 0, kPusherPriority);
        if (pusher != nullptr) {
            pusher->SetPushDirection(D3DXVECTOR3(0.0f, -1.0f, 0.0f));
            pusher->DisableChain();
        }
    }
    motion.ClearChannels();
    UpdateMatrices();
    SetChainFlag(true);
    // The effect number also serves as its key, together with this object: Break and TakeHit stop
    // the effect by that same pair, so the three calls must agree.
    EspManager::CallEffectOnObject(kId, kAmbientEffect, &timeScaleHandle, this, kAmbientEffect, this, 0);
    for (int i = 0; i < kBodySpheres; ++i)
        if (cObjHit* h = BodySphere(i)) {
            h->SetUprightCapsule(kBody[i].point, kBody[i].radius, 0.0f, -1, &hitOwner, kBodyClass, kBodySphereFlag);
            h->weight = kBodyWeight;
        }
    fast = 0;
    startCuePlayed = 0;
    baseSpeed = 1.0f;
    speedFactor = 1.0f;
    return 1;
}

void gm0165::Release()
{
    if (pusher != nullptr) {
        cColliderSet::RemoveCollider(pusher);
        pusher = nullptr;
    }
    cRoomObj::Release();
    ReleaseChild(child);
}

void gm0165::SetChainFlag(bool on)
{
    for (int b = 0; b < kChainBones; ++b)
        if (cModelNode* n = GetBone(b))
            n->flags = on ? n->flags | kChainNodeFlag : n->flags & ~kChainNodeFlag;
}

int gm0165::PlayFile(const char* name, float frame)
{
    char path[48];
    std::snprintf(path, sizeof path, "%s.dat\\%s", kTag, name);
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    const MotFile m = data != nullptr ? MotFile::Make(data, size) : MotFile{};
    if (!m)
        return 0;
    motion.Play(m, 0.0f, frame, 1.0f, cMotion::kPlayResetRotation, 0);
    return 1;
}

// The mode's speed is stored in baseSpeed, so a caller that wants another must set it after this
// call, as Update does with 1.5. kModeNone (-2) falls in the first branch and plays as the return
// mode; a mode above 2 binds nothing.
void gm0165::PlayMode(int mode, float frame)
{
    if (startCuePlayed == 0) {
        ObjSoundPlaySeOnObject(kTag, kCueStart, this, kStartCueBone);
        startCuePlayed = 1;
    }
    const char* name = nullptr;
    float speed = 1.0f;
    if (mode <= kModeReturn) {
        name = "gm0165_002.mot", speed = 0.4f, frame += 1.0f;
    } else if (mode == kModeStart) {
        name = "gm0165_000.mot", speed = 1.0f;
    } else if (mode == kModeSwing) {
        name = "gm0165_002.mot", speed = 1.5f;
    } else if (mode == kModeWide) {
        name = "gm0165_800.mot", speed = 1.0f;
    } else {
        return;
    }
    baseSpeed = speed;
    PlayFile(name, frame);
    motion.SetSpeed(baseSpeed * speedFactor);
}

void gm0165::OnSignal(int value)
{
    switch (value) {
    case 1:
        // A start signal during the wide swing marks fast, so the wide motion is resumed
        // afterwards. The frame must be read before PlayMode rebinds the motion: at wide frame 80,
        // savedFrame becomes 80, the start motion runs from 0, and Update then plays the wide
        // motion from 80.
        if (swingMode == kModeWide)
            fast = 1;
        savedFrame = motion.GetFrame();
        swingMode = kModeStart;
        PlayMode(kModeStart, 0.0f);
        break;
    case 0:
        swingMode = kModeStart;
        PlayMode(kModeStart, savedFrame);
        // The pose has to reach the bones and matrices before the channels are cleared.
        motion.Update();
        UpdateMatrices();
        motion.ClearChannels();
        break;
    case 2:
        swingMode = kModeWide;
        PlayMode(kModeWide, kWideStartFrame);
        break;
    default:
        break;
    }
}

void gm0165::BreakParts()
{
    ClearMeshAttrBit(kCollisionOpen);
    ClearMeshAttrBit(kCollisionBroken);
    HideMeshesByName("N51");
    HideMeshesByName("N15");
    EspManager::CallEffectOnObject(kId, kBreakEffect, &timeScaleHandle, this, -1, nullptr, 0);
}

// The direct way to break: it skips the damage count, the break cue and the shake that TakeHit
// gives. With broken set, TakeHit ignores later hits.
void gm0165::Break()
{
    broken = 1;
    OnSignal(1);
    BreakParts();
    EspManager::KillByKey(kAmbientEffect, this, 1);
    if (cDmgWk* v = ArmVolume())
        v->silent = 1;
}

void gm0165::TakeHit()
{
    cDmgWk* v = ArmVolume();
    if (broken != 0 || v == nullptr || (v->hit == 0 && v->IsHit() == 0))
        return;
    v->hit = 0;
    const int cue = HitCue(v->attackType);
    if (cue >= 0)
        ObjSoundPlaySeOnObject(kTag, cue, this, -1);
    // The limit has to be passed, not just reached: one heavy hit from 0 gives 300 and the arm
    // holds, and a next hit of power 1 makes 301 and breaks it.
    damageTotal += HeavyAction(v->attackType) ? kBreakPower : v->power;
    if (damageTotal <= kBreakPower)
        return;
    EspManager::KillByKey(kAmbientEffect, this, 1);
    ObjSoundPlaySeOnObject(kTag, kCueBreak, this, -1);
    OnSignal(1);
    broken = 1;
    shakeFrames = kShakeFrames;
    BreakParts();
}

void gm0165::PreUpdate()
{
    // Hits come before the shake, so the hit that breaks the arm also starts the shake in the same
    // frame. The offsets replace bone 3's x and y rather than add to them, so they don't build up.
    TakeHit();
    if (shakeFrames > 0.0f) {
        if (cModelNode* b3 = GetBone(kShakeBone)) {
            b3->translation.x = gRandom.Signed() * kShakeX;
            b3->translation.y = gRandom.Signed() * kShakeY;
        }
        shakeFrames -= 1.0f;
    }
    ClearLastHit();
}

void gm0165::Update()
{
    cGimmickObj::Update();
    // Back to 1 every frame, so outside a swing, with no motion or while the countdown is paused,
    // the arm plays at its base speed and IsSwingSlow answers 1.
    speedFactor = 1.0f;
    const bool bound = static_cast<bool>(motion.GetMotion());
    const bool swinging = swingMode == kModeReturn || swingMode == kModeSwing || swingMode == kModeWide;
    if (bound && swinging && !GameFlags::Test(ObjFlags::kAppWord, ObjFlags::kCountdownPaused)) {
        // Half the frame count, whole; a motion of 0 or 1 frames has no
        // middle and keeps factor 1.
        const float h = static_cast<float>(MotFrameCount(motion.GetMotion()) / 2);
        if (h > 0.0f) {
            // The factor falls off in a straight line from the middle. With 100 frames h is 50:
            // frame 0 gives r = -1 and factor 1, frame 25 gives -0.5 and 1.25, frame 50 gives 0
            // and 1.5.
            const float a = motion.GetFrame() - h;
            float r = a / h;
            // Once broken, the curve moves a quarter of the motion earlier and wraps: with h = 50,
            // frame 25 gives c = 0 and factor 1.5, frame 75 gives c = 50 and factor 1, and frame
            // 90 gives 65, wrapped to -35, so factor 1.15.
            if (broken != 0) {
                float c = a + h * 0.5f;
                if (c > h)
                    c -= 2.0f * h;
                r = c / h;
            }
            speedFactor = (1.0f - std::fabs(r)) * 0.5f + 1.0f;
        }
    }
    motion.SetSpeed(speedFactor * baseSpeed);
    // A nonzero result is taken as the motion's end and lets the next mode follow; the swing and
    // return modes have no successor here.
    if (!bound || motion.Update() == 0)
        return;
    if (swingMode == kModeStart) {
        if (fast != 0) {
            swingMode = kModeWide;
            PlayMode(kModeWide, savedFrame);
            baseSpeed = 1.5f;
        } else {
            swingMode = kModeSwing;
            PlayMode(kModeSwing, savedFrame);
        }
    } else if (swingMode == kModeWide) {
        // The flag is off on bones 1 and 0 only while the return motion is bound; bones 2 and 3
        // keep theirs throughout.
        for (int b : {1, 0})
            if (cModelNode* n = GetBone(b))
                n->flags &= ~kChainNodeFlag;
        swingMode = kModeReturn;
        PlayMode(kModeReturn, 0.0f);
        if (fast != 0)
            baseSpeed = 1.5f;
        for (int b : {1, 0})
            if (cModelNode* n = GetBone(b))
                n->flags |= kChainNodeFlag;
    }
}

void gm0165::DropUpperSpheres()
{
    for (int i = 0; i < 4; ++i)
        if (cObjHit* h = BodySphere(i))
            h->Deactivate();
    SetMeshAttrBit(kCollisionUpper);
}

int gm0165::IsPlayerInArmBox() const
{
    const cModelNode* b1 = const_cast<gm0165*>(this)->GetBone(kArmBone);
    if (gPlayer == nullptr || b1 == nullptr)
        return 0;
    D3DXMATRIX inverse;
    if (D3DXMatrixInverse(&inverse, nullptr, &b1->world) == nullptr)
        return 0;
    // In bone 1's space the box can stay fixed while the arm turns; with the tolerance, x runs
    // from -32.11 to 22.01.
    const D3DXVECTOR3 p = ObjMath::Through(Hw::Xyz(gPlayer->centre), inverse);
    const float t = kArmBoxTolerance;
    return p.x >= kArmBoxMin.x - t && p.x <= kArmBoxMax.x + t && p.y >= kArmBoxMin.y - t &&
                   p.y <= kArmBoxMax.y + t && p.z >= kArmBoxMin.z - t && p.z <= kArmBoxMax.z + t
               ? 1
               : 0;
}

int gm0165::IsPlayerNearArmRoot() const
{
    const cModelNode* b1 = const_cast<gm0165*>(this)->GetBone(kArmBone);
    if (gPlayer == nullptr || b1 == nullptr)
        return 0;
    const D3DXVECTOR3 root = ObjMath::Through(kArmRoot, b1->world);
    return Hw::DistanceSq(Hw::Xyz(gPlayer->Position()), root) <= kArmRootReach * kArmRootReach ? 1 : 0;
}

D3DXVECTOR4 gm0165::GetArmDown()
{
    const cModelNode* b1 = GetBone(kArmBone);
    if (b1 == nullptr)
        return D3DXVECTOR4(0.0f, -1.0f, 0.0f, -1.0f);
    return D3DXVECTOR4(-b1->world._21, -b1->world._22, -b1->world._23, -1.0f);
}

// Poses bones 0 to 3 from another motion file on temporary nodes, so the live bones keep their
// pose. Each node hangs on the one before it, starting from the root's world matrix. On failure
// point, direction and sampleFrame stay as they were.
int gm0165::SampleArm(D3DXVECTOR3* point, D3DXVECTOR3* direction)
{
    std::uint32_t size = 0;
    void* data = FindFile("gm0165.dat\\gm0165_003.mot", &size);
    const MotFile m = data != nullptr ? MotFile::Make(data, size) : MotFile{};
    if (!m)
        return 0;
    const float t = motion.GetFrame();
    D3DXMATRIX chain = Root().world;
    D3DXVECTOR3 after[kChainBones];
    for (int b = 0; b < kChainBones; ++b) {
        const cModelNode* bone = GetBone(b);
        if (bone == nullptr)
            return 0;
        cModelNode node;
        D3DXVECTOR3 v;
        MotGetBonePosition(&v, m, t, b);
        node.translation = D3DXVECTOR4(v.x, v.y, v.z, 1.0f);
        MotGetBoneRotation(&v, m, t, b);
        // Only the first bone adds the live bone's own rotation; as the later ones hang on it,
        // this turns the whole sampled chain.
        if (b == 0)
            v += Hw::Xyz(bone->rotation);
        node.rotation = D3DXVECTOR4(v.x, v.y, v.z, 1.0f);
        MotGetBoneScale(&v, m, t, b);
        node.scale = D3DXVECTOR4(v.x, v.y, v.z, 0.0f);
        node.order = bone->order;
        node.UpdateLocal();
        const D3DXMATRIX parent = chain;
        D3DXMatrixMultiply(&chain, &node.local, &parent);
        after[b] = D3DXVECTOR3(chain._41, chain._42, chain._43);
    }
    sampleFrame = t;
    *point = after[2];
    D3DXVECTOR3 d = after[3] - after[2];
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    *direction = length > 0.0f ? d * (1.0f / length) : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    return 1;
}

void gm0165::UpdateFade()
{
    for (int i = kFirstFadeMesh; i < GetMeshCount(); ++i) {
        cModelMesh* mesh = GetMesh(i);
        if (mesh == nullptr)
            continue;
        const std::uint32_t f = mesh->GetFlags();
        // Both bits of kFadeShown must be set; a plain nonzero test would also pass a mesh with
        // just one. This pass runs even without a current sight.
        if ((f & kFadeShown) == kFadeShown && (f & kFadeKeepFlag) == 0)
            mesh->SetFlags(kFadeClearFlag, 0);
    }
    ObjOcclusionFade::cSight sight;
    if (!ObjOcclusionFade::CurrentSight(&sight))
        return;
    const cModelNode* b1 = GetBone(kArmBone);
    // Held opaque by word 2 (0x40000000 or 0x80000000), not by the pause word.
    ObjOcclusionFade::PerMeshWith(*this, sight, b1 != nullptr ? b1->world : Root().world,
                                  {.first = kFirstFadeMesh, .heldBy = ObjOcclusionFade::kHeldByWordTwo});
}
