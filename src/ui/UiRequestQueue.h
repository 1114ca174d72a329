#pragma once
// A lock-guarded queue of up to eight UI requests, each two words, four
// floats and two further words, taken in the order they came. It exists
// from UiStartup to UiShutdown; a push before, after or into a full queue
// is refused.

namespace UiRequestQueue {

constexpr int kCapacity = 8;

struct cRequest {
    int a = 0, b = 0;
    float x = -1.0f, y = -1.0f, z = -1.0f, w = -1.0f;
    int c = 0, d = 0;
};

void Startup();
// Drops what is still queued.
void Shutdown();
int IsStarted();
// 1 when queued, 0 when refused.
int Push(const cRequest& request);
// The oldest request into out and off the queue; 0 when none.
int Pop(cRequest* out);
int Count();

} // namespace UiRequestQueue

// Guarded by the UI-running word: a request with its values, the floats a
// short form leaves out -1. 1 when queued.
int UiRequestQueuePush(int a, int b, float x, float y, float z, float w);
int UiRequestQueuePush(int a, int b);
int UiRequestQueuePush(int a, int b, float x);
int UiRequestQueuePush(int a, int b, float x, float y);
int UiRequestQueuePush(int a, int b, float x, float y, float z);
