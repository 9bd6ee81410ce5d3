#pragma once
// How a figure changed: the difference and the percent change ("12.0", "25.00%"), or the single
// text "..." when there is nothing to compare. Readers take the first text as the difference
// and show a percent only when there are two.
#include <QStringList>

using Change = QStringList;
