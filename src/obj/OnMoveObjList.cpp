#include "obj/OnMoveObjList.h"

void OnMoveObjList::Init() {}
void OnMoveObjList::End() {}
void OnMoveObjList::FrameStart() {}
void OnMoveObjList::Move() {}
void OnMoveObjList::Step() {}
void OnMoveObjList::DropRetired() {}
void OnMoveObjList::DropDead() {}
