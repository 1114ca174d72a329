#pragma once
// One enemy set armed (a key of the developer settings file that this
// project adds): "[DEV_ENEMY_SET] n" (decimal) loads every other set of the
// room's table disabled, so only set n arms when the player reaches it;
// "[DEV_ENEMY_SET] 1 2" (spaces or commas) keeps several. Without the key
// every set arms as its volumes say. "[DEV_PRELOAD] room id ..." (hex, a room
// up to ffff, at most four ids) loads those objects' packs with the room, as the game's
// own preload rows do (the demo's carrier in a room of its own).
// Game task.

namespace DevEnemySet {

void Configure();

} // namespace DevEnemySet
