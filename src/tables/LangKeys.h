// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quillmar {

// A list of the language table read by the names of its entries, so that a name of one list
// cannot read another list and no reader depends on a bare position.
template <class TKey> class TTexts : public std::vector<std::string> {
public:
    using std::vector<std::string>::vector;
    // By position, for readers that still count.
    using std::vector<std::string>::operator[];
    const std::string& operator[](TKey key) const { return (*this)[static_cast<std::size_t>(key)]; }
};

// The entries of each list, in the table's order; the last name of each closes its list.

enum class TLabelCaption {
    Diameter,
    Length,
    Nozzle,
    Material,
    Rpm,
    Thickness,
    From,
    To,
    Dependence,
    Set
};

// "Solving" is Solve's caption during a run; "Close" closes the graph.
enum class TButton { Solve, Graph, Save, Scheme, Add, Reset, Solving, Close };

enum class TGroupCaption { Distance, Angle };

enum class TTab { OptimalModes, Solving };

// The log's and the report's words: the initial data, a solution's lines (Angle to Error), the
// optimal mode's and the graph's title.
enum class TReport {
    RunDate,
    InitialData,
    Diameter,
    Length,
    Nozzle,
    Velocity,
    Rpm,
    Thickness,
    DistanceRange,
    SprayAngle,
    Solving,
    Angle,
    Distance,
    ComputedThickness,
    Error,
    OptimalMode,
    Velocities,
    Time,
    GraphTitle,
};

// Rps is revolutions per second; Mpm and Mps metres per minute and per second.
enum class TUnit { Mm, Rpm, Rps, Min, Degree, Mpm, Mps };

// A failed run's messages: a field that is not a number, any other failure.
enum class TError { Conversion, General };

// The log's cancel line, the two progress counts and the progress window's button.
enum class TProgress { Cancelled, DistancesWalked, ModesAccepted, Cancel };

// The series dialog: the main window's button, the dialog's title and captions, the refusals of
// its values and the lines of its outcome.
enum class TSeriesText {
    Button,
    Title,
    Quantity,
    From,
    To,
    Step,
    Run,
    Close,
    ZeroStep,
    WrongSign,
    TooMany,
    RunsAdded,
    Failed,
    Cancelled,
    ValuesDone,
};

// The set's table: the run's number and material, the inputs, the best mode.
enum class TTableColumn {
    Number,
    Material,
    V1,
    D,
    L,
    d,
    n,
    RequiredThickness,
    h,
    Alpha,
    ComputedThickness,
    Error,
    V2,
    V3,
    Time,
};

enum class TPictureFilter { Png, Svg };

enum class TLogMenuItem { Copy, SelectAll };

// The mode check: its title and source line, the keys of its rows, the out-of-range word and
// its reasons, the no-mode line, the words of its values and of the assumptions' messages, the
// assumptions' box, the line of a check whose figures overflowed, the box's button that gives
// every run of the set its assumptions and its tooltip.
enum class TModeCheckText {
    Title,
    Source,
    SurfaceSpeedKey,
    SpotKey,
    PitchKey,
    TraverseKey,
    PassesKey,
    DeviationKey,
    CoatingKey,
    WireKey,
    TimeKey,
    CostKey,
    OutOfRange,
    SpotOverLength,
    SpotOverBand,
    SeveralPasses,
    DeviationHigh,
    ZeroThickness,
    NoMode,
    LimitWord,
    BandWord,
    TraverseWord,
    EfficiencyWord,
    DensityWord,
    NumberFrom,
    NumberTo,
    OrEmpty,
    AssumptionsBox,
    Overflowed,
    ApplyToSet,
    ApplyToSetTip,
};

enum class TCheckUnit { MmPerRev, CubicCm, Kg, GramPerCubicCm };

// The assumptions of the check and the plan, in the order of the solver's AssumptionTable: the
// band, the pass limit, the deposition efficiency, the wire's density and price, then the
// plan's: the wire's diameter, the wires, the traverse per revolution, the surface speed window
// (typed as MIN:MAX), the run-off, the allowance and the cost per hour. Each names its entry
// there and keys its label and its tooltip here.
enum class TAssumption {
    Band,
    PassLimit,
    Efficiency,
    Density,
    Price,
    WireDiameter,
    Wires,
    Pitch,
    SurfaceSpeed,
    RunOff,
    Allowance,
    HourlyCost,
};

enum class TCheckColumn { SurfaceSpeed, SpotWidth, Pitch, Passes, Deviation, Wire, Time };

// The plan's columns of the set's table.
enum class TPlanColumn { Passes, Rpm, SurfaceSpeed, TraverseSpeed, Time, Wire, Feasible };

// The process plan: its title and source line, the keys of its rows, the not-feasible row's
// key and text, the no-plan line, the words of its values, of the cost's rows and of the
// assumptions' messages, the pointer from the check's no-mode line, its units, and the line of a
// plan whose figures overflowed.
enum class TPlanText {
    Title,
    Source,
    WireRateKey,
    DepositKey,
    ThicknessKey,
    PassesKey,
    SurfaceSpeedKey,
    RpmKey,
    PassThicknessKey,
    PitchKey,
    TraverseKey,
    TimeKey,
    WireKey,
    CoatingKey,
    CostKey,
    NotFeasibleKey,
    NotFeasible,
    NoPlan,
    WindowWord,
    LimitWord,
    YieldWord,
    DefaultPitchWord,
    WireCostKey,
    TimeCostKey,
    WholeNumberFrom,
    MinMaxFrom,
    MinNotAboveMax,
    NoModePointer,
    CubicMmPerMin,
    KgPerHour,
    MmPerMin,
    Overflowed,
};

// The set file's texts: the save filter; the refusals (NotOpened heads the others); the
// question before closing and its buttons; the question before opening and its buttons; the
// recovery offer and its buttons; opening's progress; a failed save's head; the refusals of
// files no set can be (a number no double holds, nesting too deep, too large); a past session
// whose runs were not restored (%1 its folder set aside, %2 the reason).
enum class TSetFileText {
    Filter,
    NotOpened,
    NotJson,
    NotASetFile,
    Newer,
    BadField,
    NotReproduced,
    Unreadable,
    CloseQuestion,
    SaveButton,
    DiscardButton,
    CancelButton,
    OpenQuestion,
    AddButton,
    ReplaceButton,
    RecoveryQuestion,
    RestoreButton,
    DiscardRecoveryButton,
    OpeningCaption,
    RunsChecked,
    NotSaved,
    NumberOutOfRange,
    TooDeep,
    TooLarge,
    SessionSetAside,
    SessionLine,
};

// The graph's Y list: its caption, the error's name, the required thickness's symbol, the
// names of the check's and the plan's quantities.
enum class TGraphValueText {
    Caption,
    Error,
    RequiredThickness,
    SpotWidth,
    Passes,
    Wire,
    PlanRpm,
    PlanTime,
    Cost,
};

// The main window's tooltips: the number line, then one per field and button.
enum class TMainTip {
    NumberLine,
    Diameter,
    Length,
    Nozzle,
    Material,
    Rpm,
    Thickness,
    DistanceFrom,
    DistanceTo,
    AngleFrom,
    AngleTo,
    Solve,
    Language,
    Graph,
    Save,
    Scheme,
    Series,
    Add,
    Reset,
};

enum class TSeriesTip { Quantity, From, To, Step, Run, Close };

enum class TSavingText { Caption, Writing, Cancelled };

enum class TWebText {
    Privacy,
    DecimalSeparator,
    TypedVelocity,
    OpenSet,
    Report,
    SetFile,
    Download,
    DropHint,
    RunsInSet,
    Loading,
    Language,
    EmptySet
};

// The set's groups: the one of the runs added one by one (a series' group is named by what it
// varied, in no language).
enum class TRunGroupText { Added };

// The process sheet: its title, the run's heading (%1 stands for its number), the group, the
// date, its sections, the wire's row and value (%1, %2 stand for the diameter and the count),
// the allowance's row, the note, the signatures, its entry in the save dialog, what is said
// when it cannot be laid out or printed, and what a print in progress shows.
enum class TSheetText {
    Title,
    RunHeading,
    Group,
    Date,
    Job,
    Mode,
    Scheme,
    WireKey,
    WireValue,
    AllowanceKey,
    Note,
    PreparedBy,
    CheckedBy,
    Filter,
    DrawFailed,
    PrintFailed,
    Printing,
};
// The list of the set's runs: its title, the main window's count of runs (%1 stands for the
// number) and its tooltip, the question before removing (%1 stands for the number of runs) and
// its button, the line on what the keys do, the headers of the group's and the note's columns,
// the caption of the groups shown on the graph, why Ctrl+Z no longer puts removed runs back, the
// menu's choice that gives the selected runs the scheme window's assumptions, and why Ctrl+Z no
// longer gives runs back their earlier assumptions.
enum class TRunListText {
    Title,
    Count,
    CountTip,
    RemoveQuestion,
    RemoveButton,
    Keys,
    Group,
    Note,
    ShownGroups,
    UndoTooLate,
    GiveAssumptions,
    AssumptionsUndoTooLate,
};

// Why a file could not be written, for the errors a write meets most (by their error numbers:
// ENOSPC, EACCES, EPERM, EROFS, ENOTDIR, EISDIR, ENOENT, EDQUOT, EIO, EFBIG, ENAMETOOLONG,
// ELOOP, EPIPE, EEXIST); any other is told in the system's words.
enum class TWriteErrorText {
    NoSpace,
    Access,
    NotPermitted,
    ReadOnly,
    NotAFolder,
    IsAFolder,
    NoEntry,
    Quota,
    InputOutput,
    TooLarge,
    NameTooLong,
    TooManyLinks,
    NoReader,
    Exists,
};

// The main window's sign that the set is not being autosaved: its caption, and why in its
// tooltip: a write that failed or the folder that could not be made (%1 stands for the
// folder, %2 for why), or no home folder to keep the autosave in.
enum class TAutosaveText { Sign, WriteFailed, FolderFailed, NoHome };

// What a screen reader says of the controls whose caption does not name them, or which show
// what no caption says: the four range fields with their quantity, the language box, the
// results' tabs with how to go into their page, the summary and the log, the check's and the
// plan's rows, the list of runs' groups, the series' outcome, the scheme drawing with what it
// shows, and the chart's text alternative: its lines (%1 stands for the Y title, %2 for the X
// title, %3 for the number of points), a point (%1 the run's number, %2 X, %3 Y), the points
// left unsaid (%1 stands for their number), and what the chart shows with no point.
enum class TAccessText {
    DistanceFrom,
    DistanceTo,
    AngleFrom,
    AngleTo,
    Language,
    Results,
    ResultsKeys,
    SummaryKeys,
    LogKeys,
    GridKeys,
    GroupsKeys,
    SeriesOutcome,
    SchemeDrawing,
    SchemeContents,
    ChartLines,
    ChartPoint,
    ChartMore,
    ChartEmpty,
};

// The keys that press a window's buttons beside their captions, as Qt reads a key sequence
// ("Alt+S"): the main window's Solve, Graph, Save, Scheme, Series, Add and Reset, the graph's
// Save and Close, the series' Run and Close.
enum class TAccessKey {
    Solve,
    Graph,
    Save,
    Scheme,
    Series,
    Add,
    Reset,
    GraphSave,
    GraphClose,
    SeriesRun,
    SeriesClose,
};

} // namespace quillmar
