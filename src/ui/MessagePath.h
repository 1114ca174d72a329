#pragma once
// The path of a message file by its kind and file number. Stand-in: until
// the message files have their folder table no path is built, so every
// message file reads as absent.

#include <cstddef>

// Writes the path into the buffer; 0 (and an empty text) when the file has
// no path.
int BuildMessagePath(char* buffer, std::size_t size, int kind, int fileNumber);
