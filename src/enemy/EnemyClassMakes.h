#pragma once
// The make steps of the catalogue's enemy classes of this folder's types,
// and the calls the player makes on the families that are functions yet
// (gEnemyPartnerCalls).

void InstallEnemyClassMakes();
