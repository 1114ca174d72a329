/*
 * Runs the prize menu as a state machine, handling one state per Step call. Browsing leads to the
 * confirm and give states and back; leaving goes through the convert question to the pay-out and a
 * short wait. Init loads the points that purchases and the pay-out draw down.
 */
#include "ui/GalleryPrizeMenu.h"

#include "state/GameProgress.h"
#include "scene/Currency.h"
#include "scene/ItemInventory.h"
#include "sound/SoundApi.h"

#include <algorithm>

namespace {

enum eState : int { kBrowse = 0, kConfirm = 1, kGive = 2, kConvertAsk = 10, kPayOut = 11, kLeave = 12 };

} // namespace

void GalleryPrizeMenu::Init(int points)
{
    *this = GalleryPrizeMenu{};
    points_ = std::max(0, points);
}

int GalleryPrizeMenu::Step(const cGalleryMenuInput& in)
{
    if (done_)
        return 0;
    switch (state_) {
    case kBrowse:
        busy_ = false;
        if (in.buy && in.selected.cost > 0) {
            if (points_ >= in.selected.cost && !in.selected.blocked) {
                // Purchase and charge happen in a later step, so the prize is copied here and a
                // changed selection cannot alter what was confirmed.
                pending_ = in.selected;
                state_ = kConfirm;
                busy_ = true;
                SoundPlaySe("core", 30);
            } else {
                SoundPlaySe("core", 36);
            }
        } else if (in.leave) {
            state_ = kConvertAsk;
            busy_ = true;
            SoundPlaySe("core", 30);
            // With nothing to convert the menu ends in this same step, its state left at the
            // convert question.
            if (points_ == 0)
                done_ = true;
        }
        break;
    case kConfirm:
        if (in.yes) {
            SoundPlaySe("rc00", 966);
            state_ = kGive;
        } else if (in.no) {
            SoundPlaySe("core", 32);
            state_ = kBrowse;
        }
        break;
    case kGive:
        if (pending_.id == kBonusAPrize)
            gGameProgress.bonusA = cGameProgress::GetBonusA() + 1;
        else if (pending_.id == kBonusBPrize)
            gGameProgress.bonusB = cGameProgress::GetBonusB() + 2;
        else
            ItemAdd(pending_.id, 1);
        // Cannot go below zero: the cost was checked before confirming and the points have not
        // changed since.
        points_ -= pending_.cost;
        pending_ = {};
        state_ = kBrowse;
        break;
    case kConvertAsk:
        highlight_ = true;
        if (in.yes) {
            state_ = points_ > 0 ? kPayOut : kLeave;
            if (points_ > 0)
                SoundPlaySe("rc00", 966);
        } else if (in.no) {
            state_ = kBrowse;
            SoundPlaySe("core", 32);
            highlight_ = false;
        }
        break;
    case kPayOut: {
        // At most two points turn into 100 each per step: 5 points pay 200, 200 and 100 over three
        // steps.
        const int n = std::min(points_, 2);
        AddCurrency(n * 100);
        points_ -= n;
        if (points_ == 0)
            state_ = kLeave;
        break;
    }
    case kLeave:
        // Counts before comparing, so the 60th step in this state ends the menu.
        if (++frames_ >= kLeaveFrames) {
            highlight_ = false;
            done_ = true;
        }
        break;
    default:
        break;
    }
    return done_ ? 0 : 1;
}
