// Where Program Manager keeps its groups between sessions: PROGMAN.INI in the Windows
// directory and one group file per group, as Windows 3.1 keeps them.
//
//   [Settings]
//   Window=LEFT TOP RIGHT BOTTOM SHOWCMD   the main window, written at the end
//   SaveSettings=1  MinOnRun=0  AutoArrange=0
//   Order=3 1 2                            the groups' numbers, the active group last
//   [Groups]
//   Group1=C:\WINDOWS\MAIN.GRP             a group file (a bare name is in the Windows folder)
//
// A [Groups] value that names no .GRP file is taken as a group's title (the form this
// stand-in wrote before it had group files); such a group gets a file when it first changes.
//
// A group file that is missing or damaged is reported and left as it is, file and entry
// alike, so that a repaired file is there again at the next start.
#pragma once

#include "platform/progman/group_file.h"
#include "platform/progman/program_item.h"
#include "platform/progman/settings.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace progman {

struct GroupLoadProblem {
    std::string file;  // the DOS path as PROGMAN.INI names it
    GroupFileError error = GroupFileError::None;
};

// The text Program Manager shows for a group file it cannot read (code page 932).
std::string GroupProblemText(const GroupLoadProblem& problem);

// The state of the saved groups of one running Program Manager: what each group file held
// when it was last read or written, so that only real changes are written.
class GroupStore {
public:
    // The groups PROGMAN.INI lists, in its order (the active one last), each read from its
    // group file with its icons made; `problems` gets the files that could not be read.
    // A value that is a title gives the group `titled` makes of it (given a file name, but
    // nothing written). Empty when [Groups] lists nothing: the caller then starts with its
    // standard groups and hands them to Adopt.
    std::vector<ProgramGroup> Load(std::vector<GroupLoadProblem>& problems,
                                   const std::function<ProgramGroup(const std::string&)>& titled = {});
    // Takes a group that has no group file yet as saved as it is (nothing is written): it
    // is given a file name now, and the file is written when the group changes.
    void Adopt(ProgramGroup& group);

    // Writes the group's file when what it holds differs from what was last written or
    // read, giving the group a file and a [Groups] entry when it has none; a group given
    // another file (its properties) keeps its entry, which then names the new file. The window's
    // place is written as it was last saved, unless `placement` is true. False when the
    // file could not be written: the group then still counts as changed, and the write is
    // tried again once it changes again, or at once with `retry` (the end).
    bool SaveIfChanged(ProgramGroup& group, bool placement = false, bool retry = false);
    // Its file holds what the group holds now (the window's place aside).
    bool Holds(const ProgramGroup& group) const;
    // The group was deleted: its [Groups] entry and its file go.
    void Delete(const ProgramGroup& group);

    // [Settings]
    static Options ReadOptions();
    static void WriteOptions(const Options& options);
    // Writes them when they differ from what was last read or written.
    void SaveOptionsIfChanged(const Options& options);
    // The main window's place: false when PROGMAN.INI has none (or a malformed one).
    static bool ReadWindow(RECT& rect, int& showCmd);
    static void WriteWindow(const RECT& rect, int showCmd);
    // Order= from the groups in the order given (the active one last); the numbers of
    // files that could not be read stay at the end, so that they are not lost.
    void WriteOrder(const std::vector<const ProgramGroup*>& groups);

private:
    struct Saved {
        int number = 0;  // N of GroupN, 0 while it is not listed
        std::string contents;  // what the file holds, but the window's place
        GroupPlacement placement;
        std::string failed;  // contents whose write failed, not tried again unless asked
        bool onDisk = false;  // read from its file or written to it: deleting it removes the file
    };
    Saved* Find(const std::string& file);
    std::string NewFileName(const std::string& title) const;
    int FreeNumber() const;

    std::map<std::string, Saved> m_saved;  // by upper-case DOS path
    std::map<const ProgramGroup*, std::string> m_fileOf;  // each group's file (upper case) at its last save
    std::vector<int> m_unreadable;         // numbers of listed files that did not read
    std::optional<Options> m_options;      // as last read or written
};

// A group's contents in and out of the file's form. The icon bits come from the items'
// icons; on the way in, the icons are made from the bits where the platform can draw them
// (items without one are left for the caller to give an icon).
GroupFile ToGroupFile(const ProgramGroup& group);
ProgramGroup FromGroupFile(const GroupFile& file, HINSTANCE instance);

}  // namespace progman
