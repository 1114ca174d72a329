#pragma once
// The placement rule rows of the arena and the ending graveyard, filled
// into the program's area index.

#include "obj/ObjSetTables.h"

#include <vector>

void SetLastChapterAreaRules(std::vector<ObjSetArea>& rows);
