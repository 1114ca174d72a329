#pragma once
// Service requests to the platform client: the request record the slot pool
// holds, and the asynchronous request list. The local client offers no
// leaderboards, so every request ends at its first step with the answer
// kRequestUnavailable.

#include <cstdint>

// Result word of a request the client could not serve.
constexpr std::int32_t kRequestUnavailable = 2;

class cPlatformRequest {
public:
    int Startup() { return 1; }
    int IsBusy() const { return state_ != 0; }
    std::uint32_t GetHandle() const { return handle_; }
    void Step();
    // 0 while the request runs, else its result word.
    std::int32_t GetResult() const { return state_ != 0 ? 0 : result_; }
    // 1 when the record was freed; 0 while the request runs.
    int Release();
    int Start(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t handle);
    void Shutdown() {}

private:
    std::uint32_t handle_ = 0;
    std::int32_t state_ = 0;
    std::int32_t result_ = 0;
    std::uint32_t args_[4] = {};
};

// Handles 0x3000001 to 0x3FFFFFF.
namespace AsyncRequestList {

constexpr std::uint32_t kHandleBase = 0x3000000;

int Startup();
void Step();
// Unlinks and deletes every request.
void Shutdown();
// The four request kinds; a handle, 0 when refused.
std::uint32_t Start(int kind, std::uint32_t a, std::uint32_t b);
// 3 when no listed request has the handle, 0 while it runs, else its result.
std::int32_t GetResult(std::uint32_t handle);
// 3 when no listed request has the handle; else it is deleted and 1.
int Release(std::uint32_t handle);
// 3 when no listed request has the handle; else 1 when its answer to the two
// values is non-zero, 2 when it is 0.
int Query(std::uint32_t value, std::uint32_t handle, std::uint32_t value2);

} // namespace AsyncRequestList
