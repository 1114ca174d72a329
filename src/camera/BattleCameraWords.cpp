/*
 * Holds the one shared set of battle camera words, created on first use.
 */
#include "camera/BattleCameraWords.h"

cBattleCameraWords& BattleCameraWords()
{
    static cBattleCameraWords words;
    return words;
}
