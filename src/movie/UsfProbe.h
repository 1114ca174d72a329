#pragma once
// The picture size of a movie file, from its header section alone.

// False (with a message) when the file has no readable header with a video
// stream.
bool UsfReadPictureSize(const char* path, int* width, int* height);
