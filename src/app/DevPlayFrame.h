#pragma once
// The one action of a development key at a frame of play: frames of play
// are counted from the first; the action is due from its frame on until it
// is fired (an action that cannot act yet stays due).

#include "scene/SceneManager.h"

struct cDevPlayFrame {
    // -1: no action.
    int frame = -1;
    int played = 0;
    int done = 0;

    // Counts a frame of play; 1 while the action is due.
    int Due()
    {
        if (frame < 0 || done != 0 || SceneManager::GetState() != SceneManager::kStatePlay)
            return 0;
        return played++ >= frame ? 1 : 0;
    }
    void Fire() { done = 1; }
    // The frame of play the last Due counted.
    int Current() const { return played - 1; }
};
