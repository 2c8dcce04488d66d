// Text into pixels with SDL_ttf: the fonts that fontconfig finds for Latin, Greek,
// Cyrillic, CJK and Thai, chosen glyph by glyph, with words wrapped at a width
// (CJK and Thai may break between any two letters). Lines are centred.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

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
  SDL_Surface* render(const std::string& utf8, float pixelSize, Color color, int wrapWidth, bool bold);
  // Font files in the order they are asked for a glyph.
  const std::vector<std::string>& files(bool bold) const { return bold ? bold_ : regular_; }

 private:
  struct Run;
  TTF_Font* font(size_t index, int size, bool bold);
  size_t fontFor(uint32_t cp, int size, bool bold);
  std::vector<std::string> regular_, bold_;
  std::map<std::tuple<size_t, int, bool>, TTF_Font*> open_;
  std::map<std::pair<uint32_t, bool>, size_t> glyphFont_;
};

}  // namespace engine
