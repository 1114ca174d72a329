#pragma once
// The make step of the catalogue's player class (the player's own create
// function) and the player's member record (the carried orbs).

void InstallPlayerClassMakes();
