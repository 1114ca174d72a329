#pragma once
// The make step of the catalogue's player class: the player's own create
// function.

void InstallPlayerClassMakes();
