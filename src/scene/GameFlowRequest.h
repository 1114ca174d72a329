#pragma once
// The game-flow request: a kind broadcast to the registered listeners
// unless one is still pending; each listener reports done when it has
// handled it. With no listener nothing is ever pending.

namespace GameFlowRequests {
constexpr int kMaxListeners = 8;
using cListener = void (*)(int kind);
// 1 when added; 0 when full or already there.
int AddListener(cListener listener);
void RemoveListener(cListener listener);
// A listener has handled the pending request.
void Done();
// Listeners and the pending count back to none (tests, shut-down).
void Reset();
} // namespace GameFlowRequests

// 1 when broadcast; 0 while one is pending.
int GameFlowRequest(int kind);
int GameFlowIsIdle();
