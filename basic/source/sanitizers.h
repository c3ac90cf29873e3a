#pragma once

// CF_ADDRESS_SANITIZER and CF_THREAD_SANITIZER are 1 in builds with those
// sanitizers, whichever compiler: gcc says so with __SANITIZE_*__, clang
// only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define CF_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CF_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef CF_ADDRESS_SANITIZER
#define CF_ADDRESS_SANITIZER 0
#endif

#if defined(__SANITIZE_THREAD__)
#define CF_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define CF_THREAD_SANITIZER 1
#endif
#endif
#ifndef CF_THREAD_SANITIZER
#define CF_THREAD_SANITIZER 0
#endif
