/*
 * Load and show stages of an ad, with fixed numbers.
 */
#pragma once

enum class AdLoadState { None = 0, Loading = 1, Loaded = 2, Failed = 3, Showing = 4, Rewarded = 5 };
