#pragma once
// The make steps of the catalogue's enemy classes of this folder's types.

void InstallEnemyClassMakes();
