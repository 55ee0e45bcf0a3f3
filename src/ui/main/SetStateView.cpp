// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/SetStateView.h"

#include <QFileInfo>
#include <QToolButton>

#include "app/QtText.h"
#include "widgets/Anchors.h"

namespace {

// The count stands in the free strip above the distance's group, at the form's right edge.
constexpr int RunCountRight = 455;
constexpr int RunCountHeight = 16;

} // namespace

TSetStateView::TSetStateView(const TAppState& state, QWidget* form)
    : QObject(form), state_(state), form_(form), runCount_(new QToolButton(form)) {
    runCount_->setObjectName(QStringLiteral("RunCount"));
    runCount_->setAutoRaise(true);
    runCount_->setFocusPolicy(Qt::NoFocus);
    runCount_->setCursor(Qt::PointingHandCursor);
    runCount_->setGeometry(RunCountRight, 0, 0, RunCountHeight);
    connect(runCount_, &QToolButton::clicked, this, &TSetStateView::CountClicked);
    (new TAnchors(form))->Add(runCount_, Qt::TopEdge | Qt::RightEdge);
}

void TSetStateView::Show(const QString& file) {
    const quillmar::TLang& lang = state_.Lang();
    runCount_->setText(Q(lang.RunList[quillmar::TRunListText::Count])
                           .arg(static_cast<qulonglong>(state_.Set.Size())));
    runCount_->setToolTip(Q(lang.RunList[quillmar::TRunListText::CountTip]));
    // Its right edge stays where the form put it, whatever the text's width.
    const int right = runCount_->x() + runCount_->width();
    const int width = runCount_->sizeHint().width();
    runCount_->setGeometry(right - width, 0, width, RunCountHeight);
    if (file.isEmpty()) {
        form_->setWindowTitle(QStringLiteral("Quillmar"));
        return;
    }
    form_->setWindowTitle(QFileInfo(file).fileName() + (state_.Set.Unsaved() ? "*" : "") +
                          QStringLiteral(" — Quillmar"));
}
