#pragma once

#include <string_view>

namespace engine {
class Log;
}

// The back-off the viewers share after failed loads: retryDelay x failures x 2 seconds for the first
// five consecutive failures (20 to 100 s with the usual 10), then -999, which stops the retries until
// a show request asks again. The log line names the ad kind ("Reward Ad", "Banner Ad").
float DelayForReloadingAfterFail(engine::Log& log, std::string_view adKind, float retryDelay, int failures,
                                 int maxFailures);
