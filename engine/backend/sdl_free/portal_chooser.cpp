/*
 * Asks the desktop portal over D-Bus to show a file chooser and hands the picked files' local
 * paths to a callback. choose() does the setup on the caller's thread: it opens a connection of
 * its own, looks for the portal, subscribes to the answer and then sends the request. The waiting
 * thread takes over that connection, reads the Response signal through urisOf() and
 * pathOfFileUri(), and calls back. Both threads use open_, which refuses a second chooser, and
 * stop_, which the destructor sets to end the wait.
 */
#include "engine/backend/sdl_free/portal_chooser.hpp"

#include <dbus/dbus.h>

#include <cstdlib>

#include <chrono>
#include <memory>

#include "engine/core/log.hpp"

namespace engine {
namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPath = "/org/freedesktop/portal/desktop";
constexpr int kCallMs = 5000;
constexpr auto kMostWait = std::chrono::hours(1);  // a chooser forgotten on the desktop

// Owns a private connection, which libdbus wants closed before its last reference goes. The
// waiting thread holds it through a shared_ptr, so an early return from choose() closes it at once
// while a running wait keeps it alive.
struct Connection {
  DBusConnection* c = nullptr;
  ~Connection() {
    if (c) {
      dbus_connection_close(c);
      dbus_connection_unref(c);
    }
  }
};

bool portalThere(DBusConnection* c) {
  DBusError err;
  dbus_error_init(&err);
  const bool owned = dbus_bus_name_has_owner(c, kPortal, &err);
  dbus_error_free(&err);
  if (owned) return true;
  // A portal started on demand has no owner until it is first asked.
  DBusMessage* ask = dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "ListActivatableNames");
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(c, ask, kCallMs, &err);
  dbus_message_unref(ask);
  bool found = false;
  if (reply) {
    DBusMessageIter it, names;
    if (dbus_message_iter_init(reply, &it) &&
        dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_ARRAY) {
      dbus_message_iter_recurse(&it, &names);
      while (!found && dbus_message_iter_get_arg_type(&names) == DBUS_TYPE_STRING) {
        const char* name = nullptr;
        dbus_message_iter_get_basic(&names, &name);
        found = name && std::string(name) == kPortal;
        dbus_message_iter_next(&names);
      }
    }
    dbus_message_unref(reply);
  }
  dbus_error_free(&err);
  return found;
}

// One entry {key: variant} of an a{sv} dictionary.
void dictEntry(DBusMessageIter* dict, const char* key, int type, const char* signature,
               const void* value) {
  // `value` is the address of the value, so for a string it is the address of a char pointer.
  // `type` and `signature` must name the same type, and containers close innermost first.
  DBusMessageIter entry, variant;
  dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
  dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
  dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant);
  dbus_message_iter_append_basic(&variant, type, value);
  dbus_message_iter_close_container(&entry, &variant);
  dbus_message_iter_close_container(dict, &entry);
}

// filters: a(sa(us)), one filter of the picture kinds the game reads, by MIME type.
void pictureFilter(DBusMessageIter* dict) {
  const char* key = "filters";
  DBusMessageIter entry, variant, filters, filter, kinds, kind;
  dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
  dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
  dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "a(sa(us))", &variant);
  dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "(sa(us))", &filters);
  dbus_message_iter_open_container(&filters, DBUS_TYPE_STRUCT, nullptr, &filter);
  const char* name = "Photos";
  dbus_message_iter_append_basic(&filter, DBUS_TYPE_STRING, &name);
  dbus_message_iter_open_container(&filter, DBUS_TYPE_ARRAY, "(us)", &kinds);
  for (const char* mime : {"image/jpeg", "image/png", "image/webp", "image/gif", "image/bmp"}) {
    const dbus_uint32_t byMime = 1;
    dbus_message_iter_open_container(&kinds, DBUS_TYPE_STRUCT, nullptr, &kind);
    dbus_message_iter_append_basic(&kind, DBUS_TYPE_UINT32, &byMime);
    dbus_message_iter_append_basic(&kind, DBUS_TYPE_STRING, &mime);
    dbus_message_iter_close_container(&kinds, &kind);
  }
  dbus_message_iter_close_container(&filter, &kinds);
  dbus_message_iter_close_container(&filters, &filter);
  dbus_message_iter_close_container(&variant, &filters);
  dbus_message_iter_close_container(&entry, &variant);
  dbus_message_iter_close_container(dict, &entry);
}

// The "uris" of a Response signal's results when the grown-up picked (response 0).
std::vector<std::string> urisOf(DBusMessage* signal) {
  // Stays empty when the chooser was cancelled, when the message has another shape or when no
  // address is a local file; the caller cannot tell these apart.
  std::vector<std::string> out;
  DBusMessageIter it, dict, entry, variant, uris;
  if (!dbus_message_iter_init(signal, &it) ||
      dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_UINT32)
    return out;
  dbus_uint32_t response = 1;
  dbus_message_iter_get_basic(&it, &response);
  if (response != 0 || !dbus_message_iter_next(&it) ||
      dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_ARRAY)
    return out;
  dbus_message_iter_recurse(&it, &dict);
  for (; dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_DICT_ENTRY;
       dbus_message_iter_next(&dict)) {
    dbus_message_iter_recurse(&dict, &entry);
    const char* key = nullptr;
    dbus_message_iter_get_basic(&entry, &key);
    if (!key || std::string(key) != "uris" || !dbus_message_iter_next(&entry)) continue;
    dbus_message_iter_recurse(&entry, &variant);
    if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_ARRAY) continue;
    dbus_message_iter_recurse(&variant, &uris);
    for (; dbus_message_iter_get_arg_type(&uris) == DBUS_TYPE_STRING;
         dbus_message_iter_next(&uris)) {
      const char* uri = nullptr;
      dbus_message_iter_get_basic(&uris, &uri);
      if (uri) {
        const std::string path = pathOfFileUri(uri);
        if (!path.empty()) out.push_back(path);
      }
    }
  }
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string pathOfFileUri(const std::string& uri) {
  const std::string scheme = "file://";
  if (uri.rfind(scheme, 0) != 0) return "";
  std::string path;
  for (size_t i = scheme.size(); i < uri.size(); ++i) {
    if (uri[i] == '%' && i + 2 < uri.size() + 0 && hexDigit(uri[i + 1]) >= 0 &&
        hexDigit(uri[i + 2]) >= 0) {
      path += static_cast<char>(hexDigit(uri[i + 1]) * 16 + hexDigit(uri[i + 2]));
      i += 2;
    } else {
      path += uri[i];
    }
  }
  // Only a local, absolute path without a NUL: a host name or a trick goes no further.
  if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) return "";
  return path;
}

namespace {

// The session bus the environment names now. libdbus reads DBUS_SESSION_BUS_ADDRESS once a
// process, at its first connection to the session (SDL makes one when it starts), and
// keeps that address until it is shut down: a session changed since then would not be
// the one asked.
DBusConnection* sessionBus(DBusError* err) {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!address || !*address) return dbus_bus_get_private(DBUS_BUS_SESSION, err);
  DBusConnection* c = dbus_connection_open_private(address, err);
  // A connection opened by address is not yet registered with the bus, while dbus_bus_get_private
  // does that itself. Without it there is no unique name, and choose() builds the request's path
  // from that name.
  if (c && !dbus_bus_register(c, err)) {
    dbus_connection_close(c);
    dbus_connection_unref(c);
    return nullptr;
  }
  return c;
}

}  // namespace

PortalChooser::~PortalChooser() {
  // The waiting thread uses this object, so it is joined before the members go. It sees stop_
  // after at most one 250 ms read; if the callback is already running, the join waits for it to
  // return.
  stop_ = true;
  if (waiting_.joinable()) waiting_.join();
}

bool PortalChooser::choose(const std::string& title,
                           std::function<void(std::vector<std::string>)> chosen) {
  if (open_) return false;
  // The last wait is over but its thread is still joinable, and assigning to a joinable
  // std::thread ends the program.
  if (waiting_.joinable()) waiting_.join();
  auto connection = std::make_shared<Connection>();
  DBusError err;
  dbus_error_init(&err);
  connection->c = sessionBus(&err);
  dbus_error_free(&err);
  if (!connection->c) return false;
  // By default libdbus ends the process when a bus connection is lost; here a lost bus ends just
  // the wait.
  dbus_connection_set_exit_on_disconnect(connection->c, FALSE);
  if (!portalThere(connection->c)) return false;

  // The request's object path is known before the call, so its answer cannot be missed.
  std::string sender = dbus_bus_get_unique_name(connection->c);
  // ":1.42" becomes "1_42", so the request's path ends in "/request/1_42/tilly_photos". The token
  // can be fixed because each call of choose() has a connection with its own unique name.
  if (!sender.empty() && sender[0] == ':') sender.erase(0, 1);
  for (char& ch : sender)
    if (ch == '.') ch = '_';
  const std::string token = "tilly_photos";
  const std::string request = std::string(kPath) + "/request/" + sender + "/" + token;
  const std::string match =
      "type='signal',interface='org.freedesktop.portal.Request',"
      "member='Response',path='" +
      request + "'";
  // Passing err makes this wait for the bus's reply, so the subscription stands before the call
  // goes out.
  dbus_bus_add_match(connection->c, match.c_str(), &err);
  if (dbus_error_is_set(&err)) {
    dbus_error_free(&err);
    return false;
  }

  DBusMessage* call = dbus_message_new_method_call(
      kPortal, kPath, "org.freedesktop.portal.FileChooser", "OpenFile");
  DBusMessageIter args, dict;
  dbus_message_iter_init_append(call, &args);
  const char* parent = "";
  const char* text = title.c_str();
  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &parent);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &text);
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &dict);
  const char* tokenText = token.c_str();
  dictEntry(&dict, "handle_token", DBUS_TYPE_STRING, "s", &tokenText);
  const dbus_bool_t many = TRUE;
  dictEntry(&dict, "multiple", DBUS_TYPE_BOOLEAN, "b", &many);
  pictureFilter(&dict);
  dbus_message_iter_close_container(&args, &dict);
  DBusMessage* reply =
      dbus_connection_send_with_reply_and_block(connection->c, call, kCallMs, &err);
  dbus_message_unref(call);
  if (!reply) {
    log::warn(std::string("photos: the desktop's file chooser did not answer: ") +
              (err.message ? err.message : "no reason given"));
    dbus_error_free(&err);
    return false;
  }
  // The reply says only that the request was taken; the picked files come later, in the Response
  // signal.
  dbus_message_unref(reply);

  // Set before the thread starts: set afterwards, it could overwrite the false of a thread already
  // done, and later choosers would be refused.
  open_ = true;
  stop_ = false;
  waiting_ = std::thread([this, connection, request, chosen = std::move(chosen)] {
    const auto until = std::chrono::steady_clock::now() + kMostWait;
    std::vector<std::string> picked;
    bool answered = false;
    // Each read waits at most 250 ms, so stop_ and the time limit are looked at about four times a
    // second. A lost connection makes the read return false and ends the loop.
    while (!answered && !stop_ && std::chrono::steady_clock::now() < until &&
           dbus_connection_read_write(connection->c, 250)) {
      while (DBusMessage* m = dbus_connection_pop_message(connection->c)) {
        if (dbus_message_is_signal(m, "org.freedesktop.portal.Request", "Response") &&
            request == (dbus_message_get_path(m) ? dbus_message_get_path(m) : "")) {
          picked = urisOf(m);
          answered = true;
        }
        dbus_message_unref(m);
      }
    }
    open_ = false;
    // Runs with an empty list after a cancel, a timeout or a lost connection, so the caller hears
    // of the end in those cases too.
    if (!stop_) chosen(std::move(picked));
  });
  return true;
}

}  // namespace engine
