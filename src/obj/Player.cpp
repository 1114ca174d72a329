#include "obj/Player.h"

#include "obj/PlayerRecord.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"

cGameObj* gPlayer = nullptr;

cPlayerView* MainPlayerView()
{
    return dynamic_cast<cPlayerView*>(gPlayer);
}

cPlayerPairedHold* MainPlayerPairedHold()
{
    cPlayerView* view = MainPlayerView();
    return view != nullptr ? view->PairedHold() : nullptr;
}

bool MainPlayerGrounded()
{
    const cPlayerView* player = MainPlayerView();
    return player != nullptr && player->IsGrounded() != 0;
}

void PlayerForgetObject(const cObj* object)
{
    gPlayerRecord.Forget(object);
    if (cPlayerView* p = MainPlayerView())
        p->ForgetObject(object);
}
