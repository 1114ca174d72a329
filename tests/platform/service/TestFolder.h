#pragma once
// A temporary folder per test and process (ctest runs tests side by side).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

inline std::filesystem::path UniqueTestFolder(const std::string& prefix)
{
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    return std::filesystem::temp_directory_path() / (prefix + test + "_" + std::to_string(::getpid()));
}
