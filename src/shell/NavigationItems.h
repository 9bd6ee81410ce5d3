#pragma once
// The entries of the home shell, in order; the index is what MenuChanger holds.
#include <QString>

enum class NavigationItems { home, users, panel, pieChart, admin };
