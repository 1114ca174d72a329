#pragma once
// The platform client's local store: a random local user id, the user's
// name and the unlock flags of the achievements by name, kept in one text
// file ("service.txt") in the user's data folder and replaced atomically,
// and the leaderboards (LocalLeaderboards.h) in their own file beside it.
//
// The file holds one item a line: "user <16 hex digits>", "name <text>"
// (the rest of the line, at most kMaxPersonaName bytes) and "achievement
// <name>" lines; anything else is skipped.

#include "platform/service/LocalLeaderboards.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

class LocalServiceStore {
public:
    static constexpr const char* kFileName = "service.txt";
    static constexpr const char* kDefaultName = "Player0";
    // Longest name kept (the client copies 32 bytes, terminator included).
    static constexpr std::size_t kMaxPersonaName = 31;
    // Longest file read.
    static constexpr std::size_t kMaxFileSize = 1 << 16;

    // Loads the store of the folder (created when missing). When the folder
    // has no store and legacyFolder has one, that one is copied first. A
    // missing or bad file gives a new random user id and no unlocks. False
    // when the folder cannot be made.
    bool Open(const std::string& folder, const std::string& legacyFolder = {});
    void Close();
    bool IsOpen() const { return open_; }

    // Replaces the state with what the text says (the user id 0 when it
    // names none); the store stays closed or open as it was.
    void Load(const char* text, std::size_t size);
    // The text Load reads back to the same state.
    std::string Text() const;

    std::uint64_t UserId() const { return userId_; }
    // The name line's text, kDefaultName without one.
    const char* PersonaName() const { return name_.empty() ? kDefaultName : name_.c_str(); }

    // The achievement names the client knows, by position.
    void SetAchievementNames(const std::vector<std::string>& names) { names_ = names; }
    const char* AchievementName(int position) const;
    int UnlockedCount() const { return static_cast<int>(unlocked_.size()); }

    bool IsUnlocked(const std::string& name) const;
    // Marks the achievement and saves; false for a name the client does not
    // know or when the store is closed or cannot be written.
    bool Unlock(const std::string& name);

    // Open while the store is.
    LocalLeaderboards& Leaderboards() { return leaderboards_; }
    const LocalLeaderboards& Leaderboards() const { return leaderboards_; }

    // What the last failed open or write ran into.
    const std::string& LastError() const { return lastError_; }
    // The store file copied from the legacy folder by the last Open, or "".
    const std::string& CopiedFrom() const { return copiedFrom_; }

private:
    bool Save();
    // 0, or the errno of the read; ENOENT when there is no file.
    int ReadStore(const std::string& path);

    std::string path_;
    bool open_ = false;
    std::uint64_t userId_ = 0;
    std::string name_;
    std::vector<std::string> names_;
    std::vector<std::string> unlocked_;
    std::string lastError_;
    std::string copiedFrom_;
    LocalLeaderboards leaderboards_;
};

// The process's store; opened by the service start-up.
LocalServiceStore& GetLocalServiceStore();
// $XDG_DATA_HOME, else $HOME/.local/share, else "" (none known).
std::string DataHomeFolder();
// DataHomeFolder()/Zorvanela, else "./Zorvanela".
std::string DefaultServiceFolder();
// Where earlier builds kept the store: DataHomeFolder()/zorvane, else "".
std::string LegacyServiceFolder();

} // namespace Platform
