#pragma once
// The playing music into the progress record's checkpoint block just
// before its chapter part is copied for a save or a checkpoint: the sound
// log's bit word and entry count, then its eight entries of the audible
// tracks (104 bytes from block offset 5,008).

#include <cstddef>

constexpr std::size_t kMusicStateSize = 104;

void MusicStateCapture();
