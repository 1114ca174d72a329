/*
 * Gives menu elements their own input word and a longer Start.
 */
#include "ui/element/cHudMenuWork.h"

cHudMenuWork::cHudMenuWork()
{
    inputWord = &inputEnabled;
}

int cHudMenuWork::Start()
{
    cHudWork::Start();
    OnSetup();
    return 1;
}
