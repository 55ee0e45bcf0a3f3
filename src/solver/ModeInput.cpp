// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModeInput.h"

#include "NumberText.h"
#include "RunFailure.h"
#include "Units.h"

namespace quillmar {

// Turns the typed field texts into the numbers the mode search works with, changing millimetres to
// metres and rpm to revolutions per second where its formulas need that.
TModeInput ReadModeInput(const TFieldTexts& texts, const std::vector<TMaterials>& materials,
                         std::string_view decimalSeparator) {
    const auto read = [&](const std::string& text) {
        const auto value = ReadNumber(text, decimalSeparator);
        if (!value)
            throw RunFailure{RunFailureKind::Conversion};
        return *value;
    };

    TModeInput in;
    in.d = MmToM(read(texts.nozzle));
    in.MaterialIndex = texts.materialIndex;
    // A negative index means typed text, which then serves twice: read as the velocity and kept as
    // the name.
    if (texts.materialIndex < 0) {
        in.V1 = read(texts.materialText);
        in.MaterialName = texts.materialText;
    } else {
        const TMaterials& row = materials.at(static_cast<std::size_t>(texts.materialIndex));
        in.V1 = row.Velocity;
        in.MaterialName = row.Name;
    }
    in.D = MmToM(read(texts.diameter));
    in.n = RpmToRps(read(texts.rpm));
    // Stays in millimetres, like hFrom and hTo below: the search compares thicknesses in mm and
    // converts the distance itself.
    in.delta = read(texts.thickness);
    in.L = MmToM(read(texts.length));
    in.alphaFrom = read(texts.alphaFrom);
    in.alphaTo = read(texts.alphaTo);
    in.hFrom = read(texts.hFrom);
    in.hTo = read(texts.hTo);
    return in;
}

} // namespace quillmar
