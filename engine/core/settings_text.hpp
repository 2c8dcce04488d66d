// Settings as every platform keeps them: a few lines of "name=value" text, never more than
// kLargest bytes, so that a store of any other size is known not to be ours. A rewrite
// keeps what the game knows first and other well-formed lines only while they fit.
#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine::settings {

inline constexpr size_t kLargest = 4096;

// The value of the last "name=value" line for `name` (spaces around the line trimmed).
std::optional<std::string> find(const std::string& text, std::string_view name);

// `text` with `name` set to `value`, laid out afresh: the lines of the names in `known`
// (the settings this game understands) in that order, then the other lines of the form
// "name=value" in the order they came, each only if it still fits within kLargest. Lines of
// no setting (empty ones, control bytes) are dropped, and of a name said twice the last is
// kept, as `find` reads it.
std::string with(const std::string& text, std::string_view name, std::string_view value,
                 std::span<const std::string_view> known);

}  // namespace engine::settings
