// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ControlTips.h"

#include <QTextLayout>
#include <QToolTip>
#include <QWidget>

#include "app/QtText.h"

namespace {

// Qt wraps a plain tooltip only where it would be wider than the screen; a long one is
// broken where the tooltip's font allows, to lines no wider than a narrow window.
QString Wrapped(const QString& text) {
    constexpr int LineWidth = 400;
    QTextLayout layout(text, QToolTip::font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    // createLine returns an invalid line once the text is used up. The width must be set before
    // the line's start and length are read, since it decides where the line breaks.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(LineWidth);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines.join('\n');
}

const std::string& UnitOf(quillmar::TSeriesField field, const quillmar::TLang& lang) {
    using quillmar::TUnit;
    switch (field) {
    case quillmar::TSeriesField::Rpm:
        return lang.Units[TUnit::Rpm];
    case quillmar::TSeriesField::Velocity:
        return lang.Units[TUnit::Mpm];
    case quillmar::TSeriesField::Diameter:
    case quillmar::TSeriesField::Length:
    case quillmar::TSeriesField::Nozzle:
    case quillmar::TSeriesField::Thickness:
        break;
    }
    // The four lengths leave the switch by break and share millimetres.
    return lang.Units[TUnit::Mm];
}

} // namespace

// The line on typing numbers is wrapped separately, so it starts on a line of its own. Each call
// replaces the control's whole tooltip, so a change of language needs a new call.
void ShowTip(QWidget* control, const std::string& text, bool number, const quillmar::TLang& lang) {
    QString tip = Wrapped(Q(text));
    if (number)
        tip += '\n' + Wrapped(Q(lang.Tips[quillmar::TMainTip::NumberLine]));
    control->setToolTip(tip);
}

void ShowSeriesTips(const std::array<QWidget*, 6>& controls, const quillmar::TLang& lang,
                    quillmar::TSeriesField field) {
    using quillmar::TSeriesTip;
    // Order, Numbers and controls are read with one index and must stay in step: index 3 is the
    // step field, a number, and index 4 the Run button, which is not.
    constexpr TSeriesTip Order[] = {TSeriesTip::Quantity, TSeriesTip::From, TSeriesTip::To,
                                    TSeriesTip::Step,     TSeriesTip::Run,  TSeriesTip::Close};
    constexpr bool Numbers[] = {false, true, true, true, false, false};
    // Replaces %1 in the texts; a text without %1 stays as it is.
    const QString unit = Q(UnitOf(field, lang));
    for (std::size_t i = 0; i < controls.size(); ++i)
        ShowTip(controls[i], U8(Q(lang.SeriesTips[Order[i]]).replace(QStringLiteral("%1"), unit)),
                Numbers[i], lang);
}
