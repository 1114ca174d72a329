#pragma once
// A one-kill of em0020 or em0070: the enemy reports it with its pose, and
// the running room script that wants it (room 0x320's water) installs the
// handler. Without one the report is only logged.

#include "platform/math/D3DXMath.h"

class cGameObj;

namespace OneKillReport {

using Handler = void (*)(const D3DXMATRIX& matrix);
void SetHandler(Handler handler);
Handler GetHandler();
// The enemy's pose (yaw, then its position) handed to the handler.
void Report(cGameObj* enemy);

} // namespace OneKillReport
