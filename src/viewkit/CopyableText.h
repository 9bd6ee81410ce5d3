#pragma once
// A labelled value the user can copy, named after its label so tests and the accessibility tree
// find it.
#include "viewkit/TextCopy.h"

inline TextCopy *copyableText(const QString &label, const QString &value)
{
    TextCopyOptions options;
    options.copyable = true;
    auto *view = new TextCopy(label, value, options);
    view->setObjectName(label);
    return view;
}
