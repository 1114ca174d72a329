/*
 * Narrows an object pointer by its run-time type; null stays null.
 */
#include "gimmick/gm0189.h"

gm0189* AsGm0189(cObj* object) { return dynamic_cast<gm0189*>(object); }
