// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "LangCodes.h"
#include "LangKeys.h"

namespace quillmar {

// Every text the program composes at run time, for one interface language.
struct TLang {
    TTexts<TLabelCaption> LabelCaptions; // 10
    TTexts<TButton> Buttons;             // 8
    TTexts<TGroupCaption> GroupCaptions; // 2
    TTexts<TTab> Tabs;                   // 2
    TTexts<TReport> Reports;             // 19
    TTexts<TUnit> Units;                 // 7
    TTexts<TError> Errors;               // 2
    // A long run's progress and its cancelling: the log's cancel line, the two progress
    // texts and the cancel button.
    TTexts<TProgress> Progress; // 4
    std::string Lang;           // the language's own name
    std::string Code;           // its ISO 639-1 code, for the platform's own texts
    // Beyond the form's own texts: the series of runs and the set's table.
    TTexts<TSeriesText> Series; // 15: the series dialog, its button and messages
    // 6: the inputs a series varies, with units, in the order of the solver's TSeriesField
    std::vector<std::string> SeriesFields;
    TTexts<TTableColumn> TableColumns; // 15: the header of the set's table, with units
    std::string CsvFilter;             // the save dialog's description of the table
    // The graph's save dialog's entries after JPEG and BitMap.
    TTexts<TPictureFilter> PictureFilters; // 2: PNG, SVG
    // The log's right-click menu: copy, select all.
    TTexts<TLogMenuItem> LogMenu; // 2
    // The mode check beside the model: its title, the line on where figures come from, the
    // keys of its rows, the out-of-range word and its reasons, the no-mode line, the words of
    // its values and of the assumptions' messages, the assumptions' box, the line of a check
    // whose figures went beyond the program's numbers, the box's button that gives its
    // assumptions to every run of the set and its tooltip.
    TTexts<TModeCheckText> ModeCheck; // 31
    TTexts<TCheckUnit> CheckUnits;    // 4: mm per revolution, cm³, kg, g/cm³
    // The assumptions of the check and the plan: their labels, with units, and their tooltips.
    TTexts<TAssumption> CheckAssumptions; // 12
    TTexts<TAssumption> AssumptionTips;   // 12
    TTexts<TCheckColumn> CheckColumns;    // 7: the check's columns of the set's table
    // The process plan beside the model: its title, the line on where figures come from, the
    // keys of its rows, the not-feasible row and its text (%1, %2, %3 stand for the needed
    // surface speed, the window's top and the thickness per pass), the no-plan line, the words
    // of its values and of the assumptions' messages, the pointer from the check's no-mode
    // line, its units: mm³/min, kg/h, mm/min, and the line of a plan whose figures went
    // beyond the program's numbers.
    TTexts<TPlanText> Plan;          // 32
    TTexts<TPlanColumn> PlanColumns; // 7: the plan's columns of the set's table
    // The set file: its save filter, why a file is refused (%1, %2 stand for numbers or names),
    // the questions before runs are lost, recovery after a crash, and opening's progress.
    TTexts<TSetFileText> SetFile; // 26
    // The graph's quantity on the Y axis: the list's caption, the error's name in the lists,
    // the required thickness's symbol in the dependency list, and the names of the check's
    // spot width, passes and wire and of the plan's n, time and cost.
    TTexts<TGraphValueText> GraphValues; // 9
    // Tooltips of the main window: the line on how numbers are typed (its example held on one
    // line by no-break spaces), then its fields and
    // buttons in the form's order (D, L, d, material, n, Δ, h from, h to, α from, α to, Solve,
    // language, Graph, Save, Scheme, Series, Add, Reset).
    TTexts<TMainTip> Tips; // 19
    // Tooltips of the series dialog: the quantity, from, to, step (%1 stands for the
    // quantity's unit), Run and Close.
    TTexts<TSeriesTip> SeriesTips; // 6
    // A save that waits: its progress caption, what it does, and the message once cancelled
    // (%1 stands for the file).
    TTexts<TSavingText> Saving; // 3
    // The browser page's own: the line on where the data stays, the separator's and the typed
    // velocity's captions, opening a set, the downloads, the drop hint, the set's count, the
    // loading line, the language's caption and the empty set.
    TTexts<TWebText> Web; // 12
    // The name of the set's group of runs added one by one.
    TTexts<TRunGroupText> RunGroups; // 1
    // The process sheet of a run handed to the shop floor.
    TTexts<TSheetText> Sheet; // 17
    // The list of the set's runs: its title, the count above the fields and its tooltip, the
    // question before removing runs and its button, the line on its keys, the group's and the
    // note's headers, the caption of the groups shown on the graph, why an undo comes too late,
    // the menu's choice that gives the selected runs the scheme window's assumptions.
    TTexts<TRunListText> RunList; // 12
    // Why a file could not be written, for the errors a write meets most.
    TTexts<TWriteErrorText> WriteErrors; // 14
    // The sign that the set is not being autosaved, and why.
    TTexts<TAutosaveText> Autosave; // 4
    // What a screen reader says beside the captions, and the keys that press the buttons.
    TTexts<TAccessText> Access;    // 18
    TTexts<TAccessKey> AccessKeys; // 11
};

// Index 0 is Russian, index 1 English.
std::vector<TLang> FillLangs();

} // namespace quillmar
