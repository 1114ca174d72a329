#pragma once
// The layout data an object asks for by its object id (the parts of its
// HUD): a layout of kind 5 numbered by the id, requested when such a file
// exists. Ids of kind 2 (the enemies, 0x20000-0x2FFFF) and -1 ask for
// nothing.

#include <cstdint>

struct cObjectIdData {
    // The id whose layout was requested; 0xFFFFFFFF none.
    std::uint32_t objectId = 0xFFFFFFFFu;
};

// 1 when it requested the layout and stored the id in out.
int RequestObjectIdData(cObjectIdData* out, std::uint32_t objectId);
// The requested layout released and the id forgotten; nothing for none.
void ReleaseObjectIdData(cObjectIdData* data);
