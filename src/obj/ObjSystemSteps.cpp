#include "obj/ObjSystemSteps.h"

namespace {

// Constant-initialised, so it is whole before any static initialiser
// writes a part.
cObjSystemSteps gSystemSteps;

} // namespace

cObjSystemSteps& ObjSystemSteps()
{
    return gSystemSteps;
}
