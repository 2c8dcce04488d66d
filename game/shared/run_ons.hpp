// The run-on pictures of the backdrops: drawn by artgen from each backdrop's own scene past
// one of its edges, so that a screen of any shape from 1:2 to 21:9 shows one scene.
#pragma once
#include <string>
#include <vector>

namespace tilly {

// The sides in the order of engine::Image::Side.
enum class RunOnSide { Top, Bottom, Left, Right };

struct RunOnPicture {
  std::string backdrop;  // the picture it joins, as the game names it
  std::string name;      // its own name: "chooselevelbg_sky2_top.jpg"
  RunOnSide side;
  int width, height;  // content units: as wide (or high) as the backdrop, and its depth
};

// The sharpest twin a run-on ships: 4 pixels a unit. Past that (a 4K screen held upright,
// a 3440 x 1440 one) its soft sky or meadow is drawn a little magnified; the 7x twins would
// have doubled what the run-ons weigh for the few screens that show them.
inline constexpr int kRunOnLargestTwin = 4;

// Every run-on picture, backdrop by backdrop.
const std::vector<RunOnPicture>& runOnPictures();
bool isRunOn(const std::string& name);
// The backdrop's run-on name on a side: "bg1@2x.jpg", Left -> "bg1_left@2x.jpg".
std::string runOnName(const std::string& backdrop, RunOnSide side);

}  // namespace tilly
