/*
 * Reads picture files through SDL_image into SDL surfaces or packed pixel buffers, works on their
 * alpha bytes, and encodes PNG into memory. The loaders share one path: load, convert to a fixed
 * format, free the first surface and hand the converted one over. The alpha helpers need a surface
 * already in RGBA32, four bytes a pixel with alpha at offset 3, and step from row to row by pitch,
 * since SDL may pad rows. PNG encoding writes through a custom SDL_RWops whose callbacks append to
 * a byte vector.
 */
#include "engine/backend/sdl/surfaces.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

SDL_Surface* loadRgbaSurface(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return nullptr;
  // The conversion makes a second surface, so the loaded one is freed whether or not it worked; a
  // failed conversion reaches the caller as nullptr.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return rgba;
}

SDL_Surface* loadPictureSurface(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return nullptr;
  const SDL_PixelFormat& f = *loaded->format;
  // Each test rules out one source of transparency: a palette, whose entries can carry alpha, an
  // alpha format, an alpha mask, and a colour key (SDL_GetColorKey returns 0 when there is one). A
  // 24-bit RGB picture passes them all and becomes RGB888; a palette picture goes to RGBA32 even
  // if all its colours are opaque.
  const bool noAlpha = !SDL_ISPIXELFORMAT_INDEXED(f.format) && !SDL_ISPIXELFORMAT_ALPHA(f.format) &&
                       f.Amask == 0 && SDL_GetColorKey(loaded, nullptr) != 0;
  SDL_Surface* out = SDL_ConvertSurfaceFormat(
      loaded, noAlpha ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return out;
}

SDL_Surface* loadMaskSurface(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return nullptr;
  // This has to be asked of the surface as loaded: after the conversion below every picture has an
  // alpha channel, and the difference would be lost.
  bool hasAlpha = SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) || loaded->format->Amask != 0 ||
                  SDL_GetColorKey(loaded, nullptr) == 0;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba || hasAlpha) return rgba;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    auto* row = static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      uint8_t* p = row + x * 4;
      // The weights add up to 1000, so white gives 255 and black 0, while pure red gives 255 * 299
      // / 1000 = 76. The colour bytes stay as they were.
      p[3] = static_cast<uint8_t>((p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000);
    }
  }
  SDL_UnlockSurface(rgba);
  return rgba;
}

std::vector<uint8_t> alphaOf(SDL_Surface* rgba) {
  // The result is packed, width bytes a row without the surface's padding, which is the layout
  // applyMask expects of its mask.
  std::vector<uint8_t> alpha(static_cast<size_t>(rgba->w) * rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) alpha[static_cast<size_t>(y) * rgba->w + x] = row[x * 4 + 3];
  }
  SDL_UnlockSurface(rgba);
  return alpha;
}

// Takes the nearest mask pixel, without smoothing. An empty mask leaves the image as it is.
void applyMask(SDL_Surface* image, const uint8_t* mask, int maskWidth, int maskHeight) {
  if (maskWidth <= 0 || maskHeight <= 0) return;
  // The mask column under each image column, found once for every row.
  std::vector<int> column(static_cast<size_t>(image->w));
  // Sampling at pixel centres keeps the index below maskWidth. With an image 4 wide and a mask 2
  // wide, the columns come to 0.25, 0.75, 1.25 and 1.75, so 0, 0, 1, 1.
  for (int x = 0; x < image->w; ++x)
    column[static_cast<size_t>(x)] = static_cast<int>((x + 0.5) * maskWidth / image->w);
  SDL_LockSurface(image);
  for (int y = 0; y < image->h; ++y) {
    const int my = static_cast<int>((y + 0.5) * maskHeight / image->h);
    auto* row = static_cast<uint8_t*>(image->pixels) + static_cast<size_t>(y) * image->pitch;
    const uint8_t* mrow = mask + static_cast<size_t>(my) * maskWidth;
    // Dividing by 255 lets an opaque pixel take the mask's value exactly; 128 under a mask of 128
    // becomes 16384 / 255 = 64.
    for (int x = 0; x < image->w; ++x)
      row[x * 4 + 3] =
          static_cast<uint8_t>(row[x * 4 + 3] * mrow[column[static_cast<size_t>(x)]] / 255);
  }
  SDL_UnlockSurface(image);
}

bool fullyOpaque(SDL_Surface* rgba) {
  SDL_LockSurface(rgba);
  bool opaque = true;
  for (int y = 0; y < rgba->h && opaque; ++y) {
    auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    // A row is read to its end, and the outer loop stops after the first row with a translucent
    // pixel. A surface without pixels counts as opaque.
    for (int x = 0; x < rgba->w; ++x) opaque &= row[x * 4 + 3] == 255;
  }
  SDL_UnlockSurface(rgba);
  return opaque;
}

namespace {

// An SDL_RWops that appends what is written to a byte vector.
Sint64 sizeOf(SDL_RWops* rw) {
  return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size());
}
Sint64 seekIn(SDL_RWops* rw, Sint64 offset, int whence) {
  // Encoders only ask where they are; the stream only grows.
  return (whence == RW_SEEK_CUR && offset == 0) || (whence == RW_SEEK_END && offset == 0)
             ? sizeOf(rw)
             : -1;
}
size_t readNone(SDL_RWops*, void*, size_t, size_t) { return 0; }
// Returns the number of items, not bytes, as SDL's write callback must; a smaller number would
// mean a failed write.
size_t writeTo(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size * count);
  return count;
}
// Frees only the SDL_RWops; the vector behind data1 belongs to encodePng.
int closeRw(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

std::optional<std::vector<uint8_t>> encodePng(const Pixels& pixels, std::string* why) {
  // The size must match exactly, because SDL will read height rows of width * 4 bytes straight
  // from this buffer.
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() != static_cast<size_t>(pixels.width) * pixels.height * 4) {
    if (why) *why = "the picture is empty";
    return std::nullopt;
  }
  // The surface borrows the pixels without copying them, so they must outlive it, and
  // SDL_FreeSurface leaves them alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.rgba.data()),
                                                      pixels.width, pixels.height, 32,
                                                      pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    if (why) *why = SDL_GetError();
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    SDL_FreeSurface(s);
    if (why) *why = SDL_GetError();
    return std::nullopt;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = sizeOf;
  rw->seek = seekIn;
  rw->read = readNone;
  rw->write = writeTo;
  rw->close = closeRw;
  rw->hidden.unknown.data1 = &bytes;
  // The final 1 makes SDL_image close the stream, which runs closeRw, so rw must not be freed
  // again here.
  int rc = IMG_SavePNG_RW(s, rw, 1);
  SDL_FreeSurface(s);
  if (rc != 0 || bytes.size() < 8) {
    if (why) *why = std::string("cannot encode the PNG: ") + IMG_GetError();
    return std::nullopt;
  }
  return bytes;
}

std::optional<Pixels> readPicture(const std::string& path) {
  SDL_Surface* s = loadRgbaSurface(path);
  if (!s) return std::nullopt;
  Pixels p;
  p.width = s->w;
  p.height = s->h;
  p.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
  SDL_LockSurface(s);
  // Copied row by row because pitch can exceed width * 4, while Pixels holds its rows without
  // gaps.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(p.rgba.data() + static_cast<size_t>(y) * s->w * 4,
                static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                static_cast<size_t>(s->w) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return p;
}

}  // namespace engine
