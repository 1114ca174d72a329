/*
 * Runs a motorcycle prop: its motions and lean layers, engine and skid sounds, and the effects
 * tied to riding. Init loads the files, then CreateChildren clears the riding state and starts the
 * rest motion. Mount sets rideFlag, which moves the motion step from Update to AdvanceMotion and
 * makes PostUpdate copy the player's transform. Lasting effects are started under a key and ended
 * by that key, with on/off fields to send a start or stop once per change. Motion types 11 and 12
 * set wrecked, which shuts down speed, skid and boost until Init clears it.
 */
#include "prop/scene/es009d.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "model/cModelMesh.h"
#include "obj/ObjEffectPort.h"
#include "obj/cBankHolderObj.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "prop/scene/SceneEventHooks.h"
#include "prop/scene/cScenePropObj.h"
#include "sound/SoundApi.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t kPauseBit = 0x20000000u;
constexpr std::uint32_t kEventBits = 0x40400000u;
constexpr int kWheelBones[] = {3, 5};
constexpr float kEngineStartLevel = 0.5f;
constexpr float kEngineFade = 3.0f;
constexpr float kEffectFade = 15.0f;
constexpr float kHighSpeedFade = 30.0f;
constexpr const char* kEngineControl = "bike_speed";
constexpr const char* kRestMotion = "es016e.dat\\es009d_001.mot";
constexpr const char* kNegativeLayer = "es016e.dat\\es009d_003.mot";
constexpr const char* kPositiveLayer = "es016e.dat\\es009d_002.mot";
constexpr float kScale = 0.9f;
// Run-over attack.
constexpr int kAttackType = 331, kAttackPower = 999999, kAttackFilter = 3;
constexpr float kAttackRadius = 2.0f;

// Where a motion's effect is kept: Object plays it without a handle, First and Second store it in
// effectA and effectB so that SetSpeed or Vanish can end it later.
enum class eOn { Object, First, Second };

// One row per motion type. Type 1, for example, plays es009d_004.mot with a blend of 6, sound
// entry 5 and effect 20, kept in effectA.
struct MotionRow {
    const char* path;
    float blend;
    int soundEntry; // -1 none
    int effect;     // -1 none
    eOn on;
};

// Motion types 0-12.
constexpr MotionRow kMotions[es009d::kMotionCount] = {
    {kRestMotion, 6.0f, -1, -1, eOn::Object},
    {"es016e.dat\\es009d_004.mot", 6.0f, 5, 20, eOn::First},
    {"es016e.dat\\es009d_005.mot", 3.0f, 8, 5, eOn::Object},
    {"es016e.dat\\es009d_006.mot", 3.0f, 1, 6, eOn::Object},
    {"es016e.dat\\es009d_007.mot", 3.0f, 2, 7, eOn::First},
    {"es016e.dat\\es009d_00a.mot", 3.0f, 7, 9, eOn::Second},
    {"es016e.dat\\es009d_009.mot", 3.0f, 7, 8, eOn::Second},
    {"es016e.dat\\es009d_00e.mot", 3.0f, -1, 23, eOn::Object},
    {"es016e.dat\\es009d_00d.mot", 3.0f, -1, 24, eOn::Object},
    {"es016e.dat\\es009d_00b.mot", 3.0f, 3, 12, eOn::Object},
    {"es016e.dat\\es009d_00c.mot", 3.0f, 3, 12, eOn::Object},
    {"es016e.dat\\es009d_018.mot", 3.0f, -1, 25, eOn::Object},
    {"es016e.dat\\es009d_019.mot", 0.0f, -1, 26, eOn::Second},
};

// A missing file gives an empty MotFile, so callers test IsValid rather than a pointer.
MotFile FindMotion(const char* path)
{
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    return data != nullptr ? MotFile::Make(data, size) : MotFile{};
}

bool Paused() { return GameFlags::Test(6, kPauseBit); }

} // namespace

es009d* es009d::Of(cObj* object)
{
    // The id test comes first, so the dynamic_cast runs only for the two ids this class serves.
    if (object == nullptr || (object->objId != kId && object->objId != kIdGimmickModel))
        return nullptr;
    return dynamic_cast<es009d*>(object);
}

int es009d::Init()
{
    const char* wmb = nullptr;
    const char* wtb = nullptr;
    const char* eff = nullptr;
    const char* bank = nullptr;
    if (objId == kId) {
        wmb = "es009d.dat\\es009d.wmb", wtb = "es009d.dat\\es009d.wtb";
        eff = "es009d.dat\\es009d.eff", bank = "es009d";
    } else if (objId == kIdGimmickModel) {
        wmb = "es016d.dat\\gm0026.wmb", wtb = "es016d.dat\\gm0026.wtb";
        eff = "es016d.dat\\es016d.eff", bank = "es016d";
    } else {
        HwDebugPrint("[es009d] id 0x%x is not a motorcycle\n", static_cast<unsigned>(objId));
        return 0;
    }
    if (LoadMotionModelFiles(*this, wmb, wtb) == 0) {
        HwDebugPrint("[es009d] model %s does not load\n", wmb);
        return 0;
    }
    std::uint32_t size = 0;
    // Effects are optional: a missing bank does not fail Init. Both ids register under kId because
    // the effect calls in this class ask for kId whichever model is loaded.
    if (const void* data = FindFile(eff, &size)) {
        ObjRegisterEffectBank(kId, bank, data, size);
        bankRegistered = 1;
    }
    // AddLeanLayers depends on this storage, so Init fails without it.
    if (motion.AllocLayers() == 0) {
        HwDebugPrint("[es009d] no motion layers\n");
        return 0;
    }
    timeScaleHandle.SetChannel(5);
    SetMeshFlag2(1);
    SetMeshFlag(0x10, 1);
    SetDrawLayer(7);
    SetSortKey(2);
    Scale() = D3DXVECTOR4(kScale, kScale, kScale, 1.0f);
    wrecked = 0;
    vanish = 0;
    runOverEnabled = 0;
    leanState = kLeanNone;
    return 1;
}

void es009d::AddLeanLayers()
{
    // Index 0 is the negative lean and index 1 the positive one. Both start at weight 0, so no
    // lean shows until AdvanceMotion copies layerWeights in.
    leanLayers[0] = motion.AddLayer(FindMotion(kNegativeLayer), 0.0f, 0);
    leanLayers[1] = motion.AddLayer(FindMotion(kPositiveLayer), 0.0f, 0);
}

int es009d::PlayTypeMotion(const char* path, float blend)
{
    const MotFile m = FindMotion(path);
    if (!m.IsValid())
        return 0;
    motion.Play(m, blend, 0.0f, 1.0f, 0, 0);
    return 1;
}

void es009d::CreateChildren()
{
    child.Clear();
    if (cObj* made = ObjManager::Create(kChildId, nullptr, ObjManager::kCategoryAsTable))
        child.Set(made);
    runningOn = 0;
    PlayTypeMotion(kRestMotion, 0.0f);
    // The rest motion is started a second time, now with type 0's blend; the first start, without
    // a blend, makes it the motion this one blends from. The layers are added only after the
    // second start.
    if (PlayTypeMotion(kRestMotion, 6.0f) != 0)
        AddLeanLayers();
    // This runs before rideFlag is cleared below, so it starts the running effect only if the flag
    // was still set from before.
    RunningEffectRule(0);
    rideMotion = 0;
    motionEnded = 0;
    UpdateMatrices();
    highSpeedOn = 0;
    boostRequest = 0;
    boostOn = 0;
    engineSound = 0;
    skidSound = 0;
    skidOn = 0;
    rideFlag = 0;
    leanEffectOn = 0;
    effect35On = 0;
}

void es009d::Update()
{
    // While rideFlag is set the step belongs to AdvanceMotion, which also writes the lean weights;
    // stepping here too would advance the motion twice.
    if (Paused() || rideFlag != 0)
        return;
    ScenePropSteps::Refresh(*this);
    motionEnded = motion.Update();
}

int es009d::AdvanceMotion()
{
    // The layer pointers are null during motions other than types 0 and 1, and the weights then
    // have no effect.
    for (int i = 0; i < 2; ++i)
        if (leanLayers[i] != nullptr)
            leanLayers[i]->weight = layerWeights[i];
    motionEnded = motion.Update();
    return motionEnded;
}

void es009d::PostUpdate()
{
    if (Paused())
        return;
    // While ridden, the prop takes the player's place and rotation before its matrices are built.
    // The inverse is rebuilt because it depends on the rotation matrix just replaced. The test
    // against this avoids copying the object onto itself.
    if (rideFlag != 0 && gPlayer != nullptr && gPlayer != this) {
        Position() = gPlayer->Position();
        Angles() = gPlayer->Angles();
        SetRotationMatrix(gPlayer->RotationMatrix());
        RebuildInverseRotation();
    }
    UpdateAttach();
    UpdateMatrices();
    if (cGameObj* parent = GetAttachParent()) {
        if (parent->IsActive())
            Activate();
        else
            Deactivate();
        // Bit 0x2 of the parent's first mesh decides the switch; a parent without a mesh turns it
        // off.
        const cModelMesh* m = parent->GetMesh(0);
        SetMeshFlag2(m != nullptr && (m->GetFlags() & 0x2) != 0 ? 1 : 0);
    }
    // This has to follow the parent's block, where an active parent would switch a vanished
    // machine on again.
    if (vanish != 0)
        Deactivate();
    UpdateBoostEffect();
    UpdateLeanEffects();
    // The attack is posted anew each frame, so clearing runOverEnabled or raising either event bit
    // stops further posts without any cleanup here.
    if (!GameFlags::Test(2, kEventBits) && runOverEnabled != 0)
        PostRunOverAttack();
}

void es009d::Release()
{
    if (cObj* c = child.Get()) {
        c->Deactivate();
        c->Retire();
    }
    child.Clear();
    cGameObj::Release();
    // The mark is cleared along with the bank, so a second Release does not give the bank back
    // twice, and an Init that found no bank gives back none.
    if (bankRegistered != 0) {
        bankRegistered = 0;
        ObjReleaseEffectBank(kId, 0);
    }
}

// The row of the event hooks: palettes of every mesh for event 3 (not in
// mode 1), all given back at the end whatever the mode.
void es009d::OnEventBegin(int mode)
{
    SceneEventHooks::OnBegin(*this, mode);
}

void es009d::OnEventEnd(int mode)
{
    SceneEventHooks::OnEnd(*this, mode);
}

int es009d::CallEffect(int effect)
{
    return ObjCallEffectOnObject(kId, effect, &timeScaleHandle, this, 0, nullptr, 0);
}

int es009d::KeyedEffect(int effect, int key)
{
    // The key and this as owner let FadeKey and ObjKillEffectsByKey find the effect again.
    // CallEffect passes key 0 and no owner, so it suits effects that end by themselves.
    return ObjCallEffectOnObject(kId, effect, &timeScaleHandle, this, key, this, 0);
}

void es009d::FadeKey(int key, float frames)
{
    EspManager::EndByKey(frames, key, this, 0);
}

void es009d::RunningEffectRule(int type)
{
    // Type 1 or a wreck fades the running effect; another type starts it again while ridden. Going
    // from type 0 to 1 and back therefore gives one fade and one new start of effect 15.
    if (wrecked != 0 || type == 1) {
        if (runningOn != 0) {
            runningOn = 0;
            FadeKey(kKeyRunning, kEffectFade);
        }
    } else if (rideFlag != 0 && runningOn == 0) {
        KeyedEffect(15, kKeyRunning);
        runningOn = 1;
    }
}

int es009d::PlayMotion(int type)
{
    // Unlike a missing file, a bad type is replaced for good: type 13 plays, records and returns
    // 0.
    if (type < 0 || type >= kMotionCount)
        type = 0;
    const MotionRow& row = kMotions[type];
    // The layers belong to the motion they were added to, so types other than 0 and 1 drop the
    // pointers. If the file is missing, the old motion and its layers stay, while the sound,
    // effect and type below still take effect.
    if (PlayTypeMotion(row.path, row.blend) != 0) {
        if (type == 0 || type == 1)
            AddLeanLayers();
        else
            leanLayers[0] = leanLayers[1] = nullptr;
    }
    if (row.soundEntry >= 0)
        PlaySe(row.soundEntry, static_cast<int>(kId), 0, 0);
    if (row.effect >= 0) {
        EspHandle* handle = row.on == eOn::First ? &motionEffects.effectA
                            : row.on == eOn::Second ? &motionEffects.effectB
                                                    : nullptr;
        if (handle != nullptr)
            ObjCallEffectOnHandle(handle, kId, row.effect, &timeScaleHandle, this, 0, nullptr, 0);
        else
            CallEffect(row.effect);
    }
    // Set before RunningEffectRule, so that the running effect fades in the same call.
    if (type == 11 || type == 12)
        wrecked = 1;
    RunningEffectRule(type);
    rideMotion = type;
    ++motionStarts;
    motionEnded = 0;
    return type;
}

int es009d::PlayFileMotion(const char* path)
{
    const MotFile m = path != nullptr ? FindMotion(path) : MotFile{};
    if (!m.IsValid()) {
        HwDebugPrint("[es009d] %s is missing\n", path != nullptr ? path : "(null)");
        return 0;
    }
    // rideMotion is not touched, so UpdateLeanEffects goes on by the last numbered type while this
    // file plays.
    motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
    leanLayers[0] = leanLayers[1] = nullptr;
    return 1;
}

void es009d::SetSpeed(float value)
{
    if (wrecked != 0) {
        if (engineSound != 0)
            SoundStop(engineSound, kEngineFade);
        engineSound = 0;
        return;
    }
    const float goal = std::clamp(value, 0.0f, 1.0f);
    // The level moves by at most one step a call. Within a step of the goal it snaps to it;
    // otherwise it would swing back and forth around the goal.
    if (std::fabs(goal - engineLevel) <= kEngineStep)
        engineLevel = goal;
    else
        engineLevel += engineLevel < goal ? kEngineStep : -kEngineStep;
    if (engineSound != 0)
        SoundSetAisac(engineSound, kEngineControl, engineLevel);
    // Going on and going off use separate thresholds, so a level wavering around one of them need
    // not restart the effects and sound.
    if (highSpeedOn != 0) {
        if (engineLevel < kHighSpeedOff) {
            highSpeedOn = 0;
            FadeKey(kKeyHighSpeed, kHighSpeedFade);
        }
    } else if (engineLevel > kHighSpeedOn) {
        highSpeedOn = 1;
        CallEffect(4);
        KeyedEffect(19, kKeyHighSpeed);
        // Ends what motion type 1 or 4 left in effectA.
        motionEffects.effectA.EndAll(kEffectFade, 0);
        KeyedEffect(18, kKeyHighSpeed);
        PlaySe(kTopSpeedEntry, static_cast<int>(kId), 0, 0);
    }
}

void es009d::UpdateLeanSound(float value)
{
    const float a = std::fabs(value);
    auto stop = [&] {
        if (skidSound != 0)
            SoundStop(skidSound, kSkidFade);
        skidSound = 0;
        skidOn = 0;
    };
    if (wrecked != 0) {
        if (skidOn != 0)
            stop();
        return;
    }
    // skidOn holds the state rather than skidSound, so a sound that came back as 0 is not
    // requested again on every call. Leans to both sides count, as the size alone is compared.
    if (skidOn != 0) {
        if (a < kSkidOff)
            stop();
    } else if (a > kSkidOn) {
        skidOn = 1;
        skidSound = static_cast<std::uint32_t>(PlaySe(kSkidEntry, static_cast<int>(kId), 0, 0));
    }
}

void es009d::SpinWheels(float distance)
{
    const float sy = Scale().y;
    // A zero scale would divide by zero, and a distance that is not finite would stay in wheelTurn
    // and the bone angles, which only add up.
    if (sy == 0.0f || !std::isfinite(distance))
        return;
    // Distance over the scaled circumference gives turns, and 2 pi turns them into radians: half a
    // circumference gives 0.5 turns, about 3.14. A smaller scale turns the wheels further for the
    // same distance.
    const float angle = distance / (sy * kWheelCircumference) * 6.2831855f;
    // A finite distance can still overflow in the division, so the result is tested too.
    if (!std::isfinite(angle))
        return;
    // wheelTurn keeps the unwrapped total, while the bones get a wrapped angle.
    wheelTurn += angle;
    for (int b : kWheelBones)
        if (cModelNode* node = GetBone(b))
            node->rotation.x = WrapAngle(node->rotation.x + angle);
}

void es009d::Mount()
{
    rideFlag = 1;
    KeyedEffect(15, kKeyRunning);
    // Recorded by hand because effect 15 was started directly; otherwise RunningEffectRule would
    // start a second one at the next motion.
    runningOn = 1;
    KeyedEffect(1, kKeyLean);
    KeyedEffect(28, kKeyMount);
    // Matches the lean effect just started, so UpdateLeanEffects sees no change while the machine
    // runs straight.
    leanState = kLeanStraight;
    ++effectsStarted;
}

void es009d::StartEngineSound()
{
    // The old sound is stopped first, since its handle is about to be overwritten and could not be
    // stopped afterwards.
    if (engineSound != 0)
        SoundStop(engineSound, kEngineFade);
    engineSound = static_cast<std::uint32_t>(PlaySe(kEngineEntry, static_cast<int>(kId), 0, 0));
    engineLevel = kEngineStartLevel;
    // Goal and level are equal, so nothing ramps: the call hands the level to the new sound at
    // once. On a wreck it stops that sound again, and the line below prints "silent".
    SetSpeed(kEngineStartLevel);
    HwDebugPrint("[es009d] engine %s\n", engineSound != 0 ? "on" : "silent");
}

void es009d::Vanish()
{
    // The flag only takes effect in PostUpdate, which does the hiding. The effects are killed
    // outright here instead of fading.
    vanish = 1;
    effect35On = 0;
    motionEffects.effectB.KillAll(0);
    for (int key : {kKeyRunning, kKeyLean, kKeyBoost, kKeyHighSpeed, kKey35, kKeyMount})
        ObjKillEffectsByKey(key, this, 0);
    ++effectsStopped;
}

void es009d::StartEffect35()
{
    if (effect35On != 0)
        return;
    effect35On = 1;
    KeyedEffect(35, kKey35);
}

void es009d::EndEffect35()
{
    if (effect35On == 0)
        return;
    effect35On = 0;
    ObjKillEffectsByKey(kKey35, this, 0);
}

void es009d::SetBone8Angle()
{
    if (cModelNode* node = GetBone(kBone8))
        node->rotation.x = kBone8Angle;
}

void es009d::UpdateBoostEffect()
{
    // Dropping the request lets the branch below fade a running boost on a wreck, with no separate
    // path for it.
    if (wrecked != 0)
        boostRequest = 0;
    if (boostRequest != 0 && boostOn == 0) {
        KeyedEffect(0, kKeyBoost);
        boostOn = 1;
    } else if (boostRequest == 0 && boostOn != 0) {
        boostOn = 0;
        FadeKey(kKeyBoost, kEffectFade);
    }
    // A request lasts for one pass: it must be raised again before each PostUpdate, and the first
    // pass without it fades the effect.
    boostRequest = 0;
}

void es009d::UpdateLeanEffects()
{
    if (rideFlag == 0)
        return;
    if (rideMotion == 2 || rideMotion == 5 || rideMotion == 6) {
        if (leanEffectOn != 0) {
            leanEffectOn = 0;
            FadeKey(kKeyLean, kEffectFade);
        }
        return;
    }
    int state = kLeanStraight;
    // Only types 0 and 1, the ones with lean layers, go by the lean value; the remaining types
    // count as straight.
    if (rideMotion == 0 || rideMotion == 1) {
        if (lean < -kSteerLean)
            state = kLeanLeft;
        else if (lean > kSteerLean)
            state = kLeanRight;
    }
    if (wrecked != 0)
        state = kLeanWrecked;
    if (state == leanState)
        return;
    leanState = state;
    FadeKey(kKeyLean, kEffectFade);
    // The effect number is the state plus one, so the values of the straight, left and right
    // states must stay in step with the bank's numbering. The wrecked state only fades the old
    // effect.
    if (state != kLeanWrecked)
        KeyedEffect(state + 1, kKeyLean);
    leanEffectOn = 1;
}

cAtHit* es009d::AttackVolume()
{
    return static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
}

void es009d::PostRunOverAttack()
{
    cAtHit* at = AttackVolume();
    if (at == nullptr)
        return;
    // Reading and clearing in one step makes a recorded hit shake the pad once, not again on every
    // later frame.
    if (at->hit.exchange(0) != 0)
        SetPadVibration(0, 0.7f, 0.7f, 10, 0);
    const D3DXMATRIX& w = Root().world;
    // The third row of the world matrix is the object's own Z axis in world space; the zero w
    // marks it as a direction, not a point.
    const D3DXVECTOR4 dir(w._31, w._32, w._33, 0.0f);
    at->SetTypePower(kAttackType, kAttackPower, 0.0f);
    at->SetSphereDir(kAttackFilter, &hitOwner, Position(), kAttackRadius, dir);
}
