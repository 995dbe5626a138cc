#pragma once
// Runs that play many missions at a player's pace belong to the release build only: under the
// sanitizers they would take most of CI's time.
#if defined(__SANITIZE_ADDRESS__)
#define SNIPER_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SNIPER_SANITIZED 1
#endif
#endif

#ifdef SNIPER_SANITIZED
#define SKIP_LONG_RUN_UNDER_SANITIZERS() GTEST_SKIP() << "a long end-to-end run: release build only"
#else
#define SKIP_LONG_RUN_UNDER_SANITIZERS() (void)0
#endif
