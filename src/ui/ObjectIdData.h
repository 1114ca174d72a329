#pragma once
// The layout data an object asks for by its object id (the parts of its
// HUD). Ids of kind 2 (the enemies) only record the id. Until the layout
// library loads data by id, the other kinds record it too.

#include <cstdint>

struct cObjectIdData {
    std::uint32_t objectId = 0;
};

// Records the id in out (nothing without out); 1.
int RequestObjectIdData(cObjectIdData* out, std::uint32_t objectId);
