// Which groups Program Manager opens with, and the program items of the standard groups.
#include "platform/progman/progman.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace progman {
namespace {

// Titles and captions in code page 932.
constexpr char kMain[] = "\x83\x81\x83\x43\x83\x93";                                   // メイン
constexpr char kAccessories[] = "\x83\x41\x83\x4e\x83\x5a\x83\x54\x83\x8a";             // アクセサリ
constexpr char kGames[] = "\x83\x51\x81\x5b\x83\x80";                                  // ゲーム
constexpr char kStartup[] = "\x83\x58\x83\x5e\x81\x5b\x83\x67\x83\x41\x83\x62\x83\x76"; // スタートアップ

struct StandardGroup {
    const char* title;
    std::vector<StandardItem> items;
};

const std::vector<StandardGroup>& StandardGroups() {
    static const std::vector<StandardGroup> groups = {
        {kMain,
         {
             {"\x83\x74\x83\x40\x83\x43\x83\x8b \x83\x7d\x83\x6c\x81\x5b\x83\x57\x83\x83",
              ItemIcon::Files},  // ファイル マネージャ
             {"\x83\x52\x83\x93\x83\x67\x83\x8d\x81\x5b\x83\x8b \x83\x70\x83\x6c\x83\x8b",
              ItemIcon::Control},  // コントロール パネル
             {"\x83\x76\x83\x8a\x83\x93\x83\x67 \x83\x7d\x83\x6c\x81\x5b\x83\x57\x83\x83",
              ItemIcon::Print},                                       // プリント マネージャ
             {"DOS \x83\x76\x83\x8d\x83\x93\x83\x76\x83\x67", ItemIcon::Dos},  // DOS プロンプト
         }},
        {kAccessories,
         {
             {"\x83\x81\x83\x82\x92\xa0", ItemIcon::Notes},                    // メモ帳
             {"\x83\x79\x83\x43\x83\x93\x83\x67", ItemIcon::Paint},            // ペイント
             {"\x93\x64\x91\xec", ItemIcon::Calc},                             // 電卓
             {"\x8e\x9e\x8c\x76", ItemIcon::Clock},                            // 時計
             {"\x83\x4a\x83\x8c\x83\x93\x83\x5f\x81\x5b", ItemIcon::Calendar},  // カレンダー
             {"\x83\x5e\x81\x5b\x83\x7e\x83\x69\x83\x8b", ItemIcon::Terminal},  // ターミナル
         }},
        {kGames,
         {
             {"\x83\x67\x83\x89\x83\x93\x83\x76", ItemIcon::Cards},     // トランプ
             {"\x83\x8a\x83\x6f\x81\x5b\x83\x56", ItemIcon::Reversi},   // リバーシ
             {"\x83\x70\x83\x59\x83\x8b", ItemIcon::Puzzle},            // パズル
         }},
        {kStartup, {}},
    };
    return groups;
}

// "Group12" gives 12; anything else 0.
int GroupNumber(const char* key) {
    if (std::strlen(key) <= 5 || lstrcmpi(std::string(key, 5).c_str(), "Group") != 0)
        return 0;
    int n = 0;
    for (const char* p = key + 5; *p; ++p) {
        if (*p < '0' || *p > '9' || n > 9999)
            return 0;
        n = n * 10 + (*p - '0');
    }
    return n;
}

}  // namespace

std::vector<InitialGroup> DefaultGroups() {
    std::vector<InitialGroup> out;
    bool first = true;
    for (const StandardGroup& group : StandardGroups()) {
        out.push_back(InitialGroup{group.title, !first});
        first = false;
    }
    return out;
}

std::vector<InitialGroup> GroupsFromIni() {
    // Every key of the section, each ended by a zero byte, the list by another.
    std::vector<char> keys(4096);
    int length = GetPrivateProfileString("Groups", nullptr, "", keys.data(), int(keys.size()),
                                         kIniFile);
    std::vector<std::pair<int, std::string>> numbered;
    for (int at = 0; at < length && keys[std::size_t(at)];) {
        const char* key = &keys[std::size_t(at)];
        at += int(std::strlen(key)) + 1;
        int n = GroupNumber(key);
        if (n == 0)
            continue;
        char title[256];
        GetPrivateProfileString("Groups", key, "", title, sizeof title, kIniFile);
        if (title[0])
            numbered.emplace_back(n, title);
    }
    // By number; the first line of a number wins, as the first key of a name does.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<InitialGroup> out;
    for (std::size_t i = 0; i < numbered.size(); ++i) {
        if (i > 0 && numbered[i].first == numbered[i - 1].first)
            continue;
        out.push_back(InitialGroup{numbered[i].second, !out.empty()});
    }
    return out;
}

std::vector<StandardItem> ItemsFor(const std::string& title) {
    for (const StandardGroup& group : StandardGroups())
        if (lstrcmp(group.title, title.c_str()) == 0)
            return group.items;
    return {};
}

}  // namespace progman
