// The help program's inside: its state (one instance's data), the frame window's commands
// and navigation (viewer.cpp), the topic pane (topic_pane.cpp) and the list dialog of the
// search and history buttons (list_dialog.cpp).
#pragma once

#include "win16/help/help_file.h"
#include "win16/help/topic_layout.h"
#include "win16/types.h"

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace win16::help {

inline constexpr char kPaneClass[] = "WinHelpTopic";
// Jumps in the pane are green and underlined, as help files show them.
inline constexpr COLORREF kJumpColor = 0x00008000;  // RGB(0, 128, 0)

// A topic of a file: where 戻る, 履歴 and しおり lead back to.
struct Place {
    std::string file;  // normalized DOS path
    DWORD context = 0;
    std::string title;
};

// A request of WinHelp, copied out of its block.
struct Pending {
    HWND caller;
    UINT command = 0;
    DWORD data = 0;
    std::string file;
};

enum ButtonIndex { kContents, kSearch, kBack, kHistory, kPrevious, kNext, kButtonCount };

struct Viewer {
    HWND frame;
    HWND pane;
    HWND buttons[kButtonCount];
    HMENU bookmarkMenu;
    int cmdShow = 1;

    std::string path;  // the open file
    std::optional<HelpFile> file;
    int topic = -1;    // index of the shown topic, -1 before the first

    TopicLayout layout;
    int lineHeight = 16;
    int scroll = 0;     // lines scrolled off the top
    int selected = -1;  // the jump chosen with Tab, -1 for none
    int pressed = -1;   // the jump the mouse went down on
    bool layingOut = false;  // the scroll bar's coming and going resizes the pane meanwhile

    std::vector<Place> back;       // 戻る, the last one on top
    std::vector<Place> history;    // 履歴, the latest first
    std::vector<Place> bookmarks;  // しおり
    std::vector<std::pair<std::string, DWORD>> contents;  // HELP_SETINDEX, per file
    std::vector<HWND> callers;     // windows whose programs use help now
    std::deque<Pending> pending;
};

Viewer& V();

// ---- navigation (viewer.cpp) ----
const HelpTopic* CurrentTopic();
// Shows a topic of a file (its contents when `context` is none), reading the file when it
// is not the open one; says what went wrong in a message box. With `remember` the topic
// shown before can be gone back to. False when nothing new is shown.
bool ShowTopic(const std::string& file, std::optional<DWORD> context, bool remember);
void FollowJump(int jump);
// The commands of the buttons and their keys.
void RunButton(ButtonIndex button);
bool ButtonEnabled(ButtonIndex button);

// ---- the topic pane (topic_pane.cpp) ----
bool RegisterPaneClass(HINSTANCE instance);
// Lays the shown topic out for the pane's width and scrolls to its top.
void RelayoutPane();

// ---- the list dialog (list_dialog.cpp) ----
// Lets the user choose one of `titles`, with a keyword field that narrows the list when
// `keyword` is set (検索) and without it (履歴); the chosen index, or none for キャンセル.
std::optional<std::size_t> ChooseFromList(HWND owner, const char* caption, const std::vector<std::string>& titles,
                                          bool keyword);

}  // namespace win16::help
