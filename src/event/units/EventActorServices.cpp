/*
 * Keeps the one services object the event actors call through, starting with a static default, and
 * supplies the default player warp. Installing null brings the default back, so the getter has an
 * object to return.
 */
#include "event/units/EventActorServices.h"

#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"

namespace {

EventActorServices gDefaults;
EventActorServices* gServices = &gDefaults;

} // namespace

// The main player's own warp when it is the player class, else a plain
// placement.
void EventActorServices::WarpToIdle(cGameObj* player, const D3DXVECTOR4& position, const D3DXVECTOR4& angles,
                                    int resetCamera, int resetRotation, int instant, int moveCamera, int snapToGround)
{
    if (player == nullptr)
        return;
    cPlayerView* view = MainPlayerView();
    // Other objects, or a missing view, get a plain SetPosRot, which takes none of the reset,
    // camera or snap arguments.
    if (view != nullptr && player == gPlayer)
        view->WarpToIdle(position, angles, resetCamera, resetRotation, instant, moveCamera, snapToGround);
    else
        player->SetPosRot(position, angles, 1);
}

void SetEventActorServices(EventActorServices* services) { gServices = services != nullptr ? services : &gDefaults; }

EventActorServices& GetEventActorServices() { return *gServices; }
