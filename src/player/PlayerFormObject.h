#pragma once
// What the player asks of its transformation-form object (pl0001) until
// the form's own class exists: the walk start and its per-frame update.

class cObj;

namespace player_form {

// The form grows to 1.6 times its size and walks (its action 1, step 2).
void StartFormWalk(cObj* form);
// The form's own frame (nothing for a missing form).
void FormUpdate(cObj* form);

} // namespace player_form
