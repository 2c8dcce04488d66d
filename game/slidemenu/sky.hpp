// The menu's sky follows the hour of the day: night, morning and evening, day.
#pragma once

namespace tilly {

// The sky picture for an hour of the local time, 0 to 23.
const char* skyForHour(int hour);

}  // namespace tilly
