/*
 * Makes a button expand sideways and centres its box-layout content between two equal stretches.
 */
#include "screens/applications/WideButton.h"

#include <QBoxLayout>
#include <QWidget>

void WideButton::widen(QWidget *button)
{
    button->setSizePolicy(QSizePolicy::Expanding, button->sizePolicy().verticalPolicy());
    if (auto *row = qobject_cast<QBoxLayout *>(button->layout())) {
        row->insertStretch(0, 1);
        row->addStretch(1);
    }
}
