// em0100's head catch: one head bites (14); a catch the player's hit
// reaction confirmed on a head starts the hold (15 on the ground, 16 from
// the raised stance) with that head, which the player's link ends: the
// release (damage to the boss) or the last step, held while the player's
// sequence runs.

#include "enemy/em0100.h"

#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

#include <atomic>

namespace em0100Catch {

constexpr std::int32_t kNoPlayerDamage = 500, kFlagSixDamage = 100;
// The head motions of the hold's three plays, by holding head: A's and B's.
constexpr int kHoldHeads[2][3][2] = {{{125, 128}, {126, 129}, {127, 130}}, {{131, 134}, {132, 135}, {133, 136}}};

std::atomic<bool> gUnlinkReported{false};

cPlayerPairedHold* PlayerLink()
{
    cPlayerView* view = MainPlayerView();
    return view != nullptr ? view->PairedHold() : nullptr;
}

} // namespace em0100Catch

namespace ct = em0100Catch;

void em0102::ConfirmCatch(cObj* head)
{
    if (AsEm0102(head) != nullptr)
        ObjCommandQueue::Push(head, kCommandCatchConfirmed, 1);
}

int em0100::TakeConfirmedCatch(int holdAction)
{
    for (int which = 0; which < 2; ++which)
        if (const em0102* h = Head(which); h != nullptr && h->catchConfirmed != 0) {
            firstFrame = 1;
            StartAction(holdAction, which);
            if (gPlayer != nullptr)
                ObjCommandQueue::Push(gPlayer, kCommandLinkSignal, which + 1);
            return 1;
        }
    return 0;
}

// The bite: side 1 on a draw above 0.5 or with head A broken, side 0 with
// head B broken; while seq flag 2 is set a head's confirmed catch (A
// first) starts the hold with that head and tells the player which.
void em0100::ActHeadCatch()
{
    if (step == 0) {
        ComputeHardVariant();
        PlayBody(0x200, VariantSeq(), 20.0f);
        int side = gRandom.RangeFloat(0.0f, 1.0f) > 0.5f ? 1 : 0;
        if (const em0102* a = Head(0); a == nullptr || a->broken != 0)
            side = 1;
        if (const em0102* b = Head(1); b == nullptr || b->broken != 0)
            side = 0;
        parameter = side;
        if (side == 0)
            HeadMotion(0, hardVariant != 0 ? 123 : 121, true);
        else
            HeadMotion(1, hardVariant != 0 ? 124 : 122, true);
        step = 1;
    }
    const bool ended = motion.Update() != 0;
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (SeqFlag(2) != 0 && TakeConfirmedCatch(kActCatchHold) != 0)
        return;
    if (ended)
        StartAction(kActGroundIdle);
}

// The hold, P the holding head: 330 held (mirrored for head A), 332 the
// release (100 damage to itself on every frame of seq flag 6, the player's
// linked-hit damage on flag 4), 333 the last step. The struggle weight
// drives layer L. The last step gives up without a linked player for 15
// frames.
void em0100::ActCatchHold()
{
    firstFrame = 1;
    catchHold = 1;
    if (action == kActCatchHoldRaised) {
        flags.fetch_and(~kFlagBackground);
        pushEnable = 0;
    }
    const int p = parameter != 0 ? 1 : 0;
    const std::uint32_t mirror = p == 0 ? cMotion::kPlayMirror : 0u;
    cPlayerPairedHold* link = gPlayer != nullptr ? ct::PlayerLink() : nullptr;
    const auto heads = [this, p](int play) {
        HeadMotions(ct::kHoldHeads[p][play][0], ct::kHoldHeads[p][play][1], true);
    };
    bool ended = false;
    switch (step) {
    case 0:
        PlayBody(0x330, -1, 0.0f, mirror);
        heads(0);
        AddAimLayers(0x331, 0);
        aimValue = 0.0f;
        unlinkedFrames = 0;
        step = 1;
        [[fallthrough]];
    case 1:
        noDamageTimer = 2.0f;
        if (gPlayer != nullptr && link != nullptr)
            aimValue = link->blendLayerWeight;
        if (layerA != nullptr)
            layerA->weight = aimValue;
        layerWeight = aimValue;
        motion.Update();
        break;
    case 2:
        PlayBody(0x332, 0, 0.0f, mirror);
        heads(1);
        workCounter[0] = link != nullptr ? link->linkDamage : ct::kNoPlayerDamage;
        step = 3;
        [[fallthrough]];
    case 3:
        ended = motion.Update() != 0;
        if (!ended) {
            if (SeqFlag(6) != 0)
                ApplyDamage(ct::kFlagSixDamage, 1, 1);
            if (SeqFlag(4) != 0)
                ApplyDamage(workCounter[0], 1, 1);
        }
        break;
    case 4:
        PlayBody(0x333, -1, 0.0f, mirror);
        heads(2);
        unlinkedFrames = 0;
        step = 5;
        [[fallthrough]];
    default:
        motion.Update();
        if (link == nullptr || link->linkedFrame == 0)
            ++unlinkedFrames;
        else
            unlinkedFrames = 0;
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    ShareAimValue(false);
    if (SeqFlag(30) != 0)
        SetPadVibration(0, 0.4f, 0.4f, 20, 0);
    if (SeqFlag(31) != 0)
        SetPadVibration(0, 1.0f, 1.0f, 15, 0);
    if (ended) {
        StartAction(kActGroundIdle);
        return;
    }
    if (step == 5 && unlinkedFrames >= kUnlinkedFrames) {
        if (!ct::gUnlinkReported.exchange(true, std::memory_order_relaxed))
            HwDebugPrint("[em0100] the hold's last step lost the player: ground idle\n");
        StartAction(kActGroundIdle);
    }
}
