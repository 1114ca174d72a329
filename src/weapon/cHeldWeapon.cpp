/*
 * Keeps a prop on one bone of another object, a few updates behind it, and shows that object's
 * alert state by tint and effects. AttachTo fills a ring of bone matrices. Each frame Update steps
 * the idle motion and marks the bones as moved; PostUpdate then places the root through
 * FollowBone, settles the activity, rebuilds the matrices only when something changed, and ends
 * with StepAlertEffects. The static setters write words that a later PostUpdate acts on, and note
 * the call in EnemyWeaponCalls.
 */
#include "weapon/cHeldWeapon.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "state/StateFlags.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwMatrix.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFlags.h"
#include "model/node/cModelNode.h"
#include "platform/math/D3DXMathInline.h"
#include "weapon/EnemyWeaponCalls.h"
#include "weapon/WeaponBank.h"
#include "weapon/cPlayerWeapon.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr float kHeldAlertTint[3] = {3.0f, 0.2f, 0.2f};
constexpr float kHeldTurnLimit = 3.14159265f;
// State flags 0 and 1 (the first word's two high bits) reseed the history.
constexpr std::uint32_t kReseedStateFlags = 0xC0000000u;

bool IsHeldPaused()
{
    return GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy);
}

} // namespace

// A null object gives null, so the static calls below may pass their weapon unchecked.
cHeldWeapon* AsHeldWeapon(cObj* object)
{
    return dynamic_cast<cHeldWeapon*>(object);
}

// Takes id 0x30102 and ids 0x30200 to 0x30205. On either early return bankHeld_ is still 0, so
// Release gives no bank back.
int cHeldWeapon::Init()
{
    // The low 16 bits name the files: 0x30204 gives 0x0204 and so "wp0204.dat\wp0204.wmb".
    const unsigned n = objId & 0xffffu;
    if (objId != 0x30102 && (objId < 0x30200 || objId > 0x30205))
        return 0;
    if (cPlayerWeapon::LoadIdModel(*this, "cHeldWeapon") == 0)
        return 0;
    char name[16], path[cPlayerWeapon::kPathSize];
    std::snprintf(name, sizeof name, "wp%04x", n);
    std::snprintf(path, sizeof path, "wp%04x.dat\\wp%04x.eff", n, n);
    bankHeld_ = static_cast<std::uint32_t>(RegisterFileBank(objId, name, path));
    if (objId != 0x30102) {
        SetBlendMode(1);
        SetMeshFlag40(0);
        if (objId >= 0x30204)
            SetMeshFlag10(0);
        char mot[cPlayerWeapon::kPathSize];
        std::snprintf(mot, sizeof mot, "wp%04x.dat\\wp%04x_000.mot", n, n);
        // The result is not tested: a prop whose motion is missing still initialises and follows
        // its holder.
        cPlayerWeapon::PlayPackMotionOn(*this, mot, nullptr, 0.0f, 1.0f);
    }
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    reseedOnce = reseedAlways = followActivity = effectStarted = alert = suppress = effectsOff = alignToHolder = 0;
    // Makes the first unpaused PostUpdate reseed. That call clears the word with or without a
    // holder; a later AttachTo fills the ring itself.
    reseedOnAttach = 1;
    visible = 1;
    SetMeshFlag2(1);
    SetDrawLayer(kLayer);
    SetLightMask(kSortKey);
    return 1;
}

cModelNode* cHeldWeapon::AttachTo(cGameObj* newHolder, int newBone)
{
    cModelNode* node = newHolder != nullptr ? newHolder->GetBone(newBone) : nullptr;
    if (node == nullptr)
        return nullptr;
    holder.Set(newHolder);
    bone = newBone;
    // All slots take the bone's present matrix, so the next follows cannot read a pose of an
    // earlier holder.
    for (D3DXMATRIX& m : history)
        m = node->world;
    historyIndex = 0;
    return node;
}

void cHeldWeapon::Update()
{
    if (IsHeldPaused())
        return;
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            if (c.command == kCommandStart)
                static_cast<cHeldWeapon&>(target).startWord = c.value;
        },
        nullptr);
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    if (motion.GetMotion().IsValid()) {
        motion.Update();
        // Set whenever the motion steps, even at speed 0; PostUpdate clears it once the matrices
        // are built.
        bonesMoved_ = true;
    }
}

bool cHeldWeapon::BuildRootLocal(cModelNode& root)
{
    bool kept = false;
    // The bytes are compared, three floats from x on, so x, y and z must stay adjacent. A change
    // from 0.0 to -0.0 counts as a change and only costs a rebuild.
    if (rootLocalValid_ && std::memcmp(&root.rotation.x, rootParts_.rotation, sizeof rootParts_.rotation) == 0 &&
        std::memcmp(&root.scale.x, rootParts_.scale, sizeof rootParts_.scale) == 0 &&
        root.order == rootParts_.order) {
        // What the build gives for the same parts: its rotation rows and
        // fourth value, the translation.
        kept = root.local._41 == root.translation.x && root.local._42 == root.translation.y &&
               root.local._43 == root.translation.z && root.local._44 == rootLocal_._44;
        // The rotation rows come from the cache and the translation is taken fresh. If only x goes
        // from 1 to 2, these rows are reused, but kept, worked out before this copy, is false.
        std::memcpy(&root.local.m[0][0], &rootLocal_.m[0][0], 3 * sizeof root.local.m[0]);
        root.local._41 = root.translation.x;
        root.local._42 = root.translation.y;
        root.local._43 = root.translation.z;
        root.local._44 = rootLocal_._44;
    } else {
        // Takes off the lock that the previous call set at its end, so the local matrix can be
        // built again.
        root.flags &= ~cModelNode::kLocalLocked;
        root.UpdateLocal();
        rootParts_ = cRootParts{{root.rotation.x, root.rotation.y, root.rotation.z},
                                {root.scale.x, root.scale.y, root.scale.z},
                                root.order};
        rootLocal_ = root.local;
        rootLocalValid_ = true;
    }
    root.flags |= cModelNode::kLocalLocked | cModelNode::kWorldFixed;
    return kept;
}

bool cHeldWeapon::FollowBone(cGameObj& h)
{
    const cModelNode* node = holderBone_.Get(h, bone);
    if (node == nullptr)
        return false;
    // With every slot equal to the current matrix, the follow below has no lag, so the prop does
    // not trail behind after a jump of the holder.
    if (reseedOnce != 0 || reseedAlways != 0 || reseedOnAttach != 0 || (StateFlagWord(0) & kReseedStateFlags) != 0)
        for (D3DXMATRIX& m : history)
            m = node->world;
    // local = S x R x T in row vectors (translation x rotation x scaling):
    // the root's own local matrix, which the model's update then keeps.
    cModelNode& root = Root();
    const bool localKept = BuildRootLocal(root);
    // An index outside 0 to 2 falls back to slot 0.
    const int slot = historyIndex >= 0 && historyIndex < kHistory ? historyIndex : 0;
    // The turn toward the holder's up axis reads the holder's rotation too:
    // that world is built every time.
    const bool kept = localKept && alignToHolder == 0 && poseValid_ &&
                      std::memcmp(&history[slot], &lastSource_, sizeof lastSource_) == 0 &&
                      std::memcmp(&root.world, &lastWorld_, sizeof lastWorld_) == 0;
    // lastSource_ is renewed only here, lastWorld_ in PostUpdate after the matrices are built.
    // When both still match and the local matrix is unchanged, the product would come out the
    // same.
    if (!kept) {
        root.world = MatrixMultiplyInline(root.local, history[slot]);
        lastSource_ = history[slot];
    }
    // Must come after the slot was read. A matrix stored in slot 0 by the first follow is read
    // again by the fourth, once the index has gone 1, 2, 0; storing first would remove the lag.
    history[slot] = node->world;
    historyIndex = (slot + 1) % kHistory;
    // Cleared only after the bone was found, so a request made while the bone is missing waits for
    // the next follow.
    reseedOnce = 0;
    if (alignToHolder != 0) {
        D3DXVECTOR3 up;
        const D3DXVECTOR3 y(0.0f, 1.0f, 0.0f);
        // Transforms a direction, so the holder's position does not enter.
        D3DXVec3TransformNormal(&up, &y, &h.RotationMatrix());
        const D3DXVECTOR3 forward(-root.world._31, -root.world._32, -root.world._33);
        const D3DXVECTOR3 hint(-root.world._21, -root.world._22, -root.world._23);
        D3DXMATRIX turn;
        MatrixTurnToward(&turn, forward, up, hint, 1.0f, kHeldTurnLimit);
        // The turn is applied after the world matrix and would swing the position about the origin
        // too: (10, 0, 0) under a quarter turn about y would land on the z axis. The position is
        // therefore saved and put back.
        const D3DXVECTOR4 at(root.world._41, root.world._42, root.world._43, 1.0f);
        D3DXMATRIX turned;
        D3DXMatrixMultiply(&turned, &root.world, &turn);
        turned._41 = at.x;
        turned._42 = at.y;
        turned._43 = at.z;
        // kept is already false here, since alignToHolder is set, so PostUpdate builds the other
        // matrices from this turned root.
        root.world = turned;
    }
    return kept;
}

void cHeldWeapon::StepAlertEffects(cGameObj* h)
{
    // Without a holder the prop shows state 0.
    const int state = h != nullptr ? h->GetAlertState() : 0;
    if (IsActive() == 0 || effectsOff != 0)
        suppress = 1;
    if (suppress == 0) {
        // A change ends the old effect with a fade and clears effectStarted, so the new one starts
        // in this same call. Going from 2 to 3 restarts effect 1, as any state but 0 uses it.
        if (state != alert) {
            alert = state;
            effectStarted = 0;
            EspManager::EndByKey(kEffectFade, 0, this, 0);
        }
        if (effectStarted == 0) {
            effectStarted = 1;
            EspManager::CallEffectOnObject(objId, alert != 0 ? 1 : 0, &timeScaleHandle, this, 0, this, 0);
        }
        if (alert != 0)
            SetColorRgb(kHeldAlertTint[0], kHeldAlertTint[1], kHeldAlertTint[2]);
        else
            SetColorRgb(1.0f, 1.0f, 1.0f);
    } else if (effectStarted != 0) {
        // Clearing the word makes the kill run once, and makes the effect start again in the first
        // frame that is not suppressed.
        effectStarted = 0;
        EspManager::KillByKey(0, this, 0);
    }
    // The word lasts for one call; an inactive prop or effectsOff sets it again above.
    suppress = 0;
}

// The prop's frame. Inputs: the holder (a reference: gone once it
// retires), its bone's world matrix, its activity and alert state; the
// reseed words. State: the three-matrix history and its index, the alert
// and effect words. Outputs: the prop's fixed world matrix, its activity,
// its effects and tint.
void cHeldWeapon::PostUpdate()
{
    // The ring stands still during a pause, so the lag goes on afterwards from the matrices stored
    // before it.
    if (IsHeldPaused())
        return;
    // Only AttachTo fills the holder, with a game object.
    auto* h = static_cast<cGameObj*>(cPlayerWeapon::LiveRef(holder));
    // Without a holder a root fixed by an earlier follow keeps its world
    // matrix unless another writes it.
    bool rootKept = h == nullptr && poseValid_ && (Root().flags & cModelNode::kWorldFixed) != 0 &&
                    std::memcmp(&Root().world, &lastWorld_, sizeof lastWorld_) == 0;
    if (h != nullptr) {
        rootKept = FollowBone(*h);
        // The flag words are atomic: only a change is written.
        if ((followActivity != 0 || h->hp < 1) && IsActive() != h->IsActive()) {
            // With followActivity at 0, the holder's activity is copied only once its hp is below
            // 1.
            if (h->IsActive() != 0)
                Activate();
            else
                Deactivate();
        }
    }
    // Comes after the copy above, so a hidden prop stays inactive even when its holder is active.
    // Setting visible again does not activate it here.
    if (visible == 0 && IsActive() != 0)
        Deactivate();
    // The matrices are built again when the root moved, the motion stepped or the bones' stamp
    // differs from the recorded one.
    if (!rootKept || bonesMoved_ || posedStamp_ != BonesStamp()) {
        UpdateMatrices();
        // World and stamp are recorded after the build, so the next frame compares against its
        // result. Until poseValid_ is set, the recorded matrices hold nothing and are not
        // compared.
        lastWorld_ = Root().world;
        posedStamp_ = BonesStamp();
        poseValid_ = true;
        bonesMoved_ = false;
    }
    reseedOnAttach = 0;
    // Runs after the activity is settled, so a prop deactivated in this frame loses its effects in
    // this frame.
    StepAlertEffects(h);
}

void cHeldWeapon::Release()
{
    if (bankHeld_ != 0) {
        // Cleared before the bank is given back, so a second Release does not give it back twice.
        bankHeld_ = 0;
        EspManager::ReleaseBank(objId, 0);
    }
    cGameObj::Release();
}

cGameObj* cHeldWeapon::AttachTo(cGameObj* weapon, cGameObj* holder, int bone)
{
    // The bone is checked before anything is attached, so only an attach that can take place is
    // noted.
    if (weapon == nullptr || holder == nullptr || holder->GetBone(bone) == nullptr)
        return nullptr;
    if (cHeldWeapon* prop = AsHeldWeapon(weapon))
        prop->AttachTo(holder, bone);
    else
        weapon->AttachToBone(holder, bone);
    EnemyWeaponCalls::Note(eEnemyWeaponOp::AttachTo, weapon, bone, holder);
    return weapon;
}

void cHeldWeapon::SetFollow(cGameObj* weapon, int on)
{
    if (cHeldWeapon* prop = AsHeldWeapon(weapon))
        prop->followActivity = on;
    if (weapon != nullptr)
        EnemyWeaponCalls::Note(eEnemyWeaponOp::SetFollow, weapon, on, nullptr);
}

void cHeldWeapon::SetMoving(cGameObj* weapon, int on)
{
    // An on of 0 does not withdraw a pending request; only a follow clears it.
    if (cHeldWeapon* prop = AsHeldWeapon(weapon); prop != nullptr && on != 0)
        prop->reseedOnce = 1;
    if (weapon != nullptr)
        EnemyWeaponCalls::Note(eEnemyWeaponOp::SetMoving, weapon, on, nullptr);
}

void cHeldWeapon::SetHeld(cGameObj* weapon, int on)
{
    // Takes effect in the next unpaused PostUpdate, which deactivates the prop on 0.
    if (cHeldWeapon* prop = AsHeldWeapon(weapon))
        prop->visible = on != 0 ? 1 : 0;
    if (weapon != nullptr)
        EnemyWeaponCalls::Note(eEnemyWeaponOp::SetHeld, weapon, on, nullptr);
}

void cHeldWeapon::RaiseRequestA(cGameObj* weapon)
{
    // Requests A and B differ only in the noted value, 1 or 2; the prop's own words do not change.
    if (weapon != nullptr)
        EnemyWeaponCalls::Note(eEnemyWeaponOp::Request, weapon, 1, nullptr);
}

void cHeldWeapon::RaiseRequestB(cGameObj* weapon)
{
    if (weapon != nullptr)
        EnemyWeaponCalls::Note(eEnemyWeaponOp::Request, weapon, 2, nullptr);
}
