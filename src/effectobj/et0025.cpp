/*
 * Plays et0025's side of a paired move as a chain of steps: an entrance with a fade-in, a
 * struggle, a finish, and a tail that ends in the break. The struggle has no timer; the player's
 * words end it, either because the move is no longer active or because its end word is 1. Up to
 * the tail, each pass also lifts the prop to the player's height and then applies root motion.
 */
#include "effectobj/et0024Family.h"

namespace et0025_rows {

// The step groups' motions (the large size's are 4 on).
constexpr int kEntrance = 0, kStruggle = 1, kStruggleLayer = 2, kFinish = 3;

} // namespace et0025_rows

void et0025::Appearance()
{
    using namespace et0025_rows;
    flags.fetch_and(~kFlagBodyPush);
    // Step 0 is left out because the prop has not started its entrance yet, and the words are read
    // before the switch so that a finish starts in the same update.
    if (step > 0)
        if (const cPairedPropWords* w = PlayerWords()) {
            if (w->PairedActionActive == 0 && step == 3)
                step = 4;
            if (step == 3 && w->PairedActionEnd == 1)
                step = 4;
        }
    if (CheckReset())
        return;
    switch (step) {
    case 0:
        // Must be settled before the first motion is chosen, since Motion adds 4 for the large
        // size: the finish is motion 3, or 7 when large.
        if (Scale().x > 1.0f)
            parameter = 1;
        PlayOwnMotion(Motion(kEntrance), true);
        StartOwnEffect(&motionEffects.effectA, kId, 0, kObjEffectAnyVariant);
        step = 1;
        actionTimer = kAppearFrames;
        [[fallthrough]];
    case 1:
        damageFree[1] = 1;
        // The fade advances only while the entrance plays, so that motion has to outlast the wait
        // and the fade together.
        if (motion.Update() != 0)
            step = 2;
        else
            FadeIn(kFadeStep);
        break;
    case 2:
        PlayOwnMotion(Motion(kStruggle), true);
        AddOwnLayer(Motion(kStruggleLayer));
        step = 3;
        [[fallthrough]];
    case 3:
        damageFree[1] = 1;
        FollowMash();
        break;
    case 4:
        PlayOwnMotion(Motion(kFinish), true);
        step = 5;
        [[fallthrough]];
    case 5:
        damageFree[1] = 1;
        if (motion.Update() != 0) {
            step = 6;
            damageFree[1] = 0;
        }
        break;
    case 6:
        actionTimer = kTailFrames;
        occlusionFadeOn = 1;
        step = 7;
        [[fallthrough]];
    case 7:
        if (RunTail())
            return;
        break;
    default: break;
    }
    FollowPlayerHeight();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void et0025::FollowPlayerHeight()
{
    if (gPlayer == nullptr)
        return;
    // Both points in the player's frame; the prop is lifted along the
    // player's up axis by the difference of their heights there.
    const D3DXMATRIX& inv = gPlayer->InverseRotationMatrix();
    const D3DXMATRIX& rot = gPlayer->RotationMatrix();
    auto heightIn = [&inv](const D3DXVECTOR4& p) { return p.x * inv._12 + p.y * inv._22 + p.z * inv._32 + inv._42; };
    // With the player at height 5 and the prop at 3 in the player's frame, the prop rises 2 along
    // the player's up axis, even when that axis is tilted.
    const float dh = heightIn(gPlayer->Position()) - heightIn(Position());
    const D3DXVECTOR4 d(rot._21 * dh, rot._22 * dh, rot._23 * dh, 0.0f);
    Position() = D3DXVECTOR4(Position().x + d.x, Position().y + d.y, Position().z + d.z, Position().w);
    // The same lift goes into the frame's movement so that it agrees with the changed position.
    move.delta = D3DXVECTOR4(move.delta.x + d.x, move.delta.y + d.y, move.delta.z + d.z, move.delta.w);
}
