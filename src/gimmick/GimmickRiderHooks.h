#pragma once
// What the player's movement actions ask of the gimmicks it rides, carries
// or stands beside. The gm0148 call reaches the mount; until the other
// gimmicks exist their calls do nothing.

class cObj;

// The ridden gm0148 plays its rider motion number (nothing for a negative one).
void Gm0148PlayMotion(cObj* gimmick, int number);
// The carried gm022a reacts to event.
void Gm022aReact(cObj* gimmick, int event);
// The hold word of a gm0189 or gm018a partner (nonzero turns a run into a walk).
int GimmickPartnerHold(const cObj* partner);
