// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetFile.h"

#include <map>
#include <utility>

#include "SetFileJson.h"

namespace quillmar {

namespace {

using namespace setfile;

// The line and column, in characters from 1, of a byte offset.
void Position(std::string_view bytes, std::size_t offset, std::size_t& line, std::size_t& column) {
    line = 1;
    column = 1;
    for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
}

// Reads a set file's JSON as it is parsed, keeping of it only what a set is made of: each run
// is made into its entry as soon as its text ends, and members the reader does not know are
// passed over unkept, so that memory follows the runs, not the file's text. Refuses nesting
// deeper than any set needs, and stops when asked.
class TSetReader final : public nlohmann::json_sax<json> {
public:
    explicit TSetReader(std::stop_token stop) : stop_(std::move(stop)) {}

    bool null() override { return Value(nullptr); }
    bool boolean(bool value) override { return Value(value); }
    bool number_integer(number_integer_t value) override { return Value(value); }
    bool number_unsigned(number_unsigned_t value) override { return Value(value); }
    bool number_float(number_float_t value, const string_t&) override { return Value(value); }
    bool string(string_t& value) override { return Value(std::move(value)); }
    bool binary(binary_t&) override { return Value(nullptr); }

    bool start_object(std::size_t) override { return Open(json::object()); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        if (!Step())
            return false;
        if (skipFrom_ != 0)
            return true;
        if (headFrom_ != 0) {
            headKey_ = std::move(name);
            return true;
        }
        // Only the members a set is read from are kept, at the levels they stand at.
        if (depth_ == 1) {
            skipNext_ = name != "format" && name != "version" && name != "runs" && !IsHead(name);
            topKey_ = name;
        } else if (depth_ >= 3) {
            skipNext_ = !IsRunMember(name);
            key_ = std::move(name);
        }
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) override {
        // The library tells a number too large for a double by this id.
        constexpr int NumberOverflow = 406;
        error_ = position;
        if (error.id == NumberOverflow) {
            outOfRange_ = true;
            // At the number's first character, not past its last.
            error_ = position >= token.size() ? position - token.size() + 1 : 0;
        }
        return false;
    }

    std::variant<TSetFileContents, TSetRefusal> Outcome(std::string_view bytes) {
        using Kind = TSetRefusal::Kind;
        TSetRefusal refusal;
        if (cancelled_)
            return Refused(Kind::Cancelled);
        if (tooDeep_)
            error_ = TooDeepAt(bytes) + 1;
        if (error_) {
            refusal.kind = tooDeep_      ? Kind::TooDeep
                           : outOfRange_ ? Kind::NumberOutOfRange
                                         : Kind::NotJson;
            // The byte the parser stopped at, counted from 1.
            Position(bytes, *error_ == 0 ? 0 : *error_ - 1, refusal.line, refusal.column);
            return refusal;
        }
        if (!rootObject_ || format_ != FormatName || !version_.is_number_integer() ||
            version_.get<long long>() < 1)
            return refusal;
        if (version_.get<long long>() > SetFileVersion) {
            refusal.kind = Kind::Newer;
            refusal.version = version_.get<long long>();
            return refusal;
        }
        if (!runsArray_)
            return refusal;
        if (badRun_)
            return *badRun_;
        TSetFileContents contents;
        TSetContents& set = contents.set;
        if (const auto groups = heads_.find("groups"); groups != heads_.end()) {
            if (!groups->second.is_array())
                return BadSetField("groups");
            for (const json& series : groups->second) {
                if (!series.is_string())
                    return BadSetField("groups");
                set.groups.push_back({series.get<std::string>()});
            }
        }
        if (const auto assumptions = heads_.find("assumptions"); assumptions != heads_.end()) {
            auto read = ReadAssumptions(assumptions->second);
            if (const auto* field = std::get_if<std::string>(&read))
                return BadSetField(*field);
            set.nextAssumptions = std::get<TCheckAssumptions>(read);
        }
        // A run that names none rests on the set's, as every run of an older version did.
        std::vector<TSharedAssumptions> sets;
        if (const auto list = heads_.find("assumptionSets"); list != heads_.end()) {
            auto read = ReadAssumptionSets(list->second);
            if (const auto* field = std::get_if<std::string>(&read))
                return BadSetField(*field);
            sets = std::move(std::get<std::vector<TSharedAssumptions>>(read));
        }
        const TSharedAssumptions setWide(set.nextAssumptions);
        // The windows' own: what is no text is theirs to do without.
        if (const auto session = heads_.find("session");
            session != heads_.end() && session->second.is_object())
            for (const auto& [name, text] : session->second.items())
                if (text.is_string())
                    contents.session.emplace(name, text.get<std::string>());
        for (std::size_t k = 0; k < takes_.size(); ++k) {
            const auto& index = assumptionsOf_[k];
            if (takes_[k].Group >= set.groups.size() || (index && *index >= sets.size())) {
                TSetRefusal bad = Refused(Kind::BadRun, k + 1);
                bad.detail = takes_[k].Group >= set.groups.size() ? "group" : "assumptions";
                return bad;
            }
            takes_[k].Assumptions = index ? sets[*index] : setWide;
        }
        set.takes = std::move(takes_);
        return contents;
    }

private:
    // The offset of the bracket that goes deeper than a set file may: the parser tells no
    // position to what it hands its values to.
    static std::size_t TooDeepAt(std::string_view bytes) {
        std::size_t depth = 0;
        bool text = false, escaped = false;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (text) {
                escaped = !escaped && c == '\\';
                text = escaped || c != '"';
            } else if (c == '"') {
                text = true;
            } else if ((c == '[' || c == '{') && ++depth > SetFileDeepest) {
                return i;
            } else if (c == ']' || c == '}') {
                --depth;
            }
        }
        return bytes.size();
    }

    static TSetRefusal BadSetField(std::string field) {
        TSetRefusal refusal = Refused(TSetRefusal::Kind::BadSetField);
        refusal.detail = std::move(field);
        return refusal;
    }

    // The set's own members beside its runs, small enough to be read whole.
    static bool IsHead(const std::string& name) {
        return name == "assumptions" || name == "assumptionSets" || name == "groups" ||
               name == "session";
    }

    // Puts value into the set's own member being read, under the key just read.
    json& HeadPlace(json value) {
        json& into = *headOpen_.back();
        if (into.is_array()) {
            into.push_back(std::move(value));
            return into.back();
        }
        return into[headKey_] = std::move(value);
    }

    // Counts an event; false once a stop is asked for, which ends the parse.
    bool Step() {
        constexpr unsigned CheckEvery = 4096;
        if (++events_ % CheckEvery == 0 && stop_.stop_requested()) {
            cancelled_ = true;
            return false;
        }
        return true;
    }

    bool Value(json value) {
        if (!Step())
            return false;
        if (skipFrom_ != 0)
            return true;
        if (std::exchange(skipNext_, false))
            return true;
        if (headFrom_ != 0) {
            HeadPlace(std::move(value));
            return true;
        }
        if (depth_ == 1) {
            if (topKey_ == "format")
                format_ = std::move(value);
            else if (topKey_ == "version")
                version_ = std::move(value);
            else if (IsHead(topKey_))
                heads_[topKey_] = std::move(value);
            else
                runsArray_ = false; // "runs" that is no list
        } else if (depth_ == 2 && inRuns_) {
            run_ = std::move(value);
            TakeRun();
        } else if (depth_ >= 3) {
            Place(std::move(value));
        }
        return true;
    }

    // Puts value into the run being read, under the key just read.
    json& Place(json value) { return (*open_.back())[key_] = std::move(value); }

    bool Open(json container) {
        if (!Step())
            return false;
        if (++depth_ > SetFileDeepest) {
            tooDeep_ = true;
            return false;
        }
        if (skipFrom_ != 0)
            return true;
        const bool object = container.is_object();
        if (std::exchange(skipNext_, false)) {
            skipFrom_ = depth_;
        } else if (headFrom_ != 0) {
            // The set's own members hold values, or lists or objects of values: nothing
            // deeper is read.
            if (depth_ > headFrom_ + 1) {
                HeadPlace(json());
                skipFrom_ = depth_;
            } else {
                headOpen_.push_back(&HeadPlace(std::move(container)));
            }
        } else if (depth_ == 2 && IsHead(topKey_)) {
            headFrom_ = depth_;
            head_ = std::move(container);
            headOpen_ = {&head_};
        } else if (depth_ == 1) {
            rootObject_ = object;
            if (!object)
                skipFrom_ = depth_;
        } else if (depth_ == 2) {
            if (topKey_ == "runs" && !object) {
                // Runs read before, under a key that came twice, give way as the library's
                // own reading would have them.
                inRuns_ = runsArray_ = true;
                takes_.clear();
                assumptionsOf_.clear();
                badRun_.reset();
                runCount_ = 0;
            } else {
                if (topKey_ == "runs")
                    runsArray_ = false;
                else
                    (topKey_ == "format" ? format_ : version_) = std::move(container);
                skipFrom_ = depth_;
            }
        } else if (!object || depth_ > RunDeepest) {
            // A run is an object of objects of values: nothing in a list or deeper is read,
            // and what stands there is kept empty.
            if (depth_ == 3) {
                run_ = std::move(container);
                TakeRun();
            } else {
                Place(json());
            }
            skipFrom_ = depth_;
        } else if (depth_ == 3) {
            run_ = std::move(container);
            open_.push_back(&run_);
        } else {
            open_.push_back(&Place(std::move(container)));
        }
        return true;
    }

    bool Close() {
        if (!Step())
            return false;
        if (skipFrom_ != 0) {
            if (depth_-- == skipFrom_)
                skipFrom_ = 0;
            return true;
        }
        if (headFrom_ != 0) {
            headOpen_.pop_back();
            if (depth_ == headFrom_) {
                heads_[topKey_] = std::move(head_);
                headFrom_ = 0;
            }
        } else if (depth_ >= 3) {
            open_.pop_back();
            if (depth_ == 3)
                TakeRun();
        } else if (depth_ == 2) {
            inRuns_ = false;
        }
        --depth_;
        return true;
    }

    void TakeRun() {
        ++runCount_;
        if (badRun_)
            return;
        try {
            takes_.push_back(ReadRun(run_));
            assumptionsOf_.push_back(ReadAssumptionsIndex(run_));
        } catch (const TBadField& bad) {
            badRun_ = Refused(TSetRefusal::Kind::BadRun, runCount_);
            badRun_->detail = bad.name;
            takes_.clear();
            assumptionsOf_.clear();
        }
        run_ = json();
    }

    // The level of a run's fields, material and best mode, under the file and its runs.
    static constexpr std::size_t RunDeepest = 4;

    std::stop_token stop_;
    unsigned events_ = 0;
    bool cancelled_ = false;
    std::size_t depth_ = 0;
    // The level of the value being passed over, 0 when none is.
    std::size_t skipFrom_ = 0;
    bool skipNext_ = false;
    std::string topKey_, key_;
    bool rootObject_ = false, runsArray_ = false, inRuns_ = false;
    json format_, version_;
    json run_;
    std::vector<json*> open_;
    std::size_t runCount_ = 0;
    std::vector<TTakes> takes_;
    // Each run's index among the file's assumption sets, read before the sets may be.
    std::vector<std::optional<std::size_t>> assumptionsOf_;
    std::optional<TSetRefusal> badRun_;
    // The set's own members, read whole: the one being read, from its level, and its open
    // lists and objects.
    std::map<std::string, json> heads_;
    std::size_t headFrom_ = 0;
    json head_;
    std::vector<json*> headOpen_;
    std::string headKey_;
    std::optional<std::size_t> error_;
    bool tooDeep_ = false, outOfRange_ = false;
};

} // namespace

std::variant<TSetFileContents, TSetRefusal> ParseSetFile(std::string_view bytes,
                                                         std::stop_token stop) {
    if (bytes.size() > SetFileMostBytes)
        return Refused(TSetRefusal::Kind::TooLarge);
    TSetReader reader(std::move(stop));
    json::sax_parse(bytes, &reader);
    return reader.Outcome(bytes);
}

} // namespace quillmar
