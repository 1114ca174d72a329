/*
 * Keeps no state, so the calls may come in any order and with any number.
 */
#include "ui/EventUiLayout.h"

void EventUiLayoutRequest(int) {}

int EventUiLayoutIsLoaded(int)
{
    return 1;
}

void EventUiLayoutRelease(int) {}
