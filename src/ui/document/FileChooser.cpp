// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/FileChooser.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPrintDialog>
#include <QTreeView>

namespace {

// Room for the dialog's list with its size, type and date columns.
constexpr QSize DialogSize{760, 460};

// Widens the size, type and date columns to their texts, which Qt's fixed widths cut off,
// as each folder's list is read. The widths stay the user's to change.
void FitColumns(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>();
    if (!view)
        return;
    const auto fit = [view] {
        for (int column = 1; column < view->header()->count(); ++column)
            view->resizeColumnToContents(column);
    };
    if (auto* model = qobject_cast<QFileSystemModel*>(view->model()))
        QObject::connect(model, &QFileSystemModel::directoryLoaded, view, fit);
    fit();
}

} // namespace

int FilterForName(const TSaveRequest& request, int chosen, const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(request.suffixes.value(chosen), Qt::CaseInsensitive) == 0)
        return chosen;
    for (int i = 0; i < request.suffixes.size(); ++i)
        if (suffix.compare(request.suffixes[i], Qt::CaseInsensitive) == 0)
            return i;
    return chosen;
}

std::optional<TSaveChoice> DialogFileChooser::ChooseSaveFile(QWidget* parent,
                                                             const TSaveRequest& request) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Saving replaces a file of the chosen name without asking; the file writer keeps the old
    // one whole until the new one is written.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(request.filters);
    dialog.selectFile(request.defaultName);
    dialog.resize(dialog.sizeHint().expandedTo(DialogSize));
    FitColumns(dialog);
    const auto suffixFor = [&request](const QString& filter) {
        const auto i = request.filters.indexOf(filter);
        return i >= 0 && i < request.suffixes.size() ? request.suffixes[i] : QString();
    };
    dialog.setDefaultSuffix(suffixFor(dialog.selectedNameFilter()));
    // The suffix added to a bare name follows the filter the user picks.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString& filter) { dialog.setDefaultSuffix(suffixFor(filter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().first();
    return TSaveChoice{
        path, FilterForName(request,
                            static_cast<int>(request.filters.indexOf(dialog.selectedNameFilter())),
                            path)};
}

std::optional<QString> DialogFileChooser::ChooseOpenFile(QWidget* parent, const QString& filter) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    dialog.resize(dialog.sizeHint().expandedTo(DialogSize));
    FitColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

bool DialogFileChooser::ChoosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
