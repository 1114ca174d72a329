/*
 * Defines the single shared fog table, zeroed so that valid starts at 0.
 */
#include "render/filter/FogTable.h"

cFogTable FogTable = {};
