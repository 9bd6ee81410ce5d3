#pragma once
// What a banner tells, as the controllers choose it; the view kit maps a tone to its colour.
#include <QColor>

enum class Tone {
    Success, // done as asked
    Failure, // refused or not reached
    Notice,  // for information
    Warning, // an answer the program cannot use
    Refusal, // a form the backend turned down
};

QColor toneColour(Tone tone);
