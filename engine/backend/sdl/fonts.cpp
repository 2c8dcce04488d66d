#include "engine/backend/sdl/fonts.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <tuple>

#include "engine/backend/sdl_free/thai_words.hpp"
#include "engine/core/log.hpp"
#include "engine/core/utf8.hpp"

// fontconfig leaves a few blocks of its parsed configuration unreachable; sanitizer
// builds' leak checker is told so, rather than blaming every run that draws text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace engine {
namespace {

// Letters of each script the game's 21 languages are written in. For each group the first
// font (in fontconfig's order for sans-serif) that has all of them joins the list, so that
// a Japanese line does not mix the kana of one font with the kanji of another.
const std::vector<std::vector<uint32_t>>& scriptGroups() {
  static const std::vector<std::vector<uint32_t>> groups = {
      {'A', 0x00E9 /* é */, 0x0103 /* ă */, 0x1EA1 /* ạ */},
      {0x03A9 /* Ω */},
      {0x0416 /* Ж */},
      {0x3042 /* あ */, 0x30A2 /* ア */, 0x4E2D /* 中 */, 0x4FA1 /* 価 */, 0x8BC4 /* 评 */},
      {0xD55C /* 한 */, 0xAC10 /* 감 */},
      {0x0E01 /* ก */, 0x0E33 /* ำ */},
      {0xFF01 /* ！ */, 0x3002 /* 。 */}};
  return groups;
}

// SDL_ttf reads TrueType and OpenType outlines; bitmap-only formats would look wrong.
bool outlineFile(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

FcPattern* sansPattern(bool bold) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
  if (!pattern) return nullptr;
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

std::vector<std::string> findFonts(bool bold) {
  std::vector<std::string> files;
  FcPattern* pattern = sansPattern(bold);
  if (!pattern) return files;
  FcResult result;
  FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
  if (sorted) {
    for (const auto& group : scriptGroups()) {
      // All of the group from one font if any has them, else its first letter.
      for (size_t need : {group.size(), size_t(1)}) {
        std::string chosen;
        for (int i = 0; i < sorted->nfont && chosen.empty(); ++i) {
          FcCharSet* chars = nullptr;
          FcChar8* file = nullptr;
          if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &chars) != FcResultMatch ||
              FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
          std::string path = reinterpret_cast<const char*>(file);
          if (!outlineFile(path)) continue;
          size_t has = 0;
          for (size_t k = 0; k < need; ++k) has += FcCharSetHasChar(chars, group[k]) ? 1 : 0;
          if (has == need) chosen = path;
        }
        if (chosen.empty()) continue;
        if (std::find(files.begin(), files.end(), chosen) == files.end()) files.push_back(chosen);
        break;
      }
    }
    FcFontSetDestroy(sorted);
  }
  FcPatternDestroy(pattern);
  return files;
}

// A font file that has this letter, for letters none of the script fonts has; "" if none.
std::string fontWith(uint32_t cp, bool bold) {
  static std::mutex lock;
  std::lock_guard<std::mutex> g(lock);
  FcPattern* pattern = sansPattern(bold);
  if (!pattern) return "";
  FcCharSet* want = FcCharSetCreate();
  FcCharSetAddChar(want, cp);
  FcPatternAddCharSet(pattern, FC_CHARSET, want);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string path;
  FcCharSet* has = nullptr;
  FcChar8* file = nullptr;
  if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
      FcCharSetHasChar(has, cp) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      outlineFile(reinterpret_cast<const char*>(file)))
    path = reinterpret_cast<const char*>(file);
  if (match) FcPatternDestroy(match);
  FcCharSetDestroy(want);
  FcPatternDestroy(pattern);
  return path;
}

// A letter that the font of cp's script has for certain (0 for scripts one font covers).
uint32_t scriptSample(uint32_t cp) {
  if ((cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) ||
      (cp >= 0xAC00 && cp <= 0xD7AF))
    return 0xD55C;  // Hangul
  if ((cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x9FFF) ||
      (cp >= 0xF900 && cp <= 0xFAFF))
    return 0x4FA1;                                  // kana and ideographs
  if (cp >= 0x0E00 && cp <= 0x0E7F) return 0x0E01;  // Thai
  return 0;
}

bool isSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

}  // namespace

// A text to draw: its letters, each with the font it is drawn in.
struct Fonts::Text {
  std::vector<uint32_t> cps;
  std::vector<size_t> fontOf;
  int size = 0;
  bool bold = false;
};

// One channel of coverage, as tall as the lines; the text takes its colour at the end.
struct Fonts::Coverage {
  int width = 0, height = 0;
  std::vector<uint8_t> alpha;
};

Fonts::Fonts() {
  // Asking fontconfig takes a while and its answer does not change during a run.
  static std::once_flag once;
  static std::vector<std::string> regular, bold;
  std::call_once(once, [] {
    FcInit();
    regular = findFonts(false);
    bold = findFonts(true);
  });
  if (TTF_Init() != 0) log::warn(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
  regular_ = regular;
  bold_ = bold;
  if (regular_.empty()) log::warn("text: fontconfig found no font; text will not show");
  if (bold_.empty()) bold_ = regular_;
}

Fonts::~Fonts() {
  for (auto& [key, f] : open_) TTF_CloseFont(f);
  TTF_Quit();
}

TTF_Font* Fonts::font(size_t index, int size, bool bold) {
  auto key = std::make_tuple(index, size, bold);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  // Alerts use a handful of sizes; a runaway caller must not keep every size open.
  if (open_.size() >= 48) {
    for (auto& [k, f] : open_) TTF_CloseFont(f);
    open_.clear();
  }
  const auto& list = files(bold);
  if (index >= list.size()) return nullptr;
  TTF_Font* f = TTF_OpenFont(list[index].c_str(), size);
  if (!f) {
    log::warn("text: cannot open " + list[index] + ": " + TTF_GetError());
    return nullptr;
  }
  // A bold face that fontconfig could only match with the regular file is drawn bold.
  if (bold && std::find(regular_.begin(), regular_.end(), list[index]) != regular_.end())
    TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  // Thai needs its shaper to place vowel and tone marks; every other script shapes well
  // as the font's default.
  if (TTF_GlyphIsProvided32(f, 0x0E01) && !TTF_GlyphIsProvided32(f, 0x0416))
    TTF_SetFontScriptName(f, "Thai");
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  open_[key] = f;
  return f;
}

size_t Fonts::fontFor(uint32_t cp, int size, bool bold) {
  auto key = std::make_pair(cp, bold);
  if (auto it = glyphFont_.find(key); it != glyphFont_.end()) return it->second;
  // Letters of a script come from that script's font where it has them, so that a
  // fallback font with a few of them does not mix its shapes into the line.
  const uint32_t sample = scriptSample(cp);
  size_t chosen = files(bold).size();
  for (int pass = sample ? 0 : 1; pass < 2 && chosen == files(bold).size(); ++pass) {
    for (size_t i = 0; i < files(bold).size(); ++i) {
      TTF_Font* f = font(i, size, bold);
      if (f && TTF_GlyphIsProvided32(f, cp) && (pass == 1 || TTF_GlyphIsProvided32(f, sample))) {
        chosen = i;
        break;
      }
    }
  }
  if (chosen == files(bold).size()) chosen = 0;
  if (chosen == 0 && !(files(bold).empty()) &&
      !(font(0, size, bold) && TTF_GlyphIsProvided32(font(0, size, bold), cp)) && cp > ' ' &&
      !isSpace(cp)) {
    // A letter of none of the expected scripts: ask fontconfig for a font that has it.
    std::string extra = fontWith(cp, bold);
    auto& list = bold ? bold_ : regular_;
    if (!extra.empty() && std::find(list.begin(), list.end(), extra) == list.end() &&
        list.size() < 16) {
      list.push_back(extra);
      chosen = list.size() - 1;
    } else if (!extra.empty()) {
      chosen = static_cast<size_t>(std::find(list.begin(), list.end(), extra) - list.begin());
    }
  }
  glyphFont_[key] = chosen;
  return chosen;
}

Fonts::Text Fonts::shape(const std::string& utf8, int size, bool bold) {
  Text t{utf8::decode(utf8), {}, size, bold};
  // Spaces, line breaks and combining accents go with the letter before.
  t.fontOf.assign(t.cps.size(), 0);
  for (size_t i = 0; i < t.cps.size(); ++i) {
    const uint32_t cp = t.cps[i];
    const bool follows = i > 0 && (isSpace(cp) || cp == '\n' || (cp >= 0x0300 && cp <= 0x036F));
    t.fontOf[i] = follows ? t.fontOf[i - 1] : fontFor(cp, size, bold);
  }
  return t;
}

template <typename Fn>
void Fonts::eachRun(const Text& t, size_t from, size_t to, Fn&& fn) {
  for (size_t i = from; i < to;) {
    size_t j = i;
    std::string piece;
    while (j < to && t.fontOf[j] == t.fontOf[i]) utf8::append(piece, t.cps[j++]);
    fn(font(t.fontOf[i], t.size, t.bold), piece, i, j);
    i = j;
  }
}

int Fonts::width(const Text& t, size_t from, size_t to) {
  int total = 0;
  eachRun(t, from, to, [&](TTF_Font* f, const std::string& piece, size_t, size_t) {
    int w = 0, h = 0;
    if (f) TTF_SizeUTF8(f, piece.c_str(), &w, &h);
    total += w;
  });
  return total;
}

Fonts::Metrics Fonts::metrics(const Text& t, TTF_Font* primary) {
  // Over every font the text uses, so that mixed scripts share one baseline.
  Metrics m{TTF_FontAscent(primary), -TTF_FontDescent(primary), 0};
  for (size_t i = 0; i < t.cps.size(); ++i)
    if (TTF_Font* f = font(t.fontOf[i], t.size, t.bold)) {
      m.ascent = std::max(m.ascent, TTF_FontAscent(f));
      m.descent = std::max(m.descent, -TTF_FontDescent(f));
    }
  m.lineHeight = std::max(m.ascent + m.descent, TTF_FontLineSkip(primary));
  return m;
}

void Fonts::drawLine(const Text& t, LineSpan line, int x, int top, int ascent, Coverage& out) {
  // Every run is drawn white and only its coverage kept.
  eachRun(t, line.from, line.to, [&](TTF_Font* f, const std::string& piece, size_t a, size_t b) {
    const bool blank = std::all_of(t.cps.begin() + static_cast<std::ptrdiff_t>(a),
                                   t.cps.begin() + static_cast<std::ptrdiff_t>(b), isSpace);
    if (f && !blank) {
      if (SDL_Surface* run =
              TTF_RenderUTF8_Blended(f, piece.c_str(), SDL_Color{255, 255, 255, 255})) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(run);
        if (argb) {
          SDL_LockSurface(argb);
          const int y0 = top + (ascent - TTF_FontAscent(f));
          for (int y = 0; y < argb->h; ++y) {
            const int ty = y0 + y;
            if (ty < 0 || ty >= out.height) continue;
            auto* row = static_cast<const uint32_t*>(argb->pixels) +
                        static_cast<size_t>(y) * (argb->pitch / 4);
            for (int xx = 0; xx < argb->w; ++xx) {
              const int tx = x + xx;
              if (tx < 0 || tx >= out.width) continue;
              const uint32_t sa = row[xx] >> 24;
              uint8_t& da = out.alpha[static_cast<size_t>(ty) * out.width + tx];
              da = static_cast<uint8_t>(sa + da * (255 - sa) / 255);
            }
          }
          SDL_UnlockSurface(argb);
          SDL_FreeSurface(argb);
        }
      }
    }
    int w = 0, h = 0;
    if (f) TTF_SizeUTF8(f, piece.c_str(), &w, &h);
    x += w;
  });
}

namespace {

SDL_Surface* tinted(const std::vector<uint8_t>& alpha, int width, int height, Colour colour) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  SDL_LockSurface(out);
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(y) * out->pitch;
    for (int xx = 0; xx < width; ++xx) {
      row[xx * 4 + 0] = colour.r;
      row[xx * 4 + 1] = colour.g;
      row[xx * 4 + 2] = colour.b;
      row[xx * 4 + 3] =
          static_cast<uint8_t>(alpha[static_cast<size_t>(y) * width + xx] * colour.a / 255);
    }
  }
  SDL_UnlockSurface(out);
  return out;
}

}  // namespace

std::vector<std::string> Fonts::lines(const std::string& utf8, float pixelSize, int wrapWidth,
                                      bool bold) {
  const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 512);
  std::vector<std::string> out;
  if (files(bold).empty() || !font(0, size, bold)) return out;
  const Text t = shape(utf8, size, bold);
  for (LineSpan line : layout(t, wrapWidth)) {
    std::string text;
    for (size_t i = line.from; i < line.to; ++i) utf8::append(text, t.cps[i]);
    out.push_back(text);
  }
  return out;
}

std::vector<LineSpan> Fonts::layout(const Text& t, int wrapWidth) {
  return breakLines(
      t.cps, wrapWidth, [&](size_t from, size_t to) { return width(t, from, to); },
      thaiWordStarts(t.cps));
}

SDL_Surface* Fonts::render(const std::string& utf8, float pixelSize, Colour colour, int wrapWidth,
                           bool bold) {
  const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 512);
  if (files(bold).empty()) return nullptr;
  TTF_Font* primary = font(0, size, bold);
  if (!primary) return nullptr;

  const Text t = shape(utf8, size, bold);
  const std::vector<LineSpan> lines = layout(t, wrapWidth);
  const Metrics m = metrics(t, primary);

  std::vector<int> widths;
  Coverage c{1, std::max(1, m.lineHeight * static_cast<int>(lines.size())), {}};
  for (LineSpan line : lines) {
    widths.push_back(width(t, line.from, line.to));
    c.width = std::max(c.width, widths.back());
  }
  c.alpha.assign(static_cast<size_t>(c.width) * c.height, 0);
  // Lines are centred.
  for (size_t li = 0; li < lines.size(); ++li)
    drawLine(t, lines[li], (c.width - widths[li]) / 2, static_cast<int>(li) * m.lineHeight,
             m.ascent, c);
  return tinted(c.alpha, c.width, c.height, colour);
}

}  // namespace engine
