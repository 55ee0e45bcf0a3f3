// SPDX-License-Identifier: GPL-3.0-or-later
// Kills a session of the real main window at random moments while runs go into the set,
// then starts again: the runs added at least a second before the kill come back exactly,
// and nothing of the killed sessions is left behind.

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int Kills = 20;
// How long before a kill a run must have been added to come back. The sanitizers make every
// write several times slower, and the sanitizer pass checks memory, not this promise's margin.
#ifdef QUILLMAR_KILL_KEPT_MS
constexpr long long KeptAfterMs = QUILLMAR_KILL_KEPT_MS;
#else
constexpr long long KeptAfterMs = 1000;
#endif

long long NowMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1'000'000;
}

// What one session printed.
struct TSession {
    std::vector<std::string> restored;
    std::vector<std::pair<long long, std::string>> added;
    long long killedAt = 0; // 0: it ended by itself
    bool cleanEnd = false;
};

class TDriver {
public:
    TDriver(const std::string& mode, unsigned seed) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0)
            qFatal("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            const std::string seedText = std::to_string(seed);
            ::execl(QUILLMAR_SESSION_DRIVER, QUILLMAR_SESSION_DRIVER, mode.c_str(),
                    seedText.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        fd_ = out[0];
    }
    ~TDriver() {
        if (fd_ >= 0)
            ::close(fd_);
    }

    // Reads what the session prints until deadline (monotonic ms) or its end; false at the end.
    bool ReadUntil(long long deadline, TSession& session, bool& working) {
        for (;;) {
            const long long left = deadline - NowMs();
            if (left <= 0)
                return true;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left)) <= 0)
                continue;
            char buffer[65536];
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            pending_.append(buffer, static_cast<std::size_t>(got));
            for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
                Take(pending_.substr(0, end), session, working);
                pending_.erase(0, end + 1);
            }
        }
    }

    void Kill(TSession& session) {
        session.killedAt = NowMs();
        ::kill(pid_, SIGKILL);
    }

    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        return status;
    }

private:
    static void Take(const std::string& line, TSession& session, bool& working) {
        if (line == "working")
            working = true;
        else if (line.starts_with("R "))
            session.restored.push_back(line.substr(2));
        else if (line.starts_with("A ")) {
            const std::size_t space = line.find(' ', 2);
            session.added.emplace_back(std::stoll(line.substr(2, space - 2)),
                                       line.substr(space + 1));
        }
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    std::string pending_;
};

// Runs one session: killed delayMs after its restoring is over, or, with no delay, left to
// end by itself.
TSession RunSession(const std::string& mode, unsigned seed, long long delayMs) {
    TSession session;
    TDriver driver(mode, seed);
    bool working = false;
    const long long start = NowMs();
    while (!working && driver.ReadUntil(std::min(NowMs() + 100, start + 60000), session, working))
        if (NowMs() > start + 60000)
            qFatal("the session did not start");
    if (working && delayMs > 0) {
        driver.ReadUntil(NowMs() + delayMs, session, working);
        driver.Kill(session);
    }
    while (driver.ReadUntil(NowMs() + 60000, session, working)) {
    }
    const int status = driver.Wait();
    session.cleanEnd = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return session;
}

} // namespace

class KillTest : public QObject {
    Q_OBJECT

private slots:
    void runsAddedBeforeAKillComeBack() {
        QTemporaryDir state;
        QVERIFY(qputenv("XDG_STATE_HOME", QFile::encodeName(state.path())));
        QVERIFY(qputenv("QT_QPA_PLATFORM", "offscreen"));
        const char* seedText = std::getenv("QUILLMAR_KILL_SEED");
        const unsigned seed = seedText ? static_cast<unsigned>(std::atoi(seedText)) : 15u;
        std::mt19937 random(seed);
        qInfo("seed %u", seed);

        TSession previous;
        std::size_t checked = 0;
        for (int i = 0; i <= Kills; ++i) {
            const bool last = i == Kills;
            const std::string mode = last ? "quit" : i % 2 ? "add" : "series";
            // Up to twice the margin, so that some runs of each session are older than it.
            const long long delay =
                last
                    ? 0
                    : std::uniform_int_distribution(300, static_cast<int>(2 * KeptAfterMs))(random);
            const TSession session = RunSession(mode, random(), delay);
            if (last)
                QVERIFY(session.cleanEnd);

            // What the killed session held a second before its end is all back; nothing else
            // comes back but what it held at some time.
            std::multiset<std::string> restored(session.restored.begin(), session.restored.end());
            std::multiset<std::string> held(previous.restored.begin(), previous.restored.end());
            for (const auto& [at, run] : previous.added) {
                held.insert(run);
                if (at <= previous.killedAt - KeptAfterMs) {
                    const auto found = restored.find(run);
                    QVERIFY2(found != restored.end(),
                             qPrintable(QStringLiteral("start %1: a run added %2 ms before the "
                                                       "kill was not restored (%3 of %4 were)")
                                            .arg(i)
                                            .arg(previous.killedAt - at)
                                            .arg(session.restored.size())
                                            .arg(previous.added.size())));
                    restored.erase(found);
                    ++checked;
                }
            }
            for (const std::string& run : session.restored)
                QVERIFY2(held.count(run) > 0, qPrintable(QStringLiteral("start %1").arg(i)));
            previous = session;
        }
        qInfo("%zu runs restored as they were added", checked);
        QVERIFY(checked > 0);
        // The clean end of the last session leaves nothing: no session folder, no temporary file.
        const fs::path folder = fs::path(state.path().toStdString()) / "quillmar";
        std::vector<std::string> left;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            left.push_back(entry.path().string());
        QVERIFY2(left.empty(), left.empty() ? "" : left.front().c_str());
    }
};

QTEST_MAIN(KillTest)
#include "KillTest.moc"
