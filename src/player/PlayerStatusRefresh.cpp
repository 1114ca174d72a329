#include "player/PlayerStatusRefresh.h"

#include "obj/cGameObj.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "ui/hud/HudFacade.h"

// The vitality and the magic gauge posted as the player's own frame posts
// them; the player-side objects have nothing more to show yet.
void PlayerStatusRefresh()
{
    const cGameObj* player = SceneManager::GetPlayerObject();
    if (player == nullptr)
        return;
    HudPlayerGaugePost(0, player->hp, player->hp, 0, gGameProgress.gauge);
}
