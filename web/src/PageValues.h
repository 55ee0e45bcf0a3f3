// SPDX-License-Identifier: GPL-3.0-or-later
// The page's way into the core: each function takes and gives plain JavaScript values, and
// each part of the binding registers its own. The set of runs lives here, in the module's
// memory, one per page (its worker); the page only shows what these functions hand back.
// What the parts share is here.
#pragma once

#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include "base/StdCompat.h"
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "results/ResultSet.h"
#include "results/Takes.h"
#include "solver/ModeInput.h"
#include "solver/RunControl.h"
#include "tables/Ulangs.h"

namespace quillmar::web {

using emscripten::val;

const std::vector<TLang>& Langs();
const std::vector<TMaterials>& Materials();
const TLang& LangOf(int index);

// The set and the last run, which Add puts into it; and the last input that was read, which
// the plan needs (a run whose search failed or accepted nothing has one too).
struct TSession {
    TResultSet set;
    std::optional<TTakes> last;
    std::optional<TModeInput> planInput;
};

TSession& Session();

// A JavaScript array of make(item) for each item.
template <typename Items, typename Make> val ArrayOf(const Items& items, Make make) {
    val array = val::array();
    for (const auto& item : items)
        array.call<void>("push", make(item));
    return array;
}

val Object(std::initializer_list<std::pair<const char*, val>> members);
val Strings(const std::vector<std::string>& texts);
// Bytes as a Uint8Array of their own, so that a file the page offers is exactly these bytes.
val Bytes(std::string_view bytes);
// Offsets as a Uint32Array of their own.
val Offsets(const std::vector<std::uint32_t>& offsets);
// A run's best mode, and whether it was accepted.
val BestObject(const TModeBest& best);

// The log as quillmar-cli prints it, every line followed by a line feed, and where each line
// starts, with its end after the last: the page shows the lines in sight from these bytes.
class TPrintedText final : public TLogSink {
public:
    void AddLine(std::string_view line) override {
        starts.push_back(static_cast<std::uint32_t>(text.size()));
        text.append(line);
        text += '\n';
    }
    std::string text;
    std::vector<std::uint32_t> starts;
};

// A run control whose progress goes to the page's function, which answers whether the user
// has asked to stop; the answer reaches the core as its stop request. A call out to JavaScript
// costs more than a distance's walk, so the function hears the progress every TellEvery
// milliseconds at most, and the end.
class TPageControl {
public:
    static constexpr double TellEvery = 50;
    static constexpr unsigned MostSkipped = 4096;

    explicit TPageControl(val progress) : progress_(std::move(progress)) {}

    TRunControl Control() {
        return {stop_.get_token(), [this](const TRunProgress& p) { Tell(p.share, p.accepted); }};
    }
    void Tell(double share, std::size_t count) {
        if (progress_.isUndefined() || progress_.isNull())
            return;
        // Reading the clock crosses to JavaScript too: it is read every skip_ calls, a number
        // that doubles while the reads come faster than TellEvery and halves when slower.
        if (share < 1 && ++calls_ < skip_)
            return;
        calls_ = 0;
        const double now = emscripten_get_now();
        if (share < 1 && now - told_ < TellEvery) {
            skip_ = std::min(skip_ * 2, MostSkipped);
            return;
        }
        if (now - told_ > 2 * TellEvery)
            skip_ = std::max(skip_ / 2, 1u);
        told_ = now;
        if (progress_(share, static_cast<double>(count)).as<bool>())
            stop_.request_stop();
    }
    bool Stopped() const { return stop_.stop_requested(); }

private:
    val progress_;
    std::stop_source stop_;
    double told_ = -TellEvery;
    unsigned calls_ = 0, skip_ = 1;
};

} // namespace quillmar::web
