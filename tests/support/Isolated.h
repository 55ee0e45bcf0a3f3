// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs part of a test in a child process, for what must end with it: a private mount
// namespace with its own tmpfs and device nodes (never the machine's own /dev), or
// privileges dropped to an ordinary user. The child's failed expectations print as usual and
// fail the test through its exit status.

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

enum class Isolation { PrivateMounts, OrdinaryUser };

// The user and group "nobody".
constexpr unsigned NobodyId = 65534;

inline int& SkipPipe() {
    static int fd = -1;
    return fd;
}

// Ends the child; the test is skipped with this reason.
[[noreturn]] inline void SkipChild(const std::string& reason) {
    (void)!::write(SkipPipe(), reason.data(), reason.size());
    ::_exit(77);
}

inline std::string SystemText() {
    return std::strerror(errno);
}

// In the child of PrivateMounts: a tmpfs over where, e.g. with "size=64k".
inline void MountTmpfs(const std::filesystem::path& where, const char* options = nullptr) {
    if (::mount("tmpfs", where.c_str(), "tmpfs", 0, options) != 0)
        SkipChild("cannot mount a tmpfs on " + where.string() + ": " + SystemText());
}

// In the child of PrivateMounts, on a tmpfs of its own: a character device node.
inline void MakeDevice(const std::filesystem::path& node, unsigned major, unsigned minor) {
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(major, minor)) != 0)
        SkipChild("cannot make the device node " + node.string() + ": " + SystemText());
}

// Runs prepare and then check in a child: prepare inside the private mount namespace, or
// before privileges are dropped. Returns the reason when the child skipped the test.
inline std::optional<std::string> RunIsolated(Isolation how, const std::function<void()>& prepare,
                                              const std::function<void()>& check) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return "no pipe: " + SystemText();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return "cannot fork: " + SystemText();
    if (pid == 0) {
        ::close(fds[0]);
        SkipPipe() = fds[1];
        if (how == Isolation::PrivateMounts &&
            (::unshare(CLONE_NEWNS) != 0 ||
             ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0))
            SkipChild("needs a private mount namespace (root): " + SystemText());
        prepare();
        if (how == Isolation::OrdinaryUser && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(NobodyId, NobodyId, NobodyId) != 0 ||
             ::setresuid(NobodyId, NobodyId, NobodyId) != 0))
            SkipChild("cannot become an ordinary user: " + SystemText());
        check();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    ::close(fds[1]);
    std::string reason;
    char buf[256];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        reason.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        return reason;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the part run in a child process failed (see above), status " << status;
    return std::nullopt;
}
