#pragma once
// The entries of the home shell, in order; the index is what TabSelection holds.
#include <QString>

enum class HomeTab { Dashboard, Charts, Payment, Applications, Admin };
