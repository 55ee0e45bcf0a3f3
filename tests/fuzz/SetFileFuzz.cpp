// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the set file reader: whatever the bytes, it must end with runs or a
// refusal that has a message, never crash or run out of memory; and the runs it gives, written
// again, must read back as the same runs.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "results/SetFile.h"
#include "tables/Ulangs.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "Set file reader: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<quillmar::TLang> langs = quillmar::FillLangs();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = quillmar::ParseSetFile(bytes);
    if (const auto* refusal = std::get_if<quillmar::TSetRefusal>(&read)) {
        for (const quillmar::TLang& lang : langs)
            if (quillmar::SetRefusalText(*refusal, lang).empty())
                Fail("a refusal without a message");
        return 0;
    }
    const auto& file = std::get<quillmar::TSetFileContents>(read);
    const auto again = quillmar::ParseSetFile(quillmar::SetFileBytes(file.set, file.session));
    if (!std::holds_alternative<quillmar::TSetFileContents>(again))
        Fail("a set it gave, written again, is refused");
    const auto& back = std::get<quillmar::TSetFileContents>(again);
    if (back.set != file.set || back.session != file.session)
        Fail("a set it gave, written again, reads back otherwise");
    return 0;
}
