// Which groups Program Manager opens with, and the program items of the standard groups.
#include "platform/progman/progman.h"


namespace progman {
namespace {

// Titles and captions in code page 932.
constexpr char kMain[] = "\x83\x81\x83\x43\x83\x93";                                   // メイン
constexpr char kAccessories[] = "\x83\x41\x83\x4e\x83\x5a\x83\x54\x83\x8a";             // アクセサリ
constexpr char kGames[] = "\x83\x51\x81\x5b\x83\x80";                                  // ゲーム
constexpr char kStartup[] = "\x83\x58\x83\x5e\x81\x5b\x83\x67\x83\x41\x83\x62\x83\x76"; // スタートアップ

// Icons of Program Manager's own file, by their place in it.
enum OwnIcon { kFileman = 2, kNotepad, kClock, kCalc, kPaint, kDos, kTerminal, kControl,
               kPrintman, kCalendar, kCards, kReversi, kPuzzle };

struct StandardItem {
    const char* title;
    const char* commandLine;
    int ownIcon;  // -1: the program's own icon
};

struct StandardGroup {
    const char* title;
    std::vector<StandardItem> items;
};

const std::vector<StandardGroup>& Standard() {
    static const std::vector<StandardGroup> groups = {
        {kMain,
         {
             {"\x83\x74\x83\x40\x83\x43\x83\x8b \x83\x7d\x83\x6c\x81\x5b\x83\x57\x83\x83",
              "WINFILE.EXE", kFileman},  // ファイル マネージャ
             {"\x83\x52\x83\x93\x83\x67\x83\x8d\x81\x5b\x83\x8b \x83\x70\x83\x6c\x83\x8b",
              "CONTROL.EXE", kControl},  // コントロール パネル
             {"\x83\x76\x83\x8a\x83\x93\x83\x67 \x83\x7d\x83\x6c\x81\x5b\x83\x57\x83\x83",
              "PRINTMAN.EXE", kPrintman},  // プリント マネージャ
             {"DOS \x83\x76\x83\x8d\x83\x93\x83\x76\x83\x67", "DOSPRMPT.PIF", kDos},  // DOS プロンプト
             // So that a person can start Kestrilon again once its window is hidden.
             {"Kestrilon", "C:\\KESTRIL\\KESTRIL.EXE", -1},
         }},
        {kAccessories,
         {
             {"\x83\x81\x83\x82\x92\xa0", "NOTEPAD.EXE", kNotepad},                 // メモ帳
             {"\x83\x79\x83\x43\x83\x93\x83\x67", "PBRUSH.EXE", kPaint},            // ペイント
             {"\x93\x64\x91\xec", "CALC.EXE", kCalc},                               // 電卓
             {"\x8e\x9e\x8c\x76", "CLOCK.EXE", kClock},                             // 時計
             {"\x83\x4a\x83\x8c\x83\x93\x83\x5f\x81\x5b", "CALENDAR.EXE", kCalendar},  // カレンダー
             {"\x83\x5e\x81\x5b\x83\x7e\x83\x69\x83\x8b", "TERMINAL.EXE", kTerminal},  // ターミナル
         }},
        {kGames,
         {
             {"\x83\x67\x83\x89\x83\x93\x83\x76", "SOL.EXE", kCards},         // トランプ
             {"\x83\x8a\x83\x6f\x81\x5b\x83\x56", "REVERSI.EXE", kReversi},   // リバーシ
             {"\x83\x70\x83\x59\x83\x8b", "PUZZLE.EXE", kPuzzle},             // パズル
         }},
        {kStartup, {}},
    };
    return groups;
}

ProgramGroup MakeGroup(const StandardGroup& standard) {
    ProgramGroup group;
    group.title = standard.title;
    for (const StandardItem& s : standard.items) {
        ProgramItem item;
        item.title = s.title;
        item.commandLine = s.commandLine;
        if (s.ownIcon >= 0) {
            item.iconPath = kProgmanFile;
            item.iconIndex = s.ownIcon;
        }
        group.items.push_back(std::move(item));
    }
    return group;
}

}  // namespace

std::vector<ProgramGroup> StandardGroups() {
    std::vector<ProgramGroup> out;
    for (const StandardGroup& group : Standard()) {
        out.push_back(MakeGroup(group));
        if (out.size() > 1)
            out.back().placement.showCmd = SW_SHOWMINIMIZED;
    }
    return out;
}

ProgramGroup GroupTitled(const std::string& title) {
    for (const StandardGroup& standard : Standard())
        if (lstrcmp(standard.title, title.c_str()) == 0)
            return MakeGroup(standard);
    ProgramGroup group;
    group.title = title;
    return group;
}

}  // namespace progman
