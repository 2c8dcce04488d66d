// Where a saved picture is said to be: from the home folder on, as a file manager shows it.
#include <gtest/gtest.h>

#include "engine/platform/platform.hpp"

namespace engine {
namespace {

TEST(ShownPlace, FoldersBelowHomeAreJoinedByArrowsOthersStayWhole) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"/home/ana/Pictures/Tilly/Tilly 2027-01-01 19-43-01.png", "/home/ana",
       "Pictures \u203a Tilly \u203a Tilly 2027-01-01 19-43-01.png"},
      {"/home/ana/Bilder/Tilly/a.png", "/home/ana/", "Bilder \u203a Tilly \u203a a.png"},
      {"/home/ana//Pictures/a.png", "/home/ana", "Pictures \u203a a.png"},
      {"/home/anaconda/a.png", "/home/ana", "/home/anaconda/a.png"},  // not inside home
      {"/tmp/saves/a.png", "/home/ana", "/tmp/saves/a.png"},
      {"/home/ana/a.png", "", "/home/ana/a.png"},  // no home known
      {"/home/ana/a.png", "/", "/home/ana/a.png"},
  };
  for (const auto& [file, home, shown] : cases) EXPECT_EQ(shownPlace(file, home), shown) << file;
}

}  // namespace
}  // namespace engine
