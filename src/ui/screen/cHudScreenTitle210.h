#pragma once
// The title notice screen (title210): each track's element starts with its
// part 1 hidden.

#include "ui/screen/cHudScreen.h"

class cHudScreenTitle210 : public cHudScreen {
public:
    void OnTrackStart(int track) override;
};
