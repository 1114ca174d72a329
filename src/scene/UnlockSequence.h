#pragma once
// The unlock sequences rooms start on leaving (sequence 4: the one after
// the rocket road). Least form: the started sequence is kept for the
// sequence's later owner and the tests; nothing runs yet.

namespace UnlockSequence {

void Start(int sequence);
// The last sequence started, -1 none; the count of starts.
int LastStarted();
int StartCount();
void Reset();

} // namespace UnlockSequence
