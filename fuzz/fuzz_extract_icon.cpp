// ExtractIcon over any file: an .ico file, an NE or PE program or library, or none of these.
// Properties: the count agrees with what every index gives (a new icon or 0), one past the
// end gives 0, a file that is none of these gives 1 at every index, and after every icon
// is destroyed the caller holds none, also when the file is cut short after it was parsed.
#include "fuzz_check.h"
#include "scratch_drive.h"

#include "win16/gdi/gdi.h"
#include "win16/kernel/accounting.h"
#include "win16/shell/shell.h"

namespace {

constexpr UINT kMostIndices = 64;  // enough to meet every kind of entry, and quick

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ScratchDrive();
    // A new name each time: parsed directories may be kept by path, size and time.
    static unsigned s_serial = 0;
    std::string name = "F" + std::to_string(++s_serial % 10000000) + ".EXE";
    fuzz::PutFile(name, data, size);
    std::string path = "C:\\" + name;
    const std::string& module = win16::CurrentModuleName();
    long held = win16::HeldBy(module, win16::Held::Icon);

    UINT count = ExtractIcon(HINSTANCE(), path.c_str(), 0xFFFF).value();
    HICON first = ExtractIcon(HINSTANCE(), path.c_str(), 0);
    if (first.value() == 1 && !DestroyIcon(first)) {
        // None of the known kinds: 1 at every index.
        FUZZ_CHECK(count == 1);
        FUZZ_CHECK(ExtractIcon(HINSTANCE(), path.c_str(), 7).value() == 1);
    } else {
        if (first && first.value() != 1)
            FUZZ_CHECK(DestroyIcon(first));
        FUZZ_CHECK(count >= 1 || !first);
        for (UINT i = 1; i < count && i < kMostIndices; ++i) {
            HICON icon = ExtractIcon(HINSTANCE(), path.c_str(), i);
            if (icon)
                FUZZ_CHECK(DestroyIcon(icon));
        }
        if (count < kMostIndices)
            FUZZ_CHECK(!ExtractIcon(HINSTANCE(), path.c_str(), count));
    }
    // A copy parsed, then cut to half its length before any of its icons is decoded
    // (nothing ends the slice, so the parsed directory is used as it is): every index
    // gives 0, 1 or an icon.
    std::error_code ec;
    const std::string cutName = "G" + name.substr(1);
    const std::string cutPath = "C:\\" + cutName;
    fuzz::PutFile(cutName, data, size);
    const UINT cutCount = ExtractIcon(HINSTANCE(), cutPath.c_str(), 0xFFFF).value();
    std::filesystem::resize_file(fuzz::ScratchDrive() / cutName, size / 2, ec);
    for (UINT i = 0; i < cutCount && i < kMostIndices; ++i) {
        HICON icon = ExtractIcon(HINSTANCE(), cutPath.c_str(), i);
        if (icon.value() > 1)
            FUZZ_CHECK(DestroyIcon(icon));
    }
    std::filesystem::remove(fuzz::ScratchDrive() / cutName, ec);
    FUZZ_CHECK(win16::HeldBy(module, win16::Held::Icon) == held);
    std::filesystem::remove(fuzz::ScratchDrive() / name, ec);
    return 0;
}
