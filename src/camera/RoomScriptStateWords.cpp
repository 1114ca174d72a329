/*
 * Holds the one shared record, built on the first call.
 */
#include "camera/RoomScriptStateWords.h"

cRoomScriptStateWords& RoomScriptStateWords()
{
    static cRoomScriptStateWords words;
    return words;
}
