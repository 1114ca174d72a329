#pragma once
// The make steps of the catalogue's item rows of this folder's classes.

void InstallItemMakes();
