#pragma once
// Update order of a child that follows another object's bones: the worker
// lists run one category after another, so a child one category above its
// parent reads the parent's matrices only once they are written.

class cObj;

// Runs the child after its parent: its category becomes the parent's + 1
// (at most the last category), applied at the start of the next frame.
void ObjKeepUpdateOrder(cObj* child, const cObj* parent);
