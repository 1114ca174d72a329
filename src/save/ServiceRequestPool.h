#pragma once
// The request slot pool in front of the score upload: a fixed array of
// service request records (one) and a handle counter (handles 4 << 24 to
// 4 << 24 | 0xFFFFFF), and the entries that route a request handle by its
// top byte to the list that issued it: 3 the ranking downloads, 4 this
// pool. Main thread only.

#include "save/RankingRequests.h"

#include <cstddef>
#include <cstdint>

class RankingUploadRequest;

constexpr std::uint32_t kServiceRequestPoolKind = kRankingUploadKind;
constexpr std::size_t kServiceRequestPoolSize = 1;

// Every record's start-up (0 at the first that fails), then the counter
// back to 4 << 24; 1.
int ServiceRequestPoolStartup();
// Steps every busy record.
void ServiceRequestPoolStep();
void ServiceRequestPoolShutdown();
// The record holding the handle; null for 0 or an unknown handle.
RankingUploadRequest* ServiceRequestPoolFind(std::uint32_t handle);
// The first record with handle 0, or null.
RankingUploadRequest* ServiceRequestPoolFindFree();
// The counter pre-incremented; after 4 << 24 | 0xFFFFFF comes 4 << 24.
std::uint32_t ServiceRequestPoolNextHandle();
// A free record started with the arguments: its handle, or 0 (no free
// record, or the start refused; a found record advances the counter
// either way).
std::uint32_t ServiceRequestPoolStart(int owner, const RankingScore* score, int ignored, Hw::cHeap* heap);
// 3 unknown, 0 while running, else the record's result.
std::int32_t ServiceRequestPoolGetResult(std::uint32_t handle);
// 3 unknown; else 1, the record freed only when it is idle.
std::int32_t ServiceRequestPoolRelease(std::uint32_t handle);

std::uint32_t ServiceRequestStart(int owner, const RankingScore* score, int ignored, Hw::cHeap* heap);
// By the handle's top byte: 3 the download list, 4 the pool; 3 for any
// other.
std::int32_t ServiceRequestGetResult(std::uint32_t handle);
std::int32_t ServiceRequestRelease(std::uint32_t handle);
