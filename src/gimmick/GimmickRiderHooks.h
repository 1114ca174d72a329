#pragma once
// What the player's movement actions ask of the gimmicks it carries or
// stands beside; until the gimmicks exist their calls do nothing.

class cObj;

// The carried gm022a plays the held motion of the event (0-10).
void Gm022aReact(cObj* gimmick, int event);
// The hold word of a gm0189 or gm018a partner (nonzero turns a run into a walk).
int GimmickPartnerHold(const cObj* partner);
