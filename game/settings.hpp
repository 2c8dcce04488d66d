// Compile-time settings of the game: display, the outside addresses, the promoted titles
// the homepage and the analytics key. Nothing is read from a file at run time.
#pragma once
#include <array>
#include <string_view>

namespace tilly::settings {

// Display: 480 x 320 content units in landscape, letterboxed, 60 frames a second,
// "@2x" pictures from 1.5 device pixels a unit. (The engine's stage holds the same; the
// engine draws the twin sharp at the screen's scale, which may be "@3x" and beyond:
// engine/display/twins.hpp.)
inline constexpr int kContentWidth = 480;
inline constexpr int kContentHeight = 320;
inline constexpr int kFramesPerSecond = 60;
inline constexpr float kHiResScale = 1.5f;

// The analytics key: 20 upper-case letters and digits.
inline constexpr std::string_view kAnalyticsKey = "TLY7Q2M9KD4XR8B3N6PW";

// Outside addresses. The developer page lists all our apps in the store.
inline constexpr std::string_view kDeveloperPage = "https://apps.tilly-games.example/developer";
inline constexpr std::string_view kReviewPage =
    "https://apps.tilly-games.example/tilly/reviews?tag=tilly-app";
inline constexpr std::string_view kSocialPage = "https://social.tilly-games.example/tillygames";
inline constexpr std::string_view kMicroblogPage =
    "https://microblog.tilly-games.example/tillygames";
inline constexpr std::string_view kWebsite = "https://www.tilly-games.example/";
// Where Tilly itself is to be had (for a computer and for a browser): the tell-a-friend
// mail invites there, and the AppStream file names it. Set by the build (TILLY_HOMEPAGE).
inline constexpr std::string_view kHomepage = TILLY_HOMEPAGE;

// Titles of our other apps that the seven promoted icons stand for (icon_game1..7).
// icon_game4 and icon_game6 advertise the same app.
inline constexpr std::array<std::string_view, 7> kPromotedTitles = {
    "Tilly Farm Puzzle",     "Tilly Ocean Puzzle", "Tilly Dino Puzzle",  "Tilly Colouring",
    "Tilly Vehicles Puzzle", "Tilly Colouring",    "Tilly Animal Sounds"};

}  // namespace tilly::settings
