// Resource scripts of any content through kestrilon-rc's stages. The input is the script,
// then any number of files it may read, each "\0NAME\n" and its bytes; the script finds
// them by file name, whatever folder it names ("#include", an icon's pixel map).
// Properties: the compiler either reports an error or gives resources that the platform
// reads back: menus, accelerator tables and dialogs decode and encode to the same bytes,
// string blocks hold sixteen counted strings and nothing more, and the NE file of the
// resources gives through ExtractIcon one icon per icon group, none of them left held.
// Compiling twice gives the same resources.
#include "fuzz_check.h"
#include "scratch_drive.h"

#include "compile.h"
#include "diagnostics.h"
#include "writers.h"

#include "win16/kernel/accounting.h"
#include "win16/shell/icon_writer.h"
#include "win16/shell/shell.h"
#include "win16/user/resource_formats.h"
#include "win16/user/user.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

Files SplitInput(std::string_view input) {
    Files files;
    std::size_t end = input.find('\0');
    files["test.rc"] = std::string(input.substr(0, end));
    while (end != std::string_view::npos) {
        std::size_t start = end + 1;
        end = input.find('\0', start);
        std::string_view part = input.substr(start, end == std::string_view::npos ? end : end - start);
        std::size_t newline = part.find('\n');
        if (newline == std::string_view::npos)
            continue;
        files.emplace(std::string(part.substr(0, newline)), std::string(part.substr(newline + 1)));
    }
    return files;
}

std::optional<std::vector<win16::Resource>> Compile(const Files& files) {
    rc::FileReader reader = [&files](const fs::path& path) -> std::optional<std::string> {
        auto it = files.find(path.filename().string());
        if (it == files.end())
            return std::nullopt;
        return it->second;
    };
    try {
        return rc::CompileScript("/rc/test.rc", reader);
    } catch (const rc::Error& error) {
        FUZZ_CHECK(error.what()[0] != 0);
        return std::nullopt;
    }
}

template <class Parse, class Build>
void ReadsBack(const std::vector<BYTE>& data, Parse parse, Build build) {
    auto decoded = parse(std::span<const BYTE>(data));
    FUZZ_CHECK(decoded.has_value());
    FUZZ_CHECK(build(*decoded) == data);
}

// Sixteen strings, each a count byte and that many bytes, filling the block exactly.
void StringBlockReadsBack(const win16::Resource& block,
                          const std::vector<win16::Resource>& resources) {
    std::size_t at = 0;
    for (UINT slot = 0; slot < 16; ++slot) {
        FUZZ_CHECK(at < block.data.size());
        std::size_t length = block.data[at++];
        FUZZ_CHECK(at + length <= block.data.size());
        std::string text(block.data.begin() + std::ptrdiff_t(at),
                         block.data.begin() + std::ptrdiff_t(at + length));
        at += length;
        std::optional<std::string> found =
            win16::FindStringResource(resources, UINT(block.id - 1) * 16 + slot);
        FUZZ_CHECK(found.value_or("") == text);
    }
    FUZZ_CHECK(at == block.data.size());
}

void IconsReadBack(const std::vector<win16::Resource>& resources, std::size_t groups) {
    fuzz::ScratchDrive();
    win16::shell::NeOptions options;
    options.module = "FUZZRC";
    options.library = false;
    std::vector<BYTE> file = win16::shell::WriteNeFile(resources, options);
    // A new name each time: parsed directories may be kept by path, size and time.
    static unsigned s_serial = 0;
    std::string name = "R" + std::to_string(++s_serial % 10000000) + ".EXE";
    fuzz::PutFile(name, file.data(), file.size());
    std::string path = "C:\\" + name;
    const std::string& module = win16::CurrentModuleName();
    long held = win16::HeldBy(module, win16::Held::Icon);
    FUZZ_CHECK(ExtractIcon(HINSTANCE(), path.c_str(), 0xFFFF).value() == groups);
    for (UINT i = 0; i < groups; ++i) {
        HICON icon = ExtractIcon(HINSTANCE(), path.c_str(), i);
        FUZZ_CHECK(icon && icon.value() != 1);
        FUZZ_CHECK(DestroyIcon(icon));
    }
    FUZZ_CHECK(win16::HeldBy(module, win16::Held::Icon) == held);
    std::error_code ec;
    fs::remove(fuzz::ScratchDrive() / name, ec);
}

bool Same(const std::vector<win16::Resource>& a, const std::vector<win16::Resource>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].type != b[i].type || a[i].id != b[i].id || a[i].name != b[i].name ||
            a[i].data != b[i].data || a[i].flags != b[i].flags)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Files files = SplitInput(std::string_view(reinterpret_cast<const char*>(data), size));
    std::optional<std::vector<win16::Resource>> resources = Compile(files);
    if (!resources)
        return 0;
    std::size_t groups = 0;
    for (const win16::Resource& r : *resources) {
        switch (r.type) {
        case RT_MENU: ReadsBack(r.data, win16::ParseMenuTemplate, win16::BuildMenuTemplate); break;
        case RT_ACCELERATOR:
            ReadsBack(r.data, win16::ParseAcceleratorTable, win16::BuildAcceleratorTable);
            break;
        case RT_DIALOG: ReadsBack(r.data, win16::ParseDialogTemplate, win16::BuildDialogTemplate); break;
        case RT_STRING: StringBlockReadsBack(r, *resources); break;
        case RT_GROUP_ICON: ++groups; break;
        case RT_ICON: break;
        default: FUZZ_CHECK(!"a resource of a type the compiler does not make");
        }
    }
    IconsReadBack(*resources, groups);
    FUZZ_CHECK(!rc::CppSource(*resources, "Resources", "", "test.rc").empty());
    std::optional<std::vector<win16::Resource>> again = Compile(files);
    FUZZ_CHECK(again && Same(*again, *resources));
    return 0;
}
