// How a texture was made, so that a renderer can make it again when its device or its
// context loses every texture: a picture file, a picture clipped by a mask, a text, or
// pixels the game made.
// Every backend keeps one beside each texture it makes.
#pragma once
#include <memory>
#include <string>

#include "engine/core/types.hpp"

namespace engine {

struct Pixels;

struct TextureRecipe {
  enum class Kind { File, Masked, Text, Pixels } kind = Kind::File;
  std::string path;                                  // File
  std::shared_ptr<const TextureRecipe> image, mask;  // Masked
  std::string text;                                  // Text, and how it is drawn
  float pixelSize = 0;
  Colour colour;
  int wrapWidth = 0;
  bool bold = false;
  std::shared_ptr<const engine::Pixels> pixels;  // Pixels

  static std::shared_ptr<const TextureRecipe> file(const std::string& path) {
    auto r = std::make_shared<TextureRecipe>();
    r->path = path;
    return r;
  }
  static std::shared_ptr<const TextureRecipe> masked(std::shared_ptr<const TextureRecipe> image,
                                                     std::shared_ptr<const TextureRecipe> mask) {
    auto r = std::make_shared<TextureRecipe>();
    r->kind = Kind::Masked;
    r->image = std::move(image);
    r->mask = std::move(mask);
    return r;
  }
  static std::shared_ptr<const TextureRecipe> ofPixels(std::shared_ptr<const engine::Pixels> p) {
    auto r = std::make_shared<TextureRecipe>();
    r->kind = Kind::Pixels;
    r->pixels = std::move(p);
    return r;
  }
  static std::shared_ptr<const TextureRecipe> ofText(const std::string& utf8, float pixelSize,
                                                     Colour colour, int wrapWidth, bool bold) {
    auto r = std::make_shared<TextureRecipe>();
    r->kind = Kind::Text;
    r->text = utf8;
    r->pixelSize = pixelSize;
    r->colour = colour;
    r->wrapWidth = wrapWidth;
    r->bold = bold;
    return r;
  }
};

}  // namespace engine
