// The real tilly program in a child process: lines to its standard input, lines from its
// standard output, its standard error kept in a file, and its exit status.
// TILLY_E2E_PROGRAM names another program that speaks the same protocol (the browser
// build's tools/web-automation/tilly-web), so the same journeys drive it.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/json.hpp"
#include "tests/support/protocol.hpp"

extern char** environ;

namespace tilly::testing {

class TillyProcess {
 public:
  // `env` entries ("NAME=value") are added to (or replace) the environment.
  explicit TillyProcess(const std::vector<std::string>& args,
                        const std::vector<std::string>& env = {}) {
    char pattern[] = "/tmp/tilly-e2e-XXXXXX";
    dir_ = mkdtemp(pattern);
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (dir_ + "/stderr").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const char* other = std::getenv("TILLY_E2E_PROGRAM");
    const std::string program = other && *other ? other : TILLY_BINARY;
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> a;
    for (auto& s : argv) a.push_back(s.data());
    a.push_back(nullptr);
    std::vector<std::string> given = env;
    if (program == TILLY_BINARY) keepOutOfTheUsersFolders(given);
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
      std::string entry = *e;
      bool replaced = false;
      for (const auto& mine : given)
        if (entry.substr(0, entry.find('=') + 1) == mine.substr(0, mine.find('=') + 1))
          replaced = true;
      if (!replaced) envStrings.push_back(entry);
    }
    envStrings.insert(envStrings.end(), given.begin(), given.end());
    std::vector<char*> e;
    for (auto& s : envStrings) e.push_back(s.data());
    e.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, a.data(), e.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    in_ = in[1];
    out_ = out[0];
    std::signal(SIGPIPE, SIG_IGN);
  }
  ~TillyProcess() {
    if (in_ >= 0) close(in_);
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
    std::filesystem::remove_all(dir_);
  }
  TillyProcess(const TillyProcess&) = delete;
  TillyProcess& operator=(const TillyProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  const std::string& dir() const { return dir_; }

  void send(const std::string& line) {
    std::string l = line + "\n";
    ssize_t ignored = write(in_, l.data(), l.size());
    (void)ignored;
  }
  void closeInput() {
    close(in_);
    in_ = -1;
  }
  // The next line of output, or nothing when the program ends or is silent for long.
  std::optional<std::string> line(int timeoutMs = 60000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
        std::string l = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return l;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
      char chunk[65536];
      ssize_t n = read(out_, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }
  // Sends a command and reads up to its reply: the event lines before it, then the reply.
  struct Answer {
    std::vector<engine::json::Value> events;
    engine::json::Value reply;
    bool complete = false;
  };
  Answer command(const std::string& json) {
    send(json);
    Answer a;
    while (auto l = line()) {
      auto v = engine::json::parse(*l);
      if (!v) {
        ADD_FAILURE() << "not a JSON line: " << *l;
        continue;
      }
      if (v->get("ev")) {
        a.events.push_back(*v);
        events_.push_back(*v);
        continue;
      }
      a.reply = *v;
      a.complete = true;
      break;
    }
    return a;
  }
  // Every event seen so far, in order.
  const std::vector<engine::json::Value>& events() const { return events_; }

  // Waits for the program to end; its exit status (-1 after a signal or a timeout).
  int wait(int timeoutMs = 60000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!status_) {
      int st = 0;
      pid_t r = waitpid(pid_, &st, WNOHANG);
      if (r == pid_) {
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        break;
      }
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        status_ = -1;
        break;
      }
      // Keep reading so that a program writing much does not block on a full pipe.
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, 20) > 0) {
        char chunk[65536];
        ssize_t n = read(out_, chunk, sizeof chunk);
        if (n > 0) buffer_.append(chunk, static_cast<size_t>(n));
      }
    }
    return *status_;
  }
  // All it wrote, once it has ended.
  std::string output() {
    while (auto l = line(200)) rest_ += *l + "\n";
    return rest_ + buffer_;
  }
  std::string errors() const {
    std::ifstream in(dir_ + "/stderr");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  // The desktop game keeps pages, settings and pictures under HOME and the XDG folders: a
  // game started by a test gets folders of its own in its process folder, for each of them
  // the test did not name, so that no test reads or writes the user's real ones.
  void keepOutOfTheUsersFolders(std::vector<std::string>& env) const {
    const auto named = [&](const std::string& name) {
      for (const auto& e : env)
        if (e.rfind(name + "=", 0) == 0) return true;
      return false;
    };
    const std::string home = dir_ + "/home";
    for (const auto& [name, folder] : {std::pair<std::string, std::string>{"HOME", home},
                                       {"XDG_DATA_HOME", home + "/.local/share"},
                                       {"XDG_CONFIG_HOME", home + "/.config"}}) {
      if (named(name)) continue;
      std::filesystem::create_directories(folder);
      env.push_back(name + "=" + folder);
    }
  }

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::optional<int> status_;
  std::string buffer_, rest_, dir_;
  std::vector<engine::json::Value> events_;
};

}  // namespace tilly::testing
