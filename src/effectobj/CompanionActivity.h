#pragma once
// The activity value of a companion object: positive while it is active.
// A delayed clone (et0010) answers its strength; any other object counts
// as active (1).

class cObj;

int CompanionActivity(const cObj* object);
