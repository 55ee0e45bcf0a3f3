// SPDX-License-Identifier: GPL-3.0-or-later
// The set's buttons and its files: Add, Reset, the report, the table and the set file, the close
// question, failed and waiting writes.

#include "PdfText.h"
#include "main/MainWindowFixture.h"
#include "results/SetFile.h"

class SetFilesTest : public TMainWindowFixture {
    Q_OBJECT

    // Waits for the job's wait to show, then presses its Cancel; said: what the wait said.
    void CancelTheWait(QString* said = nullptr) {
        QProgressDialog* progress = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] {
                progress = form->findChild<QProgressDialog*>(QStringLiteral("RunProgress"));
                return progress && progress->isVisible();
            },
            10000));
        if (said)
            *said = progress->labelText();
        QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    }

private slots:
    void addAndReset() {
        SucceedRun();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        QCOMPARE(state->Set.Takes().size(), std::size_t{1});
        QVERIFY(!Button("Button2")->isEnabled());
        QVERIFY(Button("Button3")->isEnabled());
        QVERIFY(Button("Button4")->isEnabled());
        QVERIFY(Button("Button5")->isEnabled());
        QCOMPARE(state->Set.Takes()[0].V1, 3.18);
        QCOMPARE(state->Set.Takes()[0].n, 100.0);
        QCOMPARE(Q(quillmar::LogText(state->Set.Takes()[0])),
                 Memo()->PlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")) +
                     QStringLiteral("\r\n"));

        QTest::mouseClick(Button("Button4"), Qt::LeftButton);
        QVERIFY(state->Set.Takes().empty());
        QVERIFY(!Button("Button4")->isEnabled());
        QVERIFY(!Button("Button5")->isEnabled());
        QVERIFY(!Button("Button3")->isEnabled());
        QVERIFY(!Button("Button2")->isEnabled());
    }

    // A failed run leaves nothing whole to add: its inputs are partly read and its log cut
    // short. Add waits for the next successful run, and then adds that run.
    void failedRunDisablesAdd() {
        SucceedRun();
        QVERIFY(Button("Button2")->isEnabled());
        Edit("Edit2")->setText(QStringLiteral("two hundred"));
        QCOMPARE(Solve(), QStringList{Q(Langs[0].Errors[quillmar::TError::Conversion])});
        QVERIFY(!Button("Button2")->isEnabled());
        QVERIFY(Button("Button5")->isEnabled());

        Edit("Edit2")->setText(QStringLiteral("250"));
        QVERIFY(Solve().isEmpty());
        QVERIFY(Button("Button2")->isEnabled());
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        QCOMPARE(state->Set.Takes().size(), std::size_t{1});
        QVERIFY(Q(quillmar::LogText(state->Set.Takes()[0]))
                    .contains(QStringLiteral("Длина детали L = 250 мм")));
    }

    void saveReport() {
        SucceedRun();
        const QString firstLog = Memo()->PlainText();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        Edit("Edit5")->setText(QStringLiteral("120"));
        QVERIFY(Solve().isEmpty());
        const QString secondLog = Memo()->PlainText();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);

        chooser.answer = TSaveChoice{Path(QStringLiteral("Report.txt")), 0};
        TBoxCloser closer;
        Save();
        QVERIFY(closer.texts.isEmpty());
        QCOMPARE(chooser.requests.size(), std::size_t{1});
        QCOMPARE(chooser.requests[0].defaultName, QStringLiteral("Report"));
        QCOMPARE(
            chooser.requests[0].filters,
            (QStringList{QStringLiteral("Текстовый файл (*.txt)"), QStringLiteral("CSV (*.csv)"),
                         QStringLiteral("Набор Quillmar (*.quillmar)"),
                         QStringLiteral("Технологическая карта (*.pdf)")}));
        QCOMPARE(chooser.requests[0].suffixes,
                 (QStringList{QStringLiteral("txt"), QStringLiteral("csv"),
                              QStringLiteral("quillmar"), QStringLiteral("pdf")}));

        const auto crlf = [](QString text) {
            return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        };
        const QByteArray expected =
            QByteArray("\xEF\xBB\xBF") +
            (QStringLiteral("Расчет №1\r\n") + crlf(firstLog) +
             QStringLiteral("\r\nРасчет №2\r\n") + crlf(secondLog) + QStringLiteral("\r\n"))
                .toUtf8();
        QCOMPARE(ReadFile(chooser.answer->path), expected);

        // Cancelling writes nothing.
        chooser.answer.reset();
        Save();
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"Report.txt"});

        // After Reset a new run enables Save again; the empty set gives the byte-order mark.
        QTest::mouseClick(Button("Button4"), Qt::LeftButton);
        Edit("Edit5")->setText(QStringLiteral("130"));
        QVERIFY(Solve().isEmpty());
        chooser.answer = TSaveChoice{Path(QStringLiteral("Empty.txt")), 0};
        Save();
        QCOMPARE(ReadFile(chooser.answer->path), QByteArray("\xEF\xBB\xBF"));
    }

    // The second filter writes the set as a table, its header in the language of saving.
    // Saved as a set file, closed without a question, opened again by Ctrl+O; runs added and
    // not saved bring the close question, whose three answers do what they say.
    void setFileSaveOpenAndCloseQuestion() {
        SucceedRun();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        const std::string log = quillmar::LogText(state->Set.Takes()[0]);
        chooser.answer = TSaveChoice{Path(QStringLiteral("Set.quillmar")), 2};
        QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
        WaitForRun();
        QVERIFY(QFile::exists(Path(QStringLiteral("Set.quillmar"))));
        QVERIFY(form->close());
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));

        QTest::mouseClick(Button("Button4"), Qt::LeftButton);
        chooser.toOpen = Path(QStringLiteral("Set.quillmar"));
        QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
        QTRY_COMPARE(state->Set.Takes().size(), std::size_t{1});
        QCOMPARE(quillmar::LogText(state->Set.Takes()[0]), log);
        // Held while the opened set's last run is made again into the log.
        QTRY_VERIFY(Button("Button3")->isEnabled());

        Edit("Edit5")->setText(QStringLiteral("120"));
        QVERIFY(Solve().isEmpty());
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        {
            TBoxCloser closer;
            closer.press = QStringLiteral("Отмена");
            QVERIFY(!form->close());
            QCOMPARE(closer.buttonCounts, QList<qsizetype>{3});
        }
        {
            // Save… whose dialog is cancelled keeps the window.
            TBoxCloser closer;
            closer.press = QStringLiteral("Сохранить…");
            chooser.answer.reset();
            QVERIFY(!form->close());
        }
        {
            TBoxCloser closer;
            closer.press = QStringLiteral("Сохранить…");
            chooser.answer = TSaveChoice{Path(QStringLiteral("Two.quillmar")), 2};
            // The window closes once the set is written.
            QVERIFY(!form->close());
            QTRY_VERIFY(!form->isVisible());
            QVERIFY(QFile::exists(Path(QStringLiteral("Two.quillmar"))));
        }
        // Opening into unsaved runs asks; Add keeps them.
        QTest::mouseClick(Button("Button2"), Qt::LeftButton); // nothing new to add
        // A run taken out and put back: the same runs, not saved as they stand.
        state->Set.Restore(state->Set.Remove(0));
        {
            TBoxCloser closer;
            closer.press = QStringLiteral("Добавить");
            form->OpenSetFile(Path(QStringLiteral("Set.quillmar")));
            QTRY_COMPARE(state->Set.Takes().size(), std::size_t{3});
        }
        {
            TBoxCloser closer;
            closer.press = QStringLiteral("Не сохранять");
            QVERIFY(form->close());
        }
        // A refused file says why and leaves the set.
        std::ofstream(Path(QStringLiteral("bad.quillmar")).toStdString()) << "{\n  nope";
        // The set as if opened from a file: nothing unsaved, so opening asks nothing.
        state->Set.Replace(std::vector(state->Set.Takes()));
        TBoxCloser closer;
        form->OpenSetFile(Path(QStringLiteral("bad.quillmar")));
        QTRY_COMPARE(closer.texts.size(), 1);
        QVERIFY(closer.texts[0].startsWith(QStringLiteral("Набор не открыт: строка 2, столбец")));
        QCOMPARE(state->Set.Takes().size(), std::size_t{3});
    }

    // A set the page wrote, whose runs differ from this build's in their last bits, opens.
    void setFileThePageWroteOpens() {
        TBoxCloser closer;
        form->OpenSetFile(QStringLiteral(QUILLMAR_TEST_DATA "/page-set.quillmar"));
        QTRY_COMPARE(state->Set.Takes().size(), std::size_t{11});
        QCOMPARE(state->Set.Takes()[3].V3, 0.3822079666774766);
        QVERIFY(closer.texts.isEmpty());
    }

    void saveTable() {
        SucceedRun();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        PickWithKeys(Combo("ComboBox2"), 1);
        chooser.answer = TSaveChoice{Path(QStringLiteral("Set.csv")), 1};
        TBoxCloser closer;
        Save();
        QVERIFY(closer.texts.isEmpty());
        const QByteArray bytes = ReadFile(chooser.answer->path);
        QCOMPARE(bytes, QByteArray::fromStdString(quillmar::CsvTableBytes(
                            state->Set.Takes(), Langs[1], U8(QLocale::system().decimalPoint()))));
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF№,Wire Material,"));
        QVERIFY(bytes.contains("\r\n1,ПП-Нп-14ст,3.18,100,200,5,100,0.5,78.5,84,"));
    }

    // The process sheet of every run, a page each, saved as a PDF whose text holds the runs'
    // figures, and the same printed; neither is a file the set reads back from, so the set
    // stays unsaved.
    void processSheetSavedAndPrinted() {
        SucceedRun();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        Edit("Edit5")->setText(QStringLiteral("120"));
        QVERIFY(Solve().isEmpty());
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        const QString sep = QLocale::system().decimalPoint();
        const auto check = [&](const QString& pdf) {
            const QString text = PdfText(pdf);
            QCOMPARE(text.count(QLatin1Char('\f')), 2); // a page for each run
            for (const QString& part :
                 {QStringLiteral("Технологическая карта"), QStringLiteral("Расчет №1"),
                  QStringLiteral("Расчет №2"), QStringLiteral("ПП-Нп-14ст"),
                  QStringLiteral("3") + sep + QStringLiteral("18"), QStringLiteral("Составил")})
                QVERIFY2(text.contains(part), qPrintable(part));
        };
        chooser.answer = TSaveChoice{Path(QStringLiteral("Sheet.pdf")), 3};
        TBoxCloser closer;
        Save();
        QVERIFY(closer.texts.isEmpty());
        check(chooser.answer->path);
        QVERIFY(state->Set.Unsaved());

        // A slow first sheet shows the wait, which leaves no window active behind it.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        chooser.printTo = Path(QStringLiteral("Printed.pdf"));
        QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
        WaitForRun(); // printed on the worker thread, as a save is
        check(*chooser.printTo);
        QVERIFY(closer.texts.isEmpty());
        // The sheet's own margins, not a printer's, which may be next to none.
        QCOMPARE(chooser.printMargins, QMarginsF(12, 12, 12, 12));
    }

    // A name typed with another format's suffix is saved in that format.
    void filterFollowsTheTypedSuffix_data() {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("filter");
        QTest::newRow("report") << 0 << "/tmp/Report.txt" << 0;
        QTest::newRow("a set typed under the report's filter") << 0 << "/tmp/shaft.quillmar" << 2;
        QTest::newRow("upper case") << 0 << "/tmp/shaft.PDF" << 3;
        QTest::newRow("no suffix keeps the choice") << 1 << "/tmp/table" << 1;
        QTest::newRow("an unknown suffix keeps the choice") << 2 << "/tmp/shaft.bak" << 2;
        QTest::newRow("a dot in the folder only") << 1 << "/tmp/v1.txt/table" << 1;
    }
    void filterFollowsTheTypedSuffix() {
        QFETCH(int, chosen);
        QFETCH(QString, path);
        QFETCH(int, filter);
        const TSaveRequest request{
            QStringLiteral("Report"),
            {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")},
            {QStringLiteral("txt"), QStringLiteral("csv"), QStringLiteral("quillmar"),
             QStringLiteral("pdf")}};
        QCOMPARE(FilterForName(request, chosen, path), filter);
    }

    void saveIntoUnwritableFolder() {
        SucceedRun();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        // A folder that is a regular file cannot be written into, even by root.
        QFile notAFolder(Path(QStringLiteral("plain")));
        QVERIFY(notAFolder.open(QIODevice::WriteOnly));
        notAFolder.close();
        chooser.answer = TSaveChoice{Path(QStringLiteral("plain/Report.txt")), 0};

        TBoxCloser closer;
        Save();
        QCOMPARE(closer.texts.size(), 1);
        QCOMPARE(closer.icons.value(0), QMessageBox::Critical);
        QVERIFY2(closer.texts[0].contains(QDir::toNativeSeparators(chooser.answer->path)),
                 qPrintable(closer.texts[0]));
        QVERIFY2(closer.texts[0].contains(QStringLiteral("Это не папка")),
                 qPrintable(closer.texts[0]));
        QCOMPARE(state->Set.Takes().size(), std::size_t{1});
        QVERIFY(Button("Button5")->isEnabled());
    }

    // A pipe no one reads makes a save wait. The window answers meanwhile, shows the wait with
    // Cancel, and a cancelled save says so and leaves the set unsaved. Closing the window waits
    // for such a save, and once it is cancelled asks about the runs still unsaved.
    void saveToAPipeWithoutAReaderCanBeCancelled() {
        SucceedRun();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        const QString pipe = Path(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        chooser.answer = TSaveChoice{pipe, 0};
        {
            TBoxCloser closer;
            QTest::mouseClick(Button("Button5"), Qt::LeftButton);
            QVERIFY(Runner()->Running());
            QVERIFY(!Button("Button4")->isEnabled());
            QString waitSaid;
            CancelTheWait(&waitSaid);
            QCOMPARE(waitSaid,
                     QStringLiteral("Запись в файл %1…").arg(QDir::toNativeSeparators(pipe)));
            WaitForRun();
            QCOMPARE(closer.texts,
                     QStringList{QStringLiteral("Сохранение отменено: файл %1 оставлен как был.")
                                     .arg(QDir::toNativeSeparators(pipe))});
            QCOMPARE(closer.icons.value(0), QMessageBox::Information);
        }
        QVERIFY(state->Set.Unsaved());
        QVERIFY(Button("Button4")->isEnabled());
        QVERIFY(Button("Button5")->isEnabled());

        const QStringList presses{QStringLiteral("Сохранить…"), {}, QStringLiteral("Не сохранять")};
        TBoxCloser closer([&] { closer.press = presses.value(closer.texts.size() - 1); });
        QVERIFY(!form->close());
        QVERIFY(Runner()->Running());
        QVERIFY(!form->close());
        QTest::qWait(100);
        QVERIFY(form->isVisible());
        QCOMPARE(closer.texts.size(), 1);
        CancelTheWait();
        QTRY_VERIFY(!form->isVisible());
        QVERIFY(!Runner()->Running());
        QCOMPARE(closer.texts.size(), 3);
        QCOMPARE(closer.texts[2], closer.texts[0]); // the same question again
        QVERIFY(state->Set.Unsaved());
    }

    // A set file that is a pipe no one writes makes the read wait. Cancelled on its wait, the
    // read gives the controls back and leaves the set as it was. Closing during such a read
    // asks about the unsaved runs, and Save… stops the read and saves them before the window
    // closes.
    void readingAPipeWithoutAWriterCanBeCancelledOrClosed() {
        SucceedRun();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        const QString pipe = Path(QStringLiteral("pipe.quillmar"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const auto startReading = [&] {
            TBoxCloser closer;
            closer.press = QStringLiteral("Добавить");
            form->OpenSetFile(pipe);
            QVERIFY(Runner()->Running());
            QVERIFY(!Button("Button4")->isEnabled());
        };
        startReading();
        {
            TBoxCloser closer;
            CancelTheWait();
            WaitForRun();
            QVERIFY(closer.texts.isEmpty());
        }
        QVERIFY(Button("Button4")->isEnabled());
        QVERIFY(Button("Button5")->isEnabled());
        QCOMPARE(state->Set.Takes().size(), std::size_t{1});
        QVERIFY(state->Set.Unsaved());

        startReading();
        const QStringList presses{QStringLiteral("Отмена"), QStringLiteral("Сохранить…")};
        TBoxCloser closer([&] { closer.press = presses.value(closer.texts.size() - 1); });
        QVERIFY(!form->close());
        QVERIFY(Runner()->Running());
        chooser.answer = TSaveChoice{Path(QStringLiteral("Kept.quillmar")), 2};
        QVERIFY(!form->close());
        QTRY_VERIFY(!form->isVisible());
        QCOMPARE(closer.texts.size(), 2);
        QCOMPARE(quillmar::CountSetRuns(FsPath(chooser.answer->path)),
                 std::optional<std::size_t>(1));
        QVERIFY(!state->Set.Unsaved());
    }
};

QTEST_MAIN(SetFilesTest)
#include "SetFilesTest.moc"
