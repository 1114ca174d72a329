#pragma once
// One model's bone pose onto another's (a body split in two, a double made
// in the pose of its maker): world and previous world matrices, local
// matrix and the transform parts of each bone both models have.

class cModel;

void CopyBonePose(const cModel& from, cModel& to);
