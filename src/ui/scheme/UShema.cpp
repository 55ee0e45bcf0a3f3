// SPDX-License-Identifier: GPL-3.0-or-later
#include "scheme/UShema.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "app/AppLook.h"
#include "app/QtText.h"
#include "scheme/ModeCheckPanel.h"
#include "widgets/Accessible.h"
#include "widgets/KeyShortcuts.h"

namespace {

constexpr QSize DrawingSize{471, 359};
constexpr int Russian = 0;

// The drawing with the labels of the language, for a screen of `ratio` device pixels a pixel:
// the JPEG itself at 1, else the rendering at twice the size, fitted to the ratio.
QPixmap SchemeDrawing(int lang, qreal ratio) {
    const QString name =
        lang == Russian ? QStringLiteral(":/scheme/scheme") : QStringLiteral(":/scheme/scheme-en");
    if (ratio <= 1)
        return QPixmap(name + QStringLiteral(".jpg"));
    QImage image(name + QStringLiteral("@2x.jpg"));
    const QSize size = (QSizeF(DrawingSize) * ratio).toSize();
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap drawing = QPixmap::fromImage(image);
    drawing.setDevicePixelRatio(ratio);
    return drawing;
}

} // namespace

TForm3::TForm3(TAppState& state, QWidget* owner) : TOwnedWindow(owner, Qt::Window), state_(state) {
    // The drawing is compiled into the static UI library, whose resources are not registered
    // unless asked for.
    Q_INIT_RESOURCE(scheme);

    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Схема "));
    ApplyFormBackground(this);
    resize(DrawingSize);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(SchemeDrawing(Russian, devicePixelRatioF()));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The window may be made smaller than the drawing, which is then cut off at the right and
    // bottom.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Beside the drawing, which keeps its place; made smaller, the window cuts the drawing off
    // before the check.
    checkPanel_ = new TModeCheckPanel(state, this);
    checkPanel_->hide();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Image1);
    layout->addWidget(checkPanel_, 0, Qt::AlignTop);
    CloseOnEscape(this);
    // After the panel's own, which fills the check first.
    connect(&state.Run, &TRunShown::changed, this, &TForm3::RunChanged);
}

void TForm3::RunChanged(TRunShown::TChange change) {
    if (change != TRunShown::TChange::Run)
        return;
    const bool first = checkPanel_->isHidden();
    checkPanel_->show();
    // Room for the drawing and the whole check the first time, and whenever the check grows.
    const int height = std::max(this->height(), checkPanel_->sizeHint().height());
    resize(first ? std::max(width(), DrawingSize.width() + checkPanel_->width()) : width(), height);
}

void TForm3::FormShow() {
    setWindowTitle(Q(state_.Lang().Buttons[quillmar::TButton::Scheme]));
    checkPanel_->Relabel();
    Image1->setPixmap(SchemeDrawing(state_.LangIndex, devicePixelRatioF()));
    // What the drawing shows, for a reader who cannot see it.
    NameForReader(Image1, Q(state_.Lang().Access[quillmar::TAccessText::SchemeDrawing]),
                  Q(state_.Lang().Access[quillmar::TAccessText::SchemeContents]));
}
