// The player's logical buttons through the current control scheme, the
// auto-input accessory that presses them for the player, and the stick
// fed from the current camera.

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "hw/input/InputPoll.h"
#include "hw/math/HwAngle.h"
#include "hw/input/cInputMapper.h"
#include "obj/ObjMath.h"
#include "scene/GameProgress.h"
#include "scene/SceneManager.h"

#include <cmath>

namespace {

constexpr int kAutoInputAccessory = 12;
constexpr int kNoAutoInputRoom = 0xf00;
constexpr std::int32_t kAutoPressFrames = 10;
constexpr int kHandButton = 0;
constexpr int kFootButton = 1;
constexpr int kFootSlot = 1;
constexpr float kReferenceHeight = 1.0f;
constexpr float kHeightLimit = 6.0f;
constexpr int kKeyboardMouseMode = 0;

std::uint32_t Mask(int button) { return cGameProgress::GetActionButtons(button); }

// The range rules of the auto-input accessory by weapon code.
enum eAutoRange : std::uint8_t { kNever, kAlways, kFar4, kFar4High, kNear6High, kFar8High, kNear25High };

struct cAutoRule {
    eAutoRange kind;
    float k;
    bool heightLimit;
    bool far;
};

constexpr cAutoRule RuleOf(eAutoRange r)
{
    switch (r) {
    case kFar4: return {r, 4.0f, false, true};
    case kFar4High: return {r, 4.0f, true, true};
    case kNear6High: return {r, 6.0f, true, false};
    case kFar8High: return {r, 8.0f, true, true};
    case kNear25High: return {r, 2.5f, true, false};
    default: return {r, 0.0f, false, false};
    }
}

constexpr eAutoRange kHandRules[WeaponSetState::kWeaponCodes] = {
    kFar4, kFar4, kFar4High, kNever, kNever, kNever, kNear6High, kAlways, kNever, kFar4,
    kFar4, kFar4, kNever, kFar4, kNear6High, kAlways, kFar4High, kFar4, kFar8High,
};
constexpr eAutoRange kFootRules[WeaponSetState::kWeaponCodes] = {
    kFar4, kFar4, kNever, kNever, kNever, kNever, kNear6High, kAlways, kNear25High, kNever,
    kFar4, kFar4, kNever, kFar4, kNear6High, kAlways, kNever, kFar4, kFar8High,
};

} // namespace

int pl0000::IsAutoInputAccessory() const
{
    return gGameProgress.weaponSets.IsAccessoryEquipped(kAutoInputAccessory) != 0 &&
                   SceneManager::GetRoomId() != kNoAutoInputRoom
               ? 1
               : 0;
}

int pl0000::IsButtonDown(int n) const
{
    if ((padInput.down & Mask(n)) != 0)
        return 1;
    return IsAutoInputAccessory() && (padInput.down & (Mask(kHandButton) | Mask(kFootButton))) != 0 ? 1 : 0;
}

int pl0000::IsButtonDownUnlessPressed(int a, int b)
{
    if (IsAutoInputAccessory()) {
        autoInputUsed = 1;
        return 1;
    }
    if ((padInput.pressed & Mask(b)) != 0)
        return 0;
    return (padInput.down & Mask(a)) != 0 ? 1 : 0;
}

int pl0000::IsButtonTriggered(int n)
{
    if (IsAutoInputAccessory() &&
        (autoHoldTimer <= 0 || (padInput.pressed & (Mask(kHandButton) | Mask(kFootButton))) != 0)) {
        autoHoldTimer = kAutoPressFrames;
        autoInputUsed = 1;
        return 1;
    }
    return (padInput.pressed & Mask(n)) != 0 ? 1 : 0;
}

int pl0000::AutoAttackInRange(int slot, cGameObj* target)
{
    if (target == nullptr || !IsAutoInputAccessory() || autoRangeAsked != 0)
        return 0;
    autoRangeAsked = 1;
    const int code = gGameProgress.weaponSets.GetActiveWeapon(slot == kFootSlot ? 1 : 0);
    if (!WeaponSetState::IsWeaponCode(code))
        return 0;
    const cAutoRule rule = RuleOf(slot == kFootSlot ? kFootRules[code] : kHandRules[code]);
    if (rule.kind == kNever)
        return 0;
    if (rule.kind == kAlways) {
        if (slot != kFootSlot)
            autoInputUsed = 1;
        return 1;
    }
    D3DXVECTOR4 aim;
    target->GetTargetPos(&aim);
    const D3DXMATRIX& inverse = InverseRotationMatrix();
    const D3DXVECTOR4& root = Position();
    const D3DXVECTOR3 self = ObjMath::Through(D3DXVECTOR3(root.x, root.y + kReferenceHeight, root.z), inverse);
    const D3DXVECTOR3 other = ObjMath::Through(aim, inverse);
    const float d2 = ObjMath::Square(other.x - self.x) + ObjMath::Square(other.z - self.z);
    const float h = std::fabs(other.y - self.y);
    if (rule.heightLimit && !(h <= kHeightLimit))
        return 0;
    const float limit = ObjMath::Square(target->aimFloatA + rule.k);
    const bool ok = rule.far ? d2 > limit : d2 < limit;
    if (ok)
        autoInputUsed = 1;
    return ok ? 1 : 0;
}

void pl0000::UpdateStickBasis()
{
    cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (camera == nullptr)
        return;
    const int n = CameraManager::GetCurrentNumber();
    stick.UpdateBasis(CameraManager::GetEye(n), CameraManager::GetTarget(n), CameraManager::GetUp(n),
                      InverseRotationMatrix());
}

void pl0000::UpdateStick()
{
    cPlayerStick::cFrame f;
    f.inverseRotation = InverseRotationMatrix();
    f.yaw = Angles().y;
    f.timeScale = timeScale;
    const bool mouse = gInputMapper.padMode == kKeyboardMouseMode;
    stick.Update(padInput.leftX, padInput.leftY, mouse, gMouseState.moveX, gMouseState.moveY, f);
}

void pl0000::FaceStickDirection()
{
    if (stick.IsPushed())
        targetAngle = stick.yaw;
}

void pl0000::RaiseStickIntents()
{
    frame.intentBackFlick = stick.backFlickWindow > 0.0f ? 1 : 0;
    frame.intentRepeatFlick = stick.repeatWindow > 0.0f ? 1 : 0;
    frame.intentSpin = stick.spun > 0 ? 1 : 0;
    if (frame.lockWord != 0 && stick.IsFullNow()) {
        const float heading = lockTarget != nullptr ? GetAngleToPos(lockTarget->Position()) : Angles().y;
        const bool away = cPlayerStick::AngleBetween(stick.yaw, heading) > Hw::kHalfPi;
        frame.intentAway = away ? 1 : 0;
        frame.intentToward = away ? 0 : 1;
    }
    frame.intentAirDive =
        stick.flickTimerA > 0.0f && !(stick.backFlickWindow > 0.0f) && !IsGrounded() && airDodgeCount < 2 ? 1 : 0;
}
