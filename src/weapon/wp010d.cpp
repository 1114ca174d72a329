/*
 * Runs a weapon with a cloth attached, on top of the takeable weapon base. Update handles the
 * motion and notes in motionStepped whether the player's held switch ran; UpdateCloth reads that
 * note and simulates only when it is clear. Update therefore has to come before UpdateCloth in a
 * frame. The static calls let a holder play a sound or read a bone position without knowing the
 * weapon's class.
 */
#include "weapon/wp010d.h"

#include "hw/app/GameFlags.h"
#include "model/cCloth.h"
#include "model/node/cModelNode.h"
#include "obj/ObjFlags.h"
#include "obj/catalogue/ObjClass.h"
#include "weapon/EnemyWeaponCalls.h"
#include "weapon/cHeldMotionSwitch.h"
#include "weapon/cPlayerWeapon.h"

namespace {

// The row below gives the length of this list as a separate 1, so an added event needs that count
// raised too.
constexpr int kClothWeaponEvents[] = {21};
constexpr float kClothWeaponWeight = 0.5f;

} // namespace

namespace HeldMotionSwitch {
// State 0 plays 101 to its end, 2 and 6 play 100, 8 plays 101 from the
// player's frame.
const cHeldMotionRow kWp010d = {"wp010d.dat\\wp010d_%s.mot",
                                "",
                                "101",
                                "100",
                                "100",
                                "101",
                                {nullptr},
                                {nullptr, nullptr, nullptr},
                                {nullptr, nullptr},
                                false,
                                false,
                                false,
                                false,
                                false,
                                true};
} // namespace HeldMotionSwitch

const cTakeableRow wp010d::kRow = {{kId, 0, 0},
                                   {7, 7, 7},
                                   "wp010d",
                                   0x3010D,
                                   "wp010d",
                                   "wp010d.dat\\wp010d.eff",
                                   0,
                                   4,
                                   12,
                                   "wp010d.dat\\wp010d_%s.mot",
                                   "001",
                                   "000",
                                   false,
                                   0.0f,
                                   nullptr,
                                   0,
                                   kClothWeaponEvents,
                                   1,
                                   false,
                                   &HeldMotionSwitch::kWp010d};

wp010d* AsWp010d(cObj* object)
{
    return dynamic_cast<wp010d*>(object);
}

// Can be null when the object has no cloth member; Init and UpdateCloth both test for it.
cCloth* wp010d::Cloth() const
{
    return static_cast<cCloth*>(ObjClassMember(*this, ObjMem::Cloth, 0));
}

int wp010d::Init()
{
    if (cTakeableWeapon::Init() == 0)
        return 0;
    // Set after the base Init, so that nothing the base writes to this grip can replace it.
    gripB[2] = D3DXVECTOR4(0.8f, 0.8f, 0.8f, 1.0f);
    if (cCloth* cloth = Cloth()) {
        std::uint32_t size = 0;
        const void* clp = cPlayerWeapon::PackFile("wp010d.dat\\wp010d_0_0.clp", &size);
        // A missing file loads an empty cloth.
        cloth->LoadClp(clp, size, this, this, kClothWeaponWeight);
    }
    // Starting from the current action means that a weapon already dropped at Init does not count
    // as newly dropped on its first Update.
    previousAction = action;
    return 1;
}

void wp010d::Update()
{
    // Cleared first, so a mark from an earlier frame cannot hold the cloth still once the player
    // lets go.
    motionStepped = 0;
    motion.SetSpeed(timeScale);
    // The lying motion starts on the change to dropped, not on every dropped frame, which would
    // keep restarting it.
    if (action == kDropped && previousAction != kDropped)
        PlayLyingMotion();
    // Stored before the early return below. If it were stored only at the end, a weapon dropped,
    // taken and dropped again would still have kDropped here and would not play its lying motion
    // the second time.
    previousAction = action;
    if (action == kHeldByPlayer) {
        HeldMotionSwitch::Step(*this, kRow.held[0]);
        motionStepped = 1;
        Publish();
        return;
    }
    // Held by the enemy the base leaves this weapon's motion standing.
    cEnemyWeapon::Update();
}

void wp010d::UpdateCloth()
{
    if (GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy) || clothEnabled == 0)
        return;
    cCloth* cloth = Cloth();
    // A frame that advanced the motion skips the cloth's step.
    if (cloth == nullptr || motionStepped != 0)
        return;
    // The cloth is moved by the holder's movement of this frame before it is simulated, so that
    // the holder's travel is carried over and not left for the simulation to catch up. With no
    // holder it is simulated where it is.
    if (const cGameObj* holder = GetAttachParent()) {
        const D3DXVECTOR4& d = holder->frameMoveDelta;
        cloth->Translate(D3DXVECTOR4(d.x, d.y, d.z, 0.0f));
    }
    cloth->Simulate(timeScale);
    // Counts simulated steps only; paused, disabled and skipped frames have returned by now.
    ++clothSteps;
}

void wp010d::PlayHolderSe(cGameObj* weapon)
{
    if (weapon == nullptr)
        return;
    if (wp010d* w = AsWp010d(weapon))
        w->PlaySe(kHolderCue);
    // Recorded for any object that is not null, even one of another class that played nothing.
    EnemyWeaponCalls::Note(eEnemyWeaponOp::PlayRattle, weapon, kHolderCue, nullptr);
}

int wp010d::GetGrabPoint(cGameObj* weapon, D3DXVECTOR4* out)
{
    const cModelNode* bone = weapon != nullptr ? weapon->GetBone(kGrabBone) : nullptr;
    // On failure out is left untouched, so the caller has to test the result before using the
    // point. The point itself is the translation row of the bone's world matrix, with w set to 1
    // as for a position.
    if (bone == nullptr || out == nullptr)
        return 0;
    *out = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    return 1;
}

float wp010d::GetClothValue(cGameObj* weapon)
{
    static_cast<void>(weapon);
    return 0.0f;
}
