#pragma once
// The make steps of room r520's falling cars, block ring and blocks, lift,
// tile floor, float and breakable switches, with room r510's collapsing
// structure gm0517, em0500's rising column gm0520 and the effect post
// gm0521, called from InstallGimmickClassMakes.

void InstallR520PieceMakes();
