// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The old file a save writes over, and what is left in its folder, for the tests of file
// replacement.

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

// What make leaves for after to compare with.
struct TMade {
    ino_t inode = 0;
    std::future<std::string> reader;
};
inline TMade made;

inline const std::string OldContent = "the previous report, which must survive a failed save\n";

inline std::string Content(std::size_t size) {
    std::string s = "\xEF\xBB\xBF";
    while (s.size() < size)
        s += "Расчет №" + std::to_string(s.size()) + "\r\n";
    s.resize(size);
    return s;
}

inline struct stat StatOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st;
}

inline void Write(const fs::path& p, const std::string& text, fs::perms mode = fs::perms(0644)) {
    std::ofstream(p, std::ios::binary) << text;
    fs::permissions(p, mode);
}

inline fs::path OldFile(const fs::path& dir, const char* name = "report.txt") {
    Write(dir / name, OldContent);
    made.inode = StatOf(dir / name).st_ino;
    return dir / name;
}

// Every name under dir, links not followed.
inline std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        names.push_back(name);
        if (!e.is_symlink() && e.is_directory())
            for (const auto& inner : Names(e.path()))
                names.push_back(name + "/" + inner);
    }
    std::sort(names.begin(), names.end());
    return names;
}
