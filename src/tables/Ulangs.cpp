// SPDX-License-Identifier: GPL-3.0-or-later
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
    l.Code = LangCode(0);
    l.Series = {"Серия",
                "Серия расчетов",
                "Величина",
                "От",
                "До",
                "Шаг",
                "Выполнить",
                "Закрыть",
                "Шаг не может быть равен нулю",
                "Шаг ведет в сторону от конечного значения",
                "Слишком много значений: не более 10000",
                "Добавлено расчетов",
                "Не выполнены",
                "Серия прервана",
                "Пройдено значений"};
    l.SeriesFields = {"Скорость вращения n, об/мин", "Скорость подачи V1, м/мин",
                      "Диаметр детали D, мм",        "Длина детали L, мм",
                      "Диаметр сопла d, мм",         "Толщина покрытия Δ, мм"};
    l.TableColumns = {"№",
                      "Материал проволоки",
                      "V1, м/мин",
                      "D, мм",
                      "L, мм",
                      "d, мм",
                      "n, об/мин",
                      "Требуемая толщина Δ, мм",
                      "h, мм",
                      "α, °",
                      "Расчетная толщина Δ, мм",
                      "Погрешность, %",
                      "V2, м/мин",
                      "V3, м/мин",
                      "t, мин"};
    l.CsvFilter = "CSV";
    l.PictureFilters = {"PNG", "SVG"};
    l.LogMenu = {"Копировать", "Выделить все"};
    l.ModeCheck = {"Проверка режима",
                   "h, α, Δр, V3 и t — величины модели; остальное — оценка проверки по ее "
                   "допущениям",
                   "Окружная скорость v = π·D·n",
                   "Ширина пятна l = d + 2·h·tg α",
                   "Шаг за оборот p = V3 / n",
                   "Толщина за проход Δр",
                   "Число проходов N",
                   "Отклонение |Δр − Δ| / Δ",
                   "Покрытие",
                   "Расход проволоки",
                   "Время напыления t / КО",
                   "Стоимость проволоки",
                   "вне диапазона",
                   "пятно шире детали",
                   "шире типичной полосы",
                   "за проход толще предела",
                   "отклонение больше 2 %",
                   "расчетная толщина 0 мм",
                   "Ни один режим не вошел в 2 % в этих диапазонах: расширьте диапазон "
                   "расстояния или угла",
                   "предел",
                   "полоса",
                   "подача",
                   "КО",
                   "плотность",
                   "нужно число от",
                   "до",
                   "или пусто",
                   "Допущения проверки и плана"};
    l.CheckUnits = {"мм/об", "см³", "кг", "г/см³"};
    l.CheckAssumptions = {"Ширина полосы напыления, мм",
                          "Толщина за проход, не более, мм",
                          "Коэффициент осаждения КО, %",
                          "Плотность проволоки, г/см³",
                          "Цена проволоки за кг",
                          "Диаметр проволоки d_w, мм",
                          "Число проволок k",
                          "Подача за оборот p, мм/об",
                          "Окружная скорость, от:до, м/мин",
                          "Перебег за торец e, мм",
                          "Припуск на сторону a, мм",
                          "Стоимость часа напыления"};
    l.CheckColumns = {"v = π·D·n, м/мин", "Ширина пятна l, мм",    "Шаг p, мм/об",
                      "Число проходов N", "Отклонение толщины, %", "Проволока, кг",
                      "Время t / КО, мин"};
    l.Plan = {"План процесса",
              "Оценка по подаче проволоки и допущениям, без модели: что выставить на станке и "
              "аппарате",
              "Расход проволоки Q_w = k·π·d_w²/4·V1",
              "Осаждение Q_c = Q_w·КО",
              "Толщина с припуском T = Δ + a",
              "Число проходов N",
              "Окружная скорость v = Q_c·N / (p·T)",
              "Частота вращения n = v / (π·D)",
              "Толщина за проход t = Q_c / (v·p)",
              "Подача за оборот p",
              "Скорость подачи v_t = p·n",
              "Время напыления N·(L + 2e) / v_t",
              "Проволока на деталь",
              "Покрытие на детали",
              "Стоимость, всего",
              "Невыполнимо в окне окружной скорости",
              "нужно %1 м/мин, выше %2 м/мин; при %2 м/мин проход кладет %3 мм. Вернут план: "
              "меньшая подача проволоки, более тонкая проволока, одна проволока, больший шаг за "
              "оборот или выше верх окна скорости",
              "Плана нет: D, L, Δ + a и V1 должны быть больше 0",
              "окно",
              "предел",
              "выход",
              "полоса / 4",
              "Стоимость проволоки",
              "Стоимость времени напыления",
              "нужно целое число от",
              "нужно MIN:MAX, числа от",
              "MIN не больше MAX",
              "См. вкладку «План процесса»: плану не нужен режим модели",
              "мм³/мин",
              "кг/ч",
              "мм/мин"};
    l.PlanColumns = {"N плана",           "n плана, об/мин",  "v плана, м/мин",
                     "v_t плана, мм/мин", "Время плана, мин", "Проволока плана, кг",
                     "План выполним"};
    l.SetFile = {"Набор Quillmar",
                 "Набор не открыт: ",
                 "строка %1, столбец %2: это не текст JSON",
                 "это не файл набора Quillmar",
                 "файл записан более новой версией Quillmar (версия формата %1)",
                 "расчет №%1: поле «%2» отсутствует или неверно",
                 "расчет №%1 не воспроизводится: пересчитанный оптимальный режим отличается от "
                 "сохраненного",
                 "файл не прочитан: %1",
                 "В наборе есть расчеты, не сохраненные в файл. Сохранить их перед закрытием?",
                 "Сохранить…",
                 "Не сохранять",
                 "Отмена",
                 "В наборе есть расчеты, не сохраненные в файл. Добавить к ним расчеты из файла "
                 "или заменить ими набор?",
                 "Добавить",
                 "Заменить",
                 "Прошлый сеанс завершился аварийно. Восстановить его набор (расчетов: %1)?",
                 "Восстановить",
                 "Удалить",
                 "Открытие набора",
                 "Проверено расчетов",
                 "Набор не сохранен: ",
                 "строка %1, столбец %2: число вне пределов чисел программы",
                 "строка %1, столбец %2: списки и объекты вложены глубже %3 уровней",
                 "файл больше %1 МБ — больше, чем может занимать набор",
                 "Расчеты прошлого сеанса не восстановлены, его автосохранение отложено в папку "
                 "%1.\n%2"};
    l.GraphValues = {"Величина", "Погрешность", "Δ треб."};
    l.Tips = {"Число: дробную часть можно отделить запятой или точкой (2,5\u00A0или\u00A02.5)",
              "Диаметр детали D, мм",
              "Длина детали L, мм: путь пистолета вдоль детали, по нему считается время "
              "напыления t",
              "Диаметр сопла d, мм",
              "Материал проволоки: выберите проволоку из списка (рядом — ее скорость подачи V1, "
              "м/мин) или введите скорость подачи V1 в м/мин",
              "Скорость вращения детали n, об/мин",
              "Требуемая толщина покрытия Δ, мм",
              "Наименьшее расстояние от сопла до детали h, мм; расстояния перебираются от "
              "наибольшего вниз с шагом 0,5 мм",
              "Наибольшее расстояние от сопла до детали h, мм; перебор начинается с него",
              "Наименьший угол распыления α, °; углы перебираются от него вверх с шагом 1°",
              "Наибольший угол распыления α, °",
              "Перебрать расстояния h и углы α и найти режим, дающий требуемую толщину "
              "покрытия; Enter в любом поле — то же",
              "Язык интерфейса (Interface language)",
              "График зависимости по расчетам набора",
              "Сохранить набор: отчет (.txt), таблица (.csv) или файл набора (.quillmar); Ctrl+S",
              "Схема напыления с обозначениями величин и проверка режима последнего расчета",
              "Серия расчетов: одна величина меняется от начального значения до конечного с "
              "шагом, каждый расчет добавляется в набор",
              "Добавить последний расчет в набор",
              "Очистить набор"};
    l.SeriesTips = {
        "Величина, которую меняет серия; остальные данные берутся из полей главного "
        "окна",
        "Первое значение серии, %1",
        "Последнее значение серии, %1; в серии не более 10000 значений",
        "Шаг серии, %1; отрицательный, если «До» меньше «От»",
        "Выполнить серию; каждый расчет добавляется в набор",
        "Закрыть окно; идущая серия прерывается, выполненные расчеты остаются в наборе"};
    l.Saving = {"Сохранение", "Запись в файл %1…",
                "Сохранение отменено: файл %1 оставлен как был."};
    l.Web = {"Введенные данные не покидают компьютер: расчет выполняется в этой странице",
             "Десятичный разделитель",
             "Скорость подачи V1, м/мин (вместо проволоки)",
             "Открыть набор…",
             "Отчет",
             "Файл набора",
             "Скачать",
             "или перетащите файл .quillmar на страницу",
             "Расчетов в наборе",
             "Загрузка…",
             "Язык",
             "Набор пуст"};
    l.RunGroups = {"Добавленные"};
    l.Sheet = {"Технологическая карта",
               "Расчет №%1",
               "Группа",
               "Дата",
               "Задание",
               "Режим напыления (модель)",
               "Схема",
               "Проволока: диаметр × число",
               "%1 мм × %2",
               "Припуск на обработку на сторону, мм",
               "Примечание",
               "Составил",
               "Проверил",
               "Технологическая карта (*.pdf)",
               "Технологическую карту не удалось построить",
               "Технологическую карту не удалось напечатать"};
    l.RunList = {"Расчеты набора",
                 "%1 расч.",
                 "Расчеты набора: список, сортировка, удаление (Ctrl+L)",
                 "Удалить из набора выбранные расчеты (%1)?",
                 "Удалить",
                 "Enter или двойной щелчок — показать расчет в главном окне; F2 или двойной "
                 "щелчок по примечанию — изменить его; Delete — удалить; Ctrl+Z — вернуть "
                 "удаленные; Ctrl+C — копировать строки; Ctrl+P — напечатать, Ctrl+S — "
                 "сохранить в PDF технологическую карту выбранных",
                 "Группа",
                 "Примечание"};
    l.WriteErrors = {"На устройстве не осталось места",
                     "Нет доступа",
                     "Операция не разрешена",
                     "Файловая система только для чтения",
                     "Это не папка",
                     "Это папка",
                     "Нет такого файла или папки",
                     "Превышена дисковая квота",
                     "Ошибка ввода-вывода",
                     "Файл слишком велик",
                     "Слишком длинное имя файла",
                     "Слишком много уровней символических ссылок",
                     "Канал никто не читает",
                     "Файл уже существует"};
    l.Autosave = {"Нет автосохранения",
                  "Набор не сохраняется автоматически: запись в папку %1 не удалась: %2. "
                  "Сохраните набор в файл.",
                  "Набор не сохраняется автоматически: папку %1 не удалось создать: %2. "
                  "Сохраните набор в файл.",
                  "Набор не сохраняется автоматически: не задана домашняя папка (HOME или "
                  "XDG_STATE_HOME). Сохраните набор в файл."};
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
    l.Code = LangCode(1);
    l.Series = {"Series",
                "Series of Runs",
                "Quantity",
                "From",
                "To",
                "Step",
                "Run",
                "Close",
                "The step must not be zero",
                "The step leads away from the end value",
                "Too many values: at most 10000",
                "Runs added",
                "Failed",
                "Series cancelled",
                "Values done"};
    l.SeriesFields = {"Rotation Speed n, rpm", "Feed Velocity V1, mpm", "Workpiece D, mm",
                      "Part Length L, mm",     "Nozzle Diam d, mm",     "Thickness Δ, mm"};
    l.TableColumns = {"№",
                      "Wire Material",
                      "V1, mpm",
                      "D, mm",
                      "L, mm",
                      "d, mm",
                      "n, rpm",
                      "Required Thickness Δ, mm",
                      "h, mm",
                      "α, °",
                      "Computed Thickness Δ, mm",
                      "Accuracy, %",
                      "V2, mpm",
                      "V3, mpm",
                      "t, min"};
    l.CsvFilter = "CSV";
    l.PictureFilters = {"PNG", "SVG"};
    l.LogMenu = {"Copy", "Select All"};
    l.ModeCheck = {"Mode check",
                   "h, α, Δc, V3 and t are the model's; the rest is the check's estimate from "
                   "its assumptions",
                   "Surface speed v = π·D·n",
                   "Spot width l = d + 2·h·tan α",
                   "Pitch per revolution p = V3 / n",
                   "Thickness per traverse Δc",
                   "Passes N",
                   "Deviation |Δc − Δ| / Δ",
                   "Coating",
                   "Wire needed",
                   "Spraying time t / DE",
                   "Wire cost",
                   "out of range",
                   "spot wider than the workpiece",
                   "wider than the typical band",
                   "thicker than the pass limit in one traverse",
                   "deviation above 2 %",
                   "computed thickness 0 mm",
                   "No mode came within 2 % in these ranges: widen the distance or angle range",
                   "limit",
                   "band",
                   "traverse",
                   "DE",
                   "density",
                   "expects a number from",
                   "to",
                   "or empty",
                   "Check and plan assumptions"};
    l.CheckUnits = {"mm/rev", "cm³", "kg", "g/cm³"};
    l.CheckAssumptions = {"Spray band width, mm",
                          "Thickness per pass, at most, mm",
                          "Deposition efficiency DE, %",
                          "Wire density, g/cm³",
                          "Wire price per kg",
                          "Wire diameter d_w, mm",
                          "Wires k",
                          "Traverse per revolution p, mm/rev",
                          "Surface speed, min:max, mpm",
                          "Run-off at each end e, mm",
                          "Allowance per side a, mm",
                          "Cost per hour of spraying"};
    l.CheckColumns = {"v = π·D·n, mpm",         "Spot Width l, mm", "Pitch p, mm/rev", "Passes N",
                      "Thickness Deviation, %", "Wire, kg",         "Time t / DE, min"};
    l.Plan = {"Process plan",
              "Estimated from the wire feed and the assumptions, apart from the model: what to "
              "set on the lathe and the gun",
              "Wire rate Q_w = k·π·d_w²/4·V1",
              "Deposit rate Q_c = Q_w·DE",
              "Thickness with allowance T = Δ + a",
              "Passes N",
              "Surface speed v = Q_c·N / (p·T)",
              "Rotation speed n = v / (π·D)",
              "Thickness per pass t = Q_c / (v·p)",
              "Traverse per revolution p",
              "Traverse speed v_t = p·n",
              "Spraying time N·(L + 2e) / v_t",
              "Wire used",
              "Coating on the part",
              "Cost, total",
              "Not feasible within the surface speed window",
              "it would need %1 mpm, above %2 mpm; at %2 mpm a pass lays %3 mm. What brings it "
              "back: a lower wire feed, a thinner wire, one wire, a wider traverse per revolution "
              "or a higher top of the window",
              "No plan: D, L, Δ + a and V1 must be above 0",
              "window",
              "limit",
              "yield",
              "band / 4",
              "Wire cost",
              "Spraying time cost",
              "expects a whole number from",
              "expects MIN:MAX, numbers from",
              "MIN not above MAX",
              "See the tab \"Process plan\": the plan needs no mode of the model",
              "mm³/min",
              "kg/h",
              "mm/min"};
    l.PlanColumns = {"Plan N",         "Plan n, rpm",   "Plan v, mpm",  "Plan v_t, mm/min",
                     "Plan Time, min", "Plan Wire, kg", "Plan Feasible"};
    l.SetFile = {"Quillmar set",
                 "The set was not opened: ",
                 "line %1, column %2: this is not JSON text",
                 "this is not a Quillmar set file",
                 "the file was written by a newer Quillmar (format version %1)",
                 "run №%1: the field \"%2\" is missing or wrong",
                 "run №%1 does not reproduce: the recomputed optimal mode differs from the stored "
                 "one",
                 "the file cannot be read: %1",
                 "The set holds runs not saved to a file. Save them before closing?",
                 "Save…",
                 "Discard",
                 "Cancel",
                 "The set holds runs not saved to a file. Add the file's runs to them, or replace "
                 "the set with the file's runs?",
                 "Add",
                 "Replace",
                 "The last session did not end properly. Restore its set (runs: %1)?",
                 "Restore",
                 "Discard",
                 "Opening the set",
                 "Runs checked",
                 "The set was not saved: ",
                 "line %1, column %2: a number beyond the range of the program's numbers",
                 "line %1, column %2: lists and objects nested deeper than %3 levels",
                 "the file is larger than %1 MB, more than a set may take",
                 "The runs of a past session were not restored; its autosave was set aside in "
                 "the folder %1.\n%2"};
    l.GraphValues = {"Quantity", "Accuracy", "Δ req."};
    l.Tips = {"A number: either decimal separator, comma or point (2,5\u00A0or\u00A02.5)",
              "Workpiece diameter D, mm",
              "Part length L, mm: the gun's travel along the workpiece, from which the spraying "
              "time t is computed",
              "Nozzle diameter d, mm",
              "Wire material: pick a wire from the list (its feed velocity V1 in mpm stands "
              "beside it) or type a feed velocity V1 in mpm",
              "Rotation speed of the workpiece n, rpm",
              "Required coating thickness Δ, mm",
              "Smallest distance h from the nozzle to the workpiece, mm; distances are walked "
              "down from the largest in steps of 0.5 mm",
              "Largest distance h from the nozzle to the workpiece, mm; the search starts from it",
              "Smallest spray angle α, °; angles are walked up from it in steps of 1°",
              "Largest spray angle α, °",
              "Walk the distances h and angles α and find the mode that gives the required "
              "coating thickness; Enter in any field does the same",
              "Interface language",
              "Graph of the dependence over the runs of the set",
              "Save the set: a report (.txt), a table (.csv) or a set file (.quillmar); Ctrl+S",
              "Drawing of the spraying set-up with its quantities, and the mode check of the "
              "last run",
              "Series of runs: one input varied from a first value to a last by a step, each "
              "run added to the set",
              "Add the last run to the set",
              "Empty the set"};
    l.SeriesTips = {"The input the series varies; every other input is taken from the main "
                    "window's fields",
                    "First value of the series, %1",
                    "Last value of the series, %1; a series has at most 10000 values",
                    "Step of the series, %1; negative when \"To\" is below \"From\"",
                    "Run the series; each run is added to the set",
                    "Close the dialog; a series under way is cancelled, the runs it made stay in "
                    "the set"};
    l.Saving = {"Saving", "Writing to %1…", "Saving cancelled: %1 was left as it was."};
    l.Web = {"Nothing you enter leaves this computer: the calculation runs in this page",
             "Decimal separator",
             "Typed feed velocity V1, mpm (instead of the wire)",
             "Open set…",
             "Report",
             "Set file",
             "Download",
             "or drop a .quillmar file on the page",
             "Runs in the set",
             "Loading…",
             "Language",
             "The set is empty"};
    l.RunGroups = {"Added"};
    l.Sheet = {"Process sheet",
               "Run №%1",
               "Group",
               "Date",
               "Job",
               "Spraying mode (model)",
               "Scheme",
               "Wire: diameter × count",
               "%1 mm × %2",
               "Machining allowance per side, mm",
               "Note",
               "Prepared by",
               "Checked by",
               "Process sheet (*.pdf)",
               "The process sheet could not be laid out",
               "The process sheet could not be printed"};
    l.RunList = {"Runs in the set",
                 "%1 runs",
                 "Runs in the set: list, sort, remove (Ctrl+L)",
                 "Remove the selected runs (%1) from the set?",
                 "Remove",
                 "Enter or double-click: show the run in the main window; F2 or double-click on a "
                 "note: edit it; Delete: remove; Ctrl+Z: bring removed runs back; Ctrl+C: copy "
                 "the rows; Ctrl+P: print, Ctrl+S: save as PDF the process sheet of the selected "
                 "runs",
                 "Group",
                 "Note"};
    l.WriteErrors = {"No space left on device",
                     "Permission denied",
                     "Operation not permitted",
                     "Read-only file system",
                     "Not a directory",
                     "Is a directory",
                     "No such file or directory",
                     "Disk quota exceeded",
                     "Input/output error",
                     "File too large",
                     "File name too long",
                     "Too many levels of symbolic links",
                     "Broken pipe",
                     "File exists"};
    l.Autosave = {"No autosave",
                  "The set is not being autosaved: writing to the folder %1 failed: %2. Save "
                  "the set to a file.",
                  "The set is not being autosaved: the folder %1 could not be made: %2. Save "
                  "the set to a file.",
                  "The set is not being autosaved: no home folder is set (HOME or "
                  "XDG_STATE_HOME). Save the set to a file."};
    return l;
}

} // namespace

std::vector<TLang> FillLangs() {
    return {Russian(), English()};
}

} // namespace quillmar
