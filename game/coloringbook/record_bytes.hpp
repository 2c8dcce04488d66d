// What the kept pages' records are written with: little-endian values and the FNV-1a hash
// each record ends with.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace tilly::colouring::record_bytes {

inline uint64_t fnv1a(const char* data, size_t size) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < size; ++i) {
    h ^= static_cast<unsigned char>(data[i]);
    h *= 1099511628211ull;
  }
  return h;
}

template <typename T>
void put(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

template <typename T>
T get(const char* at) {
  T value;
  std::memcpy(&value, at, sizeof(T));
  return value;
}

}  // namespace tilly::colouring::record_bytes
