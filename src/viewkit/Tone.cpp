/*
 * Maps each tone to its named colour; the final return gives red for a value outside the enum.
 */
#include "viewkit/Tone.h"

#include "viewkit/NamedColors.h"

QColor toneColour(Tone tone)
{
    switch (tone) {
    case Tone::Success:
        return NamedColors::green();
    case Tone::Failure:
        return NamedColors::red();
    case Tone::Notice:
        return NamedColors::blue();
    case Tone::Warning:
        return NamedColors::orange700();
    case Tone::Refusal:
        return NamedColors::orange900();
    }
    return NamedColors::red();
}
