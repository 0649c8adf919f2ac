// Program Manager's group files of any content. Properties: a file is either refused with a
// reason or read whole; a file that reads is written again, and that file reads back the
// same group and writes back the same bytes; every icon it carries is made and destroyed
// without one left held.
#include "fuzz_check.h"

#include "platform/progman/group_file.h"
#include "win16/gdi/icon_object.h"

#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    progman::GroupFileRead read = progman::ParseGroupFile(std::span<const std::uint8_t>(data, size));
    FUZZ_CHECK(bool(read.group) == (read.error == progman::GroupFileError::None));
    if (!read.group)
        return 0;
    std::optional<std::vector<std::uint8_t>> bytes = progman::EncodeGroupFile(*read.group);
    // Items of a file may share their texts and bitmaps; written out one by one they may
    // no longer fit in 64 KB, and then the writer says so.
    if (!bytes)
        return 0;
    progman::GroupFileRead again = progman::ParseGroupFile(*bytes);
    FUZZ_CHECK(again.error == progman::GroupFileError::None);
    const auto& was = read.group->items;
    const auto& now = again.group->items;
    FUZZ_CHECK(now.size() == was.size());
    // Bitmaps are left out, all of them, only when the group would not fit with them.
    bool dropped = false;
    for (std::size_t i = 0; i < was.size(); ++i) {
        FUZZ_CHECK(now[i].title == was[i].title && now[i].iconPath == was[i].iconPath);
        FUZZ_CHECK(now[i].command == was[i].command && now[i].directory == was[i].directory);
        dropped = dropped || (now[i].icon.Empty() && !was[i].icon.Empty());
    }
    if (!dropped)
        FUZZ_CHECK(*again.group == *read.group);
    // The writer's output is its own fixed point.
    std::optional<std::vector<std::uint8_t>> twice = progman::EncodeGroupFile(*again.group);
    FUZZ_CHECK(twice && *twice == *bytes);

    std::size_t before = win16::LiveIconCount();
    for (const progman::GroupFileItem& item : read.group->items)
        if (HICON icon = progman::CreateIconFromGroupIcon(HINSTANCE(), item.icon))
            DestroyIcon(icon);
    FUZZ_CHECK(win16::LiveIconCount() == before);
    return 0;
}
