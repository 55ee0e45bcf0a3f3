// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>
#include <utility>
#include <vector>

#include "Commands.h"
#include "ExitStatus.h"
#include "OutputFiles.h"
#include "Sweep.h"
#include "results/ResultSet.h"
#include "results/RunGroup.h"

namespace quillmar::cli {

// Runs the command line's sweep, then puts its runs in a result set as one group and has the set's
// files written. opt.sweep must hold a value, which main checks before calling.
int SweepSeries(const TCliOptions& opt, const TCliContext& context) {
    const TSweep& sweep = *opt.sweep;
    std::vector<TTakes> takes;
    const int status = RunSweep({sweep, opt.fields, opt.jobs, opt.Lines()}, context,
                                {takes, std::cout, std::cerr});
    std::cout.flush();
    // Failed values or no accepted mode still let the files be written; other statuses, such as an
    // interrupted sweep, end here without them.
    if (status != ExitSuccess && status != ExitGeneral && status != ExitNoMode)
        return status;
    TResultSet set;
    set.SetNextAssumptions(opt.assumptions);
    // The sweep's runs are one series.
    const std::size_t group = set.AddGroup({SeriesGroupName(
        sweep.field, sweep.from, sweep.to, sweep.step, context.locale.decimalSeparator)});
    set.Append(std::move(takes), group);
    const int written = WriteSetFiles(opt, set.Contents(), context);
    return written != ExitSuccess ? written : status;
}

} // namespace quillmar::cli
