#pragma once
// The player's summoned forms in its slots: the body form (pl0001, slot
// 0), the flight form (pl0002, slot 1) and the curse partner (pl0035), each
// answered only while it lives (a form whose Init failed stays null), and
// the stance rule that shows them after the actions.

class cObj;
class pl0001;
class pl0002;
class pl0035;

namespace player_form {

// The live form of the slot's class; null when missing or retired.
pl0001* Body(cObj* form);
pl0002* Flight(cObj* form);
pl0035* Curse(cObj* form);

// The two form objects stand where the player stands: its position, angles
// and both rotation matrices, copied in its post-update (before theirs).
void FollowPlayer(cObj& player, cObj* body, cObj* flight);

// After the actions, the forms shown by the frame's stance (1 body, 3 flight,
// 4 curse): the body fades in by 0.1 a frame and out by 0.2 (bodyFade, the
// share of the player's alpha it is drawn with), the flight object and the
// curse creature are active only in their stance.
void ShowByStance(int stance, cObj* body, cObj* flight, cObj* curse, float& bodyFade);

} // namespace player_form
