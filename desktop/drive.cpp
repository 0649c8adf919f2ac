/*
 * Finds or makes the host folders that stand behind the DOS drives. ResolveDrives checks the
 * folders it is given and, when C is not among them, falls back to a copy of the sample drive in
 * the user's data folder, made on first use. TemporaryDrive instead makes a copy that its
 * destructor deletes. Functions that can fail return an error text, and an empty string means
 * success.
 */
#include "desktop/drive.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace desktop {

std::optional<fs::path> UserDriveFolder(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is ignored like an empty one, and HOME decides.
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "kestrilon" / "drive-c";
    if (home && *home)
        return fs::path(home) / ".local" / "share" / "kestrilon" / "drive-c";
    return std::nullopt;
}

std::string EnsureDriveCopy(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    // An existing folder is left as it is, so the user's changes survive later starts.
    if (fs::exists(target, ec)) {
        if (!fs::is_directory(target, ec))
            return target.string() + " exists but is not a folder";
        return {};
    }
    if (!fs::is_directory(source, ec))
        return "the sample drive " + source.string() + " is missing (build the project first)";
    fs::create_directories(target.parent_path(), ec);
    if (ec)
        return "cannot create " + target.parent_path().string() + ": " + ec.message();
    // Copies under a name of its own beside the target and renames at the end, so that target
    // never appears half filled. The process id keeps two hosts apart.
    fs::path partial = target;
    partial += ".partial-" + std::to_string(::getpid());
    fs::remove_all(partial, ec);
    fs::copy(source, partial, fs::copy_options::recursive, ec);
    if (!ec)
        fs::rename(partial, target, ec);
    if (ec) {
        // A second code, so that the cleanup does not overwrite the reason in ec.
        std::error_code ignored;
        fs::remove_all(partial, ignored);
        // Another host may have made the copy meanwhile; that one is as good.
        if (fs::is_directory(target, ignored))
            return {};
        return "cannot copy the sample drive to " + target.string() + ": " + ec.message();
    }
    return {};
}

TemporaryDrive::~TemporaryDrive() {
    if (m_root.empty())
        return;
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
}

std::string TemporaryDrive::Make(const fs::path& source) {
    std::error_code ec;
    if (!fs::is_directory(source, ec))
        return "the drive " + source.string() + " to copy is missing";
    fs::path base = fs::temp_directory_path(ec);
    if (ec)
        return "no temporary folder: " + ec.message();
    std::string pattern = (base / "kestrilon-demo-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return "cannot make a temporary folder in " + base.string() + ": " + std::strerror(errno);
    // Set before the copy starts, so that the destructor also removes a copy that failed halfway.
    m_root = pattern;
    fs::path folder = m_root / "drive-c";
    fs::copy(source, folder, fs::copy_options::recursive, ec);
    if (ec)
        return "cannot copy " + source.string() + " to " + folder.string() + ": " + ec.message();
    m_folder = folder;
    return {};
}

std::string ResolveDrives(const std::map<char, fs::path>& given, std::map<char, fs::path>& out) {
    out.clear();
    std::error_code ec;
    for (const auto& [letter, folder] : given) {
        if (!fs::is_directory(folder, ec))
            return std::string("--drive ") + letter + ": " + folder.string() + " is not a folder";
        out[letter] = fs::absolute(folder, ec);
    }
    // With C given, neither the environment nor the user's own copy is touched.
    if (out.count('C'))
        return {};
    std::optional<fs::path> user = UserDriveFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!user)
        return "neither XDG_DATA_HOME nor HOME is set; give the drive with --drive C=DIR";
    std::string error = EnsureDriveCopy(KESTRILON_BUILD_DRIVE, *user);
    if (!error.empty())
        return error;
    out['C'] = *user;
    return {};
}

}  // namespace desktop
