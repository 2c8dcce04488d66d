// Medians, 99th percentiles and the memory a process holds.
#pragma once
#include <algorithm>
#include <cstdio>
#include <vector>

#include <unistd.h>

namespace bench {

// The q-quantile (0..1) of the values, nearest rank.
inline double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t rank = static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(rank, v.size() - 1)];
}
inline double median(const std::vector<double>& v) { return quantile(v, 0.5); }
inline double p99(const std::vector<double>& v) { return quantile(v, 0.99); }

// Resident memory of this process now, in bytes.
inline size_t residentBytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace bench
