/*
 * Computes a linear back-off for failed ad loads and logs it, with a sentinel once the limit is
 * passed.
 */
#include "game/services/ads/AdRetry.h"

#include "engine/json/JsonUtil.h"
#include "engine/log/Log.h"

float DelayForReloadingAfterFail(engine::Log& log, std::string_view adKind, float retryDelay, int failures,
                                 int maxFailures) {
  // With retryDelay 10, the third failure gives 10 x 3 x 2 = 60 seconds.
  float delay = retryDelay * static_cast<float>(failures) * 2;
  log.Infof("{} Failed Retry Delay is increased to {} secs as ad has failed consequently {} times", adKind,
            engine::FormatNumber(delay), failures);
  // Strictly greater: with a limit of 5, the sixth failure is the first to stop retries.
  if (failures > maxFailures) {
    delay = -999;
    log.Infof("{} has failed {} times. Ad Failed Retry Delay is set to -999f so that it will never be called again",
              adKind, failures);
  }
  return delay;
}
