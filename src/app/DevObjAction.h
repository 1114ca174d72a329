#pragma once
// One action started on an object (a key of the developer settings file
// that this project adds): "[DEV_OBJ_ACTION] frame id action" sets action
// `action` (decimal, 1 or more) at step 0 on the first living object of
// `id` (hex) on the first frame of play from `frame` on that one exists,
// once, so that choices an enemy makes by chance can be watched in the
// program; the start is logged. A key that does not parse is logged and
// ignored; without the key nothing happens. Game task: Configure at
// start-up, Step once a frame before the object phase.

namespace DevObjAction {

void Configure();
void Step();

} // namespace DevObjAction
