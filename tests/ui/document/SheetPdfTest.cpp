// SPDX-License-Identifier: GPL-3.0-or-later
// The window's process sheet, as a PDF and on a printer: user text that cannot turn the
// sheet's own texts around, notes of any length, and a stop heard at once.

#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include "Fixtures.h"
#include "PdfText.h"
#include "TestFiles.h"
#include "app/QtText.h"
#include "document/SheetPdf.h"
#include "tables/Ulangs.h"

namespace fs = std::filesystem;

namespace {

const std::vector<quillmar::TLang> Langs = quillmar::FillLangs();

// A sheet of the start-up run in English, each of its notes on a page of its own, in a group.
TSheetJob Sheet(const std::vector<std::string>& notes, const std::string& group = "n 100") {
    auto set = std::make_shared<quillmar::TSetContents>();
    set->groups.push_back({group});
    for (const std::string& note : notes) {
        set->takes.push_back(StartUpTake("100", 1));
        set->takes.back().Group = 1;
        set->takes.back().Note = note;
    }
    TSheetJob job{set, {}, Langs[1], ".", {2027, 1, 4, 9, 0}};
    for (std::size_t i = 0; i < notes.size(); ++i)
        job.runs.push_back(i);
    return job;
}

std::string Lines(int count) {
    std::string note;
    for (int k = 1; k <= count; ++k)
        note += "line " + std::to_string(k) + " of the note\n";
    return note;
}

} // namespace

class SheetPdfTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

private slots:
    // A group name and a note that open right-to-left overrides, close isolates they never
    // opened, and hold control characters and a word longer than the page: the sheet's own
    // texts read as they are, the control characters as marks, the word whole.
    void userTextStaysInItsPlace() {
        std::string word;
        for (int k = 0; k < 400; ++k)
            word += "Ж"; // a letter nothing else on the page has
        const TSheetJob job =
            Sheet({"opens \u202E and never closes it", std::string("NUL:\0 ESC:\x1b BEL:\a", 18),
                   "\u2069\u202Eafter a stray PDI\r\n" + word + " end"},
                  "\u202Egroup with an open override");
        const QString pdf = Path("hostile.pdf");
        QCOMPARE(SaveSheetPdf(FsPath(pdf), job, {}), std::nullopt);
        const QString text = PdfText(pdf);
        QCOMPARE(text.count(QStringLiteral("Date: 04.01.2027")), 3);
        QVERIFY(!text.contains(QStringLiteral("7202.10.40")));
        QVERIFY(text.contains(QStringLiteral("Checked by")));
        QVERIFY(text.contains(QStringLiteral("NUL:‹NUL› ESC:‹ESC› BEL:‹BEL›")));
        for (const QChar c : text)
            QVERIFY2(c.unicode() >= 0x20 || c == QLatin1Char('\n') || c == QLatin1Char('\f'),
                     qPrintable(QString::number(c.unicode())));
        // Wrapped on the page, every letter of it there.
        QCOMPARE(text.count(QChar(0x416)), 400);
        QVERIFY(!text.contains(QString(400, QChar(0x416))));
    }

    // A long note runs over as many pages as it needs, every line of it there; the sheet's
    // pages are drawn at their size, not shrunk for a sheet that cannot fit one page anyway.
    void aLongNoteRunsOverItsPages() {
        const QString pdf = Path("long.pdf");
        QCOMPARE(SaveSheetPdf(FsPath(pdf), Sheet({Lines(5000)}), {}), std::nullopt);
        const QString text = PdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("line 1 of the note")));
        QVERIFY(text.contains(QStringLiteral("line 5000 of the note")));
        QVERIFY(text.count(QLatin1Char('\f')) > 50);
        QCOMPARE(text.count(QStringLiteral("of the note")), 5000);
    }

    // A stop during a sheet of long notes leaves the file as it was, and ends a print.
    void aStopLeavesTheFileAndEndsAPrint() {
        const QString pdf = Path("kept.pdf");
        std::ofstream(FsPath(pdf)) << "the old sheet";
        const TSheetJob job = Sheet({Lines(100000), Lines(100000), Lines(100000)});
        std::stop_source stop;
        std::jthread stopper([&stop] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            stop.request_stop();
        });
        const auto error = SaveSheetPdf(FsPath(pdf), job, stop.get_token());
        QVERIFY(error.has_value());
        QCOMPARE(error->number, EINTR);
        QCOMPARE(ReadAll(FsPath(pdf)), std::string("the old sheet"));

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Path("printed.pdf"));
        QVERIFY(!DrawSheet(job, printer, stop.get_token()));
    }
};

QTEST_MAIN(SheetPdfTest)
#include "SheetPdfTest.moc"
