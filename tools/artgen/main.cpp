// artgen: draws every picture and synthesises every sound of Tilly.
//
//   artgen --out ASSETS --generated GENERATED   everything the build ships
//   artgen --contact-sheet DIR                  pages with every picture, to look at
//   artgen --out ASSETS --only NAME...          just these names (for quick looks)
//   artgen --out ASSETS --icons ICONS           and the app icon in the desktop's sizes
//
// Output is byte-identical from run to run: no clocks, fixed seeds, fixed encoder settings.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/art.hpp"
#include "audio/sounds.hpp"
#include "art/balloon_atlas.hpp"
#include "core/contact_sheet.hpp"
#include "core/jobs.hpp"
#include "core/raster.hpp"
#include "engine/display/twins.hpp"
#include "icons.hpp"
#include "game/shared/asset_manifest.hpp"

namespace {

struct Options {
  std::string out, generated, contactSheet, icons;
  std::set<std::string> only;
};

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error("missing value after " + a);
      return argv[++i];
    };
    if (a == "--out")
      o.out = next();
    else if (a == "--generated")
      o.generated = next();
    else if (a == "--contact-sheet")
      o.contactSheet = next();
    else if (a == "--icons")
      o.icons = next();
    else if (a == "--only") {
      while (i + 1 < argc && argv[i + 1][0] != '-') o.only.insert(argv[++i]);
    } else
      throw std::runtime_error("unknown argument " + a);
  }
  if (o.out.empty() && o.contactSheet.empty()) {
    throw std::runtime_error("usage: artgen --out DIR [--generated DIR] | --contact-sheet DIR");
  }
  return o;
}

const tilly::AssetSpec& specOf(const std::string& name) {
  for (const auto& s : tilly::assetManifest()) {
    if (s.name == name) return s;
  }
  throw std::runtime_error("picture not in the asset manifest: " + name);
}

void addPictureJobs(const artgen::Pictures& pictures, const Options& o, artgen::Jobs& jobs,
                    std::set<std::string>& made) {
  for (const auto& p : pictures) {
    const auto& spec = specOf(p.name);
    if (!made.insert(p.name).second) throw std::runtime_error("drawn twice: " + p.name);
    if (!o.only.empty() && !o.only.count(p.name)) continue;
    // Every twin the game may pick; a name that carries "@2x" is itself the smallest.
    const int smallest = engine::twins::factorOf(p.name);
    const int largest = tilly::largestTwin(spec);
    for (int factor : engine::twins::kFactors) {
      if (factor < smallest || factor > largest) continue;
      jobs.push_back([&p, spec, factor, dir = o.out] {
        cairo_surface_t* s = artgen::renderPicture(p, spec.width, spec.height, factor);
        artgen::writeImage(s, dir + "/" + engine::twins::name(p.name, factor));
        cairo_surface_destroy(s);
      });
    }
  }
}

void writeText(const std::string& file, const std::string& text) {
  FILE* f = std::fopen(file.c_str(), "wb");
  bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok) throw std::runtime_error("cannot write " + file);
}

// The browser's page fetches, of each picture, only the twin the game will draw on its
// screen: for the pictures the game shows at another scale than their own, it needs the
// scale. One line a picture: "plain name": the factor a twin needs per device pixel a
// content unit (a star's 2; the balloon atlas's 2 x 0.8, its frames' pixels being @2x).
void writeTwinScales(const std::string& dir, const std::string& atlas) {
  std::filesystem::create_directories(dir);
  const std::string file = dir + "/twin_scales.json";
  std::string json = "{";
  const char* comma = "\n";
  for (const auto& spec : tilly::assetManifest()) {
    if (tilly::isSound(spec)) continue;
    // An atlas's twins are named by pixels a unit of its frames' @2x size.
    const float scale =
        tilly::largestScale(spec) * float(spec.name == atlas ? engine::twins::factorOf(atlas) : 1);
    if (scale == 1) continue;
    char value[32];
    std::snprintf(value, sizeof value, "%g", double(scale));
    json += comma;
    json += "  \"" + engine::twins::name(spec.name, 1) + "\": " + value;
    comma = ",\n";
  }
  json += "\n}\n";
  writeText(file, json);
}

// The order the browser's page fetches in on a first visit (asset_manifest.hpp's waves):
// each wave's files by their plain names as shipped, and the scenes whose wave each is.
void writeFetchWaves(const std::string& dir) {
  std::filesystem::create_directories(dir);
  std::string scenes, waves;
  for (int w = 0; w < tilly::kFetchWaves; ++w) {
    const auto wave = tilly::FetchWave(w);
    for (const auto& scene : tilly::fetchWaveScenes(wave))
      scenes += (scenes.empty() ? "\n    \"" : ",\n    \"") + scene + "\": " + std::to_string(w);
    std::string names;
    for (const auto& spec : tilly::assetManifest())
      if (tilly::fetchWave(spec.name) == wave)
        names += (names.empty() ? "\"" : ", \"") +
                 engine::twins::name(tilly::shippedFile(spec.name), 1) + "\"";
    waves += (waves.empty() ? "\n    [" : ",\n    [") + names + "]";
  }
  writeText(dir + "/fetch_waves.json",
            "{\n  \"scenes\": {" + scenes + "\n  },\n  \"waves\": [" + waves + "\n  ]\n}\n");
}

int run(const Options& o) {
  const artgen::Pictures pictures = artgen::allPictures();
  if (!o.contactSheet.empty()) {
    artgen::writeContactSheet(pictures, o.contactSheet);
    return 0;
  }
  artgen::Jobs jobs;
  std::set<std::string> made;
  // The long tune goes first so that it overlaps everything else.
  const auto sounds = artgen::allSounds();
  for (const auto& s : sounds) {
    specOf(s.name);
    made.insert(s.name);
    if (!o.only.empty() && !o.only.count(s.name)) continue;
    jobs.push_back([&s, dir = o.out] { artgen::writeSound(s, dir); });
  }
  addPictureJobs(pictures, o, jobs, made);
  const std::string atlas = "balloonframes@2x.png";
  made.insert(atlas);
  if (!o.generated.empty() && o.only.empty()) {
    writeTwinScales(o.generated, atlas);
    writeFetchWaves(o.generated);
  }
  if (o.only.empty() || o.only.count(atlas)) {
    const int base = engine::twins::factorOf(atlas);
    for (int factor : engine::twins::kAtlasFactors) {
      jobs.push_back([&o, atlas, base, factor] {
        const auto& spec = specOf(atlas);
        const std::string file = o.out + "/" + engine::twins::name(atlas, factor);
        if (factor == base)
          artgen::writeBalloonAtlas(file, spec.width * base, spec.height * base, o.generated);
        else
          artgen::writeBalloonAtlasTwin(file, spec.width * base, spec.height * base,
                                        double(factor) / base);
      });
    }
  }
  if (o.only.empty()) {
    for (const auto& s : tilly::assetManifest()) {
      if (!made.count(s.name)) throw std::runtime_error("nothing makes " + s.name);
    }
  }
  if (!o.icons.empty()) artgen::addAppIconJobs(pictures, o.icons, jobs);
  artgen::runJobs(jobs);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(parse(argc, argv));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }
}
