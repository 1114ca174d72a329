#pragma once
// Installs the make steps of the kind-0xa classes built here (the menu 3D
// objects) into the catalogue.

void InstallFigureClassMakes();
