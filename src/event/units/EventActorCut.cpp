// The actor's drive cut by cut: the cut motion with the object's root
// placement taken from it, show and hide, placement, teleport resets, colour
// curves and the data patches of a few motions.

#include "event/Module.h"
#include "event/units/EventActor.h"
#include "event/units/EventActorIds.h"
#include "event/units/EventActorServices.h"
#include "event/units/MotionPatchTable.h"
#include "event/units/ObjUnit.h"
#include "hw/math/HwMatrix.h"
#include "model/MotFile.h"
#include "model/MotQuery.h"
#include "model/cModelMesh.h"
#include "obj/cGameObj.h"
#include "scene/SceneManager.h"

#include <cmath>

using namespace EventActorIds;

namespace {

constexpr int kNoEvalChannel = 14;
constexpr int kCutFlagKeepAttach = 0x1;
constexpr int kCutFlagLoop = 0x2;
constexpr int kAccessoryHidesBone = 11;
constexpr int kHiddenAccessoryBone = 149;
constexpr float kTeleportDistanceSq = 0.01f;
constexpr float kPlayerMoveKeep = 0.1f;
constexpr int kActorRotationOrder = 5;
// Costumes whose bone 149 curves are not evaluated.
constexpr int kBoneLessCostumes[] = {5, 13, 21, 29, 31};
// Costumes of the variant objects that stay active, and of the second
// companion that shows.
constexpr int kVariantCostumeAlt = 15;
constexpr int kCompanionCostumeAlt = 20;

D3DXVECTOR3 NodeTranslation(const D3DXMATRIX& m) { return D3DXVECTOR3(m._41, m._42, m._43); }

// A curve value as a colour byte.
std::uint32_t ActorColourByte(float c)
{
    if (c < 1.0f / 255.0f)
        return 0;
    if (c > 254.0f / 255.0f)
        return 255;
    return static_cast<std::uint32_t>(c * 255.0f);
}

// The ARGB value with one component replaced (channels 0 red, 1 green, 2
// blue, 7 alpha; other channels leave it).
std::uint32_t ReplaceColourComponent(std::uint32_t argb, int channel, float value)
{
    int shift;
    switch (channel) {
    case 0:
        shift = 16;
        break;
    case 1:
        shift = 8;
        break;
    case 2:
        shift = 0;
        break;
    case 7:
        shift = 24;
        break;
    default:
        return argb;
    }
    return (argb & ~(0xffu << shift)) | (ActorColourByte(value) << shift);
}

void SetCurveBone(std::uint8_t* r, int bone)
{
    r[0] = static_cast<std::uint8_t>(bone & 0xff);
    r[1] = static_cast<std::uint8_t>((bone >> 8) & 0xff);
}

// The pivot records of the es007f case: position, rotation, scale.
struct cActorPivot {
    float v[9];
};

D3DXMATRIX ActorPivotMatrix(const cActorPivot& p)
{
    D3DXMATRIX r;
    MatrixRotationEuler(&r, D3DXVECTOR3(p.v[3], p.v[4], p.v[5]), kActorRotationOrder);
    D3DXMATRIX s;
    D3DXMatrixScaling(&s, p.v[6], p.v[7], p.v[8]);
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, &r, &s);
    m._41 = p.v[0];
    m._42 = p.v[1];
    m._43 = p.v[2];
    return m;
}

void PlaceActorPivotBone(cModelNode* node, const cActorPivot& a, const cActorPivot& b, const D3DXVECTOR3& offset)
{
    if (node == nullptr)
        return;
    const D3DXMATRIX ma = ActorPivotMatrix(a);
    const D3DXMATRIX mb = ActorPivotMatrix(b);
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, &ma, &mb);
    D3DXVECTOR3 turned;
    D3DXVec3TransformNormal(&turned, &offset, &m);
    m._41 += turned.x;
    m._42 += turned.y;
    m._43 += turned.z;
    node->local = m;
    node->flags |= cModelNode::kLocalLocked | 0x8;
}

} // namespace

// ---- the frame steps ----

// The take of the cut (flags, motion, colours), looked up when the cut is
// not the one seen last.
void EventActor::TakeCut(int cut)
{
    if (cut == takeCut_)
        return;
    const ActorTable* table = module->GetActorTable();
    cutFlags_ = table->GetCutFlags(actorNumber, cut, 0);
    const EventBlock m = table->GetCutMotion(actorNumber, cut, 0);
    const EventBlock c = table->GetCutColors(actorNumber, cut, 0);
    takeMotion_ = m ? MotFile::Make(m.data, m.size) : MotFile();
    takeColours_ = c ? MotFile::Make(c.data, c.size) : MotFile();
    takeCut_ = cut;
}

void EventActor::Step()
{
    if (!KeepsLiveObject())
        return;
    flags &= ~kTeleportPending;
    // The player of a background event is only bound: the game keeps it.
    if ((flags & kLeftAlone) != 0)
        return;
    TurnPlayerAtCut();
    if (IsSoft()) {
        const ActionHold& hold = module->Action().hold;
        if (hold.OverridesSpeed() != 0)
            live_->motion.SetSpeed(hold.GetSpeed() * baseSpeed);
        return;
    }
    CutStep();
}

void EventActor::CutStep()
{
    cGameObj* o = live_;
    const int cut = CurrentCut();
    TakeCut(cut);
    const int cutFlags = cutFlags_;
    const MotFile m = takeMotion_;
    EventActorServices& svc = GetEventActorServices();
    cGameObj* player = SceneManager::GetPlayerObject();
    if (m) {
        if (cut >= 0 && cut < kMaxCuts && (cutSeen[cut / 32] & (0x80000000u >> (cut % 32))) == 0) {
            PatchCutMotion(m);
            cutSeen[cut / 32] |= 0x80000000u >> (cut % 32);
        }
        if (!KeepsAttachment(objectId))
            o->SetAttachSuspended((cutFlags & kCutFlagKeepAttach) == 0 ? 1 : 0);
        switch (bindType) {
        case kCostumePart:
            flags |= kNoRootPlacement | kNoTeleportCheck;
            EnsureEventMode(o);
            PlayCutMotion(m);
            svc.SetFollowMode(o, 4, 1);
            if ((flags & kIdle) == 0) {
                svc.SetHiddenWord(o, 0);
                if (EventActor* p = unit_->FindActor(kPlayer, 0))
                    p->flags |= kNoTeleportCheck;
                flags |= kIdle;
            }
            break;
        case kVariantA:
        case kVariantB:
            svc.SetVariantEventWord(o, 1);
            svc.SetDisabledWithParts(o, 0);
            break;
        case kVariantPart:
            break;
        case kCompanionA:
        case kPivotProp:
            if (svc.IsEventPartAllowed(o) == 0)
                Hide();
            else
                Show(m);
            break;
        case kCompanionB: {
            const int costume = svc.GetCostumeNumber();
            if (costume != 0 && costume != kCompanionCostumeAlt)
                Hide();
            else
                Show(m);
            break;
        }
        case kPlayerWeapon:
            if (player != nullptr)
                svc.SetWeaponForced(player, subIndex, 1);
            EnsureEventMode(o);
            PlayCutMotion(m);
            ShowTail();
            break;
        case kWeapon30100:
        case kEvent17Weapon:
            EnsureEventMode(o);
            PlayCutMotion(m);
            ShowTail();
            break;
        case kOwnerWeapon:
            flags &= ~kCutDisabled;
            if ((flags & kHeld) == 0)
                o->Enable();
            EnsureEventMode(o);
            PlayCutMotion(m);
            ShowTail();
            break;
        default:
            Show(m);
            break;
        }
        return;
    }
    if ((cutFlags & kCutFlagKeepAttach) != 0) {
        switch (bindType) {
        case kVariantPart:
            break;
        case kPlayerWeapon:
        case kOwnerWeapon:
            if (bindType == kPlayerWeapon && player != nullptr)
                svc.SetWeaponForced(player, subIndex, 1);
            flags &= ~kCutDisabled;
            if ((flags & kHeld) == 0)
                o->Enable();
            LeaveEventMode(o);
            ShowTail();
            break;
        default:
            Hide();
            break;
        }
        return;
    }
    switch (bindType) {
    case kCostumePart:
        EndControlledPlay(o);
        break;
    case kVariantA:
    case kVariantB:
        svc.SetVariantEventWord(o, 0);
        svc.SetDisabledWithParts(o, 1);
        break;
    case kVariantPart:
        break;
    case kPlayerWeapon:
        if (player != nullptr)
            svc.SetWeaponForced(player, subIndex, 0);
        LeaveEventMode(o);
        flags |= kIdle;
        break;
    case kWeapon30100:
    case kEvent17Weapon:
        LeaveEventMode(o);
        flags |= kIdle;
        break;
    case kOwnerWeapon:
        Hide();
        o->Disable();
        LeaveEventMode(o);
        flags |= kIdle;
        break;
    default:
        Hide();
        break;
    }
}

// Into event mode unless the object is in it (the cut steps test the
// object's mode, not the unit's flag).
void EventActor::EnsureEventMode(cGameObj* o)
{
    if (!o->IsMode(cObj::kModeEvent))
        o->EnterEventMode();
    flags |= kInEventMode;
}

void EventActor::ShowTail()
{
    if ((flags & kIdle) == 0)
        return;
    flags |= kTeleportPending;
    flags &= ~kIdle;
}

void EventActor::Show(const MotFile& m)
{
    flags &= ~kCutDisabled;
    if ((flags & kHeld) == 0)
        live_->Enable();
    PlayCutMotion(m);
    ShowTail();
}

void EventActor::Hide()
{
    flags |= kIdle;
    if ((flags & (kCutDisabled | kHeld)) == 0) {
        cGameObj* o = live_;
        if (bindType == kCostumePart) {
            o->EventHide();
            GetEventActorServices().SetHiddenWord(o, 1);
        } else {
            o->Disable();
        }
    }
    flags |= kCutDisabled;
}

float EventActor::GetCutFrame(const MotFile& m) const
{
    float frame = module->Env().GetFrame();
    if ((cutFlags_ & kCutFlagLoop) != 0 || module->Action().hold.IsHoldingCut(CurrentCut()) != 0) {
        // A motion of no frames has no whole periods: the frame stays.
        const int n = MotFrameCount(m);
        if (n > 0)
            frame -= static_cast<float>(n) * std::trunc(frame / static_cast<float>(n));
    }
    return frame;
}

void EventActor::PlayCutMotion(const MotFile& m)
{
    cGameObj* o = live_;
    const float frame = GetCutFrame(m);
    // The object's own motion may have replaced it (a warp restarts the
    // player's idle): then it is started again.
    if (m.Data() == motion && o->motion.GetMotion().Data() == m.Data()) {
        o->motion.SetFrame(frame);
    } else {
        o->motion.Play(m, 0.0f, frame, 1.0f, cMotion::kPlayResetRotation, 0);
        motion = m.Data();
    }
    if ((flags & kNoRootPlacement) == 0) {
        D3DXVECTOR3 v;
        MotGetBonePosition(&v, m, frame, MotLayout::kRootBone);
        o->Position() = D3DXVECTOR4(v.x, v.y, v.z, 1.0f);
        MotGetBoneRotation(&v, m, frame, MotLayout::kRootBone);
        o->Angles() = D3DXVECTOR4(v.x, v.y, v.z, o->Angles().w);
        MotGetBoneScale(&v, m, frame, MotLayout::kRootBone);
        o->Scale() = D3DXVECTOR4(v.x, v.y, v.z, o->Scale().w);
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        o->SetRotationMatrix(identity);
        o->RebuildInverseRotation();
    }
    if (dataId == kPivotData && objectId == kPivotObject)
        ActorBonePivotPatch(m, frame);
}

// The motion's curves are changed in the event block itself, once per
// motion data (MotionPatchTable): a replay, a chain to the same event or a
// second Module on the slot finds them patched already.
void EventActor::PatchCutMotion(const MotFile& m)
{
    const bool player = dataId == kPlayer || dataId == kPlayerCostume;
    const bool pivot = dataId == kPivotData && objectId == kPivotObject;
    if (!player && !pivot)
        return;
    if (MotionPatchTable::IsPatched(m.Data()) != 0)
        return;
    if (player) {
        EventActorServices& svc = GetEventActorServices();
        bool hide = svc.IsAccessoryEquipped(kAccessoryHidesBone) != 0 &&
                    !(IsNumbered() && module->GetNumber() == kEvent17);
        const int costume = svc.GetCostumeNumber();
        for (int c : kBoneLessCostumes)
            hide = hide || costume == c;
        if (!hide)
            return;
    }
    if (MotionPatchTable::MarkPatched(m.Data()) == 0)
        return;
    static constexpr int kFrom[] = {15, 16, 29, 30, 43, 44};
    static constexpr int kTo[] = {7, 8, 50, 51, 60, 61};
    // Only the motion's own curves: the bytes after its end record belong
    // to the rest of the block.
    const int curves = MotCurveCount(m);
    for (int i = 0; i < curves; ++i) {
        // The view was made over the event block's own (writable) bytes.
        std::uint8_t* r = const_cast<std::uint8_t*>(m.Record(i));
        const int bone = MotCurveBone(r);
        if (player) {
            if (bone == kHiddenAccessoryBone)
                r[2] = kNoEvalChannel;
            continue;
        }
        if (bone == -1 || bone == 0 || bone == 1 || bone == 2)
            continue;
        bool moved = false;
        for (int k = 0; k < 6 && !moved; ++k)
            if (bone == kFrom[k]) {
                SetCurveBone(r, kTo[k]);
                moved = true;
            }
        if (!moved)
            r[2] = kNoEvalChannel;
    }
}

void EventActor::ActorBonePivotPatch(const MotFile& m, float frame)
{
    cGameObj* o = live_;
    cActorPivot p50{{-0.1f, 0.14584f, -0.08683f, 0, 0, 0, 1, 1, 1}};
    cActorPivot p51{{0.0016f, 0.07938f, -0.14837f, 0, 0, 0, 1, 1, 1}};
    cActorPivot p60{{0.1f, 0.14584f, -0.08683f, 0, 0, 0, 1, 1, 1}};
    cActorPivot p61{{-0.0016f, 0.07938f, -0.14837f, 0, 0, 0, 1, 1, 1}};
    const int curves = MotCurveCount(m);
    for (int i = 0; i < curves; ++i) {
        const std::uint8_t* r = m.Record(i);
        cActorPivot* p = nullptr;
        switch (MotCurveBone(r)) {
        case 50:
            p = &p50;
            break;
        case 51:
            p = &p51;
            break;
        case 60:
            p = &p60;
            break;
        case 61:
            p = &p61;
            break;
        default:
            continue;
        }
        const int channel = MotCurveChannel(r);
        const int slot = channel >= 0 && channel <= 5 ? channel : channel >= 7 && channel <= 9 ? channel - 1 : -1;
        if (slot >= 0)
            p->v[slot] = MotEvalCurve(m, i, frame);
    }
    PlaceActorPivotBone(o->GetBone(13), p51, p50, D3DXVECTOR3(-0.0016f, -0.07938f, 0.14837f));
    PlaceActorPivotBone(o->GetBone(18), p60, p61, D3DXVECTOR3(0.0016f, -0.07938f, 0.14837f));
}

void EventActor::TurnPlayerAtCut()
{
    if (!IsPlayer() || module->Env().GetFrame() != 0.0f)
        return;
    cGameObj* o = live_;
    const CameraCutSet* set = module->GetCutSet();
    const int cut = CurrentCut();
    if (o == nullptr || set == nullptr || set->GetEntryType(0, cut, 0) != kOrbitType || !set->GetKeyDataOfCut(cut))
        return;
    const float yaw = set->GetYawToCutPoint(cut);
    D3DXVECTOR3 e;
    MatrixToEuler(&e, o->RotationMatrix(), kActorRotationOrder);
    SetPosRot(o->centre, D3DXVECTOR4(e.x, yaw, e.z, 1.0f), 0);
}

void EventActor::SetPosRot(const D3DXVECTOR4& position, const D3DXVECTOR4& angles, int kind)
{
    cGameObj* o = GetObject();
    if (o == nullptr)
        return;
    if (kind == 3)
        o->ResetPose();
    if (IsPlayer()) {
        if (kind == 2) {
            const D3DXVECTOR3 d(position.x - o->centre.x, position.y - o->centre.y, position.z - o->centre.z);
            kind = D3DXVec3Length(&d) > kPlayerMoveKeep ? 0 : 1;
        }
        GetEventActorServices().WarpToIdle(o, position, D3DXVECTOR4(0.0f, angles.y, 0.0f, 1.0f), 0, 1,
                                           kind != 1 ? 1 : 0, 0, 1);
        // The warp leaves the player idle: an actor the unit holds in event
        // mode goes back into it.
        if ((flags & kInEventMode) != 0 && !o->IsMode(cObj::kModeEvent))
            o->EnterEventMode();
        unit_->ReapplyCutWeaponState();
        unit_->ApplyWeaponMode();
        if (angles.x != 0.0f || angles.z != 0.0f) {
            D3DXMATRIX r;
            MatrixRotationEuler(&r, D3DXVECTOR3(angles.x, 0.0f, angles.z), kActorRotationOrder);
            o->SetRotationMatrix(r);
            o->RebuildInverseRotation();
        }
    } else {
        o->SetPosRot(position, angles, 1);
    }
    flags |= kTeleportPending;
}

void EventActor::TeleportCheck()
{
    if (!KeepsLiveObject())
        return;
    if ((flags & kNoTeleportCheck) == 0 && ((flags & kTeleportPending) != 0 || HasTeleported() != 0)) {
        flags &= ~kTeleportPending;
        live_->EventHide();
    }
    if (rootNode != nullptr)
        lastRootPosition = NodeTranslation(rootNode->world);
}

int EventActor::HasTeleported() const
{
    const EnvUnit& env = module->Env();
    if (env.GetCut() == 0 && env.GetFrame() == 0.0f && module->Camera().IsAtVeryStart() != 0)
        return 1;
    if (env.GetPrevCut() == env.GetCut() || env.GetPrevCut() == -1 || rootNode == nullptr)
        return 0;
    const D3DXVECTOR3 d = NodeTranslation(rootNode->world) - lastRootPosition;
    return D3DXVec3LengthSq(&d) >= kTeleportDistanceSq ? 1 : 0;
}

void EventActor::LateStep()
{
    if (!IsNumbered() || !KeepsLiveObject())
        return;
    cGameObj* o = live_;
    TakeCut(CurrentCut());
    const MotFile colours = takeColours_;
    if (colours) {
        ApplyColorCurves(colours, GetCutFrame(colours));
    } else if ((flags & kColorsWritten) != 0) {
        o->SetColorPacked(kWhite);
        flags &= ~kColorsWritten;
    }
    if (bindType == kVariantA || bindType == kVariantB) {
        const int costume = GetEventActorServices().GetCostumeNumber();
        if (costume != 0 && costume != kVariantCostumeAlt)
            o->Deactivate();
    }
}

// The leading records of bone -1 colour every mesh; each following record
// one component of its own mesh (a mesh number the model lacks is passed
// over).
void EventActor::ApplyColorCurves(const MotFile& colours, float frame)
{
    cGameObj* o = live_;
    o->SetColorPacked(kWhite);
    const int n = MotCurveCount(colours);
    int i = 0;
    std::uint32_t all = kWhite;
    for (; i < n && MotCurveBone(colours.Record(i)) == -1; ++i)
        all = ReplaceColourComponent(all, MotCurveChannel(colours.Record(i)), MotEvalCurve(colours, i, frame));
    if (i > 0)
        o->SetColorPacked(all);
    for (; i < n; ++i) {
        const std::uint8_t* r = colours.Record(i);
        const int mesh = MotCurveBone(r);
        if (mesh < 0 || mesh >= o->GetMeshCount())
            continue;
        cModelMesh* target = o->GetMesh(mesh);
        if (target != nullptr)
            target->SetColorPacked(ReplaceColourComponent(target->GetColorPacked(), MotCurveChannel(r),
                                                    MotEvalCurve(colours, i, frame)));
    }
    flags |= kColorsWritten;
}
