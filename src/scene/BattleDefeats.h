#pragma once
// Defeats reported to the battle progress. Stand-in until enemy sets exist:
// each report is counted and the last object kept.

class cObj;

// Reports the object's defeat to its enemy set entry (when that entry's
// state is 2).
void ReportEnemyDefeat(const cObj* object);
int EnemyDefeatCount();
const cObj* LastDefeatedEnemy();
void ResetEnemyDefeats();
