#pragma once
// Several QtTest classes in one executable (linking Qt once per folder, not per class).
// In a test source:   QUILLET_TEST(BoxFormatTest)
// Run one class:      tst_store -class BoxFormatTest [QtTest options...]
#include <QObject>
#include <functional>
#include <vector>

namespace TestRegistry {

struct Entry
{
    const char *name;
    std::function<QObject *()> create;
};

std::vector<Entry> &entries();
int add(const char *name, std::function<QObject *()> create);

} // namespace TestRegistry

#define QUILLET_TEST(Class) \
    static const int quilletTestRegistered_##Class = \
        TestRegistry::add(#Class, []() -> QObject * { return new Class; });
