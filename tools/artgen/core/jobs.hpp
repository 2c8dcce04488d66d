// Runs independent jobs on every core; the first error is reported after all have ended.
#pragma once
#include <functional>
#include <vector>

namespace artgen {

using Jobs = std::vector<std::function<void()>>;
void runJobs(const Jobs& jobs);

}  // namespace artgen
