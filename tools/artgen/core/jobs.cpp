/*
 * Spreads the jobs over a few threads that take indexes from one shared counter, so each job is
 * started once, in no fixed order.
 */
#include "core/jobs.hpp"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace artgen {

void runJobs(const Jobs& jobs) {
  std::atomic<size_t> next{0};
  std::mutex m;
  std::string firstError;
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      try {
        jobs[i]();
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> lock(m);
        if (firstError.empty()) firstError = e.what();
      }
    }
  };
  // hardware_concurrency may return 0 when it cannot tell, which gives 2 threads here; 16 cores
  // give 8.
  const unsigned n = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < n; ++i) threads.emplace_back(worker);
  for (auto& t : threads) t.join();
  if (!firstError.empty()) throw std::runtime_error(firstError);
}

}  // namespace artgen
