/*
 * Turns what stands on the two pans into bone heights. Weigh, run from SerialUpdate, stores each
 * pan's share of the total weight and blends it into smoothedShare; the next Update lowers the
 * bones by that value from the heights Init read off the model.
 */
#include "gimmick/gm01/gm01b3.h"

#include "obj/cBankHolderObj.h"
#include "obj/OnMoveObjList.h"

int gm01b3::Init()
{
    if (LoadPackModel(*this, "gm01b3") == 0)
        return 0;
    for (int k = 0; k < 2; ++k) {
        cSide& s = sides[k];
        s.mesh = CreateCollisionFromPack(0, k, 1);
        const cModelNode* bone = GetBone(k);
        s.values[0] = s.values[1] = bone != nullptr ? bone->translation.y : 0.0f;
    }
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    UpdateMatrices();
    return 1;
}

void gm01b3::Weigh()
{
    // One walk of the move list for both pans.
    int weights[2] = {0, 0};
    sides[0].count = sides[1].count = 0;
    for (const cGameObj* o : OnMoveObjList::Entries()) {
        const cHitScr* on = OnMoveObjList::StandingMesh(o);
        if (on == nullptr)
            continue;
        for (int k = 0; k < 2; ++k)
            if (on == sides[k].mesh) {
                ++sides[k].count;
                weights[k] += o->objId == kHeavyId ? kHeavyWeight : kWeight;
            }
    }
    for (int k = 0; k < 2; ++k)
        sides[k].weightTotal = static_cast<float>(weights[k]);
    const int total = weights[0] + weights[1];
    for (int k = 0; k < 2; ++k) {
        cSide& s = sides[k];
        // With 30 on one pan and 10 on the other the shares are 0.75 and 0.25, for dips of 2.25
        // and 0.75 once settled. Two empty pans take 0.5 each, which also avoids dividing by zero.
        s.share = total == 0 ? 0.5f : static_cast<float>(weights[k]) / static_cast<float>(total);
        s.smoothedShare = kKeep * s.smoothedShare + (1.0f - kKeep) * s.share;
    }
}

void gm01b3::Update()
{
    timeScale = timeScaleHandle.GetScale();
    for (int k = 0; k < 2; ++k)
        if (cModelNode* bone = GetBone(k))
            bone->translation.y = sides[k].values[0] - kDepth * sides[k].smoothedShare;
    UpdateMatrices();
}
