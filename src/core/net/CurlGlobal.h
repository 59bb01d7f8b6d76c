// libcurl's process-wide set-up, done once before the first request.
#pragma once

void EnsureCurlReady();
