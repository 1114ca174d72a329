/*
 * Provides the storage for the shared partner pointer, which starts out null.
 */
#include "camera/PlayerPartner.h"

cPlayerPartner* gPlayerPartner = nullptr;
