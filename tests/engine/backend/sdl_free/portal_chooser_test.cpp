// The desktop's file chooser through the portal: asked on a private session bus of the
// test's own, where a stand-in portal checks the question and answers as the real one
// does; and the files it answers with are addresses, of which only local ones are taken.
#include "engine/backend/sdl_free/portal_chooser.hpp"

#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <fstream>
#include <thread>

#include "tests/support/temp_folder.hpp"

// Tries the address-to-path conversion on a table, then the whole question and answer between
// PortalChooser and a portal over D-Bus. For the latter PrivateBus starts a daemon, the test
// points DBUS_SESSION_BUS_ADDRESS at it, and StandInPortal takes the portal's name and serves
// OpenFile on a thread of its own. The picked files come back through the chooser's callback,
// which hands them to the waiting test under a mutex. Order matters: the variable is set before a
// chooser is made, and the portal owns its name before the question is put.
extern char** environ;

namespace engine {
namespace {

TEST(PortalChooser, OnlyLocalFileAddressesBecomePaths) {
  // An empty path means the address is refused. An escape becomes one byte: %20 a space, %C3%A9
  // the two UTF-8 bytes of one accented letter. Text between the second and third slash is a host,
  // which is why "server" makes an address remote.
  const struct {
    const char* uri;
    std::string path;
  } cases[] = {
      {"file:///home/anna/Pictures/beach.jpg", "/home/anna/Pictures/beach.jpg"},
      {"file:///run/user/1000/doc/3f/Oma%20und%20Opa.jpg", "/run/user/1000/doc/3f/Oma und Opa.jpg"},
      {"file:///tmp/%C3%A9t%C3%A9.png", "/tmp/\xC3\xA9t\xC3\xA9.png"},
      {"file:///tmp/100%.jpg", "/tmp/100%.jpg"},  // a lone % stays as it is
      {"file://server/share/a.jpg", ""},          // another machine's
      {"https://example.org/a.jpg", ""},
      {"file:///tmp/a%00.jpg", ""},  // a NUL would cut the path short
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(pathOfFileUri(c.uri), c.path) << c.uri;
}

// A session bus of the test's own: dbus-daemon started by argument vector, with a setup
// that starts no services (a portal installed on the machine stays out of it), its
// address read from the pipe it prints it on, ended by its process id.
struct PrivateBus {
  // Stays -1 unless a daemon was started. The destructor signals only a pid above zero, because
  // kill(-1, ...) would reach every process the user may signal.
  pid_t pid = -1;
  std::string address;
  // Members go after the destructor's body has run, so the daemon has ended before the folder it
  // listens in is removed.
  tilly::testing::TempFolder folder{"tilly-bus"};
  PrivateBus() {
    const std::string config = folder.at("bus.conf");
    std::ofstream(config) << "<busconfig><type>session</type><listen>unix:tmpdir=" << folder.path
                          << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                             "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                             "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>";
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The strings must outlive argv, which only points into them. --nofork keeps the daemon in the
    // process that was spawned, so `pid` is the one to signal and reap.
    std::vector<std::string> args = {"dbus-daemon", "--config-file=" + config, "--nofork",
                                     "--print-address=1"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid, "dbus-daemon", &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end closed, a daemon that dies without printing gives
    // end of file, and the read below ends with an empty address instead of waiting for ever.
    close(out[1]);
    char c;
    while (pid > 0 && read(out[0], &c, 1) == 1 && c != '\n') address += c;
    close(out[0]);
  }
  ~PrivateBus() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

// Answers OpenFile as the desktop's portal does: the request's handle at once, then its
// Response signal with the files' addresses. Notes what it was asked.
struct StandInPortal {
  DBusConnection* c = nullptr;
  std::thread serving;
  std::atomic<bool> stop{false};
  // Filled by the serving thread in openFile before it sends the Response; the test reads them
  // only once that answer has reached its callback.
  std::string title, token, filterMime;
  bool multiple = false;
  std::vector<std::string> answer;
  explicit StandInPortal(const std::string& address, std::vector<std::string> uris)
      : answer(std::move(uris)) {
    DBusError err;
    dbus_error_init(&err);
    // A private connection belongs to this object alone, so the destructor may close it, which
    // libdbus forbids for shared ones. Opening it does not register it with the bus, and no name
    // can be requested before that.
    c = dbus_connection_open_private(address.c_str(), &err);
    if (!c || !dbus_bus_register(c, &err) ||
        dbus_bus_request_name(c, "org.freedesktop.portal.Desktop", 0, &err) !=
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
      ADD_FAILURE() << "the stand-in portal could not take its name";
    dbus_error_free(&err);
    serving = std::thread([this] { serve(); });
  }
  ~StandInPortal() {
    // The serving thread uses the connection until it has been joined, so closing comes last.
    stop = true;
    serving.join();
    if (c) {
      dbus_connection_close(c);
      dbus_connection_unref(c);
    }
  }
  void serve() {
    // The 50 ms limit lets the loop notice `stop` even when no message comes. One read may queue
    // several messages, so the inner loop empties the queue before the next wait.
    while (!stop && dbus_connection_read_write(c, 50))
      while (DBusMessage* m = dbus_connection_pop_message(c)) {
        if (dbus_message_is_method_call(m, "org.freedesktop.portal.FileChooser", "OpenFile"))
          openFile(m);
        dbus_message_unref(m);
      }
  }
  void openFile(DBusMessage* call) {
    // The arguments are the parent window, the title and a dictionary of options, whose values are
    // each wrapped in a variant and need one more recursion. get_basic yields pointers into the
    // message, so strings are copied before serve() releases it.
    DBusMessageIter it, dict, entry, variant;
    dbus_message_iter_init(call, &it);
    dbus_message_iter_next(&it);  // the parent window
    const char* t = nullptr;
    dbus_message_iter_get_basic(&it, &t);
    title = t ? t : "";
    dbus_message_iter_next(&it);
    dbus_message_iter_recurse(&it, &dict);
    for (; dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&dict)) {
      dbus_message_iter_recurse(&dict, &entry);
      const char* key = nullptr;
      dbus_message_iter_get_basic(&entry, &key);
      dbus_message_iter_next(&entry);
      dbus_message_iter_recurse(&entry, &variant);
      const std::string k = key;
      if (k == "handle_token") {
        const char* v = nullptr;
        dbus_message_iter_get_basic(&variant, &v);
        token = v;
      } else if (k == "multiple") {
        // A D-Bus boolean is 32 bits wide; reading it straight into a C++ bool would write past
        // it.
        dbus_bool_t v = FALSE;
        dbus_message_iter_get_basic(&variant, &v);
        multiple = v;
      } else if (k == "filters" &&
                 std::string(dbus_message_iter_get_signature(&variant)) == "a(sa(us))") {
        // Walks down to the first filter's first kind: the list of filters, the pair of name and
        // kinds, the list of kinds, the pair of number and type. Later filters and kinds are not
        // looked at.
        DBusMessageIter filters, filter, kinds, kind;
        dbus_message_iter_recurse(&variant, &filters);
        dbus_message_iter_recurse(&filters, &filter);
        dbus_message_iter_next(&filter);  // its name
        dbus_message_iter_recurse(&filter, &kinds);
        dbus_message_iter_recurse(&kinds, &kind);
        dbus_message_iter_next(&kind);
        const char* mime = nullptr;
        dbus_message_iter_get_basic(&kind, &mime);
        filterMime = mime;
      }
    }
    // The request's path is built from the caller's unique name: ":1.42" loses its colon and
    // becomes "1_42", as a dot is not allowed in an object path. The caller can work out the same
    // path from its own name and token.
    std::string sender = dbus_message_get_sender(call) + 1;
    for (char& ch : sender)
      if (ch == '.') ch = '_';
    const std::string path = "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
    DBusMessage* reply = dbus_message_new_method_return(call);
    const char* handle = path.c_str();
    dbus_message_append_args(reply, DBUS_TYPE_OBJECT_PATH, &handle, DBUS_TYPE_INVALID);
    // Sending queues the message with a reference of its own, so ours can be dropped at once.
    dbus_connection_send(c, reply, nullptr);
    dbus_message_unref(reply);

    DBusMessage* signal =
        dbus_message_new_signal(path.c_str(), "org.freedesktop.portal.Request", "Response");
    DBusMessageIter args, results, e, v, uris;
    dbus_message_iter_init_append(signal, &args);
    const dbus_uint32_t ok = 0;
    dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &ok);
    // Builds the signal's arguments, a response code and a dictionary, from the outside in. The
    // containers must be closed in the reverse order, as done below.
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &results);
    dbus_message_iter_open_container(&results, DBUS_TYPE_DICT_ENTRY, nullptr, &e);
    const char* key = "uris";
    dbus_message_iter_append_basic(&e, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&e, DBUS_TYPE_VARIANT, "as", &v);
    dbus_message_iter_open_container(&v, DBUS_TYPE_ARRAY, "s", &uris);
    for (const auto& uri : answer) {
      const char* u = uri.c_str();
      dbus_message_iter_append_basic(&uris, DBUS_TYPE_STRING, &u);
    }
    dbus_message_iter_close_container(&v, &uris);
    dbus_message_iter_close_container(&e, &v);
    dbus_message_iter_close_container(&results, &e);
    dbus_message_iter_close_container(&args, &results);
    dbus_connection_send(c, signal, nullptr);
    dbus_message_unref(signal);
    // Sending only queues; this writes the reply and the signal out now.
    dbus_connection_flush(c);
  }
};

TEST(PortalChooser, AsksThePortalAndHandsOnTheLocalFilesPicked) {
  PrivateBus bus;
  if (bus.address.empty()) GTEST_SKIP() << "no dbus-daemon to make a session bus with";
  const char* before = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied because setenv may invalidate what getenv returned; `before` serves afterwards only to
  // tell a set variable from an unset one.
  const std::string kept = before ? before : "";
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.address.c_str(), 1);
  {
    PortalChooser without;
    EXPECT_FALSE(without.choose("Photos", [](std::vector<std::string>) {}))
        << "a session without a portal has no chooser";
  }
  {
    StandInPortal portal(bus.address, {"file:///home/anna/Oma%20und%20Opa.jpg",
                                       "https://example.org/not-here.jpg", "file:///tmp/b.png"});
    PortalChooser chooser;
    std::mutex m;
    std::condition_variable cv;
    // Empty until the callback has run, which keeps "no answer yet" apart from an answer without
    // files.
    std::optional<std::vector<std::string>> picked;
    ASSERT_TRUE(chooser.choose("Photos for puzzles", [&](std::vector<std::string> paths) {
      std::lock_guard lock(m);
      picked = std::move(paths);
      cv.notify_all();
    }));
    std::unique_lock lock(m);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return picked.has_value(); }));
    EXPECT_EQ(*picked, (std::vector<std::string>{"/home/anna/Oma und Opa.jpg", "/tmp/b.png"}));
    EXPECT_EQ(portal.title, "Photos for puzzles");
    EXPECT_TRUE(portal.multiple);
    EXPECT_EQ(portal.filterMime, "image/jpeg");
  }
  if (before)
    setenv("DBUS_SESSION_BUS_ADDRESS", kept.c_str(), 1);
  else
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
}  // namespace engine
