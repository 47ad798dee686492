// Benchmark helper: a program that links HeapAllocationCounter.cpp counts every heap allocation
// (the C library's allocation functions are wrapped; operator new and the engine's allocators reach
// them), so a benchmark can print what a stretch of work allocates.
#pragma once

long GetHeapAllocationCount();
