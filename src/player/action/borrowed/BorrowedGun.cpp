// wp0103's shots (motions in "wp0103.dat", after 237 and 238): one motion
// aimed by its up and down layers toward the target; in every frame of A6
// the gun fires, 276 a kind-0 shot and a use, 277 a kind-1 shot and three.

#include "player/action/borrowed/Borrowed.h"

#include "obj/catalogue/cEnemyWeapon.h"
#include "player/action/code18/Code18Set.h"
#include "player/action/wset/WsetFrame.h"

namespace borrowed {

namespace {

constexpr char kGunPack[] = "wp0103.dat";
constexpr int kGunAimBone = 3;
constexpr float kGunAimLimit = 1.0471976f;  // pi/3

// The motion and its two aim layers form one set; the layers are added on top of the motion when
// it starts.
struct cGunMotion {
    std::int16_t motion, up, down;
};
struct cGunMove {
    cGunMotion ground, air;
    int command;
    int kind;
    int uses;
    cEffect player, object;
};
// Fields run ground set, air set, command, shot kind, uses per shot, player effect, object effect.
const cGunMove k276{{0x831, 0x835, 0x83d}, {0x833, 0x833, 0x833}, 1, 0, 1, Full(7, 2), Obj(7, 2)};
const cGunMove k277{{0x832, 0x836, 0x83e}, {0x834, 0x839, 0x83a}, 2, 1, 3, Full(6), Obj(6)};

} // namespace

void ExecGun(pl0000& p)
{
    Prologue(p, false);
    // Any action other than BorrowedGunFoot takes the k276 row.
    const cGunMove& m = p.action == BorrowedGunFoot ? k277 : k276;
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0: {
            const cGunMotion& g = p.IsGrounded() != 0 ? m.ground : m.air;
            StartMotion(p, kGunPack, g.motion);
            p.blendLayerA = p.AddActionLayer(kGunPack, g.up);
            p.blendLayerB = p.AddActionLayer(kGunPack, g.down);
            // Read after StartMotion, so the count belongs to the motion that the two layers were
            // just added to.
            p.blendLayerPlay = p.motion.PlayCount();
            p.blendLayerWeight = 0.0f;
            StartEffect(p, OwnBank(p), m.player);
            Command(p, m.command);
            StartEffect(p, OwnBank(p), m.object);
            go(1);
            return eFrame::kOn;
        }
        case 1: {
            Command(p, m.command);
            // The aim is updated first, then the weights are applied, and only then does the
            // motion advance.
            code18::SmoothAim(p, code18::AimPitch(p, p.mAttackTarget, kGunAimBone, kGunAimLimit, false));
            code18::ApplyLayerWeights(p);
            const bool ended = p.UpdateActionMotion() != 0;
            p.AirDampVelocity(p.mAttackTarget, 0.0f, 1);
            // The end is handled before the firing window, so the frame that ends the motion fires
            // nothing.
            if (ended) {
                EndMove(p);
                return eFrame::kLeft;
            }
            // This tests a state and not an edge: a window open for 4 frames under k277 fires 4
            // shots and counts 12 uses. The weapon is read again each frame, so once it retires
            // the firing stops while the motion plays on.
            if (own_moves::A(p, kChainWindow)) {
                if (cEnemyWeapon* w = p.HeldWeapon()) {
                    p.FireHeldWeaponShot(m.kind);
                    for (int i = 0; i < m.uses; ++i)
                        w->CountUse();
                }
            }
            return eFrame::kOn;
        }
        default:
            return eFrame::kOn;
        }
    });
    // EndMove has already ended the move, so the tail and the break rule must not run after it.
    if (f == eFrame::kLeft)
        return;
    MovementTail(p);
    BreakRule(p);
}

} // namespace borrowed

void pl0000::ExecBorrowedGun() { borrowed::ExecGun(*this); }
