#pragma once
// The line a least-form content class logs when its object is made: its
// name, id, spawn variant and position.

class cObj;

void ObjLogMade(const char* name, cObj& object);
