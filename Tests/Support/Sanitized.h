// Test helper: TALMAR_TEST_SANITIZED is defined in a build under AddressSanitizer or
// ThreadSanitizer, whose shadow memory and quarantine change what a process's address space and
// resident memory say.
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TALMAR_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TALMAR_TEST_SANITIZED 1
#endif
#endif
