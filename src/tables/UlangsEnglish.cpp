// SPDX-License-Identifier: GPL-3.0-or-later
#include "LangTables.h"

namespace quillmar {

// Builds the English set of interface texts and returns it by value; TAppState keeps such sets in
// Langs and hands out the one at LangIndex. Texts are found by position, as the scheme window
// takes its title from Buttons[3], so an entry inserted in the middle of a list shifts the ones
// after it. Neighbouring literals with no comma between them form one entry, so a lost comma joins
// two texts and shifts the rest too. Markers such as %1 hold the place of a value and must survive
// rewording.
TLang English() {
    // A field not assigned below still compiles and keeps TLang's default, so a field added to
    // TLang needs its own assignment here.
    TLang l;
    // These captions name quantities without units, which are separate texts in Units;
    // SeriesFields, by contrast, carries the unit inside each entry.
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
    // Position 3 is also the scheme window's title, read whenever its FormShow runs, so rewording
    // that button renames the window.
    l.Buttons = {"Solve", "Graph", "Save", "Scheme", "Add", "Reset", "Solving", "Close"};
    l.GroupCaptions = {"Distance h", "Angle α"};
    l.Tabs = {"Optimal modes", "Solving"};
    // "Thickness Δ" stands at position 7 among the initial data and again at 13 among the results.
    // Dropping either as a duplicate would shift the texts after it.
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
    // Each of the two speeds has a unit per minute and one per second: 120 rpm is 2 rps, and 60
    // mpm is 1 mps. A value has to be converted along with its unit text.
    l.Units = {"mm", "rpm", "rps", "min", "°", "mpm", "mps"};
    l.Errors = {"Runtime converting error occured. Verify that the fields are filled",
                "Runtime Error occured"};
    l.Progress = {"Solving cancelled", "Distances walked", "Modes accepted", "Cancel"};
    l.Lang = "English";
    // The value is written as a number, not by name, so it has to follow any renumbering of
    // LangCode.
    l.Code = LangCode(1);
    // The two step messages cover different input: a step of 0 never moves, while From 10, To 5,
    // Step 1 moves away from the end and needs Step -1. The limit of 10000 is plain text here and
    // again in SeriesTips, so both change together.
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
    // The inputs of a run come first, up to the required thickness at position 7; the mode found
    // for them follows from h at position 8 on. Required and computed thickness are separate
    // columns.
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
    // The formulas leave out unit factors. With D = 100 mm and n = 100 rpm, π·D·n is 31416 mm/min,
    // or 31.4 mpm; V3 = 2 mpm at that n gives a pitch of 20 mm/rev. With d = 8 mm, h = 100 mm and
    // α = 10°, the spot is 8 + 200·0.176, about 43 mm. "expects a number from", "to" and "or
    // empty" are pieces of one sentence, with room for the limits between them.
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
                   "Check and plan assumptions",
                   "No check: its figures go beyond the range of the program's numbers",
                   "Apply to every run of the set",
                   "Give these assumptions to every run of the set, whose checks, plans, tables "
                   "and sheets then rest on them; until then each run keeps its own, and these "
                   "apply to the run shown and the runs made next. Ctrl+Z takes it back"};
    // Volume in cm³ times density in g/cm³ gives grams, so kg takes a further division by 1000:
    // 100 cm³ at 7.8 g/cm³ is 780 g, or 0.78 kg.
    l.CheckUnits = {"mm/rev", "cm³", "kg", "g/cm³"};
    // AssumptionTips explains these twelve entries in the same order, so an assumption added,
    // removed or moved here needs the same change there.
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
    // An empty field has its own meaning in some entries: the traverse becomes a quarter of the
    // band, so a 20 mm band gives 5 mm/rev; the density becomes the wire's handbook figure; an
    // empty price or hourly cost leaves that cost out. WireDensity holds handbook densities and
    // returns 7.8 for an index outside its table.
    l.AssumptionTips = {
        "Typical width of the spray band at the gun's usual distance, mm: a spot wider than it is "
        "out of range, and a quarter of it is the traverse per revolution when that is empty",
        "Thickness one pass may lay at most, mm: more in one traverse is out of range; the plan "
        "chooses its passes within it",
        "Deposition efficiency DE: the share of the wire that stays on the workpiece, %; the wire "
        "needed and the spraying time are divided by it",
        "Density of the wire, g/cm³; empty: the handbook density of the wire chosen, shown greyed",
        "Price of a kilogram of wire; empty: no wire cost is shown",
        "Diameter of each wire the gun feeds, mm; with the feed velocity V1 it gives the wire rate",
        "Wires the gun feeds at once, a whole number from 1 to 4: an arc gun feeds two",
        "Travel of the gun along the workpiece per revolution, mm/rev; empty: a quarter of the "
        "band, shown greyed",
        "The window the plan chooses the surface speed in, mpm, typed as min:max",
        "Travel of the gun past each end of the workpiece, mm, added to every pass",
        "Machining allowance per side, mm: laid on the coating, to be ground off",
        "Cost of an hour of spraying; empty: no time cost is shown"};
    // Short headings for figures that ModeCheck spells out in full. Time is divided by the
    // efficiency as a fraction, so 6 min at 60 % becomes 10 min.
    l.CheckColumns = {"v = π·D·n, mpm",         "Spot Width l, mm", "Pitch p, mm/rev", "Passes N",
                      "Thickness Deviation, %", "Wire, kg",         "Time t / DE, min"};
    // The formulas chain. Two 1.6 mm wires at V1 = 5 mpm give Q_w of about 20106 mm³/min, and DE =
    // 70 % leaves Q_c of about 14074. With p = 5 mm, T = 1.25 mm and N = 2, v is about 4504
    // mm/min, or 4.5 mpm, and each pass lays T / N = 0.625 mm. In the infeasibility text %2, the
    // top of the window, occurs twice. The tab name quoted near the end repeats position 0 and
    // must match it.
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
              "mm/min",
              "No plan: its figures go beyond the range of the program's numbers"};
    // The "Plan" prefix tells these columns from the model's own n, t and the check's passes and
    // wire.
    l.PlanColumns = {"Plan N",         "Plan n, rpm",   "Plan v, mpm",  "Plan v_t, mm/min",
                     "Plan Time, min", "Plan Wire, kg", "Plan Feasible"};
    // Texts ending in a colon and a space are openings that a reason completes, so the trailing
    // space matters. "Discard" occurs twice because it answers two questions: closing with unsaved
    // runs, and restoring the last session.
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
                 "the folder %1.\n%2",
                 "session of %1, runs: %2"};
    l.GraphValues = {"Quantity", "Accuracy", "Δ req.", "Spot Width l", "Passes N",
                     "Wire",     "Plan n",   "Plan t", "Cost"};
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
    // The quoted "To" and "From" are the captions at positions 4 and 3 of Series and have to be
    // reworded with them.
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
    // "%1 mm × %2" takes the wire diameter first and the count second. The "(*.pdf)" part is a
    // file pattern in Qt's filter syntax, so only the words before it may be translated.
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
               "The process sheet could not be printed",
               "Printing the process sheet…"};
    // The long help text names key combinations literally; a changed shortcut leaves it out of
    // date unless it is edited too.
    l.RunList = {"Runs in the set",
                 "%1 runs",
                 "Runs in the set: list, sort, remove (Ctrl+L)",
                 "Remove the selected runs (%1) from the set?",
                 "Remove",
                 "Enter or double-click: show the run in the main window; F2 or double-click on a "
                 "note: edit it; Delete: remove; Ctrl+Z: bring removed runs back, or their "
                 "assumptions; Ctrl+C: copy the rows; Ctrl+P: print, Ctrl+S: save as PDF the "
                 "process sheet of the selected runs; Alt+Up, Alt+Down: sort by the current "
                 "column; the menu (right button or the menu key): apply the scheme window's "
                 "assumptions to the selected runs",
                 "Group",
                 "Note",
                 "On the graph",
                 "The removed runs can no longer be put back: the set has been opened or reset "
                 "since.",
                 "Apply the scheme window's assumptions to the selected runs",
                 "The runs' earlier assumptions can no longer be given back: the set has been "
                 "opened or reset since."};
    // These are the C library's usual Linux wordings for system errors. "Permission denied" and
    // "Operation not permitted" are distinct errors there and keep separate entries.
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
    // Where both markers occur, %1 is the folder and %2 the cause; the last text has neither,
    // since without a home folder there is no path to name.
    l.Autosave = {"No autosave",
                  "The set is not being autosaved: writing to the folder %1 failed: %2. Save "
                  "the set to a file.",
                  "The set is not being autosaved: the folder %1 could not be made: %2. Save "
                  "the set to a file.",
                  "The set is not being autosaved: no home folder is set (HOME or "
                  "XDG_STATE_HOME). Save the set to a file."};
    // These spell out what sight would supply: "From" and "to" gain their quantity, and the
    // drawing is told in words.
    l.Access = {"Distance h, from",
                "Distance h, to",
                "Angle α, from",
                "Angle α, to",
                "Interface language",
                "Results of the run",
                "Left and Right choose the page, Down goes into it",
                "The best mode of the last run, a row for each quantity; Ctrl+C copies the "
                "selected row",
                "The calculation log of the last run; Ctrl+A selects all, Ctrl+C copies",
                "Rows of quantity and value; Ctrl+C copies the selected rows",
                "The set's groups the graph draws; Space shows or hides a group's line",
                "Outcome of the series",
                "Scheme of spraying",
                "Air and the wire fed at velocity V1 enter the spray gun; two live wires meet "
                "in it and the arc burns at the mouth of the nozzle of diameter d; the spray "
                "jet widens at angle α over the distance h to the workpiece. The gun travels "
                "along the workpiece at velocity V3. The workpiece, a cylinder of diameter D "
                "and length L held between centres, turns at n, its surface moving at V2; the "
                "spray spot of width l lays the coating of thickness Δ",
                "%1 against %2: %3 points",
                "№%1: %2; %3",
                "and %1 points more",
                "No points"};
    // Keys repeat, such as Alt+S at positions 2 and 7, so an entry is identified by its position
    // and not by its key.
    l.AccessKeys = {"Alt+O", "Alt+G", "Alt+S", "Alt+C", "Alt+E", "Alt+A",
                    "Alt+R", "Alt+S", "Alt+C", "Alt+R", "Alt+C"};
    return l;
}

} // namespace quillmar
