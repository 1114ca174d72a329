#pragma once
// Reads and changes of the bank table. The effect calls look their banks up
// on the "MoveJob" workers every frame; a read takes no lock, so that five
// workers calling at once do not queue. A change (a registration, bind or
// release) takes the manager lock and then waits until the reads under way
// on other threads have ended; a read that finds a change under way takes
// the manager lock for its length instead, and so waits for the change. So
// whatever a read finds (a bank, its block, the effect it starts) stays as
// it was until the read ends: a bank released on another thread never
// leaves an effect started from freed data.
//
// A read's counts are kept in 16 lines, one per group of threads, so that
// workers do not write each other's lines. Reads nest, and changes nest. A
// read takes only the locks below the manager lock (pool, handle, heap,
// the call record's), whose holders never wait for the manager lock, so a
// change waiting under it cannot be waited on in turn; for the same reason
// no change is made within a read.

#include <cstdint>

namespace EspManager {

class cBankRead {
public:
    cBankRead();
    ~cBankRead();
    cBankRead(const cBankRead&) = delete;
    cBankRead& operator=(const cBankRead&) = delete;

    // Whether this read holds the manager lock (it met a change under way).
    bool Locked() const { return line_ < 0; }

private:
    int line_;          // the count line, or -1 under the manager lock
    bool held_ = false; // the manager lock taken (it is set up)
};

class cBankChange {
public:
    cBankChange();
    ~cBankChange();
    cBankChange(const cBankChange&) = delete;
    cBankChange& operator=(const cBankChange&) = delete;

private:
    bool held_;
};

// Changes waiting for reads under way (for tests that hold a read).
int BankChangesWaiting();
// Reads under way on every thread, the locked ones not counted.
int BankReadsUnderWay();

} // namespace EspManager
