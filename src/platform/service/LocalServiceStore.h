#pragma once
// The platform client's local store: a random local user id and the unlock
// flags of the achievements by name, kept in one file in the user's data
// folder and rewritten atomically. Leaderboards are not offered.

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

class LocalServiceStore {
public:
    static constexpr const char* kFileName = "service.txt";

    // Loads the store of the folder (created when missing); a missing or bad
    // file gives a new random user id and no unlocks. False when the folder
    // cannot be made.
    bool Open(const std::string& folder);
    void Close();
    bool IsOpen() const { return open_; }

    std::uint64_t UserId() const { return userId_; }

    // The achievement names the client knows, by position.
    void SetAchievementNames(const std::vector<std::string>& names) { names_ = names; }
    const char* AchievementName(int position) const;

    bool IsUnlocked(const std::string& name) const;
    // Marks the achievement and saves; false for a name the client does not
    // know or when the store is closed or cannot be written.
    bool Unlock(const std::string& name);

    // Leaderboards answer that they are unavailable.
    static bool LeaderboardsAvailable() { return false; }

    // What the last failed open or write ran into.
    const std::string& LastError() const { return lastError_; }

private:
    bool Save();

    std::string path_;
    bool open_ = false;
    std::uint64_t userId_ = 0;
    std::vector<std::string> names_;
    std::vector<std::string> unlocked_;
    std::string lastError_;
};

// The process's store; opened by the service start-up.
LocalServiceStore& GetLocalServiceStore();
// $XDG_DATA_HOME, else $HOME/.local/share, else "" (none known).
std::string DataHomeFolder();
// DataHomeFolder()/zorvane, else "./zorvane".
std::string DefaultServiceFolder();

} // namespace Platform
