// Text into pixels with SDL_ttf: the fonts that fontconfig finds for Latin, Greek,
// Cyrillic, CJK and Thai, chosen glyph by glyph, with words wrapped at a width (CJK may
// break between any two letters, Thai between the words libthai finds). Lines are centred.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/line_breaker.hpp"
#include "engine/core/types.hpp"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Fonts {
 public:
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // An RGBA32 surface of the text (caller frees it); nullptr when no font could be opened.
  SDL_Surface* render(const std::string& utf8, float pixelSize, Colour colour, int wrapWidth,
                      bool bold);
  // The lines render() would draw, as text, without the spaces they end with.
  std::vector<std::string> lines(const std::string& utf8, float pixelSize, int wrapWidth,
                                 bool bold);
  // Font files in the order they are asked for a glyph.
  const std::vector<std::string>& files(bool bold) const { return bold ? bold_ : regular_; }

 private:
  struct Text;
  struct Coverage;
  struct Metrics {
    int ascent, descent, lineHeight;
  };
  Text shape(const std::string& utf8, int size, bool bold);
  template <typename Fn>
  void eachRun(const Text& t, size_t from, size_t to, Fn&& fn);  // runs of one font
  int width(const Text& t, size_t from, size_t to);
  std::vector<LineSpan> layout(const Text& t, int wrapWidth);
  Metrics metrics(const Text& t, TTF_Font* primary);
  void drawLine(const Text& t, LineSpan line, int x, int top, int ascent, Coverage& out);
  TTF_Font* font(size_t index, int size, bool bold);
  size_t fontFor(uint32_t cp, int size, bool bold);
  std::vector<std::string> regular_, bold_;
  std::map<std::tuple<size_t, int, bool>, TTF_Font*> open_;
  std::map<std::pair<uint32_t, bool>, size_t> glyphFont_;
};

}  // namespace engine
