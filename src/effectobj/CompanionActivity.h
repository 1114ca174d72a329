#pragma once
// The activity value of a companion object: positive while it is active.
// Least form: any object counts as active.

class cObj;

int CompanionActivity(const cObj* object);
