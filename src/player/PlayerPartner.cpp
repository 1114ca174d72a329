/*
 * Defines the global partner pointer, which starts out null.
 */
#include "player/PlayerPartner.h"

cPlayerPartner* gPlayerPartner = nullptr;
