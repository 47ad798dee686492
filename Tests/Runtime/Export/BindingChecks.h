// Checks the binding tests share: a binding group's registered calls against the internal calls its
// managed class declares, and a managed value type's layout against its native record.
#pragma once

#include "Runtime/Mono/MonoInternalCalls.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

// The internal calls the managed class TalmarEngine.<className> declares, in declaration order.
std::vector<std::string> DeclaredInternalCalls(const char* className);

struct BindingGroup
{
    const char* className;
    const InternalCallEntry* (*table)(size_t&);
    size_t count;
};

// Each group registers `count` calls named "TalmarEngine.<className>::<method>", and they are the
// managed class's internal calls in its declaration order.
void ExpectGroupsMatchTheirManagedClasses(std::initializer_list<BindingGroup> groups);

struct FieldOffset
{
    const char* name;
    size_t offset;
};

// The managed value type TalmarEngine.<className> is `size` bytes, each named field at its offset.
void ExpectLayout(const char* className, size_t size, std::initializer_list<FieldOffset> fields);
