#include "Ulangs.h"

namespace quillmar {

namespace {

TLang Russian() {
    TLang l;
    l.LabelCaptions = {"Диаметр детали D",
                       "Длина детали L",
                       "Диаметр сопла d",
                       "Материал проволоки",
                       "Скорость n",
                       "Толщина покрытия Δ",
                       "от",
                       "до",
                       "Зависимость",
                       "Набор"};
    l.Buttons = {"Расчет",   "График", "Сохранить",   "Схема",
                 "Добавить", "Сброс",  "Идет расчет", "Закрыть"};
    l.GroupCaptions = {"Расстояние до детали h", "Угол α"};
    l.Tabs = {"Оптимальные режимы", "Ход решения"};
    l.Reports = {"Дата создания отчета",
                 "Начальные данные",
                 "Диаметр детали D",
                 "Длина детали L",
                 "Диаметр сопла d",
                 "Скорость",
                 "Скорость вращения детали n",
                 "Толщина покрытия Δ",
                 "Диапазон расстояния до детали h",
                 "Угол распыления α",
                 "Расчет",
                 "Угол α",
                 "Высота h",
                 "Толщина Δ",
                 "Погрешность",
                 "Оптимальные значения",
                 "Скорости",
                 "Время",
                 "График зависимости"};
    // Units[6] is a Cyrillic "м", a slash and a Latin "c".
    l.Units = {"мм", "об/мин", "об/с", "мин", "°", "м/мин", "м/c"};
    l.Errors = {"В процессе выполнения программы возникла ошибка конвертации. Проверьте "
                "правильность заполнения полей",
                "Произошла неизвестная ошибка"};
    l.Progress = {"Расчет прерван", "Пройдено расстояний", "Принято режимов", "Отмена"};
    l.Lang = "Русский";
    return l;
}

TLang English() {
    TLang l;
    l.LabelCaptions = {"Workpiece D",
                       "Part Length L",
                       "Nozzle Diam d",
                       "Wire Material",
                       "Rotation Speed n",
                       "Thickness Δ",
                       "From",
                       "to",
                       "Dependence",
                       "Set"};
    l.Buttons = {"Solve", "Graph", "Save", "Scheme", "Add", "Reset", "Solving", "Close"};
    l.GroupCaptions = {"Distance h", "Angle α"};
    l.Tabs = {"Optimal modes", "Solving"};
    l.Reports = {"Report Run Date",
                 "Initial Data",
                 "Workpiece D",
                 "Part Length L",
                 "Nozzle Diam d",
                 "Velocity",
                 "Rotation Speed n",
                 "Thickness Δ",
                 "Rang Of Distance h",
                 "Spray angle α",
                 "Solving",
                 "Angle α",
                 "Distance h",
                 "Thickness Δ",
                 "Accuracy",
                 "Optimal Mode",
                 "Velocities",
                 "Time",
                 "Graph of the Dependence"};
    l.Units = {"mm", "rpm", "rps", "min", "°", "mpm", "mps"};
    l.Errors = {"Runtime converting error occured. Verify that the fields are filled",
                "Runtime Error occured"};
    l.Progress = {"Solving cancelled", "Distances walked", "Modes accepted", "Cancel"};
    l.Lang = "English";
    return l;
}

} // namespace

std::vector<TLang> FillLangs() {
    return {Russian(), English()};
}

} // namespace quillmar
