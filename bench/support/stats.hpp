// Medians, 99th percentiles and the memory a process holds.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

#include <unistd.h>

namespace bench {

// The q-quantile (0..1) of the values, nearest rank.
inline double quantile(const std::vector<double>& values, double q) {
  const size_t n = values.size();
  if (n == 0) return 0;
  std::vector<double> v(values);
  const size_t rank = std::min(static_cast<size_t>(q * static_cast<double>(n - 1) + 0.5), n - 1);
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(rank), v.end());
  return v[rank];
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
