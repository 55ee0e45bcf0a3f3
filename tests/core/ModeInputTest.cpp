// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "solver/ModeInput.h"
#include "solver/RunFailure.h"

using namespace quillmar;

namespace {

// Checks how ReadModeInput turns the texts of the form into a TModeInput: units, decimal
// separators, the source of the velocity, and the failure on text that is not a number. Each test
// starts from the valid StartUpFields and changes only what it is about. The material table is
// built once and shared read-only; FailureOf turns the thrown RunFailure into a kind that can be
// compared.
const std::vector<TMaterials> Materials = FillMaterials();

// If nothing is thrown, the test is marked as failed, and General is returned only because a value
// is needed. Other exception types pass through.
RunFailureKind FailureOf(const TFieldTexts& f, const char* sep = ".") {
    try {
        ReadModeInput(f, Materials, sep);
    } catch (const RunFailure& e) {
        return e.kind;
    }
    ADD_FAILURE() << "no failure";
    return RunFailureKind::General;
}

} // namespace

TEST(ReadModeInput, ConvertsUnits) {
    const TModeInput in = ReadModeInput(StartUpFields(), Materials, ".");
    // Lengths go from millimetres to metres and 100 rpm to 100 / 60 turns per second. Thickness,
    // distances and angles keep the units of the form, so they are compared exactly.
    EXPECT_DOUBLE_EQ(in.D, 0.1);
    EXPECT_DOUBLE_EQ(in.L, 0.2);
    EXPECT_DOUBLE_EQ(in.d, 0.005);
    EXPECT_DOUBLE_EQ(in.n, 100.0 / 60);
    EXPECT_EQ(in.delta, 0.5);
    EXPECT_EQ(in.hFrom, 75);
    EXPECT_EQ(in.hTo, 150);
    EXPECT_EQ(in.alphaFrom, 0);
    EXPECT_EQ(in.alphaTo, 90);
    EXPECT_EQ(in.V1, 3.18);
    EXPECT_EQ(in.MaterialIndex, 0);
    EXPECT_EQ(in.MaterialName, "ПП-Нп-14ст");
}

TEST(ReadModeInput, EitherSeparatorUnderAComma) {
    for (const char* nozzle : {"2.5", "2,5"}) {
        TFieldTexts f = StartUpFields();
        f.nozzle = nozzle;
        // The expected value is written as the same division, 2.5 / 1000, so exact equality holds.
        EXPECT_EQ(ReadModeInput(f, Materials, ",").d, 2.5 / 1000) << nozzle;
    }
}

TEST(ReadModeInput, VelocityFromTheChosenRowOrTheTypedText) {
    TFieldTexts f = StartUpFields();
    f.materialIndex = 3;
    EXPECT_EQ(ReadModeInput(f, Materials, ".").V1, 2.1);
    f.materialIndex = 4;
    EXPECT_EQ(ReadModeInput(f, Materials, ".").V1, 3.18);

    // Index −1 selects no row, so the text itself is read as the velocity. The number reader skips
    // the leading space, while the name keeps it as typed.
    f.materialIndex = -1;
    f.materialText = " 4,25";
    const TModeInput typed = ReadModeInput(f, Materials, ".");
    EXPECT_EQ(typed.V1, 4.25);
    EXPECT_EQ(typed.MaterialIndex, -1);
    EXPECT_EQ(typed.MaterialName, " 4,25");

    f.materialText = "CuAl8"; // a name typed rather than chosen is not a number
    EXPECT_EQ(FailureOf(f), RunFailureKind::Conversion);
}

TEST(ReadModeInput, AnyFieldThatIsNotANumberIsTheConversionFailure) {
    // Member pointers let one loop put each bad text into each field in turn.
    std::string TFieldTexts::*const fields[] = {
        &TFieldTexts::diameter, &TFieldTexts::length,    &TFieldTexts::nozzle,
        &TFieldTexts::rpm,      &TFieldTexts::thickness, &TFieldTexts::hFrom,
        &TFieldTexts::hTo,      &TFieldTexts::alphaFrom, &TFieldTexts::alphaTo,
    };
    for (auto field : fields) {
        for (const char* text : {"", "1,2.5", "abc"}) {
            // Fresh fields each time leave exactly one bad text, so the failure can only come from
            // that field.
            TFieldTexts f = StartUpFields();
            f.*field = text;
            EXPECT_EQ(FailureOf(f), RunFailureKind::Conversion) << '"' << text << '"';
        }
    }
}

TEST(ReadModeInput, NoRangeOrSignChecks) {
    TFieldTexts f = StartUpFields();
    // Reading only converts. A reversed range passes here, and SearchMode later finds nothing to
    // evaluate in it.
    f.hFrom = "150";
    f.hTo = "75";
    f.rpm = "-0";
    f.diameter = "-3";
    const TModeInput in = ReadModeInput(f, Materials, ".");
    EXPECT_EQ(in.hFrom, 150);
    EXPECT_EQ(in.hTo, 75);
    EXPECT_EQ(in.D, -0.003);
}
