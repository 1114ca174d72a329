#pragma once
// The player's shown status kept current while a pause menu holds the
// game still: the menus call it once a frame. Nothing without a player.

void PlayerStatusRefresh();
