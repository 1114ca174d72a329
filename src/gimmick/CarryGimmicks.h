#pragma once
// The objects the player picks up or carries, in least form until they
// exist: gm0021 (and gm0022) offer the pick-up into hand prop A's slot 0
// (378); gm00c0 (into slot 1, 379) and the usable gm018d (384) are classes
// of their own (gimmick/gm00/gm00c0.h, gimmick/gm01/gm018d.h). Each
// offers while it lies free (action 0, hit points left) and takes the
// field commands.

#include "gimmick/FieldGimmicks.h"
#include "gimmick/gm00/gm00c0.h"
#include "gimmick/gm01/gm018d.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

template <int OfferedAction>
class cCarryGimmick : public cFieldGimmickObj<cGameObj> {
public:
    using cFieldGimmickObj<cGameObj>::cFieldGimmickObj;
    int Init() override
    {
        SetHp(1, 1);
        return 1;
    }
    void Update() override
    {
        if (action != 0 || hp <= 0 || IsRetired())
            return;
        if (cPlayerView* player = MainPlayerView())
            player->OfferFieldAction(this, OfferedAction);
    }
};

using gm0021 = cCarryGimmick<378>;
