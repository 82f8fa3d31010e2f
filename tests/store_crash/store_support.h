// Helpers shared by the store's test files: temporary folders, file bytes, raw SQL, the store's log lines,
// helper processes started with pipes, and checks run in a forked child.
#pragma once
#include "platform/log.h"
#include <sqlite3.h>
#include <gtest/gtest.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace store_support {
namespace fs = std::filesystem;

// A store test's fixture: the store's log lines are kept for the test to read and not printed.
class QuietStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        sj::setLogQuiet(true);
        sj::clearLoggedLines();
    }
    void TearDown() override { sj::setLogQuiet(false); }
};

// A fresh folder per test, removed afterwards (permissions restored first so removal works).
struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "sj-store-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        for (const auto& entry : fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, ec))
            if (!fs::is_symlink(entry.symlink_status(ec)))
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    fs::path file() const { return path / "prefs.db"; }
};

inline std::vector<std::string> storeLogLines() {
    std::vector<std::string> out;
    for (const auto& line : sj::loggedLines())
        if (line.rfind("prefs:", 0) == 0) out.push_back(line);
    return out;
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += "\n  " + line;
    return out;
}

inline std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a file with a plain connection; "" on success, otherwise SQLite's message.
inline std::string sqlOn(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        std::string message = sqlite3_errmsg(db);
        sqlite3_close(db);
        return message.empty() ? "cannot open" : message;
    }
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string message = rc == SQLITE_OK ? "" : (error ? error : "error");
    sqlite3_free(error);
    sqlite3_close(db);
    return message;
}

// The keys and values in a store file, read with a plain connection (not through the store).
inline std::map<std::string, long long> rowsOf(const fs::path& file) {
    std::map<std::string, long long> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM sj_prefs", -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = sqlite3_column_int64(stmt, 1);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

// What a folder holds: each name with its kind and, for regular files, its bytes; links with their target.
inline std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        auto status = entry.symlink_status(ec);
        std::string what;
        if (fs::is_symlink(status)) what = "link to " + fs::read_symlink(entry.path(), ec).string();
        else if (fs::is_regular_file(status)) what = "file " + readBytes(entry.path());
        else if (fs::is_directory(status)) what = "folder";
        else if (fs::is_fifo(status)) what = "fifo";
        else what = "other";
        out[entry.path().filename().string()] = what;
    }
    return out;
}

inline std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& [name, what] : snapshot(folder)) names.push_back(name);
    return names;
}

// A helper process with its stdin and stdout on pipes.
struct Child {
    pid_t pid = -1;
    int in = -1;  // our end of its stdin
    int out = -1; // our end of its stdout
    std::string output;

    // Appends whatever its stdout holds until `until` is true, the pipe closes or `timeout` passes without data.
    void read(const std::function<bool()>& until, int timeoutMs = 2000) {
        char buffer[4096];
        pollfd p{out, POLLIN, 0};
        while (out >= 0 && !until() && poll(&p, 1, timeoutMs) > 0) {
            ssize_t n = ::read(out, buffer, sizeof buffer);
            if (n <= 0) return;
            output.append(buffer, static_cast<size_t>(n));
        }
    }
    bool hasLine(const std::string& line) const {
        return output.rfind(line + "\n", 0) == 0 || output.find("\n" + line + "\n") != std::string::npos;
    }
    void waitForLine(const std::string& line, int timeoutMs = 5000) {
        read([&] { return hasLine(line); }, timeoutMs);
    }
    // Complete lines only; a cut-off last line was still in flight.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (size_t start = 0, end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
            out.push_back(output.substr(start, end - start));
        return out;
    }
    void closeInput() {
        if (in >= 0) close(in);
        in = -1;
    }
    // Waits for the exit and reads the rest; the exit status as waitpid gives it.
    int finish(bool killFirst = false) {
        if (killFirst) kill(pid, SIGKILL);
        closeInput();
        int status = 0;
        waitpid(pid, &status, 0);
        read([] { return false; }, 1000);
        if (out >= 0) close(out);
        out = -1;
        return status;
    }
};

inline Child spawnChild(const std::vector<std::string>& args) {
    int toChild[2], fromChild[2];
    Child child;
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) return child;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    child.in = toChild[1];
    child.out = fromChild[0];
    return child;
}

// Runs `check` in a forked child and hands back what it returned: "" passed, "skip: ..." cannot run here,
// anything else says what failed. A child that dies says how.
inline std::string inChild(const std::function<std::string()>& check) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string result = check();
        size_t done = 0;
        while (done < result.size()) {
            ssize_t n = write(fds[1], result.data() + done, result.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return "the child died of signal " + std::to_string(WTERMSIG(status)) + " " + result;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed " + result;
    return result;
}

} // namespace store_support
