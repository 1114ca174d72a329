#pragma once
// The platform's first-movie switch: the start-up logo screen prepares and
// shows the first movie only while it is set. Off until something sets it.

int HwFirstMovieSwitch();
void HwSetFirstMovieSwitch(int on);
