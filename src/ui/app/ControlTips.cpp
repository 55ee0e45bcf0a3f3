#include "app/ControlTips.h"

#include <span>

#include <QTextLayout>
#include <QToolTip>
#include <QWidget>

#include "app/QtText.h"

namespace {

struct TTip {
    const char* name;
    std::size_t text; // index in the window's list of tooltips
    bool number;
};

constexpr std::size_t NumberLine = 0; // in Tips

constexpr TTip MainTips[] = {
    {"Edit1", 1, true},     {"Edit2", 2, true},     {"Edit3", 3, true},
    {"ComboBox1", 4, true}, {"Edit5", 5, true},     {"Edit6", 6, true},
    {"Edit7", 7, true},     {"Edit8", 8, true},     {"Edit9", 9, true},
    {"Edit10", 10, true},   {"Button1", 11, false}, {"ComboBox2", 12, false},
    {"Button3", 13, false}, {"Button5", 14, false}, {"Button6", 15, false},
    {"Button7", 16, false}, {"Button2", 17, false}, {"Button4", 18, false}};

constexpr TTip SeriesTips[] = {{"ComboBox1", 0, false}, {"Edit1", 1, true},
                               {"Edit2", 2, true},      {"Edit3", 3, true},
                               {"Button1", 4, false},   {"Button2", 5, false}};

// The window's own control of that name: other windows it owns use the same form names.
QWidget* Control(QWidget* window, const char* name) {
    for (QWidget* control : window->findChildren<QWidget*>(QLatin1String(name)))
        if (control->window() == window)
            return control;
    return nullptr;
}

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
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(LineWidth);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines.join('\n');
}

void ShowTips(QWidget* window, std::span<const TTip> tips, const std::vector<std::string>& texts,
              const quillmar::TLang& lang, const QString& unit = {}) {
    for (const TTip& tip : tips) {
        QWidget* control = Control(window, tip.name);
        if (!control)
            continue;
        QString text = Wrapped(Q(texts[tip.text]).replace(QStringLiteral("%1"), unit));
        if (tip.number)
            text += '\n' + Wrapped(Q(lang.Tips[NumberLine]));
        control->setToolTip(text);
    }
}

const std::string& UnitOf(quillmar::TSeriesField field, const quillmar::TLang& lang) {
    switch (field) {
    case quillmar::TSeriesField::Rpm:
        return lang.Units[1];
    case quillmar::TSeriesField::Velocity:
        return lang.Units[5];
    case quillmar::TSeriesField::Diameter:
    case quillmar::TSeriesField::Length:
    case quillmar::TSeriesField::Nozzle:
    case quillmar::TSeriesField::Thickness:
        break;
    }
    return lang.Units[0];
}

} // namespace

void ShowMainTips(QWidget* form, const quillmar::TLang& lang) {
    ShowTips(form, MainTips, lang.Tips, lang);
}

void ShowSeriesTips(QWidget* dialog, const quillmar::TLang& lang, quillmar::TSeriesField field) {
    ShowTips(dialog, SeriesTips, lang.SeriesTips, lang, Q(UnitOf(field, lang)));
}
