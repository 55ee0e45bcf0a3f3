// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/MainControls.h"

#include <charconv>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/ControlTips.h"
#include "app/QtText.h"
#include "main/LogView.h"
#include "widgets/Anchors.h"
#include "widgets/ChoiceBox.h"
#include "widgets/Controls.h"
#include "widgets/ControlsHold.h"
#include "widgets/GroupBox.h"
#include "widgets/TabControl.h"
#include "widgets/ValueListEditor.h"

namespace {

using namespace quillmar;
using enum TControlKind;

// These constants let a table row say which text it wants rather than hold it: Relabel and
// ShowTips call them with the language of the moment. A row with nullptr in such a place has no
// text of that sort, and the callers test for it.
template <TLabelCaption Key> constexpr TTextOf Caption = TextOf<&TLang::LabelCaptions, Key>;
template <TUnit Key> constexpr TTextOf Unit = TextOf<&TLang::Units, Key>;
template <TButton Key> constexpr TTextOf ButtonText = TextOf<&TLang::Buttons, Key>;
template <TGroupCaption Key> constexpr TTextOf GroupText = TextOf<&TLang::GroupCaptions, Key>;
template <TMainTip Key> constexpr TTextOf Tip = TextOf<&TLang::Tips, Key>;
template <TTab Key> constexpr TTextOf TabText = TextOf<&TLang::Tabs, Key>;
template <TAccessText Key> constexpr TTextOf Access = TextOf<&TLang::Access, Key>;
// The text of a key combination, which ShowTips turns into a button's shortcut.
template <TAccessKey Which> constexpr TTextOf KeyOf = TextOf<&TLang::AccessKeys, Which>;

// The form as designed: places, sizes and the Russian texts it shows until the language
// changes. Its range labels are capitalised, unlike those of the language table. Series sits
// in the free space before the set's label, moving nothing of the form.
// clang-format off
constexpr TMainControl Controls[] = {
    {"Label1", Label, nullptr, {8, 19, 0, 0}, "Диаметр детали D",
     Caption<TLabelCaption::Diameter>, nullptr, nullptr, false, 0},
    {"Edit1", Edit, nullptr, {124, 16, 85, 21}, "",
     nullptr, Tip<TMainTip::Diameter>, &TFieldTexts::diameter, true, 1,
     Caption<TLabelCaption::Diameter>},
    {"Label2", Label, nullptr, {215, 19, 0, 0}, "мм",
     Unit<TUnit::Mm>, nullptr, nullptr, false, 0},
    {"Label3", Label, nullptr, {8, 46, 0, 0}, "Длина детали L",
     Caption<TLabelCaption::Length>, nullptr, nullptr, false, 0},
    {"Edit2", Edit, nullptr, {124, 43, 85, 21}, "",
     nullptr, Tip<TMainTip::Length>, &TFieldTexts::length, true, 2,
     Caption<TLabelCaption::Length>},
    {"Label4", Label, nullptr, {215, 46, 0, 0}, "мм",
     Unit<TUnit::Mm>, nullptr, nullptr, false, 0},
    {"Label5", Label, nullptr, {8, 73, 0, 0}, "Диаметр сопла d",
     Caption<TLabelCaption::Nozzle>, nullptr, nullptr, false, 0},
    {"Edit3", Edit, nullptr, {124, 70, 85, 21}, "",
     nullptr, Tip<TMainTip::Nozzle>, &TFieldTexts::nozzle, true, 3,
     Caption<TLabelCaption::Nozzle>},
    {"Label6", Label, nullptr, {215, 73, 0, 0}, "мм",
     Unit<TUnit::Mm>, nullptr, nullptr, false, 0},
    {"Label7", Label, nullptr, {8, 100, 0, 0}, "Материал проволоки",
     Caption<TLabelCaption::Material>, nullptr, nullptr, false, 0},
    {"ComboBox1", Choice, nullptr, {124, 97, 85, 21}, "",
     nullptr, Tip<TMainTip::Material>, &TFieldTexts::materialText, true, 20,
     Caption<TLabelCaption::Material>},
    {"Label9", Label, nullptr, {8, 127, 0, 0}, "Скорость n",
     Caption<TLabelCaption::Rpm>, nullptr, nullptr, false, 0},
    {"Edit5", Edit, nullptr, {124, 124, 85, 21}, "",
     nullptr, Tip<TMainTip::Rpm>, &TFieldTexts::rpm, true, 4,
     Caption<TLabelCaption::Rpm>},
    {"Label10", Label, nullptr, {215, 127, 0, 0}, "об/мин",
     Unit<TUnit::Rpm>, nullptr, nullptr, false, 0},
    {"Label11", Label, nullptr, {8, 154, 0, 0}, "Толщина покрытия Δ",
     Caption<TLabelCaption::Thickness>, nullptr, nullptr, false, 0},
    {"Edit6", Edit, nullptr, {124, 151, 85, 21}, "",
     nullptr, Tip<TMainTip::Thickness>, &TFieldTexts::thickness, true, 5,
     Caption<TLabelCaption::Thickness>},
    {"Label12", Label, nullptr, {215, 154, 0, 0}, "мм",
     Unit<TUnit::Mm>, nullptr, nullptr, false, 0},
    {"GroupBox1", Group, nullptr, {252, 16, 203, 51}, "Расстояние до детали h",
     GroupText<TGroupCaption::Distance>, nullptr, nullptr, false, 0},
    {"Label15", RightLabel, "GroupBox1", {15, 25, 0, 0}, "От",
     Caption<TLabelCaption::From>, nullptr, nullptr, false, 0},
    {"Edit7", Edit, "GroupBox1", {35, 20, 58, 21}, "75",
     nullptr, Tip<TMainTip::DistanceFrom>, &TFieldTexts::hFrom, true, 6,
     Access<TAccessText::DistanceFrom>},
    {"Label16", RightLabel, "GroupBox1", {99, 22, 0, 0}, "До",
     Caption<TLabelCaption::To>, nullptr, nullptr, false, 0},
    {"Edit8", Edit, "GroupBox1", {119, 18, 58, 21}, "150",
     nullptr, Tip<TMainTip::DistanceTo>, &TFieldTexts::hTo, true, 7,
     Access<TAccessText::DistanceTo>},
    {"Label14", Label, "GroupBox1", {183, 23, 0, 0}, "мм",
     Unit<TUnit::Mm>, nullptr, nullptr, false, 0},
    {"Label13", Label, "GroupBox1", {182, 47, 0, 0}, "",
     nullptr, nullptr, nullptr, false, 0},
    {"GroupBox2", Group, nullptr, {252, 73, 203, 51}, "Угол α",
     GroupText<TGroupCaption::Angle>, nullptr, nullptr, false, 0},
    {"Label19", RightLabel, "GroupBox2", {15, 25, 0, 0}, "От",
     Caption<TLabelCaption::From>, nullptr, nullptr, false, 0},
    {"Edit9", Edit, "GroupBox2", {35, 20, 58, 21}, "0",
     nullptr, Tip<TMainTip::AngleFrom>, &TFieldTexts::alphaFrom, true, 8,
     Access<TAccessText::AngleFrom>},
    {"Label20", RightLabel, "GroupBox2", {99, 23, 0, 0}, "До",
     Caption<TLabelCaption::To>, nullptr, nullptr, false, 0},
    {"Edit10", Edit, "GroupBox2", {119, 18, 58, 21}, "90",
     nullptr, Tip<TMainTip::AngleTo>, &TFieldTexts::alphaTo, true, 9,
     Access<TAccessText::AngleTo>},
    {"Label18", Label, "GroupBox2", {183, 18, 0, 0}, "°",
     nullptr, nullptr, nullptr, false, 0},
    {"Label17", Label, "GroupBox2", {182, 47, 0, 0}, "",
     nullptr, nullptr, nullptr, false, 0},
    {"Button1", Button, nullptr, {252, 130, 203, 46}, "Расчет",
     ButtonText<TButton::Solve>, Tip<TMainTip::Solve>, nullptr, true, 10,
     nullptr, nullptr, KeyOf<TAccessKey::Solve>},
    {"TabControl1", Tabs, nullptr, {0, 181, 464, 151}, "",
     nullptr, nullptr, nullptr, false, 11,
     Access<TAccessText::Results>, Access<TAccessText::ResultsKeys>},
    {"ValueListEditor1", Grid, "TabControl1", {4, 24, 456, 123}, "",
     nullptr, nullptr, nullptr, false, 12,
     TabText<TTab::OptimalModes>, Access<TAccessText::SummaryKeys>},
    {"Memo1", Log, "TabControl1", {4, 24, 456, 123}, "",
     nullptr, nullptr, nullptr, false, 13,
     TabText<TTab::Solving>, Access<TAccessText::LogKeys>},
    {"ComboBox2", Choice, nullptr, {252, 178, 204, 21}, "",
     nullptr, Tip<TMainTip::Language>, nullptr, true, 21,
     Access<TAccessText::Language>},
    {"Panel1", Panel, nullptr, {0, 332, 464, 27}, "",
     nullptr, nullptr, nullptr, false, 0},
    {"Button3", Button, "Panel1", {4, 1, 75, 25}, "График",
     ButtonText<TButton::Graph>, Tip<TMainTip::Graph>, nullptr, true, 15,
     nullptr, nullptr, KeyOf<TAccessKey::Graph>},
    {"Button5", Button, "Panel1", {79, 1, 75, 25}, "Сохранить",
     ButtonText<TButton::Save>, Tip<TMainTip::Save>, nullptr, true, 17,
     nullptr, nullptr, KeyOf<TAccessKey::Save>},
    {"Button6", Button, "Panel1", {154, 1, 75, 25}, "Схема",
     ButtonText<TButton::Scheme>, Tip<TMainTip::Scheme>, nullptr, false, 18,
     nullptr, nullptr, KeyOf<TAccessKey::Scheme>},
    {"Button7", Button, "Panel1", {231, 1, 45, 25}, "Серия",
     TextOf<&TLang::Series, TSeriesText::Button>, Tip<TMainTip::Series>, nullptr, true, 19,
     nullptr, nullptr, KeyOf<TAccessKey::Series>},
    {"Label21", RightLabel, "Panel1", {278, 7, 0, 0}, "Набор",
     Caption<TLabelCaption::Set>, nullptr, nullptr, false, 0},
    {"Button2", Button, "Panel1", {312, 1, 75, 25}, "Добавить",
     ButtonText<TButton::Add>, Tip<TMainTip::Add>, nullptr, true, 14,
     nullptr, nullptr, KeyOf<TAccessKey::Add>},
    {"Button4", Button, "Panel1", {387, 1, 75, 25}, "Сброс",
     ButtonText<TButton::Reset>, Tip<TMainTip::Reset>, nullptr, true, 16,
     nullptr, nullptr, KeyOf<TAccessKey::Reset>},
};
// clang-format on

// Labels size themselves to their text. The form places each by its left edge; a
// right-aligned one keeps its right edge when a language change gives it another text.
QLabel* MakeLabel(QWidget* parent, const char* name, QPoint at, const QString& text,
                  Qt::Alignment alignment) {
    auto* label = Make<QLabel>(parent, name);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setText(text);
    // The table gives labels a size of 0 by 0, so the size must come from the text. SetCaption
    // later reads this width to find the right edge.
    label->adjustSize();
    label->move(at);
    return label;
}

// The place is relative to the parent: Edit7 at 35, 20 inside GroupBox1 at 252, 16 stands at 287,
// 36 on the form.
template <typename T> T* MakePlaced(QWidget* parent, const char* name, const QRect& place) {
    auto* control = Make<T>(parent, name);
    control->setGeometry(place);
    return control;
}

// Builds the widget for a row's kind and gives it the designed place and text. Captions in other
// languages, tips, names for readers and shortcuts come later, from Relabel and ShowTips. A new
// kind needs a case here, and one in SetCaption if it has a caption to change.
QWidget* MakeControl(const TMainControl& row, QWidget* parent) {
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
    // Labels take only the corner of the row's place; the two label kinds differ in alignment,
    // which SetCaption reads back to decide which edge stays.
    case TControlKind::Label:
        return MakeLabel(parent, row.name, row.place.topLeft(), text, Qt::AlignLeft);
    case TControlKind::RightLabel:
        return MakeLabel(parent, row.name, row.place.topLeft(), text, Qt::AlignRight);
    case TControlKind::Edit: {
        QLineEdit* edit = MakeEdit(parent, row.name, row.place);
        edit->setText(text);
        return edit;
    }
    // The row's text is not used for a choice box, and no items are put in it here.
    case TControlKind::Choice:
        return MakePlaced<TChoiceBox>(parent, row.name, row.place);
    case TControlKind::Button:
        return MakeButton(parent, row.name, row.place, text);
    case TControlKind::Group: {
        auto* box = MakePlaced<TGroupBox>(parent, row.name, row.place);
        box->setTitle(text);
        return box;
    }
    case TControlKind::Panel:
        return MakePlaced<QWidget>(parent, row.name, row.place);
    case TControlKind::Tabs:
        return MakePlaced<TTabControl>(parent, row.name, row.place);
    case TControlKind::Grid: {
        auto* grid = MakePlaced<TValueListEditor>(parent, row.name, row.place);
        grid->CopyRowsOnCtrlC();
        return grid;
    }
    case TControlKind::Log:
        return MakePlaced<TLogView>(parent, row.name, row.place);
    }
    // Every case above returns, so this is reached only for a kind without a case.
    return nullptr;
}

// Changes the caption of a label, a button or a group box; any other widget is left as it is.
void SetCaption(QWidget* control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        // The right edge must be taken before the new text changes the width. A right-aligned
        // label at x 15 and 14 wide ends at 29; if the new text is 20 wide, it moves to x 9 and
        // still ends at 29.
        const int right = label->x() + label->width();
        label->setText(text);
        label->adjustSize();
        if (label->alignment() & Qt::AlignRight)
            label->move(right - label->width(), label->y());
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        // Qt resets a button's shortcut when its text is set, so the access key has to be set
        // again afterwards, as ShowTips does.
        button->setText(text);
    } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
        box->setTitle(text);
    }
}

} // namespace

// Creates the controls in table order, files each under its name, then sets up the tabs, the tab
// order and the anchors, all of which find their controls by name and so need the loop finished.
TMainControls::TMainControls(QWidget* form) {
    // Indexed by the rows' tab numbers, which start at 1; 0 means the row takes no part. A number
    // must not exceed the count of rows, or it would fall outside the vector, and two rows with
    // the same number would leave only the later one in the chain.
    std::vector<QWidget*> tabOrder(std::size(Controls) + 1);
    for (const TMainControl& row : Controls) {
        // A parent is looked up among the controls made so far, so its row must stand before those
        // of its children, as GroupBox1 stands before Label15.
        QWidget* control = MakeControl(row, row.parent ? controls_.at(row.parent) : form);
        controls_.emplace(row.name, control);
        if (row.tab > 0)
            tabOrder[static_cast<std::size_t>(row.tab)] = control;
    }
    auto* tabs = Get<TTabControl>("TabControl1");
    // The tabs have no rows of their own and the tab control's row has no caption, so Relabel does
    // not reach these titles; the same goes for the log's menu texts below.
    tabs->addTab(QStringLiteral("Оптимальные режимы"));
    tabs->addTab(QStringLiteral("Ход решения"));
    Get<TLogView>("Memo1")->SetMenuTexts(QStringLiteral("Копировать"),
                                         QStringLiteral("Выделить все"));
    // Sits at the right end of the tab strip's row, over the tab control's top edge.
    Get("ComboBox2")->raise();
    // Drops slot 0 and any number no row uses, so gaps in the numbering do no harm.
    std::erase(tabOrder, nullptr);
    // Each call places one control right after the one before it, so the pairs must be linked from
    // first to last. The order is the table's numbers, not the layout: ComboBox1, number 20, comes
    // after Button7, number 19, though it sits among the fields.
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    Anchor(form);
}

// Made larger, the tab control takes the room, with the language box at the right end of its
// strip and the ranges and Solve above it; the material box widens as far as its longest name
// needs (FitMaterialBox), the other fields stay, and the button bar stays at the bottom, the
// set's buttons at its right end.
void TMainControls::Anchor(QWidget* form) const {
    constexpr Qt::Edges AllEdges = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
    // Edges are meant relative to a control's own parent, so each parent with anchored children
    // has its own TAnchors: the form, the tab control and the button bar.
    auto* outer = new TAnchors(form);
    outer->Add(Get("TabControl1"), AllEdges);
    // Held by the right edge but not the left, these move with the form's right side and keep
    // their width; the fields inside the two group boxes travel with them.
    for (const char* name : {"ComboBox2", "GroupBox1", "GroupBox2", "Button1"})
        outer->Add(Get(name), Qt::TopEdge | Qt::RightEdge);
    outer->Add(Get("ComboBox1"), Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    // Held at both sides, the bar widens with the form, which is what gives its right-hand buttons
    // an edge to follow.
    outer->Add(Get("Panel1"), Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
    auto* pages = new TAnchors(Get("TabControl1"));
    pages->Add(Get("ValueListEditor1"), AllEdges);
    pages->Add(Get("Memo1"), AllEdges);
    auto* bar = new TAnchors(Get("Panel1"));
    // The bar's other buttons are not listed and stay at the left where the table put them.
    for (const char* name : {"Label21", "Button2", "Button4"})
        bar->Add(Get(name), Qt::TopEdge | Qt::RightEdge);
}

// Gathers what the user has entered. Each row's field is a pointer to the member of TFieldTexts
// that its control fills, so a new input needs only its row and that member. The language box has
// no field and is left out.
quillmar::TFieldTexts TMainControls::FieldTexts() const {
    quillmar::TFieldTexts texts;
    for (const TMainControl& row : Controls)
        if (row.field && row.kind == TControlKind::Edit)
            texts.*row.field = U8(Get<QLineEdit>(row.name)->text());
        else if (row.field)
            texts.*row.field = U8(Get<QComboBox>(row.name)->currentText());
    // The index goes along with the text because it tells a row chosen from the list from a typed
    // value, for which it is below 0.
    texts.materialIndex = Get<TChoiceBox>("ComboBox1")->ChosenIndex();
    return texts;
}

// The reverse of FieldTexts. The material is left out of the loop since its index decides how it
// is shown.
void TMainControls::ShowFieldTexts(const quillmar::TFieldTexts& texts) const {
    for (const TMainControl& row : Controls)
        if (row.field && row.kind == TControlKind::Edit)
            Get<QLineEdit>(row.name)->setText(Q(texts.*row.field));
    auto* material = Get<TChoiceBox>("ComboBox1");
    // An index within the list wins and the text is then not looked at. With five materials, 0 to
    // 4 choose a row, while -1 or 5 shows materialText as typed.
    if (texts.materialIndex >= 0 && texts.materialIndex < material->count())
        material->Choose(texts.materialIndex);
    else
        material->ShowTyped(Q(texts.materialText));
}

namespace {

// Stands beside the key "ComboBox1", which holds the material's text. No control has this name, so
// the two cannot clash.
constexpr const char* MaterialRowName = "ComboBox1/row";

} // namespace

// The field texts keyed by control name, as "Edit1" for the diameter, in the form ShowNamedTexts
// takes back. The names in the table are therefore part of the data: renaming a control makes
// earlier maps lose that value.
std::map<std::string, std::string> TMainControls::NamedTexts() const {
    const quillmar::TFieldTexts texts = FieldTexts();
    std::map<std::string, std::string> named;
    for (const TMainControl& row : Controls)
        if (row.field)
            named[row.name] = texts.*row.field;
    named[MaterialRowName] = std::to_string(texts.materialIndex);
    return named;
}

void TMainControls::ShowNamedTexts(const std::map<std::string, std::string>& named) const {
    // Starts from what the form shows now, so a field the map does not name keeps its text.
    quillmar::TFieldTexts texts = FieldTexts();
    // Names that belong to no row with a field are ignored, so a map with extra entries does no
    // harm.
    for (const TMainControl& row : Controls)
        if (const auto found = named.find(row.name); row.field && found != named.end())
            texts.*row.field = found->second;
    if (const auto found = named.find(MaterialRowName); found != named.end()) {
        // A row that is none of the list's shows the material's text as typed.
        const std::string& text = found->second;
        // from_chars leaves the number untouched when it cannot read one, so an empty text, a word
        // or a number too large for an int stays -1, while "3" gives 3.
        int row = -1;
        std::from_chars(text.data(), text.data() + text.size(), row);
        texts.materialIndex = row;
    }
    ShowFieldTexts(texts);
}

// The line edits that hold input, in table order, with the material box's own editor among them.
// With typedMaterialOnly that editor is included only while no list row is chosen, since a chosen
// row's text is a name from the list.
std::vector<QLineEdit*> TMainControls::NumberFields(bool typedMaterialOnly) const {
    std::vector<QLineEdit*> fields;
    for (const TMainControl& row : Controls) {
        // Passes over the language box too, which is a choice box but fills no field.
        if (!row.field)
            continue;
        if (row.kind == TControlKind::Edit)
            fields.push_back(Get<QLineEdit>(row.name));
        else if (!typedMaterialOnly || Get<TChoiceBox>(row.name)->ChosenIndex() < 0)
            fields.push_back(Get<QComboBox>(row.name)->lineEdit());
    }
    return fields;
}

// Goes by kind alone, so unlike NumberFields it never includes the material box's editor.
std::vector<QLineEdit*> TMainControls::Edits() const {
    std::vector<QLineEdit*> edits;
    for (const TMainControl& row : Controls)
        if (row.kind == TControlKind::Edit)
            edits.push_back(Get<QLineEdit>(row.name));
    return edits;
}

// Rows without a caption keep the text they were made with, as the "°" of Label18 does. Call
// ShowTips after this, not before: setting a button's text clears the shortcut that ShowTips gives
// it.
void TMainControls::Relabel(const quillmar::TLang& lang) const {
    for (const TMainControl& row : Controls)
        if (row.caption)
            SetCaption(Get(row.name), Q(row.caption(lang)));
}

void TMainControls::ShowTips(const quillmar::TLang& lang) const {
    for (const TMainControl& row : Controls) {
        QWidget* control = Get(row.name);
        // The third argument is true for the rows that fill a field, such as Edit1, and false for
        // buttons and the language box.
        if (row.tip)
            ShowTip(control, row.tip(lang), row.field != nullptr, lang);
        // Fields, lists and the log show no caption of their own, so a reader gets a name from the
        // table. Buttons have none here, as Qt offers their text as the name.
        if (row.accessName)
            NameForReader(control, Q(row.accessName(lang)),
                          row.accessDescription ? Q(row.accessDescription(lang)) : QString());
        // Replaces the shortcut of the former language, as the key is looked up anew in each.
        if (auto* button = qobject_cast<QPushButton*>(control); button && row.accessKey)
            button->setShortcut(QKeySequence(Q(row.accessKey(lang))));
    }
}

// Hands over the controls the table marks as held: the fields, both choice boxes and the buttons
// except Button6. The tab control, the grid and the log are not marked. The group boxes are not
// either, so the fields inside them are handed over one by one.
void TMainControls::Hold(TControlsHold& hold) const {
    for (const TMainControl& row : Controls)
        if (row.held)
            hold.Hold(Get(row.name));
}
