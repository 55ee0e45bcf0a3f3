#include "FileChooser.h"

#include <QFileDialog>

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
    return TSaveChoice{dialog.selectedFiles().first(),
                       static_cast<int>(request.filters.indexOf(dialog.selectedNameFilter()))};
}
