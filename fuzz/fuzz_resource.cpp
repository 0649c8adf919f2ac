// Resource templates of any content: the first byte picks menu, accelerator table or
// dialog, the rest is the template. Property: what decodes encodes to bytes that decode to
// the same template (encoding what those give returns the same bytes).
#include "fuzz_check.h"

#include "win16/user/resource_formats.h"

#include <span>
#include <vector>

namespace {

template <class Parse, class Build>
void RoundTrip(std::span<const BYTE> data, Parse parse, Build build) {
    auto first = parse(data);
    if (!first)
        return;
    std::vector<BYTE> bytes = build(*first);
    auto second = parse(std::span<const BYTE>(bytes));
    FUZZ_CHECK(second.has_value());
    FUZZ_CHECK(build(*second) == bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::span<const BYTE> body(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        RoundTrip(body, win16::ParseMenuTemplate, win16::BuildMenuTemplate);
        break;
    case 1:
        RoundTrip(body, win16::ParseAcceleratorTable, win16::BuildAcceleratorTable);
        break;
    default:
        RoundTrip(body, win16::ParseDialogTemplate, win16::BuildDialogTemplate);
        break;
    }
    return 0;
}
