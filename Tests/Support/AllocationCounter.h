// Test helper: a program that links AllocationCounter.cpp counts every allocation made through
// operator new, so a test can show that a stretch of work allocates nothing.
#pragma once

long GetAllocationCount();
