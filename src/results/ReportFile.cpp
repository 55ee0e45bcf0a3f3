#include "ReportFile.h"

#include "FileReplace.h"

namespace quillmar {

std::string ReportFileBytes(const std::vector<TTakes>& takes, const TLang& lang) {
    std::string bytes = "\xEF\xBB\xBF";
    for (std::size_t k = 0; k < takes.size(); ++k) {
        bytes += lang.Reports[10] + " №" + std::to_string(k + 1) + "\r\n";
        if (takes[k].Report)
            bytes += takes[k].Report->Lines().Text();
        bytes += "\r\n";
    }
    return bytes;
}

std::optional<std::string> SaveReport(const std::filesystem::path& path,
                                      const std::vector<TTakes>& takes, const TLang& lang) {
    return WriteFileReplacing(path, ReportFileBytes(takes, lang));
}

} // namespace quillmar
