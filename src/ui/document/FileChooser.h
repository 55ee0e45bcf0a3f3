// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

// What a save dialog asks for. Each filter has its own default suffix (without the dot),
// added to a name typed without one.
struct TSaveRequest {
    QString defaultName;
    QStringList filters;  // e.g. "JPEG (*.jpg)"
    QStringList suffixes; // one per filter, e.g. "jpg"
};

struct TSaveChoice {
    QString path;
    int filterIndex = 0;
};

// The filter a file is saved in: the one chosen, unless the name typed ends in another
// filter's suffix, which then says what the file is to be (a set typed as "shaft.quillmar"
// under the report's filter is a set file, not a report under that name).
int FilterForName(const TSaveRequest& request, int chosen, const QString& path);

// Asks the user for a file to save to; tests put a scripted chooser in its place.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // Nothing when the user cancels.
    virtual std::optional<TSaveChoice> ChooseSaveFile(QWidget* parent,
                                                      const TSaveRequest& request) = 0;
    // A file to open, of the given filter; nothing when the user cancels.
    virtual std::optional<QString> ChooseOpenFile(QWidget* parent, const QString& filter) = 0;
    // Sets printer up as the user chooses in the print dialog; false when the user cancels.
    virtual bool ChoosePrinter(QWidget* parent, QPrinter& printer) = 0;
};

// The platform's save dialog.
class DialogFileChooser : public FileChooser {
public:
    std::optional<TSaveChoice> ChooseSaveFile(QWidget* parent,
                                              const TSaveRequest& request) override;
    std::optional<QString> ChooseOpenFile(QWidget* parent, const QString& filter) override;
    bool ChoosePrinter(QWidget* parent, QPrinter& printer) override;
};
