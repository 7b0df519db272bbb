#pragma once

// The log lives below core and platform, which both write to it; this name stays for older includes.
#include "engine/log/Log.h"
