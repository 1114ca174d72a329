/*
 * Turns the player's plain slot pointers into their form classes, and places and shows the forms.
 * Each step checks Live first, so a slot may hold null or a retired object.
 */
#include "player/PlayerForms.h"

#include "obj/cObj.h"
#include "player/side/pl0001/pl0001.h"
#include "player/side/pl0002/pl0002.h"
#include "player/side/pl0035/pl0035.h"

#include <algorithm>

namespace player_form {

namespace {

bool Live(const cObj* form) { return form != nullptr && !form->IsRetired(); }

} // namespace

pl0001* Body(cObj* form)
{
    return Live(form) ? AsPl0001(form) : nullptr;
}

pl0002* Flight(cObj* form)
{
    return Live(form) ? AsPl0002(form) : nullptr;
}

pl0035* Curse(cObj* form)
{
    return Live(form) ? AsPl0035(form) : nullptr;
}

void FollowPlayer(cObj& player, cObj* body, cObj* flight)
{
    for (cObj* form : {body, flight}) {
        if (!Live(form))
            continue;
        form->Position() = player.Position();
        form->Angles() = player.Angles();
        form->SetRotationMatrix(player.RotationMatrix());
        // Has to follow SetRotationMatrix, since the inverse comes from the new matrix.
        form->RebuildInverseRotation();
    }
}

void ShowByStance(int stance, cObj* body, cObj* flight, cObj* curse, float& bodyFade)
{
    constexpr float kFadeIn = 0.1f, kFadeOut = 0.2f;
    bodyFade = stance == 1 ? std::min(1.0f, bodyFade + kFadeIn) : std::max(0.0f, bodyFade - kFadeOut);
    auto show = [](cObj* o, bool on) {
        if (!Live(o))
            return;
        if (on)
            o->Activate();
        else
            o->Deactivate();
    };
    // Tests the fade, not the stance: the body stays active while it fades out, even beside the
    // flight form or the curse creature, and is already shown on the first frame of stance 1.
    show(body, bodyFade > 0.0f);
    show(flight, stance == 3);
    show(curse, stance == 4);
}

} // namespace player_form
