/*
 * Answers the game's platform calls by asking the page and turning its replies into strings,
 * results and records. The options are looked at first: they can replace the language, the system
 * version and the time, or refuse a link, a mail or a save before the page hears of it. A save
 * takes two steps: savePicture() files the name in shared_ under the page's ticket, and
 * laterAnswer(), given that ticket, builds the final result once the page has an outcome.
 */
#include "engine/backend/web/web_platform.hpp"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/backend/sdl_free/kept_pictures.hpp"
#include "engine/backend/sdl_free/locale.hpp"
#include "engine/backend/web/page_bridge.hpp"
#include "engine/backend/web/pictures.hpp"
#include "engine/core/log.hpp"
#include "engine/core/settings_text.hpp"

namespace engine::web {
namespace {

// Works byte by byte, so a UTF-8 letter becomes one escape for each of its bytes: é (C3 A9) gives
// %C3%A9.
std::string percentEncoded(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that c >> 4 stays within 0 to 15 for bytes above 127; a negative char would index
  // outside hex.
  for (unsigned char c : s) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Copies a malloc'd reply and frees it, so the caller must not use the pointer again. Null gives
// an empty string.
std::string taken(char* text) {
  std::string s = text ? text : "";
  std::free(text);
  return s;
}

}  // namespace

std::string mailtoAddress(const MailDraft& draft) {
  // The address part keeps its '@'; everything after the '?' is escaped whole.
  std::string to;
  // Dropped rather than escaped: a '?', '&' or '#' left here would end the address early and spill
  // into the fields that follow.
  for (char c : draft.to)
    if (c != '?' && c != '&' && c != '#' && static_cast<unsigned char>(c) > ' ') to += c;
  return "mailto:" + to + "?subject=" + percentEncoded(draft.subject) +
         "&body=" + percentEncoded(draft.body);
}

std::string languageOfBrowser(const std::string& languages) {
  size_t start = 0;
  // For "de-AT,de,en" the first tag ends at 5, is tried as de_AT, and the next starts at 6. An
  // empty list is tried once, as an empty tag.
  while (start <= languages.size()) {
    size_t end = languages.find(',', start);
    if (end == std::string::npos) end = languages.size();
    std::string tag = languages.substr(start, end - start);
    for (char& c : tag)
      if (c == '-') c = '_';
    if (auto code = languageOfLocale(tag); !code.empty()) return code;
    start = end + 1;
  }
  return "en";
}

bool WebPlatform::openUrl(const std::string& address) {
  if (!options_.openOk) {
    log::info("open: refused by --open fail: " + address);
    return false;
  }
  return tilly_page_open(address.c_str()) != 0;
}

bool WebPlatform::composeMail(const MailDraft& draft) {
  if (!options_.mailOk) return false;
  return tilly_page_mail(mailtoAddress(draft).c_str()) != 0;
}

SaveResult WebPlatform::savePicture(const Pixels& pixels) {
  SaveResult r;
  if (!options_.saveOk) {
    r.why = "refused by --save fail";
    return r;
  }
  const std::vector<uint8_t> png = encodePng(pixels);
  if (png.empty()) {
    r.why = "the picture is empty";
    return r;
  }
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d-%02d-%02d", t.tm_year + 1900,
                t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  const std::string name = options_.game + " " + stamp + ".png";
  // Done before the page is asked, so the copy does not depend on the browser taking the save.
  keepDrawing(png, options_.game + " " + stamp);
  const int ticket = tilly_page_save(png.data(), static_cast<int>(png.size()), name.c_str());
  if (!ticket) {
    r.why = "the browser took neither a share nor a download";
    return r;
  }
  shared_[static_cast<uint64_t>(ticket)] = name;
  // Not yet a success: the caller passes this number to laterAnswer() until it gets a result.
  r.later = static_cast<uint64_t>(ticket);
  return r;
}

std::optional<SaveResult> WebPlatform::laterAnswer(uint64_t later) {
  const int answer = tilly_page_save_answer(static_cast<int>(later));
  // Still open, so the name stays in shared_ for the next call.
  if (answer == kSaveUnanswered) return std::nullopt;
  SaveResult r;
  const auto name = shared_.find(later);
  // A ticket without a name here, such as one already answered, counts as failed whatever the page
  // says.
  if ((answer == kSaveSaved || answer == kSaveShared) && name != shared_.end()) {
    r.ok = true;
    r.file = name->second;
    // Handed to the share sheet, the person chose where it went; else it is a download.
    r.where = answer == kSaveShared ? SaveResult::Where::Share : SaveResult::Where::Download;
    r.place = name->second;
  } else {
    r.why = answer == kSaveCancelled ? "the share sheet was closed without saving"
                                     : "the browser took neither a share nor a download";
  }
  // Comes last because name points into shared_; failed saves are erased too, so entries do not
  // pile up.
  shared_.erase(later);
  return r;
}

std::string WebPlatform::language() {
  if (options_.language) return *options_.language;
  return languageOfBrowser(taken(tilly_page_languages()));
}

std::string WebPlatform::osVersion() {
  if (options_.osVersion) return *options_.osVersion;
  return taken(tilly_page_os());
}

LocalTime WebPlatform::localTime() {
  if (options_.clock) return *options_.clock;
  const int minutes = tilly_page_local_minutes();
  // 1439 gives 23:59, and 1440 wraps round to 0:00.
  return LocalTime{minutes / 60 % 24, minutes % 60};
}

// Capped as the desktop's file is: a stored value of any other size is not ours.
std::string WebPlatform::readSettings() {
  std::string text = taken(tilly_page_settings_read());
  return text.size() <= settings::kLargest ? text : std::string();
}

Result<> WebPlatform::writeSettings(const std::string& text) {
  // The same limit as in readSettings(), which would otherwise discard at the next start what was
  // stored here.
  if (text.size() > settings::kLargest)
    return Failure{"the settings are larger than the browser's store for them may be"};
  if (tilly_page_settings_write(text.c_str())) return {};
  return Failure{"the browser's local storage refused it"};
}

std::optional<std::string> WebPlatform::readPage(const std::string& name) {
  int size = 0;
  uint8_t* bytes = tilly_page_kept_read(name.c_str(), &size);
  if (!bytes) return std::nullopt;
  // Built from the size, not up to a zero byte, so a binary record comes through whole.
  std::string record(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
  std::free(bytes);
  return record;
}

// True means that the page took the record; IndexedDB can still refuse it later, which is not
// reported here.
bool WebPlatform::writePage(const std::string& name, const std::string& record, std::string* why) {
  if (tilly_page_kept_write(name.c_str(), reinterpret_cast<const uint8_t*>(record.data()),
                            static_cast<int>(record.size())))
    return true;
  if (why) *why = "the browser's storage refused it";
  return false;
}

}  // namespace engine::web
