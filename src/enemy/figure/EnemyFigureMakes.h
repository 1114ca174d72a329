#pragma once
// Installs the make steps of the enemy figures built here (kind 0xa) into
// the catalogue.

void InstallEnemyFigureMakes();
