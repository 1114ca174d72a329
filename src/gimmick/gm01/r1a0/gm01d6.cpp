/*
 * Drives a scripted figure with two simulated cloths and a held weapon. Init picks the starting
 * action from the spawn parameter, and Update then runs that action, whose step counter starts the
 * motion once and advances it with its root motion. PostUpdate follows the attach parent first and
 * rebuilds the attack volumes after that, from the sequence the action has just advanced. Cloth
 * and fade run in passes of their own. The weapon is a separate object kept by reference, so
 * enabling, disabling and releasing the figure must be passed on to it.
 */
#include "gimmick/gm01/r1a0/gm01d6.h"

#include "gimmick/base/SeqAttackCopies.h"
#include "camera/CameraEye.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwMatrix.h"
#include "model/cCloth.h"
#include "obj/EyeFade.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjEffectPort.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "state/TimeScale.h"
#include "weapon/cHeldWeapon.h"

#include <cmath>
#include <numbers>

namespace {

using FigureActions = ObjActionTable<gm01d6, gm01d6::kActionCount>;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kFigurePauseWord = 6;
constexpr std::uint32_t kFigurePauseBit = 0x20000000u;
constexpr int kFigureScriptWord = 2;
constexpr std::uint32_t kFigureScriptBit = 0x40000000u;
constexpr std::uint32_t kPlayFlags = 8;
constexpr float kWalkBlend = 20.0f;
constexpr int kLayer = 8;
constexpr std::uint32_t kSortKey = 8;
constexpr std::uint32_t kWeaponMeshFlag = 0x10;
constexpr std::uint32_t kOwnDisabled = 0x80;
constexpr int kFigureEffectKey = 0;
constexpr const char* kClothFiles[gm01d6::kCloths] = {"gm01d6.dat\\gm01d6_0_0.clp", "gm01d6.dat\\gm01d6_0_1.clp"};
constexpr const char* kMotion000 = "gm01d6.dat\\gm01d6_000.mot";
constexpr const char* kMotion001 = "gm01d6.dat\\gm01d6_001.mot";
constexpr const char* kSeq001 = "gm01d6.dat\\gm01d6_001_0.seq";
constexpr const char* kMotion002 = "gm01d6.dat\\gm01d6_002.mot";
constexpr const char* kSeq002 = "gm01d6.dat\\gm01d6_002_0.seq";
constexpr const char* kMotionDrop = "gm01d6.dat\\em0020_400.mot";
constexpr const char* kSeqDrop = "gm01d6.dat\\em0020_400_0.seq";

// One global bit holds the actions, the attack volumes and the cloth together; UpdateFade does not
// ask it, so the fade goes on during the pause.
bool FigurePaused() { return GameFlags::Test(kFigurePauseWord, kFigurePauseBit); }

} // namespace

gm01d6* AsGm01d6(cObj* object)
{
    // The id is compared before the cast, so a null or foreign object gives null without the cost
    // of a dynamic_cast.
    return object != nullptr && object->objId == gm01d6::kId ? dynamic_cast<gm01d6*>(object) : nullptr;
}

cCloth* gm01d6::Cloth(int n) const { return static_cast<cCloth*>(ObjClassMember(*this, ObjMem::Cloth, n)); }
cAtHit* gm01d6::AttackA(int n) const { return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, n)); }
cAtHit* gm01d6::AttackB(int n) const
{
    // Both lists share one member array, the second behind the first: AttackB(0) is member 5 and
    // AttackB(4) is member 9.
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, kVolumes + n));
}
cGameObj* gm01d6::Weapon() const { return dynamic_cast<cGameObj*>(weapon.Get()); }

int gm01d6::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    UpdateMatrices();
    clothLoaded = 0;
    for (int i = 0; i < kCloths; ++i) {
        std::uint32_t size = 0;
        const void* clp = FindFile(kClothFiles[i], &size);
        cCloth* c = Cloth(i);
        // One bit per cloth: both loaded gives 3, the second alone gives 2. A missing or refused
        // file does not fail Init; UpdateCloth just leaves that cloth out.
        if (c != nullptr && clp != nullptr && c->LoadClp(clp, size, this, this, 0.5f) != 0)
            clothLoaded |= 1 << i;
    }
    std::uint32_t bankSize = 0;
    if (const void* bank = FindFile("gm01d6.dat\\gm01d6.eff", &bankSize); bank != nullptr && bankSize != 0)
        ObjRegisterEffectBank(kId, "gm01d6", bank, bankSize);
    LoadSoundBank();
    SetMeshFlag2(1);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    const char* first = kMotion001;
    float start = 0.0f;
    switch (Parameter()) {
    case 1: {
        // The model's forward axis turned onto its up axis.
        const D3DXMATRIX r = RotationMatrix();
        // The rows of the matrix are the model's axes in D3DX's row-vector form: the second row is
        // up, the third is forward.
        const D3DXVECTOR3 up(r._21, r._22, r._23), forward(r._31, r._32, r._33);
        const bool opposite = forward.x * up.x + forward.y * up.y + forward.z * up.z < -0.9999f;
        D3DXMATRIX turn, turned;
        MatrixTurnToward(&turn, forward, up, opposite ? D3DXVECTOR3(0.0f, 1.0f, 1.0f) : up, 1.0f, kPi);
        // With row vectors the right-hand factor applies last, so the turn acts on the model as it
        // is already rotated.
        D3DXMatrixMultiply(&turned, &r, &turn);
        SetRotationMatrix(turned);
        RebuildInverseRotation();
        // The yaw is read back from the new forward row so that the angle agrees with the matrix:
        // a forward of (1, 0, 0) gives pi/2, (0, 0, 1) gives 0.
        Angles().y = std::atan2(turned._31, turned._33);
        SetAction(kModeNormal, kActionWalk, 0, 0);
        first = kMotion002;
        break;
    }
    case 2:
        // Shares ActPlay with the default case; the last argument, 1 here and 0 there, is what
        // turns the hopping on.
        SetAction(kModeNormal, kActionPlay, 0, 1);
        start = kHopStart;
        break;
    case 3:
        SetAction(kModeNormal, kActionDrop, 0, 0);
        first = kMotionDrop;
        break;
    default: SetAction(kModeNormal, kActionPlay, 0, 0); break;
    }
    // This start carries no sequence. The action's step 0 plays the motion again at the first
    // Update that runs it, with its own blend and, where it has one, its sequence.
    if (PlayMotionFile(first, 0.0f, start, 1.0f) != 0)
        motion.Update();
    scriptMotion = 0;
    SetDrawLayer(kLayer);
    SetSortKey(kSortKey);
    SetCenterBone(kCentreBone);
    SetAllBoneFlags(1);
    return 1;
}

void gm01d6::CreateChildren()
{
    if (cObj* made = ObjManager::Create(kWeaponId, nullptr, -1)) {
        // Stored before the cast, so Release retires the object even if it turns out not to be a
        // cGameObj.
        weapon.Set(made);
        if (auto* w = dynamic_cast<cGameObj*>(made)) {
            cHeldWeapon::AttachTo(w, this, kWeaponBone);
            // Scale, offset and the quarter turn about X come after AttachTo, so nothing that call
            // may write to the placement can replace them.
            w->Scale() = D3DXVECTOR4(2.0f, 2.0f, 2.0f, 1.0f);
            w->Position() = D3DXVECTOR4(0.0f, 1.5f, 0.0f, 1.0f);
            w->Angles().x = kPi * 0.5f;
        }
    }
    SetMeshFlag(kWeaponMeshFlag, 1);
}

int gm01d6::StepRooted()
{
    // The result is kept because ActDrop needs to know that the motion ended. The root movement is
    // applied after the step, since it belongs to the frame just reached.
    const int ended = motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    return ended;
}

void gm01d6::Update()
{
    static constexpr FigureActions::Handler kCheck[kActionCount] = {&gm01d6::ActNone, &gm01d6::ActNone,
                                                                    &gm01d6::ActNone};
    static constexpr FigureActions::Handler kExec[kActionCount] = {&gm01d6::ActPlay, &gm01d6::ActWalk,
                                                                   &gm01d6::ActDrop};
    // Leaves before the previous position is saved and the time scale read, so a held figure keeps
    // its whole state.
    if (FigurePaused() || IsActive() == 0)
        return;
    SavePrevPosition();
    timeScale = timeScaleHandle.GetScale();
    // Must come before the action runs: ActPlay overrides this speed while hopping, and the motion
    // is stepped inside the action.
    motion.SetSpeed(timeScale);
    FigureActions::Run(*this, kCheck, kExec);
    if (TestStateBits(0x1) != 0)
        Deactivate();
    else
        Activate();
    UpdateMatrices();
}

void gm01d6::ActPlay()
{
    const bool hopping = parameter != 0;
    if (step == 0) {
        if (hopping) {
            PlayMotionFile(kMotion001, 0.0f, kHopStart, timeScale, kPlayFlags, kSeq001);
            PlaySe(0, static_cast<int>(kId), 0, 0);
        } else {
            PlayMotionFile(kMotion001, 0.0f, 0.0f, timeScale, kPlayFlags);
        }
        scriptMotion = 0;
        step = 1;
    }
    // Set again every frame because Update has just put the plain scale back; at a time scale of
    // 0.5 the hopping motion runs at 0.65.
    if (hopping)
        motion.SetSpeed(kHopSpeed * timeScale);
    StepRooted();
    if (parameter == 1 && motion.seq.TestFlagA(kHopSeqFlag) != 0) {
        // Even hops go 9 back along z and odd hops 9 forward, so two hops cancel out. The count is
        // not reset in step 0, so a restarted action carries on with the alternation.
        Position().z += (hops % 2 == 0) ? -kHopStep : kHopStep;
        ++hops;
    }
}

void gm01d6::ActWalk()
{
    if (step == 0) {
        PlayMotionFile(kMotion002, kWalkBlend, 0.0f, timeScale, 0, kSeq002);
        scriptMotion = 0;
        step = 1;
    }
    StepRooted();
}

bool gm01d6::AimAtPlayer(D3DXVECTOR4* local)
{
    cGameObj* holder = GetAttachParent();
    if (holder == nullptr || gPlayer == nullptr)
        return false;
    const cModelNode* bone = attachBone >= 0 ? holder->GetBone(attachBone) : &holder->Root();
    if (bone == nullptr)
        return false;
    D3DXMATRIX inverse;
    // The inverse of the bone's world matrix takes the player's centre into the bone's space, so
    // both the returned point and the angle are relative to the parent, not to the world.
    MatrixInverse(&inverse, bone->world);
    const D3DXVECTOR3 c(gPlayer->centre.x, gPlayer->centre.y, gPlayer->centre.z);
    const D3DXVECTOR3 p = Vec3TransformCoordInline(c, inverse);
    *local = D3DXVECTOR4(p.x, p.y, p.z, 1.0f);
    // Pitch and roll are zeroed and only the yaw is aimed: a local point at (1, y, 0) gives pi/2,
    // one at (0, y, 1) gives 0.
    Angles() = D3DXVECTOR4(0.0f, std::atan2(p.x, p.z), 0.0f, Angles().w);
    return true;
}

void gm01d6::ActDrop()
{
    switch (step) {
    case 0: {
        PlayMotionFile(kMotionDrop, 0.0f, 0.0f, timeScale, 0, kSeqDrop);
        scriptMotion = 0;
        // Starts on the bone's own axis, 500 above the player's local height: a player at local y
        // 2 gives 502. If the aim fails, the position stays as it was.
        if (D3DXVECTOR4 p; AimAtPlayer(&p))
            Position() = D3DXVECTOR4(0.0f, p.y + kDropHeight, 0.0f, 1.0f);
        step = 1;
        break;
    }
    case 1:
        if (StepRooted() != 0) {
            Retire();
            return;
        }
        // Turns toward the player only in frames where the sequence raises this flag; the point is
        // dropped, since the call itself writes the angles.
        if (motion.seq.TestFlagA(kAimSeqFlag) != 0) {
            D3DXVECTOR4 p;
            AimAtPlayer(&p);
        }
        break;
    case 2:
        // Falls through, so the first subtraction happens in this same frame: at scale 1 the timer
        // goes from 121 to 120 at once.
        timer = kDropTimer;
        step = 3;
        [[fallthrough]];
    default:
        Deactivate();
        timer -= TimeScaleManager::GetChannelScale(kTimeChannel);
        if (timer <= 0.0f)
            Retire();
        break;
    }
}

void gm01d6::PostUpdate()
{
    if (FigurePaused() || IsActive() == 0)
        return;
    UpdateAttach();
    if (GameFlags::Test(kFigureScriptWord, kFigureScriptBit))
        UpdateMatrices();
    // Both lists reset every frame: none stays while time stands.
    volumesBuilt = 0;
    // The last entry of each list stands for the whole list, because the loops below dereference
    // the entries without a check.
    if (AttackA(kVolumes - 1) == nullptr || AttackB(kVolumes - 1) == nullptr)
        return;
    for (int i = 0; i < kVolumes; ++i)
        AttackB(i)->Reset();
    static constexpr AttackKindRow kRows[] = {{kTypeA, false}};
    static constexpr AttackTypeTable kKinds{kRows};
    const cSeqAttackFrame frame{0, 0.0f, -1, false, false};
    const int n = BuildSeqAttackVolumes(*this, windows, kVolumes, kKinds, frame,
                                        [this](int i) -> cAtHit& { return *AttackA(i); });
    // Volume i of the second list pairs with volume i of the first and with window i. With n = 2,
    // entries 2 to 4 of the second list stay reset.
    for (int i = 0; i < n; ++i)
        CopySeqAttackVolume(*this, *AttackA(i), AttackB(i), windows[i], 1, kTypeB, 1.0f, 0.0f);
    volumesBuilt = n;
}

void gm01d6::UpdateCloth()
{
    if (FigurePaused() || clothLoaded == 0)
        return;
    for (int i = 0; i < kCloths; ++i)
        if (cCloth* c = Cloth(i); c != nullptr && (clothLoaded & (1 << i)) != 0)
            c->Simulate(timeScale);
}

void gm01d6::UpdateFade()
{
    if (gPlayer == nullptr)
        return;
    const cModelNode* bone = GetBone(0);
    if (bone == nullptr)
        return;
    // Under script control whole: applied once when it was faded.
    if (GameFlags::Test(kFigureScriptWord, kFigureScriptBit)) {
        alpha = 1.0f;
    } else if (hp > 0) {
        alpha = EyeFade::FadeNearCamera(alpha, CameraEye::DistanceSq(*bone), kFadeDistance);
    }
    // The colour is sent only when alpha moves. Both values start at 1, so a figure that has never
    // faded sends nothing, and a new brightness waits for the next change of alpha.
    if (alpha == lastAlpha)
        return;
    lastAlpha = alpha;
    SetColor(brightness, brightness, EyeFade::BlueOf(brightness), alpha);
}

void gm01d6::Disable()
{
    cGameObj::Disable();
    if (cGameObj* w = Weapon())
        w->Disable();
}

void gm01d6::Enable()
{
    cGameObj::Enable();
    if (cGameObj* w = Weapon())
        w->Enable();
}

void gm01d6::Release()
{
    // The weapon is not destroyed with the figure by itself, so it is retired here while the
    // reference can still reach it.
    if (cObj* w = weapon.Get()) {
        w->Deactivate();
        w->Retire();
    }
    weapon.Clear();
    cGameObj::Release();
    // The figure's effects go before the bank they were started from is released.
    EspManager::KillByKey(kFigureEffectKey, this, 0);
    ObjReleaseEffectBank(kId, 1);
}

void gm01d6::AttachTo(cGameObj* parent, int bone)
{
    // A null parent is ignored and leaves the present attachment in place; Detach is the way to
    // end it.
    if (parent != nullptr)
        AttachToBone(parent, bone);
}

void gm01d6::Detach()
{
    cGameObj::Detach(0);
}
