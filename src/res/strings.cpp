// Kestrilon's string table, in code page 932. Each text is written as its bytes, with the
// text it reads as in the comment above it.
#include "res/strings.h"

#include "res/resource.h"

#include <map>

namespace {

struct StringEntry {
    UINT id;
    const char* text;
};

const StringEntry kStrings[] = {
    // Kestrilon
    {IDR_MAINFRAME, "Kestrilon"},
    // ファイルの参照
    {IDS_BROWSE_TITLE, "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x8E\x51\x8F\xC6"},
    // ico
    {IDS_BROWSE_DEFEXT, "ico"},
    // ｱｲｺﾝ ﾌｧｲﾙ|*.ico;*.exe;*.dll|ﾌﾟﾛｸﾞﾗﾑ (*.exe)|*.exe|ﾗｲﾌﾞﾗﾘ (*.dll)|*.dll|ｱｲｺﾝ (*.ico)|*.ico|すべてのﾌｧｲﾙ (*.*)|*.*||
    {IDS_BROWSE_FILTER,
     "\xB1\xB2\xBA\xDD \xCC\xA7\xB2\xD9|"                       // ｱｲｺﾝ ﾌｧｲﾙ|
     "*.ico;*.exe;*.dll|"
     "\xCC\xDF\xDB\xB8\xDE\xD7\xD1 (*.exe)|"                   // ﾌﾟﾛｸﾞﾗﾑ (*.exe)|
     "*.exe|"
     "\xD7\xB2\xCC\xDE\xD7\xD8 (*.dll)|"                       // ﾗｲﾌﾞﾗﾘ (*.dll)|
     "*.dll|"
     "\xB1\xB2\xBA\xDD (*.ico)|"                               // ｱｲｺﾝ (*.ico)|
     "*.ico|"
     "\x82\xB7\x82\xD7\x82\xC4\x82\xCC\xCC\xA7\xB2\xD9 (*.*)|"   // すべてのﾌｧｲﾙ (*.*)|
     "*.*|"
     "|"},
    // デフォルトのアイコンに戻します。
    {IDS_RESTORE_DEFAULT,
     "\x83\x66\x83\x74\x83\x48\x83\x8B\x83\x67\x82\xCC\x83\x41\x83\x43\x83\x52\x83\x93\x82\xC9\x96\xDF"
     "\x82\xB5\x82\xDC\x82\xB7\x81\x42"},
    // プログラムマネージャが起動していません。
    {IDS_NO_PROGMAN,
     "\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80\x83\x7D\x83\x6C\x81\x5B\x83\x57\x83\x83\x82\xAA\x8B\x4E"
     "\x93\xAE\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81\x42"},
    // 指定されたファイルが見つかりません。
    {IDS_FILE_NOT_FOUND,
     "\x8E\x77\x92\xE8\x82\xB3\x82\xEA\x82\xBD\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x8C\xA9\x82\xC2"
     "\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42"},
    // 指定されたファイルにアイコンがありません。
    {IDS_NO_ICON,
     "\x8E\x77\x92\xE8\x82\xB3\x82\xEA\x82\xBD\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xC9\x83\x41\x83\x43"
     "\x83\x52\x83\x93\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42"},
    // Kestrilon
    {AFX_IDS_APP_TITLE, "Kestrilon"},
    // ヘルプの起動に失敗しました。
    {AFX_IDP_FAILED_TO_LAUNCH_HELP,
     "\x83\x77\x83\x8B\x83\x76\x82\xCC\x8B\x4E\x93\xAE\x82\xC9\x8E\xB8\x94\x73\x82\xB5\x82\xDC\x82\xB5"
     "\x82\xBD\x81\x42"},
};

}  // namespace

const char* KestrilonString(UINT id) {
    for (const StringEntry& s : kStrings)
        if (s.id == id)
            return s.text;
    return nullptr;
}

// RT_STRING blocks as Windows 3.1 stores them: block n holds the strings (n - 1) * 16 to
// (n - 1) * 16 + 15, each a count byte followed by that many bytes, no zero byte; a
// string that does not exist has the count 0.
std::vector<win16::Resource> KestrilonStringResources() {
    std::map<UINT, std::vector<std::string>> blocks;
    for (const StringEntry& s : kStrings) {
        std::vector<std::string>& block = blocks[UINT(s.id / 16 + 1)];
        block.resize(16);
        block[s.id % 16] = s.text;
    }
    std::vector<win16::Resource> resources;
    for (const auto& [number, texts] : blocks) {
        win16::Resource r;
        r.type = RT_STRING;
        r.id = WORD(number);
        for (const std::string& text : texts) {
            r.data.push_back(BYTE(text.size()));  // every text here is shorter than 256 bytes
            r.data.insert(r.data.end(), text.begin(), text.end());
        }
        resources.push_back(std::move(r));
    }
    return resources;
}
