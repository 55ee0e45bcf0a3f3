#include "UShema.h"

#include <QLabel>
#include <QPixmap>
#include <QShowEvent>
#include <QVBoxLayout>

#include "AppLook.h"
#include "QtText.h"
#include "WindowPlacement.h"

TForm3::TForm3(const TAppState& state, QWidget* owner) : QWidget(owner, Qt::Window), state_(state) {
    // The drawing is compiled into the static UI library, whose resources are not registered
    // unless asked for.
    Q_INIT_RESOURCE(scheme);

    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Схема "));
    ApplyFormBackground(this);
    resize(471, 359);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(QStringLiteral(":/scheme/scheme.jpg")));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The window may be made smaller than the drawing, which is then cut off at the right and
    // bottom.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
}

void TForm3::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        CentreOverOwner(this);
        FormShow();
    }
}

void TForm3::FormShow() {
    setWindowTitle(Q(state_.Lang().Buttons[3]));
}
