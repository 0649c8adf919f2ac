// The drives the desktop's programs see. By default C: is the user's own copy of the sample
// drive that the build lays out, made on first use; --drive maps letters to other folders.
// The host writes nothing of its own into a drive.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace desktop {

// Where the user's copy of the sample drive lives: $XDG_DATA_HOME/kestrilon/drive-c, or
// ~/.local/share/kestrilon/drive-c when XDG_DATA_HOME is unset or not absolute. None when
// neither that nor HOME is set.
std::optional<std::filesystem::path> UserDriveFolder(const char* xdgDataHome, const char* home);

// Copies `source` to `target` unless `target` exists already. The copy is made beside the
// target and renamed into place, so an interrupted copy never passes for a whole one.
// Returns an error text, empty on success.
std::string EnsureDriveCopy(const std::filesystem::path& source, const std::filesystem::path& target);

// A throw-away copy of a drive folder in the system's temporary folder ($TMPDIR), for a
// run that must leave the user's drive as it was (the demo). The copy is removed with the
// object, however the run ended.
class TemporaryDrive {
public:
    TemporaryDrive() = default;
    ~TemporaryDrive();
    TemporaryDrive(const TemporaryDrive&) = delete;
    TemporaryDrive& operator=(const TemporaryDrive&) = delete;

    // Copies `source`; an error text, empty on success.
    std::string Make(const std::filesystem::path& source);
    // The copy; empty before a successful Make.
    const std::filesystem::path& Folder() const { return m_folder; }

private:
    std::filesystem::path m_root;    // the folder made for this copy
    std::filesystem::path m_folder;  // the drive inside it
};

// The letter-to-folder map: the given mappings, checked, plus the default C: when none maps
// it. Returns an error text, empty on success.
std::string ResolveDrives(const std::map<char, std::filesystem::path>& given,
                          std::map<char, std::filesystem::path>& out);

}  // namespace desktop
